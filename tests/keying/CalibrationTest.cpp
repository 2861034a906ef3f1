/*
 * Calibrates the student's dot and dash by playing space bar strokes of exact frame counts, then
 * checks the times that reach the calibrate screen, the game, the menu labels and the decoder.
 * boot() creates the scene that the other helpers work on, so it comes first in each test. From
 * there a test opens the screen for a mode, starts the calibration with its button and holds the
 * key three times. The average of the three becomes the dot or dash time, and the longest less the
 * shortest becomes the tolerance that both share. Held times are frames divided by the frame rate,
 * so 6 frames at 60 per second are 0.1 s.
 */
#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(Strokes)

namespace {

// Frame times are float seconds in the calibration, so sums and differences carry rounding.
constexpr float kSecondsTolerance = 1e-4f;

// The margin is absolute because some expected values are 0, where the relative comparison
// QCOMPARE makes for floats leaves no room for rounding. It is still far below a frame: one press
// wrong by one frame at 100 per second moves the average by 0.0033 s.
bool near(float actual, float expected) {
    return qAbs(actual - expected) < kSecondsTolerance;
}

// Each paragraph ends with a line break, and one more goes between two of them, which leaves an
// empty line. Paragraphs "a" and "b" give "a\r\n\r\nb\r\n", with a single break at the end.
QString instructions(const QStringList& paragraphs) {
    QString text;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += paragraphs.at(i) + QStringLiteral("\r\n");
    }
    return text;
}

const QString kDotText = instructions({
    "Select the Calibrate Dot button to begin calibration.",
    "A green button indicates you are in Calibration Mode.",
    ("Once in Calibration Mode, press and release the space bar three times. Each time you press the space "
     "bar, you are transmitting one dot for calibration."),
    ("The computer will average the length of all three dots to determine your Transmit (TX) speed. You "
     "must transmit at this speed during practice to receive accurate scores."),
    "You may recalibrate at any time.",
    ("Once calibrated, select the X in the top right corner to save your calibration and return to the Main "
     "Menu."),
});

// The screen's text is compared character for character. This one has a space after "scores." and
// a capital in "Select the X", and the dot's text has neither, so the two cannot be built from one
// template by swapping the word.
const QString kDashText = instructions({
    "Select the Calibrate Dash button to begin calibration.",
    "A green button indicates you are in Calibration Mode.",
    ("Once in Calibration Mode, press and release the space bar three times. Each time you press the space "
     "bar, you are transmitting one dash for calibration."),
    ("The computer will average the length of all three dashes to determine your Transmit (TX) speed. You "
     "must transmit at this speed during practice to receive accurate scores. "),
    "You may recalibrate at any time.",
    ("Once calibrated, Select the X in the top right corner to save your calibration and return to the Main "
     "Menu."),
});

const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

// Each stroke is the frames held and then the frames released. Only the first number enters the
// average, and the 10 frames of rest keep the presses apart.
Strokes presses(int first, int second, int third) {
    return {{first, 10}, {second, 10}, {third, 10}};
}

} // namespace

class CalibrationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void theCalibrationButtonsOpenTheScreenWithTheTextsOfTheirMode_data();
    void theCalibrationButtonsOpenTheScreenWithTheTextsOfTheirMode();
    void threePressesGiveTheAverageAndTheirSpreadAsTolerance_data();
    void threePressesGiveTheAverageAndTheirSpreadAsTolerance();
    void eachReleaseTicksOneStepWhileTheButtonIsGreen();
    void aKeyAlreadyHeldWhenCalibrationStartsIsMeasuredFromTimeZero_data();
    void aKeyAlreadyHeldWhenCalibrationStartsIsMeasuredFromTimeZero();
    void releasesBeforeTheStartOrAfterTheThirdPressChangeNothing_data();
    void releasesBeforeTheStartOrAfterTheThirdPressChangeNothing();
    void closingTheScreenOrChangingTheModeLetsTheCalibrationRunOn_data();
    void closingTheScreenOrChangingTheModeLetsTheCalibrationRunOn();
    void afterThreeEqualDotsPressesUpToTheMidpointAreStillDots_data();
    void afterThreeEqualDotsPressesUpToTheMidpointAreStillDots();

