/*
 * Drives the progress screen as a student would, in the desktop and the touch layout, and compares
 * what it shows, stores and exports with histories whose figures are known. A test writes a
 * history into the per-user folder, boots a scene on it, opens the screen from the menu and then
 * reads widgets by object name. Clicks are followed by a few frames stepped by hand, because the
 * screen's answer is looked for only after them. Exports end on a worker, so those tests also wait
 * for its signal. The expected numbers come from the scripted history: ten exercises over three
 * days.
 */
#include "ui/progress/ProgressScreen.h"

#include "HeldDatabase.h"
#include "ProgressHistory.h"
#include "StandardScene.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "exercise/GameManager.h"
#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryCsv.h"
#include "progress/HistoryWriter.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreenData.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTableWidget>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace ProgressScreenData;

namespace {

// Levels count from 1 while the touch layout's level list counts from 0, which is why that list is
// set to kLevel - 1.
constexpr int kLevel = 3;

// Searches below the progress screen and not the whole canvas, so a widget of the same name
// elsewhere is not picked up. The result is null both when the screen has not been built yet and
// when it has no such child of type T.
template <typename T> T* onScreen(QWidget* canvas, const QString& name) {
    QWidget* screen = canvas->findChild<QWidget*>(QStringLiteral("progressScreen"));
    return screen ? screen->findChild<T*>(name) : nullptr;
}

QWidget* standardCanvas(ExerciseScene& scene) {
    return scene.fixture.window().findChild<QWidget*>(QStringLiteral("standardCanvas"));
}

QWidget* touchCanvas(ExerciseScene& scene) {
    return scene.fixture.window().findChild<QWidget*>(QStringLiteral("mobileCanvas"));
}

// Being visible is not enough: the screen has to cover its canvas exactly. A screen that was never
// built counts as not shown, so this can be asked before the first opening.
bool screenIsShown(QWidget* canvas) {
    QWidget* screen = canvas->findChild<QWidget*>(QStringLiteral("progressScreen"));
    return screen && screen->isVisible() && screen->geometry() == canvas->rect();
}

// A cell without an item becomes an empty string, so the list keeps one entry per row and a
// comparison shows which row is wrong.
QStringList tableColumn(QTableWidget* table, int column) {
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    return cells;
}

// The dialog is a window of its own, so it is looked for among the top-level widgets and not under
// the canvas. Hidden dialogs are passed over; null means that none is open.
QFileDialog* exportDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Types the path into the dialog's file name and presses Return, as the student does.
bool answerExportDialog(ProgramFixture& fixture, const QString& path) {
    QFileDialog* dialog = exportDialog();
    if (!dialog)
        return false;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    // Typing replaces the selected text, so a name already in the field does not end up in front
    // of the path.
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    // Gives the program two frames to act on the answer before the caller goes on.
    fixture.step(2);
    return true;
}

// The object name tells the progress screen's own question from any other message box. Null means
// that nothing is being asked, which several tests check as a result in itself.
QMessageBox* question() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box && box->isVisible() && box->objectName() == QStringLiteral("progressQuestion"))
            return box;
    }
    return nullptr;
}

// Clicks the answer in the screen's question, as the student does; false when none is asked.
bool answer(ProgramFixture& fixture, QMessageBox::StandardButton choice) {
    QMessageBox* box = question();
    if (!box || !student::click(box->button(choice)))
        return false;
    fixture.step(2);
    // The click counts as an answer only if the question is gone two frames later.
    return !question();
}

// A file that cannot be opened reads as a marker text, so a settings file that vanishes between
// two readings shows up as a difference and is not taken for an empty file.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// How long a test waits for the export's worker; it bounds a broken test, it measures nothing.
constexpr int kWorkerLimitMs = 120'000;

// Waits for the export's worker to end and its result to reach the screen.
bool exportEnded(ProgramFixture& fixture) {
    // Waits only while an export is running, since one that has already ended would send no
    // further signal. With no export running it returns true at once after its two frames, so
    // callers check the file or the note afterwards to learn how the export went.
    ProgressScreen* screen = ProgressScreen::instance;
    if (!screen)
        return false;
    if (screen->isExporting()) {
        QSignalSpy ended(screen, &ProgressScreen::exportFinished);
        // The wait runs an event loop on the window's thread, which lets a result sent from the
        // worker be delivered there.
        if (!ended.wait(kWorkerLimitMs))
            return false;
    }
    fixture.step(2);
    return !screen->isExporting();
}

// The machine's files, except that the exported file waits at a gate until the test opens it,
// and tells whether it was written from the window's thread, which would have frozen the window.
class GatedExportFiles : public platform::LocalFileSystem {
public:
    // Only paths ending in .csv meet the gate; the program's other whole-file writes pass straight
    // through, so it can boot and store its settings while the gate is shut.
    QString replaceWhole(const QString& path, const QByteArray& bytes) override {
        if (!path.endsWith(QLatin1String(".csv")))
            return LocalFileSystem::replaceWhole(path, bytes);
        // A write on the window's thread is noted and let through. Waiting here would hang the
        // test for good, because the test runs on that same thread and is the one that opens the
        // gate.
        if (QThread::currentThread() == qApp->thread()) {
            writtenOnWindowThread = true;
        } else {
            // Announces the arrival before blocking, so the test can tell that the worker is now
            // held with the file still unwritten.
            m_reached.release();
            m_gate.acquire();
        }
        return LocalFileSystem::replaceWhole(path, bytes);
    }
    // Uses up one arrival per call and gives up after the time limit, returning false if no write
    // has come from a worker.
    bool reachedTheGate() { return m_reached.tryAcquire(1, kWorkerLimitMs); }
    // Lets one waiting write through; a second export would need a second call.
    void open() { m_gate.release(); }

    // Stays false as long as no .csv write comes from the window's thread.
    std::atomic<bool> writtenOnWindowThread = false;

private:
    // Both semaphores start at zero, so the first acquire on either side waits for the other
    // side's release.
    QSemaphore m_reached;
    QSemaphore m_gate;
};

// The window at that size on the desktop, as the student leaves it after resizing it.
void resizeWindow(ExerciseScene& scene, QSize size) {
    QWidget& window = scene.fixture.window();
    window.move(0, 0);
    window.resize(size);
    // Lets the resize reach the layouts before anyone measures a widget.
    QApplication::processEvents();
}

// A row for each layout, in the column "touch".
void inBothLayouts() {
    // To be called from a test's _data function; the tests fetch the column by this name and type.
    QTest::addColumn<bool>("touch");
    QTest::newRow("desktop layout") << false;
    QTest::newRow("touch layout") << true;
}

// Window coordinates make rectangles comparable between widgets that have different parents.
QRect inWindow(QWidget* widget) {
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

// The part of the widget that the widgets around it leave in sight.
QRect inSight(QWidget* widget) {
    // Clips the rectangle by each ancestor in turn. A widget wholly in sight keeps its full
    // rectangle, while one scrolled half out of a scroll area loses that half, so comparing with
    // inWindow() tells the two apart. Siblings lying on top are not considered.
    QRect seen = inWindow(widget);
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        seen = seen.intersected(inWindow(up));
    return seen;
}

// The pixel sizes of a chart's title and axis labels, read before and after a resize to compare
// their growth.
struct ChartLabels {
    int title = 0;
    int axis = 0;
};

// The view must be a QChartView, since the cast is unchecked. QFontInfo gives the size in pixels
// even for a font set in points. The first axis speaks for the others, and a chart without axes
// leaves the axis size at 0.
ChartLabels labelsOf(QWidget* view) {
    QChart* chart = static_cast<QChartView*>(view)->chart();
    ChartLabels labels{QFontInfo(chart->titleFont()).pixelSize(), 0};
    if (!chart->axes().isEmpty())
        labels.axis = QFontInfo(chart->axes().constFirst()->labelsFont()).pixelSize();
    return labels;
}

// Pixels of the chart's picture within a few steps of `colour`.
int pixelsOf(QWidget* view, const QColor& colour) {
    // Renders the widget into a picture of its own and reads that, so the count is of painted
    // pixels and not of the chart's data. The differences of the three channels are added: 3 off
    // in each makes 9 and counts, 4 off in each makes 12 and does not, which leaves out most
    // blended edge pixels.
    const QImage picture = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                    std::abs(seen.blue() - colour.blue()) <
                12)
                ++count;
        }
    }
    return count;
}

