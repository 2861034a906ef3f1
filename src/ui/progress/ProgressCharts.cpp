/*
 * Turns a ProgressOverview into what the progress screen displays. The summary line and the choice
 * between empty state and figures come first; an empty overview ends there. Otherwise the three
 * charts go through the current ProgressChartMaker, while the table and the two lists are filled
 * here. Each call rewrites the same widgets, so the lists are cleared before they are filled and
 * the table's rows are resized.
 */
#include "ui/progress/ProgressCharts.h"

#include "morse/ShownFigures.h"
#include "ui/progress/ProgressChartMaker.h"
#include "ui/progress/ProgressOverview.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTableWidget>

namespace {

using namespace ProgressScreenData;

// The item has no owner until the caller hands it to a table, which then deletes it.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString sourceName(TrainingModes source) {
    switch (source) {
    case TrainingModes::AUTO_TRAINER:
        return kSourceAutoTrainer;
    case TrainingModes::INSTRUCTIONAL:
        return kSourceInstructional;
    case TrainingModes::CUSTOM:
        return kSourceCustom;
    }
    // Reached only by a value outside the enumerators, which is then named like a custom exercise.
    return kSourceCustom;
}

QString percentText(double value) {
    return kPercent.arg(ShownFigures::percent(value));
}

} // namespace

ProgressCharts::ProgressCharts(const ProgressScreenDefinition& screen)
    : m_screen(screen) {}

void ProgressCharts::show(const ProgressOverview& overview) {
    m_screen.summary->setText(kSummary.arg(exercisesCounted(overview.exercises)).arg(overview.level));
    m_screen.emptyState->setVisible(overview.isEmpty());
    m_screen.figuresScroll->setVisible(!overview.isEmpty());
    if (overview.isEmpty()) {
        // The list is emptied here because showExercises is not reached; otherwise entries with
        // the ids of earlier exercises would remain.
        m_screen.exercises->clear();
        return;
    }
    ProgressChartMaker& charts = ProgressChartMaker::current();
    charts.showScores(m_screen.scoreChart, overview, m_screen.fit);
    // Only the characters sent so far have a bar; the table lists the others too.
    charts.showAccuracy(m_screen.accuracyChart, overview, m_screen.fit);
    showAccuracyTable(overview);
    showConfusions(overview);
    showExercises(overview);
    charts.showSpeed(m_screen.speedChart, overview, m_screen.fit);
}

void ProgressCharts::showAccuracyTable(const ProgressOverview& overview) {
    QTableWidget* table = m_screen.accuracyTable;
    // Surplus rows of an earlier overview are dropped here. In the rows that stay, setItem deletes
    // the old cell as it puts in the new one.
    table->setRowCount(static_cast<int>(overview.characterAccuracy.size()));
    int row = 0;
    for (const CharacterAccuracy& accuracy : overview.characterAccuracy) {
        table->setItem(row, 0, cell(accuracy.character));
        table->setItem(row, 1, cell(QString::number(accuracy.sent)));
        table->setItem(row, 2, cell(QString::number(accuracy.right)));
        // A character not measured gets a text of its own instead of a percentage, so it does not
        // look like one always copied wrongly.
        table->setItem(row, 3, cell(accuracy.measured() ? percentText(accuracy.percent()) : kNotYetSent));
        ++row;
    }
}

void ProgressCharts::showConfusions(const ProgressOverview& overview) {
    QListWidget* list = m_screen.confusions;
    list->clear();
    // The two characters are filled in by one call and the count by the next, so the count takes
    // the place with the highest number in the pattern.
    for (const Confusion& confusion : overview.confusions)
        list->addItem(kConfusion.arg(confusion.sent, confusion.copied).arg(confusion.count));
    if (overview.confusions.isEmpty())
        list->addItem(kNoConfusions);
}

QString ProgressCharts::exerciseTime(const ExerciseSummary& exercise) {
    // Converted on each display, so the time follows the machine's current time zone.
    return exercise.gradedAt.toLocalTime().toString(kExerciseTimeFormat);
}

void ProgressCharts::showExercises(const ProgressOverview& overview) {
    QListWidget* list = m_screen.exercises;
    list->clear();
    for (const ExerciseSummary& exercise : overview.newest) {
        auto* item =
            new QListWidgetItem(kExerciseEntry.arg(exerciseTime(exercise), sourceName(exercise.source))
                                    .arg(exercise.level)
                                    .arg(ShownFigures::percent(exercise.score)));
        // The id and the time text travel with the item, so code that handles a chosen entry need
        // not parse its wording.
        item->setData(Qt::UserRole, exercise.id);
        item->setData(Qt::UserRole + 1, exerciseTime(exercise));
        list->addItem(item);
    }
}