private:
    // Boots at `framesPerSecond`, so that presses of whole frames last the seconds a case needs.
    ExerciseScene& boot(int framesPerSecond = 60);
    // Goes through m_scene, so it may only be used after boot(), as may the helpers built on it.
    CalibrateScreen& screen() const { return *m_scene->ui().calibrateScreen; }
    QColor buttonColour() const { return screen().calibrateBtn->palette().color(QPalette::Button); }
    QList<bool> steps() const;
    // Brings the menu's calibration button into sight with Tab, as in a small window, and presses it.
    bool openCalibration(const QString& menuButton);
    void calibrate(const QString& menuButton, const Strokes& strokes);

    // Owned here and not by the tests, so that the helpers can reach it; cleanup() empties it
    // after each row.
    std::unique_ptr<ExerciseScene> m_scene;
};

// The return value rules out QVERIFY, which leaves a function with a bare return. qFail records
// the failure instead, and the scene is returned all the same.
ExerciseScene& CalibrationTest::boot(int framesPerSecond) {
    ProgramFixture::Setup setup;
    setup.frameDuration = 1.0 / framesPerSecond;
    m_scene = std::make_unique<ExerciseScene>(setup);
    m_scene->boot();
    // The calibration buttons are among the settings of keying practice.
    if (!m_scene->fixture.click(m_scene->ui().practiceXmitMode))
        QTest::qFail("the transmit practice switch could not be clicked", __FILE__, __LINE__);
    return *m_scene;
}

// Qt Test runs this after each data row. Without it the old scene would live on into the next
// boot(), where make_unique builds the new one before the assignment destroys the old, and two
// programs would share statics such as Transmitter::instance.
void CalibrationTest::cleanup() {
    m_scene.reset();
}

QList<bool> CalibrationTest::steps() const {
    return {screen().step1->isChecked(), screen().step2->isChecked(), screen().step3->isChecked()};
}

bool CalibrationTest::openCalibration(const QString& menuButton) {
    auto* button = m_scene->ui().menuPanel->findChild<QPushButton*>(menuButton);
    // The limit of 100 ends the search when the focus never reaches the button, and a button that
    // was not found ends it at once. In both cases the press below decides the result.
    for (int press = 0; press < 100 && button && QApplication::focusWidget() != button; ++press)
        m_scene->fixture.keyClick(Qt::Key_Tab);
    return m_scene->press(menuButton);
}

// A QVERIFY that fails in here returns from this helper only. The failure is recorded, but the
// calling test runs on and may report more failures that follow from it.
void CalibrationTest::calibrate(const QString& menuButton, const Strokes& strokes) {
    QVERIFY(openCalibration(menuButton));
    QVERIFY(m_scene->press(QStringLiteral("calibrateBtn")));
    SpaceBar(m_scene->fixture).play(strokes);
}

void CalibrationTest::theCalibrationButtonsOpenTheScreenWithTheTextsOfTheirMode_data() {
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("time");

    // The times are those of a program not calibrated yet: 0.12 s for the dot and three times that
    // for the dash. The screen has to show the one of its own mode.
    QTest::newRow("dot") << "calibrateDotBtn"
                         << "Dot" << kDotText << "Calibrate Dot"
                         << "0.12(s)";
    QTest::newRow("dash") << "calibrateDashBtn"
                          << "Dash" << kDashText << "Calibrate Dash"
                          << "0.36(s)";
}

void CalibrationTest::theCalibrationButtonsOpenTheScreenWithTheTextsOfTheirMode() {
    QFETCH(QString, menuButton);
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, time);

    ExerciseScene& scene = boot();
    // Seen hidden first, so that its showing up can be put down to the button.
    QWidget* panel = scene.ui().calibrationScreen;
    QVERIFY(panel->isHidden());
    QVERIFY(openCalibration(menuButton));

    QVERIFY(!panel->isHidden());
    QCOMPARE(screen().CalibrationMode(), mode);
    QCOMPARE(screen().screenText->text(), text);
    // The caption is a label lying directly on the button. The search is kept to direct children,
    // so a label nested deeper cannot be taken for it.
    QCOMPARE(screen().calibrateBtn->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text(),
             caption);
    QCOMPARE(screen().currentCalibrationTime->text(), time);
    QCOMPARE(buttonColour(), kWhite);

    QVERIFY(scene.press(QStringLiteral("closeButton")));
    QVERIFY(panel->isHidden());
}