// Bar series and others are skipped, so an empty list means that the chart draws no line at all.
QList<QLineSeries*> linesOf(QChart* chart) {
    QList<QLineSeries*> lines;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            lines.append(line);
    }
    return lines;
}

} // namespace

// Each test function, and each row of its data, starts with a fresh scene that has not been
// booted. A test that needs a different scene releases that one before it builds its own. The
// helpers return false or null on failure and leave the QVERIFY to the test, because a QVERIFY
// inside a helper would end the helper alone.
class ProgressScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theScreenOpensFromTheMenuAndWithAltP_data();
    void theScreenOpensFromTheMenuAndWithAltP();
    void theAccuracyTableListsTheLevelWeakestFirstAndTheConfusionsMostFrequentFirst();
    void theChartsShowScoreAccuracyAndSpeed();
    void oneDayIsABarWithItsFigureAndTwoDaysALine_data();
    void oneDayIsABarWithItsFigureAndTwoDaysALine();
    void withNoHistoryTheScreenSaysSoInsteadOfShowingEmptyAxes();
    void theSummaryCountsTheExercisesInWords_data();
    void theSummaryCountsTheExercisesInWords();
    void closingTheScreenLeavesTheStudentInTheMenu();
    void altPDuringAnExerciseStopsItAndOpensTheScreenOverTheMenu();
    void theDrillSelectsTheWeakCharactersStoresThemAndShowsThem();
    void theDrillSaysWhatItChoseAndStartsAReceiveExerciseWithThem_data();
    void theDrillSaysWhatItChoseAndStartsAReceiveExerciseWithThem();
    void theDrillKeepsAFrequencyAlreadyChosen();
    void theDrillWithNoWeakCharacterSaysSoAndChangesNothing();
    void theDrillsNoteMovesNoButtonUnderThePointer_data();
    void theDrillsNoteMovesNoButtonUnderThePointer();
    void theExportWritesTheWholeHistoryAsCsv();
    void anExportThatCannotBeWrittenIsShownAsAFailure();
    void theExportRunsBesideTheWindowTellingHowFarItHasCome_data();
    void theExportRunsBesideTheWindowTellingHowFarItHasCome();
    void aHistoryHeldByAnotherProgramIsLeftInPlaceByTheScreenAndItsExport();

    void aLongCustomTextIsCountedApartFromTheLevelsAutoTrainerExercises_data();
    void aLongCustomTextIsCountedApartFromTheLevelsAutoTrainerExercises();

    void deletingAnExerciseAsksFirstAndRemovesThatOneOnly_data();
    void deletingAnExerciseAsksFirstAndRemovesThatOneOnly();
    void clearingTheHistoryAsksFirstAndEmptiesItKeepingTheFiles_data();
    void clearingTheHistoryAsksFirstAndEmptiesItKeepingTheFiles();

    void theTouchScreenOpensFromTheTouchMenuSizedForFingers();
    void theTouchDrillSwitchesTheTouchLayoutsCharactersOn();

    void everyPartOfTheScreenIsInSightAndNothingLiesBehindTheButtons_data();
    void everyPartOfTheScreenIsInSightAndNothingLiesBehindTheButtons();
    void theRowsAndChartLabelsGrowWithTheTypeOfALargerWindow();

private:
    // The standard layout booted at the level, with the scripted history stored before it.
    void bootStandard(bool withHistory = true);
    // For the standard layout only: it looks at the standard canvas. The touch layout is opened
    // through openAtLevel().
    bool openByClick();
    // The layout booted at the level on the history `write` leaves in the per-user folder, with
    // the progress screen opened from its menu; the layout's canvas, or null when it did not open.
    QWidget* openAtLevel(bool touch, const std::function<void(const QString&)>& write);

    // Holds a TouchScene when openAtLevel() was asked for touch; the tests cast it back to one
    // only in that case.
    std::unique_ptr<ExerciseScene> m_scene;
};

// The scene is made but not booted, which leaves the test time to write a history into its data
// folder first.
void ProgressScreenTest::init() {
    m_scene = std::make_unique<ExerciseScene>();
}

// A test that fails half way can leave the file dialog open. It is dismissed while the scene still
// stands, and the scene is taken down after it.
void ProgressScreenTest::cleanup() {
    if (QFileDialog* dialog = exportDialog())
        dialog->reject();
    m_scene.reset();
}

// The history has to be in the folder before boot(), whereas the level is chosen in the running
// program. Passing false boots on whatever the folder already holds, which openAtLevel() uses
// after writing a history of its own.
void ProgressScreenTest::bootStandard(bool withHistory) {
    if (withHistory)
        ProgressHistory::writeScripted(m_scene->fixture.dataFolder(), kLevel);
    m_scene->boot();
    m_scene->chooseLevel(kLevel);
}

bool ProgressScreenTest::openByClick() {
    if (!m_scene->press(QStringLiteral("progressBtn")))
        return false;
    m_scene->fixture.step(2);
    return screenIsShown(standardCanvas(*m_scene));
}

// Releases the scene from init() before building another. In both branches the order is the same:
// make the scene, let `write` fill its folder, boot, choose the level, open the screen.
QWidget* ProgressScreenTest::openAtLevel(bool touch, const std::function<void(const QString&)>& write) {
    m_scene.reset();
    if (!touch) {
        m_scene = std::make_unique<ExerciseScene>();
        write(m_scene->fixture.dataFolder());
        // False, because `write` has already stored the history; true would add the scripted
        // exercises to it.
        bootStandard(false);
        return openByClick() ? standardCanvas(*m_scene) : nullptr;
    }
    auto scene = std::make_unique<TouchScene>();
    TouchScene& touchScene = *scene;
    // The member takes ownership at once, so cleanup() finds the scene even after an early return.
    // The reference stays valid, as moving a unique_ptr does not move the object it points to.
    m_scene = std::move(scene);
    write(touchScene.fixture.dataFolder());
    touchScene.boot();
    // The touch layout keeps its level list in a panel, so the panel is opened first, and left
    // again below because the progress button is tapped from the menu.
    if (!touchScene.tapNamed(QStringLiteral("lvlCharPanelBtn")) ||
        !student::choose(qobject_cast<QComboBox*>(touchScene.canvasChild(QStringLiteral("kochLvlDropdown"))),
                         kLevel - 1))
        return nullptr;
    touchScene.fixture.step(3);
    if (!touchScene.tapNamed(QStringLiteral("lvlCharPanelBackBtn")) ||
        !touchScene.tapNamed(QStringLiteral("progressBtn")))
        return nullptr;
    touchScene.fixture.step(2);
    QWidget* canvas = touchCanvas(touchScene);
    return screenIsShown(canvas) ? canvas : nullptr;
}

void ProgressScreenTest::theScreenOpensFromTheMenuAndWithAltP_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("the menu's button") << false;
    QTest::newRow("Alt + P") << true;
}

void ProgressScreenTest::theScreenOpensFromTheMenuAndWithAltP() {
    // The two rows differ only in how the screen is opened; what it must show is the same.
    QFETCH(bool, byShortcut);
    bootStandard();
    QWidget* canvas = standardCanvas(*m_scene);
    // Neither layout carries the screen and its charts before the student first asks for it.
    QVERIFY(!canvas->findChild<QWidget*>(QStringLiteral("progressScreen")));
    // The touch canvas exists beside the standard one even when the desktop layout is in use, so
    // it is checked for an early screen too.
    QVERIFY(!touchCanvas(*m_scene)->findChild<QWidget*>(QStringLiteral("progressScreen")));
    if (byShortcut)
        m_scene->fixture.pressChord(Qt::Key_Alt, Qt::Key_P);
    else
        QVERIFY(m_scene->press(QStringLiteral("progressBtn")));
    m_scene->fixture.step(2);
    QVERIFY(screenIsShown(canvas));
    // The summary takes the counted exercises as words first and then the level; here all ten
    // scripted exercises belong to the level.
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(),
             kSummary.arg(exercisesCounted(ProgressHistory::kExercises)).arg(kLevel));
    QVERIFY(onScreen<QScrollArea>(canvas, QStringLiteral("progressFiguresScroll"))->isVisible());
    QVERIFY(!onScreen<QLabel>(canvas, QStringLiteral("progressEmptyState"))->isVisible());
    // The P of the shortcut is not typed anywhere, and a second Alt + P closes the screen.
    if (byShortcut) {
        m_scene->fixture.pressChord(Qt::Key_Alt, Qt::Key_P);
        m_scene->fixture.step(2);
        QVERIFY(!screenIsShown(canvas));
    }
}

