/*
 * Drives the program through pairs of steps and checks that no pointer control shown both before
 * and after the second step has a different rectangle in the window. The data function crosses a
 * list of such pairs with two window sizes and leaves out some combinations. For each row the test
 * function seeds a history, boots, runs the preparing step, measures, runs the change and measures
 * again. Several steps check for themselves that the expected thing came or went, since a change
 * that did nothing would otherwise pass as one that moved nothing.
 */
#include "HistorySamples.h"
#include "SpaceBar.h"
#include "StandardScene.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "platform/LocalFileSystem.h"
#include "platform/Stage.h"
#include "progress/ExerciseHistory.h"
#include "ui/layout/LayoutFindings.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimeZone>
#include <QtTest>
#include <functional>

using namespace standard;

namespace {

using Step = std::function<void(ExerciseScene&)>;

// Longer than a refused value keeps its range in sight.
constexpr double kPastTheHintSeconds = 6.0;
// One number ties the seeded history, the level chosen for the tenth exercise and the confirmation
// text together: with 3 here, the offer must end in "Now at level 4".
constexpr int kOfferedLevel = 3;

// Scrolls the menu, as the student's wheel does, until the control is in sight.
void bringIntoSight(ExerciseScene& scene, QWidget* control) {
    // Margins of zero scroll no further than needed to show the control; Qt's default would add 50
    // pixels around it.
    menuScroll(scene)->ensureWidgetVisible(control, 0, 0);
    QApplication::processEvents();
}

// Labels and scroll bars are left out on purpose: a QScrollBar is no QSlider, and a label that
// shifts takes nothing away from under the pointer.
bool isPointerTarget(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const ToggleSwitch*>(widget) ||
           qobject_cast<const QSlider*>(widget);
}

// Where each control that the pointer can reach in the window lies, the menu's and the check
// log's alike.
QHash<QWidget*, QRect> placesOfShownControls(ExerciseScene& scene) {
    // The widget pointers serve as identity between the two measurements, so a widget that is
    // destroyed and built anew counts as a different control. Places are in window coordinates,
    // which means that a scroll of the menu between the measurements shows up as a move too.
    QHash<QWidget*, QRect> places;
    QWidget* window = &scene.fixture.window();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (isPointerTarget(widget) && LayoutFindings::isShownControl(widget, window))
            places.insert(widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    }
    return places;
}

// Gives position and then size, so a place at 10,20 that is 80 wide and 24 high reads "10,20
// 80x24".
QString placeText(const QRect& place) {
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// The controls shown before and after that are not where they were.
QStringList movedControls(const QHash<QWidget*, QRect>& before, const QHash<QWidget*, QRect>& after) {
    QStringList moved;
    for (auto place = before.cbegin(); place != before.cend(); ++place) {
        // A control missing from the second measurement was hidden by the change, which is
        // allowed. One that is new is never looked at, because the loop runs over the earlier
        // places alone.
        const auto now = after.constFind(place.key());
        // Whole rectangles are compared, so a control that keeps its corner but grows or shrinks
        // is reported as well.
        if (now != after.cend() && *now != place.value())
            moved.append(
                QStringLiteral("%1 from %2 to %3")
                    .arg(LayoutFindings::nameOf(place.key()), placeText(place.value()), placeText(*now)));
    }
    // QHash has no fixed order; sorting gives the failure message the same text from run to run.
    moved.sort();
    return moved;
}

// Nine earlier exercises at the level good enough that a right tenth offers the next level.
void seedAnAlmostReadyHistory(ExerciseScene& scene) {
    // Has to run before the scene boots, so that the program starts with these records already in
    // its data folder. The folder is made first because nothing has created it yet on the
    // program's behalf.
    const QString path = ExerciseHistory::pathIn(scene.fixture.dataFolder() + QStringLiteral("/user"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    platform::LocalFileSystem files;
    ExerciseHistory earlier(path, files);
    for (int i = 0; i < 9; ++i)
        QVERIFY(earlier.record(HistorySamples::autoTrainerExercise(i, kOfferedLevel, 95.0)));
}

// Looks the offer up by type within the check log panel, so it relies on the panel holding a
// single one.
NextLevelOffer* offerOf(ExerciseScene& scene) {
    return scene.ui().checkLogPanel->findChild<NextLevelOffer*>();
}

// The message flashed and copied right, the Check button under the pointer.
void copyTheMessageRight(ExerciseScene& scene) {
    // Stops short of pressing Check. That press belongs to the measured change, where the offer
    // comes into view, so the button must already be shown when the first measurement is taken.
    scene.chooseLevel(kOfferedLevel);
    scene.fixture.step(10);
    QVERIFY(scene.requestMessage());
    // The text can be read from the game as soon as the request is accepted, but typing waits
    // until the Check button is visible.
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(scene.runUntil([&] { return scene.ui().CheckLogBtn->isVisible(); }, 60.0));
    QVERIFY(scene.type(message));
}

void checkTheCopy(ExerciseScene& scene) {
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QVERIFY2(offerOf(scene)->isVisible(), "the next level is not offered");
}

// Makes the offer part of the preparation, for the changes that start with it already on the
// screen.
void gradeTheCopyWithTheOffer(ExerciseScene& scene) {
    copyTheMessageRight(scene);
    checkTheCopy(scene);
}

void moveUpALevel(ExerciseScene& scene) {
    // The click lands on the offer's own button, and the notice that replaces the offer's text
    // proves that the level went up and not just that the button took the click.
    QVERIFY(scene.fixture.click(offerOf(scene)->button()));
    QCOMPARE(offerOf(scene)->notice()->text(), QStringLiteral("Now at level %1").arg(kOfferedLevel + 1));
}

void askForTheNextMessage(ExerciseScene& scene) {
    QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    scene.fixture.step(3);
    QVERIFY(!offerOf(scene)->isVisible());
}

// Out of every range the fields take.
void refuse(ExerciseScene& scene, const QString& fieldName, const QString& hintName) {
    // The value is typed and committed like a student's entry, since the refusal comes with the
    // commit. The hint must then be visible, or the row would measure a change that never
    // happened.
    typeAndCommit(field(scene, fieldName), QStringLiteral("5000"));
    scene.fixture.step();
    QVERIFY2(scene.fixture.window().findChild<QLabel*>(hintName)->isVisible(), "the range is not shown");
}

void waitForTheHintToGo(ExerciseScene& scene) {
    // Six seconds is longer than the hint stays, so the second measurement sees the menu without
    // it.
    scene.fixture.stepSeconds(kPastTheHintSeconds);
}

ToggleSwitch* sidetoneSwitch(ExerciseScene& scene) {
    return switchNamed(scene, QStringLiteral("sidetoneOn"));
}

void reachTheSidetone(ExerciseScene& scene) {
    bringIntoSight(scene, sidetoneSwitch(scene));
}

void switchTheSidetone(ExerciseScene& scene) {
    click(sidetoneSwitch(scene));
    scene.fixture.step();
}

// The order matters: the pitch belongs to the group that opens with the switch, so it can be
// scrolled to only once the switch is on.
void switchTheSidetoneOnAndReachItsPitch(ExerciseScene& scene) {
    reachTheSidetone(scene);
    switchTheSidetone(scene);
    bringIntoSight(scene, field(scene, QStringLiteral("sidetoneFrequency")));
}

void refuseAPitch(ExerciseScene& scene) {
    refuse(scene, QStringLiteral("sidetoneFrequency"), QStringLiteral("sidetoneFrequencyRangeHint"));
}

// Transmit practice of one letter at 12 WPM, a unit of six frames, the message shown to key.
void waitToKeyALetter(ExerciseScene& scene) {
    // Each control is scrolled into sight before it is used, because the clicks and entries go
    // through the shown window. Custom training is chosen before the text is entered, with 30
    // steps between them for the text field to appear. The wait at the end makes sure that the
    // message to key is the one letter K.
    UIManager& ui = scene.ui();
    bringIntoSight(scene, ui.practiceXmitMode);
    QVERIFY(scene.fixture.click(ui.practiceXmitMode));
    bringIntoSight(scene, ui.WPM);
    QVERIFY(student::replaceText(ui.WPM, QStringLiteral("12")));
    bringIntoSight(scene, ui.trainingModeDropdown);
    QVERIFY(student::choose(ui.trainingModeDropdown, int(TrainingModes::CUSTOM)));
    scene.fixture.step(30);
    bringIntoSight(scene, ui.customTextInput);
    QVERIFY(student::replaceText(ui.customTextInput, QStringLiteral("K")));
    QVERIFY(scene.requestMessage());
    QVERIFY(
        scene.runUntil([&] { return scene.game().currentMorseCodeMessage == QStringLiteral("K"); }, 10.0));
}

void keyTheLetter(ExerciseScene& scene) {
    // The key stays up for 120 frames after the letter, twenty units, so that the word counts as
    // finished and its timing is shown.
    constexpr int kWordEnd = 120;
    // The rhythm is in frames and goes with the 12 WPM set before: 6 is one unit, 18 three and 84
    // fourteen. Another speed there needs other numbers here.
    SpaceBar(scene.fixture)
        .play(SpaceBar::strokesOf(QStringLiteral("K"), Rhythm{6, 18, 6, 18, 84}, kWordEnd));
    QVERIFY2(scene.runUntil([&] { return scene.ui().timingStrip->isVisible(); }, 5.0), "no timing was shown");
}

// One row of the test. What the first step does is not judged; only the second runs between the
// two measurements. A QVERIFY that fails inside a step leaves that step alone, so the test
// function has to ask afterwards whether it failed. The flag is set to false for the row in which
// the sidetone finds no sound device.
struct Change {
    Step before;
    Step change;
    bool soundDevice = true;
};

} // namespace

// QTest keeps the column's values in its table by meta-type, so Change has to be declared as one,
// outside the unnamed namespace and after its full definition.
Q_DECLARE_METATYPE(Change)

// What comes and goes in the menu and the check log while the student works: a note, an offer,
// a hint, a group of settings. None of it may move a control that the pointer may be on.
class ControlsStayPutTest : public QObject {
    Q_OBJECT

private slots:
    void nothingThatComesOrGoesMovesAShownControl_data();
    void nothingThatComesOrGoesMovesAShownControl();
};

void ControlsStayPutTest::nothingThatComesOrGoesMovesAShownControl_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<Change>("change");
    const Step reachTheSpeed = [](ExerciseScene& scene) {
        bringIntoSight(scene, field(scene, QStringLiteral("WPM")));
    };
    const Step reachTheDelay = [](ExerciseScene& scene) {
        bringIntoSight(scene, field(scene, QStringLiteral("tcDelay")));
    };
    const Step refuseSpeed = [](ExerciseScene& scene) {
        refuse(scene, QStringLiteral("WPM"), QStringLiteral("WPMRangeHint"));
    };
    const Step refuseDelay = [](ExerciseScene& scene) {
        refuse(scene, QStringLiteral("tcDelay"), QStringLiteral("tcDelayRangeHint"));
    };
    // Captures the two steps by value. The rows are run after this function has returned, when
    // references to its locals would dangle.
    const Step reachAndRefuseSpeed = [=](ExerciseScene& scene) {
        reachTheSpeed(scene);
        refuseSpeed(scene);
    };
    // The names do more than label the rows: the exclusions below match them by their text, so a
    // renamed change must be renamed there too.
    const QList<QPair<QString, Change>> changes = {
        {QStringLiteral("the next-level offer appears with the grade"), {copyTheMessageRight, checkTheCopy}},
        {QStringLiteral("the next-level offer turns into its confirmation"),
         {gradeTheCopyWithTheOffer, moveUpALevel}},
        {QStringLiteral("the next-level offer goes with the next message"),
         {gradeTheCopyWithTheOffer, askForTheNextMessage}},
        {QStringLiteral("the timing strip appears below a keyed word"), {waitToKeyALetter, keyTheLetter}},
        {QStringLiteral("the speed's range appears"), {reachTheSpeed, refuseSpeed}},
        {QStringLiteral("the speed's range goes"), {reachAndRefuseSpeed, waitForTheHintToGo}},
        {QStringLiteral("the repeat delay's range appears"), {reachTheDelay, refuseDelay}},
        {QStringLiteral("the sidetone's pitch and volume appear"), {reachTheSidetone, switchTheSidetone}},
        {QStringLiteral("the sidetone's pitch and volume go"),
         {switchTheSidetoneOnAndReachItsPitch, switchTheSidetone}},
        {QStringLiteral("the sidetone's pitch range appears"),
         {switchTheSidetoneOnAndReachItsPitch, refuseAPitch}},
        {QStringLiteral("the sidetone's note that there is no sound appears"),
         {reachTheSidetone, switchTheSidetone, false}},
    };
    // The sidetone's pitch and volume open into the column's free room below them while the
    // columns lie side by side; only one above the other is there a column below to move.
    const QStringList openIntoFreeRoom = {
        QStringLiteral("the sidetone's pitch and volume appear"),
        QStringLiteral("the sidetone's pitch and volume go"),
        QStringLiteral("the sidetone's note that there is no sound appears")};
    // Eleven changes at two sizes would be 22 rows. Three drop out at 1280 x 720 and one at 800 x
    // 600, which leaves 8 + 10 = 18.
    for (const QSize window : {QSize(1280, 720), QSize(800, 600)}) {
        for (const auto& [name, change] : changes) {
            if (window.width() > 800 && openIntoFreeRoom.contains(name))
                continue;
            // In a narrow check log the strip's figures take a second line, for which the check
            // log has no room kept.
            if (window.width() <= 800 &&
                name == QStringLiteral("the timing strip appears below a keyed word"))
                continue;
            // The size goes into the row's name to keep names unique, as in "the speed's range
            // appears at 800 x 600".
            const QString row =
                QStringLiteral("%1 at %2 x %3").arg(name).arg(window.width()).arg(window.height());
            QTest::newRow(qPrintable(row)) << window << change;
        }
    }
}

void ControlsStayPutTest::nothingThatComesOrGoesMovesAShownControl() {
    QFETCH(QSize, window);
    QFETCH(Change, change);
    ProgramFixture::Setup setup;
    // The sound device is part of the setup, so it must be decided before the scene is built from
    // it.
    setup.audioDevice = change.soundDevice;
    ExerciseScene scene(setup);
    seedAnAlmostReadyHistory(scene);
    scene.boot();
    showWindow(scene, window);
    settle(scene);
    change.before(scene);
    // Without this return a failed preparation would go on to be measured, and its real cause
    // would be followed by misleading moves.
    if (QTest::currentTestFailed())
        return;
    settle(scene);
    const QHash<QWidget*, QRect> before = placesOfShownControls(scene);

    change.change(scene);
    if (QTest::currentTestFailed())
        return;
    // Both measurements come after the same settling, so that they compare the screen at rest with
    // the screen at rest.
    settle(scene);

    const QStringList moved = movedControls(before, placesOfShownControls(scene));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
}

QTEST_MAIN(ControlsStayPutTest)
#include "ControlsStayPutTest.moc"