void CalibrationTest::threePressesGiveTheAverageAndTheirSpreadAsTolerance_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<float>("dot");
    QTest::addColumn<float>("dash");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<QString>("shown");

    // At 100 frames per second a frame is a hundredth of a second.
    QTest::newRow("dot: 0.10, 0.12 and 0.14 s")
        << "Dot" << presses(10, 12, 14) << 0.12f << 0.36f << 0.04f << "0.12(s)";
    // The spread is 9 - 9 = 0 frames. The dash stays at 0.36 s and is not recomputed as three
    // times the new dot, which would be 0.27 s.
    QTest::newRow("dot: three equal presses")
        << "Dot" << presses(9, 9, 9) << 0.09f << 0.36f << 0.0f << "0.09(s)";
    // The tolerance is shared: a dash calibration replaces the dot's.
    QTest::newRow("dash: 0.30, 0.33 and 0.39 s")
        << "Dash" << presses(30, 33, 39) << 0.12f << 0.34f << 0.09f << "0.34(s)";
    // The mode is matched with its capital, so "dot" falls to the dash: 40 frames are 0.40 s, and
    // the dot keeps its 0.12 s.
    QTest::newRow("a mode other than Dot calibrates the dash")
        << "dot" << presses(40, 40, 40) << 0.12f << 0.40f << 0.0f << "0.40(s)";
}

void CalibrationTest::threePressesGiveTheAverageAndTheirSpreadAsTolerance() {
    QFETCH(QString, mode);
    QFETCH(Strokes, strokes);
    QFETCH(float, dot);
    QFETCH(float, dash);
    QFETCH(float, tolerance);
    QFETCH(QString, shown);

    ExerciseScene& scene = boot(100);
    // Called directly and not through the menu, whose buttons only give "Dot" and "Dash" and could
    // not produce the lower-case row.
    scene.ui().Calibrate(mode);
    QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    SpaceBar(scene.fixture).play(strokes);

    GameManager& game = scene.game();
    QVERIFY2(near(game.UserDotTime(), dot), qPrintable(QString::number(game.UserDotTime())));
    QVERIFY2(near(game.UserDashTime(), dash), qPrintable(QString::number(game.UserDashTime())));
    QVERIFY2(near(game.userOffsetTime, tolerance), qPrintable(QString::number(game.userOffsetTime)));
    // The same three values are also kept as statics in MorseCharacter and must follow the game's
    // own. For 30, 33 and 39 frames both hold a dash of 102 / 3 = 34 frames, 0.34 s, and a
    // tolerance of 39 - 30 = 9 frames, 0.09 s.
    QCOMPARE(MorseCharacter::_userDot, game.UserDotTime());
    QCOMPARE(MorseCharacter::_userDash, game.UserDashTime());
    QCOMPARE(MorseCharacter::_userOff, game.userOffsetTime);
    QCOMPARE(screen().currentCalibrationTime->text(), shown);
    QCOMPARE(scene.ui().UIDotTime->text(), UIManager::calibrationTimeText(dot));
    QCOMPARE(scene.ui().UIDashTime->text(), UIManager::calibrationTimeText(dash));
    QCOMPARE(steps(), QList<bool>({true, true, true}));

    // Saved: a restart comes back with the calibration.
    scene.restart();
    // The game is asked for again through the scene, since the reference above was taken before
    // the restart.
    QVERIFY(near(scene.game().UserDotTime(), dot));
    QVERIFY(near(scene.game().UserDashTime(), dash));
    QVERIFY(near(scene.game().userOffsetTime, tolerance));
    QVERIFY(near(MorseCharacter::_userOff, tolerance));
}