// The expected order follows from the script: the second character is right 5 times of 10, the
// third 8 of 10, the first 10 of 10. The fourth has no accuracy at all, so it goes last and does
// not rank as 0 %.
void ProgressScreenTest::theAccuracyTableListsTheLevelWeakestFirstAndTheConfusionsMostFrequentFirst() {
    bootStandard();
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    const QStringList c = ProgressHistory::characters(kLevel);
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    // 50 %, 80 %, 100 %, and the character never sent last.
    QCOMPARE(tableColumn(table, 0), (QStringList{c[1], c[2], c[0], c[3]}));
    // Column 1 holds how often a character was sent: once in each of the ten exercises, and never
    // for the fourth.
    QCOMPARE(tableColumn(table, 1), (QStringList{"10", "10", "10", "0"}));
    QCOMPARE(tableColumn(table, 3), (QStringList{"50 %", "80 %", "100 %", kNotYetSent}));

    auto* confusions = onScreen<QListWidget>(canvas, QStringLiteral("progressConfusions"));
    // The script makes just two kinds of slip: the second character copied as the first in the
    // five odd exercises, and the third copied as the second in exercises 8 and 9.
    QCOMPARE(confusions->count(), 2);
    QCOMPARE(confusions->item(0)->text(), kConfusion.arg(c[1], c[0]).arg(5));
    QCOMPARE(confusions->item(1)->text(), kConfusion.arg(c[2], c[1]).arg(2));
}

void ProgressScreenTest::theChartsShowScoreAccuracyAndSpeed() {
    bootStandard();
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QChart* score = onScreen<QChartView>(canvas, QStringLiteral("progressScoreChart"))->chart();
    // One series by day and one by session. The script has a single session a day, so both must
    // have three points and begin at the first day's score of 60.
    QCOMPARE(score->series().size(), 2);
    QStringList names;
    for (QAbstractSeries* series : score->series())
        names.append(series->name());
    // Sorted because the order in which the chart holds its series does not matter here; the
    // expected names are therefore listed in sorted order.
    names.sort();
    QCOMPARE(names, (QStringList{kByDay, kBySession}));
    for (QAbstractSeries* series : score->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        // Three days, one session a day.
        QCOMPARE(line->count(), ProgressHistory::kDays);
        QCOMPARE(line->at(0).y(), ProgressHistory::dayScore(0));
    }

    QChart* accuracy = onScreen<QChartView>(canvas, QStringLiteral("progressAccuracyChart"))->chart();
    QCOMPARE(accuracy->title(), kAccuracyChartTitle.arg(kScopeAutoTrainer.arg(kLevel)));
    // value(0) gives null for a chart without series, where an index would be out of range, so the
    // failure is reported by the QVERIFY below.
    auto* bars = qobject_cast<QBarSeries*>(accuracy->series().value(0));
    QVERIFY(bars);
    QBarSet* set = bars->barSets().value(0);
    // Three bars for a level with four characters: the one never sent has no bar. They stand
    // weakest first, so the bar at 0 is 50 % and the bar at 2 is 100 %.
    QCOMPARE(set->count(), 3);
    QCOMPARE(set->at(0), 50.0);
    QCOMPARE(set->at(2), 100.0);
    auto* categories = qobject_cast<QBarCategoryAxis*>(accuracy->axes(Qt::Horizontal).value(0));
    const QStringList c = ProgressHistory::characters(kLevel);
    QCOMPARE(categories->categories(), (QStringList{c[1], c[2], c[0]}));

    QChart* speed = onScreen<QChartView>(canvas, QStringLiteral("progressSpeedChart"))->chart();
    auto* line = qobject_cast<QLineSeries*>(speed->series().value(0));
    QVERIFY(line);
    QCOMPARE(line->count(), ProgressHistory::kDays);
    // The speed of the last day is 8 + 2 = 10, which also shows that the days run from left to
    // right.
    QCOMPARE(line->at(ProgressHistory::kDays - 1).y(), ProgressHistory::daySpeed(ProgressHistory::kDays - 1));
}

void ProgressScreenTest::oneDayIsABarWithItsFigureAndTwoDaysALine_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("touch");
    QTest::newRow("one day, desktop") << 1 << false;
    QTest::newRow("one day, touch") << 1 << true;
    QTest::newRow("two days, desktop") << 2 << false;
    QTest::newRow("two days, touch") << 2 << true;
}

void ProgressScreenTest::oneDayIsABarWithItsFigureAndTwoDaysALine() {
    QFETCH(int, days);
    QFETCH(bool, touch);
    // One day of the script holds 4 exercises and two days hold 7; the summary is checked against
    // that same count.
    QWidget* canvas = openAtLevel(
        touch, [days](const QString& folder) { ProgressHistory::writeFirstDays(folder, kLevel, days); });
    QVERIFY(canvas);
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(),
             kSummary.arg(exercisesCounted(ProgressHistory::exercisesOfFirstDays(days))).arg(kLevel));
    auto* scoreView = onScreen<QChartView>(canvas, QStringLiteral("progressScoreChart"));
    auto* speedView = onScreen<QChartView>(canvas, QStringLiteral("progressSpeedChart"));
    const struct {
        QChart* chart;
        double figure;
    } charts[] = {{scoreView->chart(), ProgressHistory::dayScore(0)},
                  {speedView->chart(), ProgressHistory::daySpeed(0)}};
    // The score and the speed chart have to follow the same rule, each with its own figure for the
    // first day: 60 for the score and 8 for the speed.
    for (const auto& shown : charts) {
        if (days == 1) {
            // No line of a lone point: a bar of the day, its figure written on it.
            QVERIFY(linesOf(shown.chart).isEmpty());
            QCOMPARE(shown.chart->series().size(), 1);
            auto* bars = qobject_cast<QBarSeries*>(shown.chart->series().constFirst());
            QVERIFY(bars);
            QVERIFY(bars->isLabelsVisible());
            QCOMPARE(bars->barSets().size(), 1);
            QCOMPARE(bars->barSets().constFirst()->count(), 1);
            QCOMPARE(bars->barSets().constFirst()->at(0), shown.figure);
            auto* day = qobject_cast<QBarCategoryAxis*>(shown.chart->axes(Qt::Horizontal).value(0));
            QVERIFY(day);
            // The only bar is named after the first scripted day, 3 March.
            QCOMPARE(day->categories(), QStringList{QStringLiteral("3 Mar")});
        } else {
            const QList<QLineSeries*> lines = linesOf(shown.chart);
            // As many lines as series means that nothing but lines is drawn, so no bar is left
            // over beside them.
            QCOMPARE(lines.size(), shown.chart->series().size());
            QVERIFY(!lines.isEmpty());
            for (QLineSeries* line : lines)
                QCOMPARE(line->count(), 2);
            QCOMPARE(lines.constFirst()->at(0).y(), shown.figure);
        }
    }
    // What is painted: a bar covers a good part of the chart; a line of two days is thin.
    const int painted = pixelsOf(scoreView, kByDayLine);
    // The same 2000 pixels bound both cases from opposite sides, so the bar and the line are told
    // apart by what is painted as well as by the kind of series.
    if (days == 1)
        QVERIFY2(painted > 2000, qPrintable(QStringLiteral("%1 pixels of the day's colour").arg(painted)));
    else
        QVERIFY2(painted < 2000, qPrintable(QStringLiteral("%1 pixels of the day's colour").arg(painted)));
}

void ProgressScreenTest::theSummaryCountsTheExercisesInWords_data() {
    QTest::addColumn<int>("exercises");
    QTest::addColumn<QString>("summary");
    // Written out in full and not built from the screen's own text constants, so a change in the
    // wording or in the singular and plural shows up here.
    QTest::newRow("one") << 1 << QStringLiteral("1 exercise, level %1").arg(kLevel);
    QTest::newRow("two") << 2 << QStringLiteral("2 exercises, level %1").arg(kLevel);
}

