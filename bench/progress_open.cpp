// Fills an exercise history with practice of the kind a student records over months, through
// the history's own writes, then measures what the progress screen waits for when it opens:
// opening the database and working out every figure the screen shows, and then the whole
// opening of the screen as the student sees it, the charts filled, laid out and painted.
#include "QuickRun.h"
#include "morse/MorseCharacter.h"
#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/KochRule.h"
#include "progress/ProgressStatistics.h"
#include "progress/WeakCharacters.h"
#include "ui/progress/ProgressCharts.h"
#include "ui/progress/ProgressOverview.h"
#include "ui/progress/ProgressScreenDefinition.h"
#include "ui/style/MorselightStyle.h"
#include "ui/widgets/SlidingPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kExercises = 10000;
constexpr int kQuickExercises = 200;
constexpr int kGroupsPerMessage = 4;
constexpr int kGroupLength = 4;
constexpr int kLevels = 30;
constexpr int kConfusionsShown = 10;
constexpr int kRuns = 5;

// A message of four groups of four (19 characters with the spaces) at `level`, and a copy with
// about one slip in ten: a wrong letter, a missed one or an extra one.
struct Practice {
    QString message;
    QString copy;
};

Practice practiceAt(int level, std::mt19937& random) {
    const QStringList characters = ProgressStatistics::levelCharacters(level);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(characters.size()) - 1);
    std::uniform_int_distribution<int> slip(0, 29);
    Practice practice;
    for (int group = 0; group < kGroupsPerMessage; ++group) {
        if (group > 0) {
            practice.message += u' ';
            practice.copy += u' ';
        }
        for (int i = 0; i < kGroupLength; ++i) {
            const QString& sent = characters.at(pick(random));
            practice.message += sent;
            switch (slip(random)) {
            case 0:
                practice.copy += characters.at(pick(random));
                break;
            case 1:
                break;
            case 2:
                practice.copy += sent + characters.at(pick(random));
                break;
            default:
                practice.copy += sent;
            }
        }
    }
    return practice;
}

void fill(ExerciseHistory& history, int exercises) {
    std::mt19937 random(20260302);
    QDateTime gradedAt(QDate(2025, 1, 6), QTime(18, 0), QTimeZone::utc());
    for (int n = 0; n < exercises; ++n) {
        const int level = 1 + n * kLevels / exercises;
        const Practice practice = practiceAt(level, random);
        ExerciseRecord record;
        // Sessions of twenty exercises a minute apart, one session a day.
        gradedAt = (n % 20 == 0) ? gradedAt.addDays(1) : gradedAt.addSecs(60);
        record.gradedAt = gradedAt;
        record.level = level;
        record.characterWpm = 15;
        record.wordSpacing = 2.0;
        record.effectiveWpm = 11.9;
        record.message = practice.message;
        record.copy = practice.copy;
        record.score = 90.0;
        history.record(record);
    }
}

// Opens the history afresh and works out every figure of the screen; gives the milliseconds.
double openAndCompute(const QString& path, platform::FileSystem& files, int level) {
    QElapsedTimer timer;
    timer.start();
    ExerciseHistory history(path, files);
    const QList<ExerciseSummary> summaries = history.summaries();
    const QList<PeriodFigures> days = ProgressStatistics::byDay(summaries);
    const QList<PeriodFigures> sessions = ProgressStatistics::bySession(summaries);
    const QList<CharacterAccuracy> accuracy = ProgressStatistics::accuracyOf(
        ProgressStatistics::levelCharacters(level), history.characterTallies());
    const QList<Confusion> confusions =
        ProgressStatistics::mostFrequent(history.confusions(), kConfusionsShown);
    const bool ready = KochRule::readyForNextLevel(summaries, level);
    const QStringList weak = WeakCharacters::select(accuracy);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (days.isEmpty() || sessions.isEmpty() || accuracy.isEmpty() || confusions.isEmpty())
        std::printf("progress_open: the figures came out empty\n");
    Q_UNUSED(ready);
    Q_UNUSED(weak);
    return elapsed;
}

// Opens the history afresh, reads its overview and shows it on a progress screen of the
// desktop's fit, up to its first paint; gives the milliseconds.
double openScreen(const QString& path, platform::FileSystem& files, int level, QWidget& window) {
    const ProgressScreenDefinition screen =
        ProgressScreenDefinition::build(&window, ProgressScreenData::kDesktop);
    ProgressCharts charts(screen);
    QElapsedTimer timer;
    timer.start();
    {
        const ExerciseHistory history(path, files);
        charts.show(ProgressOverview::read(history, level, ExerciseScope::Kind::AutoTrainerLevel));
    }
    screen.screen->setPlacement(SlidingPanel::filling());
    const QPixmap painted = window.grab();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (painted.isNull())
        std::printf("progress_open: the screen was not painted\n");
    delete screen.screen;
    return elapsed;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int exercises = isQuickRun(argc, argv) ? kQuickExercises : kExercises;

    QTemporaryDir folder;
    platform::LocalFileSystem files;
    const QString path = ExerciseHistory::pathIn(folder.path());
    QElapsedTimer filling;
    filling.start();
    {
        ExerciseHistory history(path, files);
        fill(history, exercises);
    }
    const double recordMs = filling.nsecsElapsed() / 1e6 / exercises;

    // The median of a few openings, each with its own connection and nothing kept between them.
    std::vector<double> figures;
    figures.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run)
        figures.push_back(openAndCompute(path, files, kLevels));
    std::sort(figures.begin(), figures.end());

    // A window of the smallest size the trainer is laid out for, in the trainer's style.
    QWidget window;
    window.resize(1280, 720);
    MorselightStyle::applyTo(&window);
    window.show();
    std::vector<double> openings;
    openings.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run)
        openings.push_back(openScreen(path, files, kLevels, window));
    std::sort(openings.begin(), openings.end());
    std::printf("progress_record_ms_per_exercise=%.3f exercises=%d\n", recordMs, exercises);
    std::printf("progress_figures_ms=%.1f exercises=%d\n", figures.at(figures.size() / 2), exercises);
    std::printf("progress_open_ms=%.1f exercises=%d\n", openings.at(openings.size() / 2), exercises);
    return 0;
}