void CalibrationTest::eachReleaseTicksOneStepWhileTheButtonIsGreen() {
    ExerciseScene& scene = boot();
    QVERIFY(openCalibration(QStringLiteral("calibrateDotBtn")));
    SpaceBar key(scene.fixture);
    QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    QCOMPARE(buttonColour(), kGreen);
    QCOMPARE(steps(), QList<bool>({false, false, false}));

    const QList<QList<bool>> afterEachPress = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (int press = 0; press < 3; ++press) {
        // The step that follows gives the screen a frame to take in the release before the ticks
        // are read.
        key.hold(8);
        scene.fixture.step();
        QCOMPARE(steps(), afterEachPress.at(press));
        // True after the first two presses and false after the third, which ends the calibration
        // by itself and turns the button white again.
        QCOMPARE(screen().inCalibration, press < 2);
        QCOMPARE(buttonColour(), press < 2 ? kGreen : kWhite);
        key.rest(10);
    }

    // Starting again clears the steps.
    QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    QCOMPARE(steps(), QList<bool>({false, false, false}));
    QCOMPARE(screen().count, 0);
}

void CalibrationTest::aKeyAlreadyHeldWhenCalibrationStartsIsMeasuredFromTimeZero_data() {
    QTest::addColumn<bool>("downDuringAnEarlierStart");
    QTest::newRow("key down before the start") << false;
    QTest::newRow("key down during a calibration started again") << true;
}

// The key goes down, 30 frames pass, the calibration is started with the key still held, and it is
// released 12 frames later. In the second row the key went down while an earlier calibration was
// running, and that moment must not carry over into the new one. Both rows expect the release to
// count as a full first press, timed from zero.
void CalibrationTest::aKeyAlreadyHeldWhenCalibrationStartsIsMeasuredFromTimeZero() {
    QFETCH(bool, downDuringAnEarlierStart);

    ExerciseScene& scene = boot();
    QVERIFY(openCalibration(QStringLiteral("calibrateDotBtn")));
    if (downDuringAnEarlierStart)
        QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    scene.fixture.keyPress(Qt::Key_Space);
    scene.fixture.step(30);
    QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    scene.fixture.step(12);
    scene.fixture.keyRelease(Qt::Key_Space);
    // Exactly one frame, because time1 is compared with the current time below. A second one would
    // put now() about 0.017 s ahead, far outside the margin.
    scene.fixture.step();

    QCOMPARE(screen().count, 1);
    QCOMPARE(steps(), QList<bool>({true, false, false}));
    // The whole time since the program started, not the 43 frames since the key went down.
    QVERIFY2(near(screen().time1, float(scene.now())), qPrintable(QString::number(screen().time1)));
}

void CalibrationTest::releasesBeforeTheStartOrAfterTheThirdPressChangeNothing_data() {
    QTest::addColumn<bool>("afterThirdPress");
    QTest::newRow("before the start") << false;
    QTest::newRow("after the third press") << true;
}

// The screen is open in both rows but not calibrating: either its button was never pressed or the
// third press has ended the run. The values are noted only after that preparation, so they are the
// defaults in one row and the result of three 6-frame presses in the other.
void CalibrationTest::releasesBeforeTheStartOrAfterTheThirdPressChangeNothing() {
    QFETCH(bool, afterThirdPress);

    ExerciseScene& scene = boot();
    QVERIFY(openCalibration(QStringLiteral("calibrateDotBtn")));
    if (afterThirdPress) {
        QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
        SpaceBar(scene.fixture).play(presses(6, 6, 6));
        QCOMPARE(screen().count, 3);
    }
    const float dot = scene.game().UserDotTime();
    const float tolerance = scene.game().userOffsetTime;
    const QList<bool> stepsBefore = steps();
    const QString shownBefore = screen().currentCalibrationTime->text();

    // Chosen to differ from both starting points. If they counted, the dot would become 25 frames,
    // about 0.42 s, and the tolerance 10 frames, about 0.17 s.
    SpaceBar(scene.fixture).play(presses(20, 25, 30));

    QCOMPARE(scene.game().UserDotTime(), dot);
    QCOMPARE(scene.game().userOffsetTime, tolerance);
    QCOMPARE(steps(), stepsBefore);
    QCOMPARE(screen().currentCalibrationTime->text(), shownBefore);
    QCOMPARE(screen().count, afterThirdPress ? 3 : 0);
    QVERIFY(!screen().inCalibration);
}