void ProgressScreenTest::theSummaryCountsTheExercisesInWords() {
    QFETCH(int, exercises);
    QFETCH(QString, summary);
    // Both scripted exercises fall on the first day, so the rows differ in the count alone.
    QWidget* canvas = openAtLevel(false, [exercises](const QString& folder) {
        ProgressHistory::writeFirstExercises(folder, kLevel, exercises);
    });
    QVERIFY(canvas);
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(), summary);
}

void ProgressScreenTest::withNoHistoryTheScreenSaysSoInsteadOfShowingEmptyAxes() {
    // Boots with an empty folder: no history is written before the program starts.
    bootStandard(false);
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    auto* empty = onScreen<QLabel>(canvas, QStringLiteral("progressEmptyState"));
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), kEmptyState);
    // The scroll area with the figures has to be hidden, not merely empty, and the way back must
    // still work.
    QVERIFY(!onScreen<QScrollArea>(canvas, QStringLiteral("progressFiguresScroll"))->isVisible());
    QVERIFY(m_scene->fixture.canClick(onScreen<QPushButton>(canvas, QStringLiteral("progressBackBtn"))));
}

void ProgressScreenTest::closingTheScreenLeavesTheStudentInTheMenu() {
    bootStandard();
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressBackBtn"))));
    m_scene->fixture.step(2);
    QVERIFY(!screenIsShown(canvas));
    // The screen lies over the menu, so closing it has to leave the menu on and its buttons within
    // reach of a click.
    QVERIFY(m_scene->ui().isMenuOn);
    QVERIFY(m_scene->fixture.canClick(canvas->findChild<QPushButton*>(QStringLiteral("transmit"))));
    // And it opens again with the figures of the moment.
    QVERIFY(openByClick());
}

void ProgressScreenTest::altPDuringAnExerciseStopsItAndOpensTheScreenOverTheMenu() {
    bootStandard();
    // Asking for a message leaves the menu; the next line makes sure that an exercise is really
    // under way, without which the shortcut would prove nothing.
    QVERIFY(m_scene->requestMessage());
    QVERIFY(!m_scene->ui().isMenuOn);
    m_scene->fixture.pressChord(Qt::Key_Alt, Qt::Key_P);
    m_scene->fixture.step(2);
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(screenIsShown(canvas));
    // The menu is on beneath the screen, so the exercise was stopped, and closing the screen leads
    // to the menu and not back into the exercise.
    QVERIFY(m_scene->ui().isMenuOn);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressBackBtn"))));
    m_scene->fixture.step(2);
    QVERIFY(m_scene->fixture.canClick(canvas->findChild<QPushButton*>(QStringLiteral("transmit"))));
}

void ProgressScreenTest::theDrillSelectsTheWeakCharactersStoresThemAndShowsThem() {
    bootStandard();
    const QStringList c = ProgressHistory::characters(kLevel);
    // A character chosen before that is not weak gives way to the weak ones.
    ToggleSwitch* strong = nullptr;
    // The switch is looked up by its label, since its place in the list does not tell which
    // character it stands for.
    for (const QPointer<ToggleSwitch>& entry : standard::difficultCharacterSwitches(*m_scene)) {
        if (standard::labelsOf({entry}) == QStringList{c[0]})
            strong = entry;
    }
    QVERIFY(strong);
    standard::click(strong);
    // Makes sure that the strong character really was selected, so that its absence later is the
    // drill's doing.
    QCOMPARE(m_scene->ui().DifficultCharList, QStringList{c[0]});

    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressDrillResult"));
    QVERIFY(note->isVisible());
    // The note names the weak characters weakest first, then the rate; the second character at 50
    // % comes before the third at 80 %.
    QCOMPARE(note->text(), kDrillChosen.arg(c[1] + u' ' + c[2], kDrillFrequency));

    // The lists are sorted on both sides from here on, because what counts is which characters are
    // selected and not in what order.
    QStringList selected = m_scene->ui().DifficultCharList;
    selected.sort();
    QStringList weak{c[1], c[2]};
    weak.sort();
    QCOMPARE(selected, weak);
    QStringList shown = standard::switchedOn(standard::difficultCharacterSwitches(*m_scene));
    shown.sort();
    QCOMPARE(shown, weak);
    QCOMPARE(m_scene->ui().diffCharFrequency->currentText(), kDrillFrequency);

    // Reads the stored record as well, since the switches alone would not show that the selection
    // was saved.
    const std::optional<PlayerData> stored = standard::storedRecord();
    QVERIFY(stored);
    // The characters are stored as one text with commas. Skipping empty parts turns an empty text
    // into an empty list and not into a list of one empty string.
    QStringList storedList = stored->DifficultCharList.value_or(QString()).split(u',', Qt::SkipEmptyParts);
    storedList.sort();
    QCOMPARE(storedList, weak);
    // The record keeps the position of the rate in the list of frequencies, not the rate itself.
    QCOMPARE(stored->difficultCharFreqIndex,
             static_cast<int>(OptionLists::kFrequencies.indexOf(kDrillFrequency)));

    // A restart shows the drill's selection again.
    m_scene->restart();
    shown = standard::switchedOn(standard::difficultCharacterSwitches(*m_scene));
    shown.sort();
    QCOMPARE(shown, weak);
}

void ProgressScreenTest::theDrillSaysWhatItChoseAndStartsAReceiveExerciseWithThem_data() {
    inBothLayouts();
}

// The drill once chose the characters and left the student to find the way to an exercise; it
// now says which characters at which rate and offers to start one with them.
void ProgressScreenTest::theDrillSaysWhatItChoseAndStartsAReceiveExerciseWithThem() {
    QFETCH(bool, touch);
    QWidget* canvas =
        openAtLevel(touch, [](const QString& folder) { ProgressHistory::writeScripted(folder, kLevel); });
    QVERIFY(canvas);
    // The student practised a custom text last, whose messages weight nothing.
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressBackBtn"))));
    m_scene->fixture.step(2);
    // Each layout has a training mode control of its own, so the one in use has to be picked.
    QComboBox* source = touch ? m_scene->mobile().trainingModeControl() : m_scene->ui().trainingModeControl();
    if (touch)
        QVERIFY(static_cast<TouchScene&>(*m_scene).tapNamed(QStringLiteral("modePanelBtn")));
    // The enum's value serves as the position in the list.
    QVERIFY(student::choose(source, int(TrainingModes::CUSTOM)));
    m_scene->fixture.step(30);
    QCOMPARE(m_scene->game().trainingMode, TrainingModes::CUSTOM);
    if (touch)
        QVERIFY(static_cast<TouchScene&>(*m_scene).tapNamed(QStringLiteral("modePanelBackBtn")));
    if (touch)
        QVERIFY(static_cast<TouchScene&>(*m_scene).tapNamed(QStringLiteral("progressBtn")));
    else
        QVERIFY(m_scene->press(QStringLiteral("progressBtn")));
    m_scene->fixture.step(2);
    QVERIFY(screenIsShown(canvas));
    auto* start = onScreen<QPushButton>(canvas, QStringLiteral("progressDrillStartBtn"));
    // The start button belongs to a drill that has been chosen, so it must not be offered yet.
    QVERIFY(!start->isVisible());
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    const QStringList c = ProgressHistory::characters(kLevel);
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressDrillResult"));
    // The same order as in the accuracy table, weakest first, with a space between the two.
    QVERIFY2(note->text().contains(c[1] + u' ' + c[2]), qPrintable(note->text()));
    QVERIFY2(note->text().contains(kDrillFrequency + QStringLiteral(" %")), qPrintable(note->text()));

    // Emptied so that the wait below ends on a new message and not on one that was already there.
    m_scene->game().currentMorseCodeMessage.clear();
    QVERIFY(m_scene->fixture.click(start));
    QVERIFY(m_scene->runUntil([this] { return !m_scene->game().currentMorseCodeMessage.isEmpty(); }, 10.0));
    QVERIFY(!screenIsShown(canvas));
    QVERIFY(!m_scene->ui().isMenuOn);
    QCOMPARE(m_scene->game().gameMode, GameModes::PRACTICE_RECV);
    // The source was set to the custom text above, so starting the drill has to switch it back to
    // the auto trainer; the selected characters would not weight a custom text.
    QCOMPARE(m_scene->game().trainingMode, TrainingModes::AUTO_TRAINER);
    QStringList selected = m_scene->ui().DifficultCharList;
    selected.sort();
    QStringList weak{c[1], c[2]};
    weak.sort();
    QCOMPARE(selected, weak);
    // A drill weights the weak characters but draws on the whole level, so any of the level's
    // characters, and the spaces between groups, may appear.
    for (const QChar character : m_scene->game().currentMorseCodeMessage)
        QVERIFY2(character == u' ' || c.contains(QString(character)),
                 qPrintable(m_scene->game().currentMorseCodeMessage));
}

