#include "ui/progress/ProgressScreenDefinition.h"

#include "ui/progress/ProgressChartMaker.h"
#include "ui/style/MorselightLook.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace ProgressScreenData;

// Far to the left, out of sight on any screen.
const SlidingPanel::Placement kOutOfSight{{-8000.0, 0.0}, {-8000.0, 0.0}};
// Has to match the number of header labels given in accuracyTable.
constexpr int kTableColumns = 4;
constexpr int kConfusionRowsInSight = 6;

// Wrapping lets a long text, such as an export path in a note, take more lines instead of forcing
// the screen wider.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->setWordWrap(true);
    return widget;
}

QPushButton* button(const QString& name, const QString& text, const Fit& fit, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    widget->setMinimumSize(fit.buttonWidth, fit.buttonHeight);
    return widget;
}

// A table whose rows and header are as tall as its type needs, in the same proportion at every
// size: the style gives the table larger type in a larger window, and the rows follow it.
class TypeSizedTable : public QTableWidget {
public:
    TypeSizedTable(int columns, QWidget* parent)
        : QTableWidget(0, columns, parent) {
        followType();
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            followType();
        QTableWidget::changeEvent(event);
    }

private:
    // A row of the 1280 x 720 window's 13 px type is 30 px tall.
    static constexpr int kRowPerLineTenths = 18;

    void followType() {
        const int row = fontMetrics().height() * kRowPerLineTenths / 10;
        verticalHeader()->setDefaultSectionSize(row);
        horizontalHeader()->setMinimumHeight(row);
    }
};

QTableWidget* accuracyTable(const Fit& fit, QWidget* parent) {
    QTableWidget* table = new TypeSizedTable(kTableColumns, parent);
    table->setObjectName(QStringLiteral("progressAccuracyTable"));
    table->setHorizontalHeaderLabels({kTableCharacter, kTableSent, kTableRight, kTableAccuracy});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setMinimumHeight(fit.chartHeight);
    return table;
}