void CalibrationTest::closingTheScreenOrChangingTheModeLetsTheCalibrationRunOn_data() {
    QTest::addColumn<QString>("reopenWith");
    QTest::addColumn<float>("dot");
    QTest::addColumn<float>("dash");

    // All three presses last 12 frames, 0.2 s at 60 per second. Here they make the dot, although
    // two of them come after the screen was closed. In the next row they make the dash, because
    // the mode was changed before the last press, and the dot keeps its 0.12 s.
    QTest::newRow("screen closed after the first press") << "" << 0.2f << 0.36f;
    QTest::newRow("screen closed and opened for the dash after the first press")
        << "calibrateDashBtn" << 0.12f << 0.2f;
}

void CalibrationTest::closingTheScreenOrChangingTheModeLetsTheCalibrationRunOn() {
    QFETCH(QString, reopenWith);
    QFETCH(float, dot);
    QFETCH(float, dash);

    ExerciseScene& scene = boot();
    SpaceBar key(scene.fixture);
    calibrate(QStringLiteral("calibrateDotBtn"), {{12, 10}});
    QVERIFY(scene.press(QStringLiteral("closeButton")));
    if (!reopenWith.isEmpty())
        QVERIFY(openCalibration(reopenWith));
    // The focus stays on a calibration button of the menu; the presses still only key.
    key.play({{12, 10}, {12, 10}});

    // All three ticks are set, so the press made before closing still counts with the two made
    // after it.
    QCOMPARE(steps(), QList<bool>({true, true, true}));
    QVERIFY(!screen().inCalibration);
    QVERIFY2(near(scene.game().UserDotTime(), dot), qPrintable(QString::number(scene.game().UserDotTime())));
    QVERIFY2(near(scene.game().UserDashTime(), dash),
             qPrintable(QString::number(scene.game().UserDashTime())));
}

void CalibrationTest::afterThreeEqualDotsPressesUpToTheMidpointAreStillDots_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("decoded");

    // Calibrated at 6 frames (0.1 s) with no tolerance; the dash is 0.36 s, the midpoint 0.23 s.
    QTest::newRow("shorter than the dot") << 3 << "E";
    // With a tolerance of 0, only this press matches the dot exactly. The rows around it show that
    // the others are not rejected but go to the nearer of the two lengths.
    QTest::newRow("exactly the dot") << 6 << "E";
    QTest::newRow("longer than the dot") << 9 << "E";
    // The midpoint is (0.1 + 0.36) / 2 = 0.23 s, or 13.8 frames. So 13 frames, 0.217 s, are still
    // a dot, and 14 frames, 0.233 s, are a dash.
    QTest::newRow("just short of the midpoint") << 13 << "E";
    QTest::newRow("past the midpoint") << 14 << "T";
}

void CalibrationTest::afterThreeEqualDotsPressesUpToTheMidpointAreStillDots() {
    QFETCH(int, held);
    QFETCH(QString, decoded);

    ExerciseScene& scene = boot();
    // The window is the calibrated decoder's; the one that follows the student learns its own.
    Transmitter::instance->chooseDecoder(KeyDecoderChoice::Decoder::Calibrated);
    calibrate(QStringLiteral("calibrateDotBtn"), presses(6, 6, 6));
    // The rows depend on these two values, since another dot time or tolerance would move the
    // boundary between 13 and 14 frames.
    QVERIFY(near(scene.game().userOffsetTime, 0.0f));
    QVERIFY(near(scene.game().UserDotTime(), 0.1f));

    QVERIFY(scene.press(QStringLiteral("closeButton")));
    QVERIFY(scene.requestMessage());
    QVERIFY(Transmitter::instance->Listen);
    // One press followed by 120 frames of rest, 2 s, so that the letter is complete when the
    // decoded text is read.
    SpaceBar(scene.fixture).play({{held, 120}});

    QCOMPARE(Transmitter::instance->usersMessage, decoded);
}

QTEST_MAIN(CalibrationTest)
#include "CalibrationTest.moc"