void ProgressScreenTest::theDrillKeepsAFrequencyAlreadyChosen() {
    bootStandard();
    // A choice other than the first entry, made before the drill, so that the drill finds a rate
    // already set.
    standard::choose(*m_scene, QStringLiteral("diffCharFrequency"), 2);
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    QCOMPARE(m_scene->ui().diffCharFrequency->currentIndex(), 2);
    // The rate is kept, yet the characters are still replaced by the two weak ones.
    QCOMPARE(m_scene->ui().DifficultCharList.size(), 2);
}

void ProgressScreenTest::theDrillWithNoWeakCharacterSaysSoAndChangesNothing() {
    // Written and booted by hand, because bootStandard() would store the history with slips.
    ProgressHistory::writeAllRight(m_scene->fixture.dataFolder(), kLevel);
    m_scene->boot();
    m_scene->chooseLevel(kLevel);
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressDrillResult"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), kNoneWeak);
    QVERIFY(!onScreen<QPushButton>(canvas, QStringLiteral("progressDrillStartBtn"))->isVisible());
    // Nothing is selected and the rate stays at its first entry, so a drill without weak
    // characters leaves no trace in the settings.
    QVERIFY(m_scene->ui().DifficultCharList.isEmpty());
    QCOMPARE(m_scene->ui().diffCharFrequency->currentIndex(), 0);
}

void ProgressScreenTest::theDrillsNoteMovesNoButtonUnderThePointer_data() {
    QTest::addColumn<bool>("weakCharacters");
    QTest::newRow("a drill chosen") << true;
    QTest::newRow("nothing to drill") << false;
}

// The note once shared a column with the drill button, so its length widened that column and
// pushed the other buttons aside just as the student reached for them.
void ProgressScreenTest::theDrillsNoteMovesNoButtonUnderThePointer() {
    QFETCH(bool, weakCharacters);
    // Both notes are tried, as they differ in length: one names characters and a rate, the other
    // says that nothing is weak.
    if (weakCharacters)
        ProgressHistory::writeScripted(m_scene->fixture.dataFolder(), kLevel);
    else
        ProgressHistory::writeAllRight(m_scene->fixture.dataFolder(), kLevel);
    m_scene->boot();
    m_scene->chooseLevel(kLevel);
    // A fixed size makes the row's width the same on every run; the window is sized before the
    // screen opens, so the first positions are already settled.
    resizeWindow(*m_scene, QSize(1280, 720));
    QVERIFY(openByClick());
    QApplication::processEvents();
    QWidget* canvas = standardCanvas(*m_scene);
    const QStringList names = {QStringLiteral("progressBackBtn"), QStringLiteral("progressDrillBtn"),
                               QStringLiteral("progressExportBtn"), QStringLiteral("progressDeleteBtn"),
                               QStringLiteral("progressClearBtn")};
    QList<QRect> before;
    for (const QString& name : names)
        before << inWindow(onScreen<QPushButton>(canvas, name));
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    // Runs pending layout work, so that a shift caused by the note would have happened before the
    // positions are compared.
    QApplication::processEvents();
    // Without a visible note, unmoved buttons would prove nothing.
    QVERIFY(onScreen<QLabel>(canvas, QStringLiteral("progressDrillResult"))->isVisible());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(inWindow(onScreen<QPushButton>(canvas, names[i])), before[i]);
}

void ProgressScreenTest::theExportWritesTheWholeHistoryAsCsv() {
    bootStandard();
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressExportBtn"))));
    m_scene->fixture.step(2);
    const QString path = m_scene->fixture.dataFolder() + QStringLiteral("/exported.csv");
    QVERIFY(answerExportDialog(m_scene->fixture, path));
    QVERIFY(exportEnded(m_scene->fixture));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QList<QByteArray> lines = written.split('\n');
    // A heading, one line per exercise, and nothing after the last line's end.
    QCOMPARE(lines.size(), ProgressHistory::kExercises + 2);
    QVERIFY(lines.first().startsWith("graded_at,mode,source,level"));
    {
        // The block closes this second reader of the history as soon as the comparison is done.
        // Comparing whole files covers every row and its order, beyond the heading and the count
        // checked above.
        platform::LocalFileSystem files;
        const ExerciseHistory history(ProgressHistory::pathIn(m_scene->fixture.dataFolder()), files);
        QCOMPARE(written, HistoryCsv::write(history.exercises()));
    }
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressExportResult"));
    QVERIFY(note->isVisible());
    // The note carries a "problem" property, set for a failure; the tests read it so as not to
    // depend on the wording alone.
    QVERIFY(!note->property("problem").toBool());
    QVERIFY(
        note->text().startsWith(QString::number(ProgressHistory::kExercises) + QStringLiteral(" exercises")));
}

void ProgressScreenTest::anExportThatCannotBeWrittenIsShownAsAFailure() {
    bootStandard();
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressExportBtn"))));
    m_scene->fixture.step(2);
    // A file that points into a folder that is not there: the dialog takes the name, the write fails.
    const QString path = m_scene->fixture.dataFolder() + QStringLiteral("/exported.csv");
    const QString missing = m_scene->fixture.dataFolder() + QStringLiteral("/no-such-folder/exported.csv");
    // QFile::link() creates `path` as a link to `missing`, whose folder does not exist.
    QVERIFY(QFile::link(missing, path));
    QVERIFY(answerExportDialog(m_scene->fixture, path));
    QVERIFY(exportEnded(m_scene->fixture));
    // The failed write must not have created the file, or the folder, behind the link.
    QVERIFY(!QFile::exists(missing));
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressExportResult"));
    QVERIFY(note->isVisible());
    QVERIFY(note->property("problem").toBool());
    // An empty reason leaves just the fixed wording of the failure, so whatever reason follows it
    // in the note is accepted.
    QVERIFY2(note->text().startsWith(kExportFailed.arg(QString())), qPrintable(note->text()));
    QVERIFY(!note->text().contains(QStringLiteral("written to")));
}

void ProgressScreenTest::theExportRunsBesideTheWindowTellingHowFarItHasCome_data() {
    inBothLayouts();
}

