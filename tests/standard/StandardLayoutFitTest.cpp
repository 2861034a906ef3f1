/*
 * Checks that the standard layout fits its window in ten states of the menu and the exercise, at
 * two window sizes. The data function pairs a window size with a function that brings a freshly
 * booted scene into one state. The test shows the window, runs that function, lets the panels
 * settle and hands the stage to LayoutFindings, whose list must come back empty. The state
 * functions reach the controls by object name, through the helpers of the standard namespace.
 */
#include "StandardScene.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutFindings.h"
#include "ui/standard/UIManager.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace standard;

namespace {

using MenuState = std::function<void(ExerciseScene&)>;

// The fades and slides of the panels end well within a second.
constexpr double kSettlingSeconds = 1.5;

// Resizing and showing only queue part of their work; processing the events gives the widgets
// their final geometry before anything is measured.
void showWindow(ExerciseScene& scene, QSize size) {
    platform::Stage& stage = scene.fixture.program().stage();
    stage.move(0, 0);
    stage.resize(size);
    stage.show();
    QApplication::processEvents();
}

// Steps the program's own clock first, then lets Qt handle the layout and paint events those
// frames caused.
void settle(ExerciseScene& scene) {
    scene.fixture.stepSeconds(kSettlingSeconds);
    QApplication::processEvents();
}

} // namespace

// Lets QtTest keep the function in a data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(MenuState)

class StandardLayoutFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyShownControlCanBeSeenWholeAndAlone_data();
    void everyShownControlCanBeSeenWholeAndAlone();
};

// Ten states at two sizes give twenty rows, named like "conversation at 1280 x 720".
void StandardLayoutFitTest::everyShownControlCanBeSeenWholeAndAlone_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<MenuState>("state");
    const QList<QPair<QString, MenuState>> states = {
        {QStringLiteral("the menu as it starts"), [](ExerciseScene&) {}},
        {QStringLiteral("the difficult characters of level 10"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("autoTrainerLevel"), 9); }},
        {QStringLiteral("the advanced settings open"),
         [](ExerciseScene& scene) { QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn"))); }},
        {QStringLiteral("transmit practice with the advanced settings"),
         [](ExerciseScene& scene) {
             click(switchNamed(scene, QStringLiteral("practiceXmitMode")));
             QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
         }},
        {QStringLiteral("conversation"),
         [](ExerciseScene& scene) { click(switchNamed(scene, QStringLiteral("conversationMode"))); }},
        {QStringLiteral("instructional texts"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("trainingModeDropdown"), 1); }},
        {QStringLiteral("custom text"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("trainingModeDropdown"), 2); }},
        {QStringLiteral("the check log of a running exercise"),
         [](ExerciseScene& scene) { QVERIFY(scene.requestMessage()); }},
        {QStringLiteral("the on-screen keyboard over an exercise"),
         [](ExerciseScene& scene) {
             QVERIFY(scene.requestMessage());
             QVERIFY(scene.press(QStringLiteral("ShowKeyboardBtn")));
         }},
        {QStringLiteral("a stored assessment in the menu"),
         [](ExerciseScene& scene) {
             // Any change of a setting stores the record that the assessment is added to.
             choose(scene, QStringLiteral("autoTrainerLevel"), 1);
             // The record is read back and altered rather than built from nothing, so the fields
             // not set here keep the values the program stored.
             const std::optional<PlayerData> stored = storedRecord();
             QVERIFY(stored.has_value());
             PlayerData record = *stored;
             record.lastWpm = 25.0f;
             record.lastLvl = 43.0f;
             record.lastNumWords = 10.0f;
             record.lastCharsWord = 10.0f;
             record.lastScoreResult = 66.66667f;
             record.lastCharSpc = 3.0f;
             // Saves the altered record before restarting, so that the new run starts with the
             // assessment already there.
             restartWith(scene, record);
             // Proves that the state was reached; without the assessment on show, the row would
             // only repeat the plain menu.
             QVERIFY(!scene.ui().lastAssessmentGO->isHidden());
         }},
    };
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (const auto& [name, state] : states) {
            const QString row =
                QStringLiteral("%1 at %2 x %3").arg(name).arg(window.width()).arg(window.height());
            QTest::newRow(qPrintable(row)) << window << state;
        }
    }
}

void StandardLayoutFitTest::everyShownControlCanBeSeenWholeAndAlone() {
    QFETCH(QSize, window);
    QFETCH(MenuState, state);
    ProgramFixture::Setup setup;
    // With several displays the menu offers the next one too.
    setup.displays = {QSize(1920, 1080), QSize(1280, 720)};
    ExerciseScene scene(setup);
    scene.boot();
    showWindow(scene, window);
    state(scene);
    // A QVERIFY that fails inside a state function returns from that function alone, so the test
    // has to stop itself here.
    if (QTest::currentTestFailed())
        return;
    // Again after a restart, which builds a new window.
    showWindow(scene, window);
    settle(scene);
    // The button belongs to the menu, so it has to be hidden in the states where an exercise has
    // closed the menu.
    QCOMPARE(scene.ui().switchMonitorBtn->isVisible(), scene.ui().isMenuOn);

    const QStringList findings = LayoutFindings::inWindow(&scene.fixture.program().stage());
    // The findings are printed first because the comparison below reports only their number.
    if (!findings.isEmpty())
        qWarning().noquote() << findings.join(QLatin1Char('\n'));
    QCOMPARE(findings.size(), 0);
}

QTEST_MAIN(StandardLayoutFitTest)
#include "StandardLayoutFitTest.moc"