QListWidget* confusionList(const Fit& fit, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("progressConfusions"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    // An estimate of six rows from type size and spacing: 6 x (13 + 10) = 138 pixels on the
    // desktop, 6 x (16 + 12) = 168 for touch. Longer lists scroll.
    list->setMinimumHeight(kConfusionRowsInSight * (fit.textPixels + fit.spacing));
    return list;
}

QListWidget* exerciseList(const Fit& fit, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("progressExercises"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(kConfusionRowsInSight * (fit.textPixels + fit.spacing));
    return list;
}

// Puts a caption above a widget that already exists and moves that widget into the new box. The
// caption's object name is derived from the box's: "progressConfusionsBox" gives
// "progressConfusionsBoxCaption". The content takes all the height the caption leaves.
QWidget* titled(const QString& name, const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(name + QStringLiteral("Caption"), title, box));
    content->setParent(box);
    layout->addWidget(content, 1);
    return box;
}

void buildHeader(ProgressScreenDefinition& d, QWidget* screen, QVBoxLayout* into) {
    auto* header = new QHBoxLayout();
    header->setSpacing(d.fit.spacing);
    d.backButton = button(QStringLiteral("progressBackBtn"), kBack, d.fit, screen);
    d.backButton->setProperty("backButton", true);
    header->addWidget(d.backButton);
    d.title = label(QStringLiteral("progressTitle"), kTitle, screen);
    d.title->setProperty("screenTitle", true);
    header->addWidget(d.title, 1);
    d.scopeChoice = new QComboBox(screen);
    d.scopeChoice->setObjectName(QStringLiteral("progressScopeChoice"));
    d.scopeChoice->setMinimumHeight(d.fit.buttonHeight);
    d.scopeChoice->addItems({kScopeAutoTrainer.arg(1), kScopeOtherSources});
    d.scopeChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    into->addLayout(header);
    d.summary = label(QStringLiteral("progressSummary"), QString(), screen);
    into->addWidget(d.summary);
    // Beside the title on a desktop, where height is short; on its own row under a finger.
    if (d.fit.columns > 1)
        header->addWidget(d.scopeChoice);
    else
        into->addWidget(d.scopeChoice);
}

// On a desktop the three charts stand in one row and the table and the confusions in a second,
// the table taking the room of all but one chart: two rows fit a 1280 x 720 window whole, where
// more would leave the last of them out of sight. Both rows share out any height above that.
void placeSideBySide(QGridLayout* grid, const QList<QWidget*>& charts, const QList<QWidget*>& lists) {
    for (qsizetype column = 0; column < charts.size(); ++column) {
        grid->addWidget(charts[column], 0, static_cast<int>(column));
        grid->setColumnStretch(static_cast<int>(column), 1);
    }
    const int tableColumns = static_cast<int>(charts.size() - lists.size() + 1);
    grid->addWidget(lists[0], 1, 0, 1, tableColumns);
    for (qsizetype i = 1; i < lists.size(); ++i)
        grid->addWidget(lists[i], 1, tableColumns + static_cast<int>(i) - 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
}

void placeOneBelowTheOther(QGridLayout* grid, const QList<QWidget*>& cells) {
    for (qsizetype row = 0; row < cells.size(); ++row)
        grid->addWidget(cells[row], static_cast<int>(row), 0);
}

// The charts and the two lists in a grid that scrolls when it outgrows the screen: side by side
// on a desktop, one below the other under a finger.
void buildFigures(ProgressScreenDefinition& d, QWidget* screen, QVBoxLayout* into) {
    d.emptyState = label(QStringLiteral("progressEmptyState"), kEmptyState, screen);
    d.emptyState->setAlignment(Qt::AlignCenter);
    d.emptyState->hide();
    into->addWidget(d.emptyState, 1);

    d.figuresScroll = new QScrollArea(screen);
    d.figuresScroll->setObjectName(QStringLiteral("progressFiguresScroll"));
    d.figuresScroll->setWidgetResizable(true);
    d.figuresScroll->setFrameShape(QFrame::NoFrame);
    d.figuresScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d.figures = new QWidget(d.figuresScroll);
    d.figures->setObjectName(QStringLiteral("progressFigures"));
    d.figuresScroll->setWidget(d.figures);
    auto* grid = new QGridLayout(d.figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(d.fit.spacing);

    ProgressChartMaker& charts = ProgressChartMaker::current();
    d.scoreChart = charts.makeView(QStringLiteral("progressScoreChart"), kScoreChartTitle, d.fit, d.figures);
    d.accuracyChart = charts.makeView(QStringLiteral("progressAccuracyChart"), QString(), d.fit, d.figures);
    d.speedChart = charts.makeView(QStringLiteral("progressSpeedChart"), kSpeedChartTitle, d.fit, d.figures);
    d.accuracyTable = accuracyTable(d.fit, d.figures);
    d.confusions = confusionList(d.fit, d.figures);
    QWidget* confusionsBox =
        titled(QStringLiteral("progressConfusionsBox"), kConfusionsTitle, d.confusions, d.figures);
    d.exercises = exerciseList(d.fit, d.figures);
    QWidget* exercisesBox =
        titled(QStringLiteral("progressExercisesBox"), kExercisesTitle, d.exercises, d.figures);
    if (d.fit.columns > 1)
        placeSideBySide(grid, {d.scoreChart, d.accuracyChart, d.speedChart},
                        {d.accuracyTable, confusionsBox, exercisesBox});
    else
        placeOneBelowTheOther(grid, {d.scoreChart, d.accuracyChart, d.speedChart, d.accuracyTable,
                                     confusionsBox, exercisesBox});
    into->addWidget(d.figuresScroll, 1);
}

void buildActions(ProgressScreenDefinition& d, QWidget* screen, QVBoxLayout* into) {
    auto* actions = new QGridLayout();
    actions->setSpacing(d.fit.spacing);
    d.drillButton = button(QStringLiteral("progressDrillBtn"), kDrill, d.fit, screen);
    d.drillResult = label(QStringLiteral("progressDrillResult"), QString(), screen);
    d.drillStartButton = button(QStringLiteral("progressDrillStartBtn"), kDrillStart, d.fit, screen);
    d.drillStartButton->hide();
    auto* drillNote = new QHBoxLayout();
    drillNote->setSpacing(d.fit.spacing);
    drillNote->addWidget(d.drillResult, 1);
    drillNote->addWidget(d.drillStartButton);
    d.exportButton = button(QStringLiteral("progressExportBtn"), kExport, d.fit, screen);
    d.exportResult = label(QStringLiteral("progressExportResult"), QString(), screen);
    d.deleteButton = button(QStringLiteral("progressDeleteBtn"), kDelete, d.fit, screen);
    d.clearButton = button(QStringLiteral("progressClearBtn"), kClear, d.fit, screen);
    d.historyResult = label(QStringLiteral("progressHistoryResult"), QString(), screen);
    d.drillResult->hide();
    d.exportResult->hide();
    d.historyResult->hide();
    // Beside each other on a desktop, with the notes in a row of their own above the buttons, so
    // that a note appearing never moves a button under the pointer; a phone stacks the buttons and
    // the notes below them.
    if (d.fit.columns > 1) {
        auto* notes = new QVBoxLayout();
        notes->setSpacing(d.fit.spacing);
        notes->addLayout(drillNote);
        notes->addWidget(d.exportResult);
        notes->addWidget(d.historyResult);
        into->addLayout(notes);
        actions->addWidget(d.drillButton, 0, 0);
        actions->addWidget(d.exportButton, 0, 1);
        actions->addWidget(d.deleteButton, 0, 2);
        actions->addWidget(d.clearButton, 0, 3);
    } else {
        actions->addWidget(d.drillButton, 0, 0);
        actions->addLayout(drillNote, 1, 0);
        actions->addWidget(d.exportButton, 2, 0);
        actions->addWidget(d.exportResult, 3, 0);
        actions->addWidget(d.deleteButton, 4, 0);
        actions->addWidget(d.clearButton, 5, 0);
        actions->addWidget(d.historyResult, 6, 0);
    }
    into->addLayout(actions);
}

} // namespace

ProgressScreenDefinition ProgressScreenDefinition::build(QWidget* canvas, const Fit& fit) {
    ProgressScreenDefinition d;
    d.fit = fit;
    // Handed out with the widgets so that whoever closes the screen can send it back to the place
    // where it started.
    d.hidden = kOutOfSight;
    // The panel starts in its resting place, so building it does not yet bring it into view.
    d.screen = new SlidingPanel(canvas, {0.0, 0.0}, {1.0, 1.0}, kOutOfSight);
    d.screen->setObjectName(QStringLiteral("progressScreen"));
    d.screen->setAutoFillBackground(true);
    // A subclass of QWidget does not paint a style sheet's background by itself; this attribute
    // makes it do so.
    d.screen->setAttribute(Qt::WA_StyledBackground);
    d.screen->setStyleSheet(MorselightLook::progressScreenSheet());
    // The touch layout's style gives its screens their backdrop and finger-sized type.
    d.screen->setProperty("mobileScreen", fit.columns == 1);
    auto* layout = new QVBoxLayout(d.screen);
    layout->setContentsMargins(fit.margin, fit.margin, fit.margin, fit.margin);
    layout->setSpacing(fit.spacing);
    buildHeader(d, d.screen, layout);
    buildFigures(d, d.screen, layout);
    buildActions(d, d.screen, layout);
    d.screen->raise();
    return d;
}