// Written on the window's thread, an export of a long history stopped every frame until it was
// done; now the window goes on while a worker writes, and says how far the export has come.
void ProgressScreenTest::theExportRunsBesideTheWindowTellingHowFarItHasCome() {
    QFETCH(bool, touch);
    // The scene from init() was made without the gated files, so it makes way for one built with
    // them in its setup.
    m_scene.reset();
    // Shared, so the test can open the gate and read the flag on the very object that the program
    // writes through.
    const auto files = std::make_shared<GatedExportFiles>();
    ProgramFixture::Setup setup;
    setup.files = files;
    std::unique_ptr<ExerciseScene> scene;
    if (touch)
        scene = std::make_unique<TouchScene>(QSize(412, 915), setup);
    else
        scene = std::make_unique<ExerciseScene>(setup);
    // The level is not chosen in this test: the export covers the whole history and does not
    // depend on it.
    ProgressHistory::writeScripted(scene->fixture.dataFolder(), kLevel);
    QWidget* canvas = nullptr;
    if (touch) {
        static_cast<TouchScene&>(*scene).boot();
        QVERIFY(static_cast<TouchScene&>(*scene).tapNamed(QStringLiteral("progressBtn")));
        canvas = touchCanvas(*scene);
    } else {
        scene->boot();
        QVERIFY(scene->press(QStringLiteral("progressBtn")));
        canvas = standardCanvas(*scene);
    }
    scene->fixture.step(2);
    QVERIFY(screenIsShown(canvas));
    auto* exportButton = onScreen<QPushButton>(canvas, QStringLiteral("progressExportBtn"));
    QVERIFY(scene->fixture.click(exportButton));
    scene->fixture.step(2);
    const QString path = scene->fixture.dataFolder() + QStringLiteral("/exported.csv");
    QVERIFY(answerExportDialog(scene->fixture, path));

    // Checked before the wait: a write on the window's thread never announces itself at the gate,
    // so the wait would run to its limit and hide the cause.
    QVERIFY2(!files->writtenOnWindowThread, "the export was written on the window's thread");
    QVERIFY(files->reachedTheGate());
    // The worker holds the file; the window goes on from frame to frame meanwhile.
    const qint64 frame = scene->fixture.loop().frameCount();
    scene->fixture.step(3);
    // Three steps must make exactly three frames while the worker is held.
    QCOMPARE(scene->fixture.loop().frameCount(), frame + 3);
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressExportResult"));
    QVERIFY(note->isVisible());
    // The pattern is anchored at both ends, so the note holds the progress and nothing else; the
    // figure itself is left open.
    QVERIFY2(QRegularExpression(QStringLiteral("^Exporting\u2026 \\d+ %$")).match(note->text()).hasMatch(),
             qPrintable(note->text()));
    QVERIFY(ProgressScreen::instance->isExporting());
    // The button is out of reach while an export runs, so a second one cannot be started on top of
    // it.
    QVERIFY(!scene->fixture.canClick(exportButton));

    // The gate has to open before the wait for the end; the other way round the worker would stay
    // held until the limit ran out.
    files->open();
    QVERIFY(exportEnded(scene->fixture));
    QVERIFY(!files->writtenOnWindowThread);
    QCOMPARE(
        note->text(),
        kExported.arg(exercisesCounted(ProgressHistory::kExercises)).arg(QDir::toNativeSeparators(path)));
    QVERIFY(!note->property("problem").toBool());
    // The button comes back once the export is done.
    QVERIFY(scene->fixture.canClick(exportButton));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The history is read through the machine's plain files and not through the gated ones.
    platform::LocalFileSystem machine;
    const ExerciseHistory history(ProgressHistory::pathIn(scene->fixture.dataFolder()), machine);
    QCOMPARE(file.readAll(), HistoryCsv::write(history.exercises()));
}

void ProgressScreenTest::aHistoryHeldByAnotherProgramIsLeftInPlaceByTheScreenAndItsExport() {
    bootStandard();
    const QString history = ProgressHistory::pathIn(m_scene->fixture.dataFolder());
    const QFileInfo file(history);
    // Lists files in the history's folder named after it with ".damaged-" added. Such a file would
    // mean that a history which was merely locked had been taken for a broken one and moved away.
    const auto keptAside = [&] {
        return file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    };
    // Taken after the boot and before the screen opens, so the program meets the lock while
    // reading for the screen and for the export.
    auto held = std::make_unique<HeldDatabase>(history, HeldDatabase::Hold::WholeFile);
    // Without the lock in place the rest would pass for the wrong reason.
    QVERIFY(held->isHeld());

    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressExportBtn"))));
    m_scene->fixture.step(2);
    const QString path = m_scene->fixture.dataFolder() + QStringLiteral("/exported.csv");
    QVERIFY(answerExportDialog(m_scene->fixture, path));
    QVERIFY(exportEnded(m_scene->fixture));
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressExportResult"));
    // An export that cannot read the history has to say so, not write an empty file as if it had
    // succeeded.
    QVERIFY(note->property("problem").toBool());
    QCOMPARE(keptAside(), QStringList());

    // Once the other program lets go, the same history is there in full.
    held.reset();
    // Closing and reopening the screen makes it read the history afresh, now that it can.
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressBackBtn"))));
    m_scene->fixture.step(2);
    QVERIFY(openByClick());
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(),
             kSummary.arg(exercisesCounted(ProgressHistory::kExercises)).arg(kLevel));
    QCOMPARE(keptAside(), QStringList());
}

void ProgressScreenTest::aLongCustomTextIsCountedApartFromTheLevelsAutoTrainerExercises_data() {
    inBothLayouts();
}

// A custom text of thousands of one character once swamped the level's table, which counted
// every exercise ever graded; the level's figures now count its auto trainer exercises only,
// and the other sources have a view of their own.
void ProgressScreenTest::aLongCustomTextIsCountedApartFromTheLevelsAutoTrainerExercises() {
    QFETCH(bool, touch);
    // Long enough to swamp the script if the two were counted together: the second character would
    // be right 5005 times of 5010, nearly 100 %, and no longer the weakest at 50 %.
    constexpr int kLength = 5000;
    QWidget* canvas = openAtLevel(touch, [](const QString& folder) {
        ProgressHistory::writeScripted(folder, kLevel);
        ProgressHistory::addLongCustomText(folder, kLevel, kLength);
    });
    QVERIFY(canvas);
    const QStringList c = ProgressHistory::characters(kLevel);
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    auto* scope = onScreen<QComboBox>(canvas, QStringLiteral("progressScopeChoice"));
    auto* confusions = onScreen<QListWidget>(canvas, QStringLiteral("progressConfusions"));
    // The choice of scope must be within reach of the student in both layouts, as it is the only
    // way used here to the other view.
    QVERIFY(m_scene->fixture.canClick(scope));
    QCOMPARE(scope->currentText(), kScopeAutoTrainer.arg(kLevel));
    QCOMPARE(tableColumn(table, 0), (QStringList{c[1], c[2], c[0], c[3]}));
    QCOMPARE(tableColumn(table, 1), (QStringList{"10", "10", "10", "0"}));
    QCOMPARE(tableColumn(table, 3), (QStringList{"50 %", "80 %", "100 %", kNotYetSent}));
    QCOMPARE(confusions->item(0)->text(), kConfusion.arg(c[1], c[0]).arg(5));
    QChart* accuracy = onScreen<QChartView>(canvas, QStringLiteral("progressAccuracyChart"))->chart();
    QCOMPARE(accuracy->title(), kAccuracyChartTitle.arg(kScopeAutoTrainer.arg(kLevel)));

    // Entry 1 is the view of the other sources, entry 0 that of the level's auto trainer
    // exercises.
    QVERIFY(student::choose(scope, 1));
    m_scene->fixture.step(2);
    QCOMPARE(scope->currentText(), kScopeOtherSources);
    // A single row: the other view lists what was sent there and does not fill up with the level's
    // remaining characters.
    QCOMPARE(tableColumn(table, 0), QStringList{c[1]});
    QCOMPARE(tableColumn(table, 1), QStringList{QString::number(kLength)});
    QCOMPARE(tableColumn(table, 3), QStringList{"100 %"});
    // A custom text without slips gives one line saying that there are no confusions, so the list
    // is not left blank.
    QCOMPARE(confusions->count(), 1);
    QCOMPARE(confusions->item(0)->text(), kNoConfusions);
    QCOMPARE(accuracy->title(), kAccuracyChartTitle.arg(kScopeOtherSources));

    // The drill still weights the level's weak characters, not the custom text's.
    QVERIFY(m_scene->fixture.click(onScreen<QPushButton>(canvas, QStringLiteral("progressDrillBtn"))));
    m_scene->fixture.step(2);
    // The drill is pressed while the other view is shown. Had it followed that view it would have
    // found one character at 100 % and nothing weak.
    QStringList selected = m_scene->ui().DifficultCharList;
    selected.sort();
    QStringList weak{c[1], c[2]};
    weak.sort();
    QCOMPARE(selected, weak);

    // Back on the level's view, its figures are as before.
    QVERIFY(student::choose(scope, 0));
    m_scene->fixture.step(2);
    QCOMPARE(tableColumn(table, 1), (QStringList{"10", "10", "10", "0"}));
}

void ProgressScreenTest::deletingAnExerciseAsksFirstAndRemovesThatOneOnly_data() {
    inBothLayouts();
}

void ProgressScreenTest::deletingAnExerciseAsksFirstAndRemovesThatOneOnly() {
    QFETCH(bool, touch);
    QWidget* canvas =
        openAtLevel(touch, [](const QString& folder) { ProgressHistory::writeScripted(folder, kLevel); });
    QVERIFY(canvas);
    // The settings file as it stands before the deletion, to compare byte by byte at the end.
    const QByteArray dataFile = contentsOf(m_scene->dataFilePath());
    auto* list = onScreen<QListWidget>(canvas, QStringLiteral("progressExercises"));
    auto* deleteButton = onScreen<QPushButton>(canvas, QStringLiteral("progressDeleteBtn"));
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressHistoryResult"));
    QCOMPARE(list->count(), ProgressHistory::kExercises);

    // With nothing chosen there is nothing to ask about.
    QVERIFY(m_scene->fixture.click(deleteButton));
    m_scene->fixture.step(2);
    // No question may appear, and the note has to tell the student to choose an exercise first.
    QVERIFY(!question());
    QCOMPARE(note->text(), kChooseExerciseFirst);

    // The newest exercise, the last one that copied the third character wrong.
    onScreen<QScrollArea>(canvas, QStringLiteral("progressFiguresScroll"))->ensureWidgetVisible(list);
    QApplication::processEvents();
    // The click goes to the list's viewport, because visualItemRect() is in the viewport's
    // coordinates. Row 0 is exercise 9, which got both the second and the third character wrong.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(list->item(0)->isSelected());
    QVERIFY(m_scene->fixture.click(deleteButton));
    m_scene->fixture.step(2);
    QVERIFY(question());
    // Refusing keeps all ten exercises. The chosen row stays chosen, so the next press of the
    // button asks again without a new click on the list.
    QVERIFY(answer(m_scene->fixture, QMessageBox::No));
    QCOMPARE(list->count(), ProgressHistory::kExercises);

    QVERIFY(m_scene->fixture.click(deleteButton));
    m_scene->fixture.step(2);
    QVERIFY(answer(m_scene->fixture, QMessageBox::Yes));
    QCOMPARE(list->count(), ProgressHistory::kExercises - 1);
    QVERIFY(!note->property("problem").toBool());
    // Only the beginning is compared; the note goes on with what identifies the exercise.
    QVERIFY2(note->text().startsWith(QStringLiteral("The exercise of ")), qPrintable(note->text()));
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(),
             kSummary.arg(exercisesCounted(ProgressHistory::kExercises - 1)).arg(kLevel));
    // Its characters leave the figures with it: the second character 5 of 9, the third 8 of 9.
    const QStringList c = ProgressHistory::characters(kLevel);
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    QCOMPARE(tableColumn(table, 0), (QStringList{c[1], c[2], c[0], c[3]}));
    QCOMPARE(tableColumn(table, 1), (QStringList{"9", "9", "9", "0"}));
    // Exercise 9 held two slips, so the right copies stay and the totals fall: 5 / 9 is 55.6 and
    // shows as 56 %, 8 / 9 is 88.9 and shows as 89 %.
    QCOMPARE(tableColumn(table, 3), (QStringList{"56 %", "89 %", "100 %", kNotYetSent}));
    auto* confusions = onScreen<QListWidget>(canvas, QStringLiteral("progressConfusions"));
    // One of the two slips on the third character is gone with the exercise, which leaves exercise
    // 8.
    QCOMPARE(confusions->item(1)->text(), kConfusion.arg(c[2], c[1]).arg(1));

    // The rule of the next level no longer counts it, and the settings' file is as it was.
    QCOMPARE(m_scene->game().history()->summaries().size(), ProgressHistory::kExercises - 1);
    // The same bytes as before: deleting from the history must not touch the settings.
    QCOMPARE(contentsOf(m_scene->dataFilePath()), dataFile);
    // Opens the history a second time, so the count comes from the file and not from what the
    // running program remembers.
    platform::LocalFileSystem files;
    const ExerciseHistory history(ProgressHistory::pathIn(m_scene->fixture.dataFolder()), files);
    QCOMPARE(history.exerciseCount(), ProgressHistory::kExercises - 1);
}

void ProgressScreenTest::clearingTheHistoryAsksFirstAndEmptiesItKeepingTheFiles_data() {
    inBothLayouts();
}

void ProgressScreenTest::clearingTheHistoryAsksFirstAndEmptiesItKeepingTheFiles() {
    QFETCH(bool, touch);
    QWidget* canvas =
        openAtLevel(touch, [](const QString& folder) { ProgressHistory::writeScripted(folder, kLevel); });
    QVERIFY(canvas);
    const QByteArray dataFile = contentsOf(m_scene->dataFilePath());
    const QString historyFile = ProgressHistory::pathIn(m_scene->fixture.dataFolder());
    auto* clearButton = onScreen<QPushButton>(canvas, QStringLiteral("progressClearBtn"));
    QVERIFY(m_scene->fixture.click(clearButton));
    m_scene->fixture.step(2);
    QVERIFY(question());
    // The student has to be told how many exercises are at stake before agreeing.
    QVERIFY(question()->text().contains(QString::number(ProgressHistory::kExercises)));
    // The first round answers No and must leave every exercise in the list.
    QVERIFY(answer(m_scene->fixture, QMessageBox::No));
    QCOMPARE(onScreen<QListWidget>(canvas, QStringLiteral("progressExercises"))->count(),
             ProgressHistory::kExercises);

    QVERIFY(m_scene->fixture.click(clearButton));
    m_scene->fixture.step(2);
    QVERIFY(answer(m_scene->fixture, QMessageBox::Yes));
    auto* note = onScreen<QLabel>(canvas, QStringLiteral("progressHistoryResult"));
    // The note counts what was removed, not what is left.
    QCOMPARE(note->text(), kCleared.arg(ProgressHistory::kExercises));
    QVERIFY(onScreen<QLabel>(canvas, QStringLiteral("progressEmptyState"))->isVisible());
    // With nothing left the screen falls back to its empty state, while the summary still names
    // the level with a count of zero.
    QCOMPARE(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->text(),
             kSummary.arg(exercisesCounted(0)).arg(kLevel));
    QCOMPARE(m_scene->game().history()->summaries().size(), 0);

    // The rows are gone; the history's file and the settings' file stay.
    QVERIFY(QFileInfo(historyFile).isFile());
    QCOMPARE(contentsOf(m_scene->dataFilePath()), dataFile);
    platform::LocalFileSystem files;
    const ExerciseHistory history(historyFile, files);
    // The file that stays must still open as a history, with no exercises, tallies or confusions
    // left behind in it.
    QVERIFY(history.isOpen());
    QCOMPARE(history.exerciseCount(), 0);
    QVERIFY(history.characterTallies().isEmpty());
    QVERIFY(history.confusions().isEmpty());
    const QFileInfo file(historyFile);
    // Clearing is not to be done by setting the old file aside under another name.
    QCOMPARE(file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files),
             QStringList());
}

void ProgressScreenTest::theTouchScreenOpensFromTheTouchMenuSizedForFingers() {
    m_scene.reset();
    // A scene of its own, used through its touch functions, so every opening and closing here is a
    // finger's tap.
    TouchScene touch;
    ProgressHistory::writeScripted(touch.fixture.dataFolder(), kLevel);
    touch.boot();
    QWidget* canvas = touchCanvas(touch);
    QVERIFY(touch.tapNamed(QStringLiteral("progressBtn")));
    touch.fixture.step(2);
    QVERIFY(screenIsShown(canvas));
    for (const QString& name : {QStringLiteral("progressBackBtn"), QStringLiteral("progressDrillBtn"),
                                QStringLiteral("progressExportBtn")}) {
        auto* target = onScreen<QPushButton>(canvas, name);
        // 48 pixels in both directions is the least size asked of a finger's target, and 16 pixels
        // the least size of type.
        QVERIFY2(target->width() >= 48 && target->height() >= 48, qPrintable(name));
        QVERIFY2(target->fontInfo().pixelSize() >= 16, qPrintable(name));
    }
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    QVERIFY(table->fontInfo().pixelSize() >= 16);
    QVERIFY(onScreen<QLabel>(canvas, QStringLiteral("progressSummary"))->fontInfo().pixelSize() >= 16);
    // Nothing wider than the phone: the figures stack in one column.
    QVERIFY(onScreen<QWidget>(canvas, QStringLiteral("progressFigures"))->width() <= canvas->width());

    QVERIFY(touch.tapNamed(QStringLiteral("progressBackBtn")));
    touch.fixture.step(2);
    QVERIFY(!screenIsShown(canvas));
    // The touch menu's button has another object name than the desktop's "transmit".
    QVERIFY(touch.fixture.canClick(canvas->findChild<QPushButton*>(QStringLiteral("transmitBtn"))));
}

void ProgressScreenTest::theTouchDrillSwitchesTheTouchLayoutsCharactersOn() {
    m_scene.reset();
    TouchScene touch;
    ProgressHistory::writeScripted(touch.fixture.dataFolder(), kLevel);
    touch.boot();
    QVERIFY(touch.tapNamed(QStringLiteral("lvlCharPanelBtn")));
    // The drill works on the weak characters of the chosen level, so the level is set before the
    // screen is opened.
    QVERIFY(student::choose(qobject_cast<QComboBox*>(touch.canvasChild(QStringLiteral("kochLvlDropdown"))),
                            kLevel - 1));
    touch.fixture.step(3);
    QVERIFY(touch.tapNamed(QStringLiteral("lvlCharPanelBackBtn")));
    QVERIFY(touch.tapNamed(QStringLiteral("progressBtn")));
    touch.fixture.step(2);
    QVERIFY(touch.tapNamed(QStringLiteral("progressDrillBtn")));
    touch.fixture.step(2);
    const QStringList c = ProgressHistory::characters(kLevel);
    QStringList weak{c[1], c[2]};
    weak.sort();
    // Read from the touch layout's own switches; the desktop layout has a separate set.
    QStringList shown = standard::switchedOn(touch.mobile().DifficultCharToggles);
    shown.sort();
    QCOMPARE(shown, weak);
    // The selection itself is held by ui() in the touch layout too, so the switches, this list and
    // the stored record must all agree.
    QStringList selected = touch.ui().DifficultCharList;
    selected.sort();
    QCOMPARE(selected, weak);
    QCOMPARE(touch.mobile().diffCharFreqDropdown->currentText(), kDrillFrequency);
    const std::optional<PlayerData> stored = standard::storedRecord();
    QVERIFY(stored);
    QStringList storedList = stored->DifficultCharList.value_or(QString()).split(u',', Qt::SkipEmptyParts);
    storedList.sort();
    QCOMPARE(storedList, weak);
}

// The macro only defines the program's main function, so member functions of the test class may
// still be defined after it.
QTEST_MAIN(ProgressScreenTest)
#include "ProgressScreenTest.moc"

void ProgressScreenTest::everyPartOfTheScreenIsInSightAndNothingLiesBehindTheButtons_data() {
    // The second column says whether the window has room for the whole screen without scrolling.
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("allInSight");
    QTest::newRow("1280 x 720") << QSize(1280, 720) << true;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << true;
    // The figures may scroll in the smallest window, but never under the buttons.
    QTest::newRow("800 x 600") << QSize(800, 600) << false;
}

void ProgressScreenTest::everyPartOfTheScreenIsInSightAndNothingLiesBehindTheButtons() {
    QFETCH(QSize, window);
    QFETCH(bool, allInSight);
    bootStandard();
    // Resized before the screen is opened, so it is built at the size under test.
    resizeWindow(*m_scene, window);
    QVERIFY(openByClick());
    QApplication::processEvents();
    QWidget* canvas = standardCanvas(*m_scene);
    auto* figures = onScreen<QScrollArea>(canvas, QStringLiteral("progressFiguresScroll"));
    auto* confusions = onScreen<QListWidget>(canvas, QStringLiteral("progressConfusions"));
    // An empty list would make the row checks at the end pass without checking a row.
    QVERIFY(confusions->count() > 0);
    const QList<QWidget*> parts = {
        onScreen<QWidget>(canvas, QStringLiteral("progressSummary")),
        onScreen<QWidget>(canvas, QStringLiteral("progressAccuracyTable")),
        confusions,
        onScreen<QWidget>(canvas, QStringLiteral("progressScoreChart")),
        onScreen<QWidget>(canvas, QStringLiteral("progressAccuracyChart")),
        onScreen<QWidget>(canvas, QStringLiteral("progressSpeedChart")),
    };
    const QList<QWidget*> buttons = {
        onScreen<QWidget>(canvas, QStringLiteral("progressBackBtn")),
        onScreen<QWidget>(canvas, QStringLiteral("progressDrillBtn")),
        onScreen<QWidget>(canvas, QStringLiteral("progressExportBtn")),
    };
    // Holds at every size, the smallest included: a button is wholly in sight, shares no pixel
    // with the scroll area of the figures and can be clicked.
    for (QWidget* button : buttons) {
        QCOMPARE(inSight(button), inWindow(button));
        QVERIFY2(!inWindow(button).intersects(inWindow(figures)), qPrintable(button->objectName()));
        QVERIFY(m_scene->fixture.canClick(button));
    }
    if (!allInSight)
        return;
    // A maximum of 0 means that the figures fit and there is nothing to scroll to.
    QCOMPARE(figures->verticalScrollBar()->maximum(), 0);
    for (QWidget* part : parts) {
        QVERIFY2(part->isVisible(), qPrintable(part->objectName()));
        // Equal rectangles mean that no ancestor cuts anything off the part, its edges included.
        QVERIFY2(inSight(part) == inWindow(part), qPrintable(part->objectName()));
        for (QWidget* button : buttons)
            QVERIFY2(!inWindow(part).intersects(inWindow(button)), qPrintable(part->objectName()));
    }
    // Each confusion is a whole row in sight, and so is each row of the table.
    const QRect listed = confusions->viewport()->rect();
    // Tested against the viewport and not the list, as frame and scroll bars take away from the
    // room the rows have.
    for (int row = 0; row < confusions->count(); ++row)
        QVERIFY(listed.contains(confusions->visualItemRect(confusions->item(row))));
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    QVERIFY(table->rowCount() > 0);
    // The lower edge of the last row, measured from the top of the viewport, must not pass its
    // bottom; the rows above it then fit as well.
    QVERIFY(table->rowViewportPosition(table->rowCount() - 1) + table->rowHeight(table->rowCount() - 1) <=
            table->viewport()->height());
}

void ProgressScreenTest::theRowsAndChartLabelsGrowWithTheTypeOfALargerWindow() {
    bootStandard();
    resizeWindow(*m_scene, QSize(1280, 720));
    QVERIFY(openByClick());
    QWidget* canvas = standardCanvas(*m_scene);
    auto* table = onScreen<QTableWidget>(canvas, QStringLiteral("progressAccuracyTable"));
    auto* confusions = onScreen<QListWidget>(canvas, QStringLiteral("progressConfusions"));
    auto* chart = onScreen<QWidget>(canvas, QStringLiteral("progressScoreChart"));
    QVERIFY(table->rowCount() > 0 && confusions->count() > 0);
    // The small sizes are kept as numbers, because the same widgets are measured again after the
    // resize.
    const int smallType = table->fontInfo().pixelSize();
    const int smallRow = table->rowHeight(0);
    const int smallHeader = table->horizontalHeader()->height();
    const int smallItem = confusions->visualItemRect(confusions->item(0)).height();
    const ChartLabels smallLabels = labelsOf(chart);

    resizeWindow(*m_scene, QSize(3840, 2160));
    // Beyond the resize itself, the screen gets two frames to set its type and rows anew.
    m_scene->fixture.step(2);
    const double grown = double(table->fontInfo().pixelSize()) / smallType;
    // The window grows threefold, from 1280 x 720 to 3840 x 2160; type that less than doubles has
    // not followed it, and the comparisons below would then ask for too little.
    QVERIFY2(grown > 2.0, qPrintable(QString::number(grown)));
    // Each grows about as much as the type does: a row no less than nine tenths as much.
    const auto keepsUp = [grown](int small, int large) { return large >= 0.9 * grown * small; };
    QVERIFY2(keepsUp(smallRow, table->rowHeight(0)), qPrintable(QString::number(table->rowHeight(0))));
    QVERIFY2(keepsUp(smallHeader, table->horizontalHeader()->height()),
             qPrintable(QString::number(table->horizontalHeader()->height())));
    const int largeItem = confusions->visualItemRect(confusions->item(0)).height();
    QVERIFY2(keepsUp(smallItem, largeItem), qPrintable(QString::number(largeItem)));
    // Chart fonts are set apart from the widgets' own, so title and axis labels are measured for
    // themselves.
    const ChartLabels largeLabels = labelsOf(chart);
    QVERIFY2(keepsUp(smallLabels.title, largeLabels.title), qPrintable(QString::number(largeLabels.title)));
    QVERIFY2(keepsUp(smallLabels.axis, largeLabels.axis), qPrintable(QString::number(largeLabels.axis)));
}
