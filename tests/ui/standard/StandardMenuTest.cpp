/*
 * Works the standard menu through clicks, keys and some direct calls, and checks that a change
 * shows in the control, in the GameManager and in what is stored. The usual path is boot, change,
 * compare, then restart and compare again, so that a value has to survive in storage and not just
 * in memory. Expected values sit in the data slots, and the helpers at the top read a setting back
 * as text or imitate the ways a student leaves a field. A scene starts without a data file, and
 * several tests rely on this: the file's existence shows that something was stored. Pointers to
 * controls are fetched again after a restart, which builds a new window.
 */
#include "StandardScene.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "exercise/GradeBySetting.h"
#include "exercise/PersistentDataManager.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWindow>
#include <QtTest>

using namespace standard;

namespace {

// The controller's setting that a dropdown of the menu sets, as text.
QString settingOf(const GameManager& game, const QString& control) {
    // The data rows give the expected setting as text, so settings of different types can share
    // one column. Numbers and enumerators are turned into digits; the conversation type is text
    // already. The random option of the two count dropdowns reads as -1.
    if (control == QStringLiteral("numOfWords"))
        return QString::number(game.numOfWords);
    if (control == QStringLiteral("numOfCharsWord"))
        return QString::number(game.numOfCharsWord);
    if (control == QStringLiteral("newCharFrequency"))
        return QString::number(game.newCharFrequency);
    if (control == QStringLiteral("diffCharFrequency"))
        return QString::number(game.difficultCharFrequency);
    // Written in QString's short form, so one and a half is "1.5" without trailing zeros, as the
    // rows spell it.
    if (control == QStringLiteral("charSpacingIncrease"))
        return QString::number(double(game.CharSpaceIncrease()));
    if (control == QStringLiteral("wordSpacingIncrease"))
        return QString::number(double(game.WordSpaceIncrease()));
    if (control == QStringLiteral("transmitLightDistance"))
        return QString::number(game.TransmitLightDistance());
    if (control == QStringLiteral("autoTrainerLevel"))
        return QString::number(game.autoTrainerLevel);
    if (control == QStringLiteral("conversationModeType"))
        return game.ConversationModeType;
    if (control == QStringLiteral("backgroundSelection"))
        return QString::number(int(game.BackgroundEnvironment()));
    if (control == QStringLiteral("trainingModeDropdown"))
        return QString::number(int(game.trainingMode));
    // No row expects such a text, so a misspelt control name fails the comparison and is printed
    // with it.
    return QStringLiteral("unknown control ") + control;
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file. A
// caller that compares contents has to make sure first that it got some.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isOn(ExerciseScene& scene, const QString& name) {
    return switchNamed(scene, name)->isOn();
}

// How a student leaves a field after typing into it.
enum class Leaving { Tab, Return, ClickOnTheLamp, ClickOnAnotherControl, ClosingTheWindow };

// Clicks where the lamp scene shows, clear of the menu and the check log.
void clickOnTheLamp(ProgramFixture& fixture) {
    // Three quarters across and a third down: in a window of 1280 x 720 the click lands at (960,
    // 240). It goes to the window's native handle, so Qt itself finds the widget under that point,
    // as it does for a real click.
    QWidget& window = fixture.window();
    const QPoint lamp(window.width() * 3 / 4, window.height() / 3);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, lamp);
}

// Carries out one way of leaving. Only Return keeps the focus in the field, and after
// ClosingTheWindow the scene has to be restarted before its controls are used again.
void leave(ExerciseScene& scene, Leaving way) {
    ProgramFixture& fixture = scene.fixture;
    switch (way) {
    case Leaving::Tab:
        fixture.keyClick(Qt::Key_Tab);
        break;
    case Leaving::Return:
        fixture.keyClick(Qt::Key_Return);
        break;
    case Leaving::ClickOnTheLamp:
        clickOnTheLamp(fixture);
        break;
    case Leaving::ClickOnAnotherControl:
        // This switch serves just as something else to click on; the click also changes its own
        // setting, which the callers do not look at.
        click(switchNamed(scene, QStringLiteral("hideNewChar")));
        break;
    case Leaving::ClosingTheWindow:
        fixture.window().close();
        break;
    }
}

// Clicks into the field, selects what it holds and types `text` over it, and leaves it there.
void typeWithoutCommitting(ProgramFixture& fixture, QLineEdit* field, const QString& text) {
    // A failed check returns from this helper only, so the caller has to test currentTestFailed()
    // before it goes on.
    QVERIFY2(fixture.click(field), qPrintable(student::whyNotClickable(field)));
    // Selecting everything first makes the typed text replace the old value: "23" over "10" gives
    // "23" and not "1023" or "1023" in another order.
    fixture.keyClick(Qt::Key_A, Qt::ControlModifier);
    fixture.typeText(text);
    // The focus must still be in the field here, or the step that follows would not be a way of
    // leaving it.
    QCOMPARE(QApplication::focusWidget(), field);
}

} // namespace

// Makes the enumeration usable as a test column, for QFETCH to read back by type.
Q_DECLARE_METATYPE(Leaving)

class StandardMenuTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot whose name ends in _data before the slot of the same name without it,
    // and then runs the latter once for each row. The two names must therefore be changed
    // together.
    void aDropdownSettingIsTakenStoredAndRestoredAfterARestart_data();
    void aDropdownSettingIsTakenStoredAndRestoredAfterARestart();
    void typedSpeedAndDelayAreTakenStoredAndRestored();
    void aTypedSpeedOrDelayIsKeptHoweverTheFieldIsLeft_data();
    void aTypedSpeedOrDelayIsKeptHoweverTheFieldIsLeft();
    void aClickOnTheLampSceneTakesTheFocus();
    void aPastedCustomTextIsTakenWhole();
    void aSwitchIsStoredAndRestoredAfterARestart_data();
    void aSwitchIsStoredAndRestoredAfterARestart();
    void theExerciseKindSetsItsPanelsAndConversationLocksTheSourceToTheAutoTrainer_data();
    void theExerciseKindSetsItsPanelsAndConversationLocksTheSourceToTheAutoTrainer();
    void oneExerciseKindIsAlwaysChosen();
    void assessmentBringsTheAidAndEndingTheAidEndsAssessment_data();
    void assessmentBringsTheAidAndEndingTheAidEndsAssessment();
    void aRefusedSpeedOrDelayLeavesTheSettingAndShowsTheValueInForce_data();
    void aRefusedSpeedOrDelayLeavesTheSettingAndShowsTheValueInForce();
    void theEdgesOfTheSpeedAndDelayRangesAreTaken_data();
    void theEdgesOfTheSpeedAndDelayRangesAreTaken();
    void aFirstRunShowsTheDefaultsInTheControlsAndStoresNothing();
    void resettingThroughThePopupPutsTheDefaultsIntoEveryControl();
    void theResetPopupIsOpaqueAndSaysTheCalibrationIsResetToo();
    void cancellingThePopupKeepsTheSettings();
    void customTextIsUpperCasedAndKeptAfterARestart_data();
    void customTextIsUpperCasedAndKeptAfterARestart();
    void lowerCaseTypedIntoTheCheckLogIsShownInCapitals();
    void theMonitorSwitchCyclesTheDisplaysAndRemembersTheChoice_data();
    void theMonitorSwitchCyclesTheDisplaysAndRemembersTheChoice();
    void theStoredDisplayIsTheOneTheProgramOpensOnAndCountsOnFrom_data();
    void theStoredDisplayIsTheOneTheProgramOpensOnAndCountsOnFrom();
    void theWindowOpensCentredOnItsDisplayAndNoLargerThanIt();
    void theWindowControlsQuitAndMinimiseAndAreOfferedOnWindowsOnly_data();
    void theWindowControlsQuitAndMinimiseAndAreOfferedOnWindowsOnly();
    void aBackgroundIsChosenByItsOptionText();
    void aFirstStartSaysHowToBeginUntilTheFirstExercise_data();
    void aFirstStartSaysHowToBeginUntilTheFirstExercise();
    void theInstructionalChoiceShowsItsFirstOptionWhole();
    void theLevelListNamesTheCharactersOfEachLevelAndTakesItsNumber_data();
    void theLevelListNamesTheCharactersOfEachLevelAndTakesItsNumber();
};

// "option" is an index in the dropdown and "setting" the value that settingOf() must then give.
// The two often differ: index 6 of the level list is level 7, and index 3 of the new character's
// frequency is 30.
void StandardMenuTest::aDropdownSettingIsTakenStoredAndRestoredAfterARestart_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("setting");

    QTest::newRow("groups: random") << "numOfWords" << 0 << "-1";
    QTest::newRow("groups: 4") << "numOfWords" << 4 << "4";
    QTest::newRow("characters per group: random") << "numOfCharsWord" << 0 << "-1";
    QTest::newRow("characters per group: 5") << "numOfCharsWord" << 5 << "5";
    QTest::newRow("new character: 30 %") << "newCharFrequency" << 3 << "30";
    QTest::newRow("difficult characters: 50 %") << "diffCharFrequency" << 5 << "50";
    QTest::newRow("character spacing 1.5") << "charSpacingIncrease" << 1 << "1.5";
    QTest::newRow("word spacing 2.5") << "wordSpacingIncrease" << 3 << "2.5";
    QTest::newRow("light distance 0.75") << "transmitLightDistance" << 2 << "0.75";
    QTest::newRow("level 7") << "autoTrainerLevel" << 6 << "7";
    QTest::newRow("last level") << "autoTrainerLevel" << 42 << "43";
    QTest::newRow("unknown-station conversation") << "conversationModeType" << 1 << "Unknown Station";
    QTest::newRow("night background")
        << "backgroundSelection" << 4 << QString::number(int(Background::NIGHT));
    QTest::newRow("a ship background")
        << "backgroundSelection" << 2 << QString::number(int(Background::NIMITZ));
    QTest::newRow("custom messages") << "trainingModeDropdown" << 2
                                     << QString::number(int(TrainingModes::CUSTOM));
    QTest::newRow("instructional messages")
        << "trainingModeDropdown" << 1 << QString::number(int(TrainingModes::INSTRUCTIONAL));
}

void StandardMenuTest::aDropdownSettingIsTakenStoredAndRestoredAfterARestart() {
    QFETCH(QString, control);
    QFETCH(int, option);
    QFETCH(QString, setting);
    ExerciseScene scene;
    scene.boot();
    openTheWayTo(scene, control);

    choose(scene, control, option);
    // Checked before the restart as well, so a failure tells whether the choice was not taken or
    // was lost in storing.
    QCOMPARE(settingOf(scene.game(), control), setting);
    // A scene that has only booted has no data file, so its existence shows that the choice itself
    // caused a write.
    QVERIFY2(QFile::exists(scene.dataFilePath()), "the change was not stored");

    scene.restart();
    // The dropdown is looked up again, since the one used before the restart belonged to the old
    // window.
    QCOMPARE(dropdown(scene, control)->currentIndex(), option);
    QCOMPARE(settingOf(scene.game(), control), setting);
}

void StandardMenuTest::typedSpeedAndDelayAreTakenStoredAndRestored() {
    ExerciseScene scene;
    scene.boot();

    typeAndCommit(field(scene, QStringLiteral("WPM")), QStringLiteral("25"));
    typeAndCommit(field(scene, QStringLiteral("tcDelay")), QStringLiteral("7"));
    // Two different numbers are used, so that speed and delay cannot be mixed up unnoticed.
    QCOMPARE(scene.game().WPM(), 25);
    QCOMPARE(scene.game().TCDelay(), 7);

    scene.restart();
    QCOMPARE(scene.game().WPM(), 25);
    QCOMPARE(scene.game().TCDelay(), 7);
    // The settings can be right while the fields show something else, so the shown text is
    // compared separately.
    QCOMPARE(field(scene, QStringLiteral("WPM"))->text(), QStringLiteral("25"));
    QCOMPARE(field(scene, QStringLiteral("tcDelay"))->text(), QStringLiteral("7"));
}

// Five ways of leaving for two fields make ten rows. Neither 23 nor 9 is a default, which are 10
// for the speed and 2 for the delay, so a value that was dropped is noticed.
void StandardMenuTest::aTypedSpeedOrDelayIsKeptHoweverTheFieldIsLeft_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<Leaving>("way");
    QTest::addColumn<QString>("typed");
    const QList<QPair<QByteArray, Leaving>> ways = {
        {"Tab", Leaving::Tab},
        {"Return", Leaving::Return},
        {"a click on the lamp scene", Leaving::ClickOnTheLamp},
        {"a click on another control", Leaving::ClickOnAnotherControl},
        {"closing the window", Leaving::ClosingTheWindow},
    };
    for (const auto& [name, way] : ways) {
        QTest::newRow("speed, " + name) << "WPM" << way << "23";
        QTest::newRow("delay, " + name) << "tcDelay" << way << "9";
    }
}

void StandardMenuTest::aTypedSpeedOrDelayIsKeptHoweverTheFieldIsLeft() {
    QFETCH(QString, fieldName);
    QFETCH(Leaving, way);
    QFETCH(QString, typed);
    ExerciseScene scene;
    scene.boot();
    QLineEdit* input = field(scene, fieldName);
    const bool speed = fieldName == QStringLiteral("WPM");
    typeWithoutCommitting(scene.fixture, input, typed);
    // The helper's failed check has returned only from the helper; going on would test leaving a
    // field that was never properly entered.
    if (QTest::currentTestFailed())
        return;

    leave(scene, way);

    // After the window is closed the running program is not asked any more. For that row the
    // restart below is the whole test: the value must have been stored on the way out.
    if (way != Leaving::ClosingTheWindow) {
        // Return commits and stays in the field; every other way leaves it.
        QCOMPARE(QApplication::focusWidget() == input, way == Leaving::Return);
        QCOMPARE(speed ? scene.game().WPM() : scene.game().TCDelay(), typed.toInt());
    }
    scene.restart();
    QCOMPARE(speed ? scene.game().WPM() : scene.game().TCDelay(), typed.toInt());
    // Fetched by name again because `input` points into the window from before the restart.
    QCOMPARE(field(scene, fieldName)->text(), typed);
}

void StandardMenuTest::aClickOnTheLampSceneTakesTheFocus() {
    ExerciseScene scene;
    scene.boot();
    // The field has to hold the focus first, or the click on the lamp would have nothing to take
    // away.
    QVERIFY(scene.fixture.click(scene.ui().WPM));
    QCOMPARE(QApplication::focusWidget(), scene.ui().WPM.data());

    clickOnTheLamp(scene.fixture);

    QWidget* focused = QApplication::focusWidget();
    // Something outside the menu must take the focus. A null pointer would mean that no widget has
    // it, and it could not be examined below.
    QVERIFY(focused);
    QVERIFY2(!scene.ui().menuPanel->isAncestorOf(focused), qPrintable(focused->objectName()));
    // Keys then go nowhere they could change a setting.
    scene.fixture.typeText(QStringLiteral("5"));
    // The field still shows the default. Had it kept the focus, the typed 5 would have altered
    // this text.
    QCOMPARE(scene.ui().WPM->text(), QStringLiteral("10"));
}

// A QLineEdit holds 32767 characters unless told otherwise, so a paste of 100000 shows whether the
// field cuts long texts.
void StandardMenuTest::aPastedCustomTextIsTakenWhole() {
    ExerciseScene scene;
    scene.boot();
    choose(scene, QStringLiteral("trainingModeDropdown"), 2);
    scene.fixture.stepSeconds(1.0);
    QLineEdit* custom = field(scene, QStringLiteral("customTextInput"));
    QString pasted;
    // Each pass adds nine characters, with a digit that depends on the length so far: 0, then 9,
    // then 8. The loop ends after 11112 passes at 100008 characters, and the truncation brings it
    // to exactly 100000.
    while (pasted.size() < 100000)
        pasted += QStringLiteral("cq de k%1 ").arg(pasted.size() % 10);
    pasted.truncate(100000);
    QApplication::clipboard()->setText(pasted);
    QVERIFY(scene.fixture.click(custom));

    scene.fixture.keyClick(Qt::Key_V, Qt::ControlModifier);

    // The lengths are compared first, so a text cut short is reported as two numbers before any
    // comparison of the long strings.
    QCOMPARE(custom->text().size(), pasted.size());
    QCOMPARE(scene.game().customText, pasted.toUpper());
    QCOMPARE(custom->text(), pasted.toUpper());
}

void StandardMenuTest::aSwitchIsStoredAndRestoredAfterARestart_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("hide the new character") << "hideNewChar";
    QTest::newRow("light up while keying") << "ShowXmitLight";
    QTest::newRow("double-flash aid") << "UseDoubleFlash";
    QTest::newRow("assessment") << "UseAssessMode";
}

void StandardMenuTest::aSwitchIsStoredAndRestoredAfterARestart() {
    QFETCH(QString, name);
    ExerciseScene scene;
    scene.boot();
    // The switch has to start off, since a single click toggles it and the test expects it on
    // afterwards.
    QVERIFY(!isOn(scene, name));
    openTheWayTo(scene, name);

    click(switchNamed(scene, name));
    QVERIFY(isOn(scene, name));
    QVERIFY(QFile::exists(scene.dataFilePath()));

    scene.restart();
    QVERIFY(isOn(scene, name));
    const PlayerData& stored = scene.game().data;
    // The last branch takes every other name as the assessment switch. A new row in the data needs
    // its own branch here, or it is checked against assessModeOn.
    const bool storedState = name == QStringLiteral("hideNewChar")      ? stored.hideNewChar
                             : name == QStringLiteral("ShowXmitLight")  ? stored.showXmitLight
                             : name == QStringLiteral("UseDoubleFlash") ? stored.DoubleFlashActive
                                                                        : stored.assessModeOn;
    QVERIFY(storedState);
}

// One row for each kind of exercise. Only conversation locks the message source, only receive
// practice offers continuous transmission and a hint in the check log, and transmit practice and
// conversation share the transmit settings.
void StandardMenuTest::theExerciseKindSetsItsPanelsAndConversationLocksTheSourceToTheAutoTrainer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<bool>("sourceUsable");
    QTest::addColumn<bool>("transmitSettings");
    QTest::addColumn<bool>("continuousButton");
    QTest::addColumn<bool>("conversationType");
    QTest::addColumn<QString>("hint");

    QTest::newRow("receive practice") << "practiceRecvMode" << GameModes::PRACTICE_RECV << true << false
                                      << true << false << "Enter text...";
    QTest::newRow("transmit practice")
        << "practiceXmitMode" << GameModes::PRACTICE_XMIT << true << true << false << false << "";
    QTest::newRow("conversation") << "conversationMode" << GameModes::CONVERSATION << false << true << false
                                  << true << "";
}

void StandardMenuTest::theExerciseKindSetsItsPanelsAndConversationLocksTheSourceToTheAutoTrainer() {
    QFETCH(QString, kind);
    QFETCH(GameModes, mode);
    QFETCH(bool, sourceUsable);
    QFETCH(bool, transmitSettings);
    QFETCH(bool, continuousButton);
    QFETCH(bool, conversationType);
    QFETCH(QString, hint);
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    // Another kind first, so that every row is a change; custom text chosen as the source
    // while it can be chosen.
    if (kind == QStringLiteral("practiceRecvMode"))
        click(switchNamed(scene, QStringLiteral("practiceXmitMode")));
    // Option 2 differs from the auto trainer's option 0, so it can be seen whether the kind of
    // exercise keeps the choice or forces it back.
    choose(scene, QStringLiteral("trainingModeDropdown"), 2);

    click(switchNamed(scene, kind));

    QCOMPARE(scene.game().gameMode, mode);
    QCOMPARE(ui.trainingModeDropdown->isEnabled(), sourceUsable);
    // A source that stays usable keeps the custom text at index 2; a locked one is put back to
    // index 0. The next line checks that the controller follows the dropdown.
    QCOMPARE(ui.trainingModeDropdown->currentIndex(), sourceUsable ? 2 : 0);
    QCOMPARE(scene.game().trainingMode, sourceUsable ? TrainingModes::CUSTOM : TrainingModes::AUTO_TRAINER);
    // isHidden() tells whether the panel itself is hidden, whatever its parents do. isVisible()
    // would also be false for a panel whose parent is out of sight.
    QCOMPARE(!ui.XmitSettingsPanel->isHidden(), transmitSettings);
    QCOMPARE(!ui.showXmitLightPanel->isHidden(), transmitSettings);
    QCOMPARE(!ui.transmitContinous->isHidden(), continuousButton);
    QCOMPARE(!ui.conversationModeTypePanel->isHidden(), conversationType);
    QCOMPARE(ui.checkLogInputPlaceholder->text(), hint);
    // All three switches are checked, so exactly the clicked one may be on.
    for (const QString& other : {QStringLiteral("practiceRecvMode"), QStringLiteral("practiceXmitMode"),
                                 QStringLiteral("conversationMode")})
        QCOMPARE(isOn(scene, other), other == kind);
    QCOMPARE(scene.game().data.gameMode, mode);
}

void StandardMenuTest::oneExerciseKindIsAlwaysChosen() {
    ExerciseScene scene;
    scene.boot();
    click(switchNamed(scene, QStringLiteral("conversationMode")));

    // A second click on the chosen kind must leave it on; toggling it off would leave the program
    // without a kind of exercise.
    click(switchNamed(scene, QStringLiteral("conversationMode")));

    QVERIFY(isOn(scene, QStringLiteral("conversationMode")));
    QCOMPARE(scene.game().gameMode, GameModes::CONVERSATION);
    // Back to receive practice: the source is usable again and stays at the auto trainer.
    click(switchNamed(scene, QStringLiteral("practiceRecvMode")));
    QVERIFY(scene.ui().trainingModeDropdown->isEnabled());
    QCOMPARE(scene.ui().trainingModeDropdown->currentIndex(), 0);
}

// The rule behind the rows is that assessment never runs without the aid. Switching assessment on
// therefore switches the aid on, and switching the aid off ends assessment, while the aid may run
// alone.
void StandardMenuTest::assessmentBringsTheAidAndEndingTheAidEndsAssessment_data() {
    QTest::addColumn<bool>("aidBefore");
    QTest::addColumn<bool>("assessmentBefore");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("aidAfter");
    QTest::addColumn<bool>("assessmentAfter");

    QTest::newRow("assessment on brings the aid") << false << false << "UseAssessMode" << true << true;
    QTest::newRow("aid off ends assessment") << true << true << "UseDoubleFlash" << false << false;
    QTest::newRow("assessment off keeps the aid") << true << true << "UseAssessMode" << true << false;
    QTest::newRow("the aid alone") << false << false << "UseDoubleFlash" << true << false;
}

void StandardMenuTest::assessmentBringsTheAidAndEndingTheAidEndsAssessment() {
    QFETCH(bool, aidBefore);
    QFETCH(bool, assessmentBefore);
    QFETCH(QString, clicked);
    QFETCH(bool, aidAfter);
    QFETCH(bool, assessmentAfter);
    ExerciseScene scene;
    scene.boot();
    // The aid has to be switched on before assessment. In the other order assessment would already
    // have brought the aid, and this click would switch it off and end assessment with it.
    if (aidBefore)
        click(switchNamed(scene, QStringLiteral("UseDoubleFlash")));
    if (assessmentBefore)
        click(switchNamed(scene, QStringLiteral("UseAssessMode")));

    click(switchNamed(scene, clicked));

    QCOMPARE(isOn(scene, QStringLiteral("UseDoubleFlash")), aidAfter);
    QCOMPARE(isOn(scene, QStringLiteral("UseAssessMode")), assessmentAfter);
    QCOMPARE(scene.game().DoubleFlashActive(), aidAfter);
    QCOMPARE(scene.game().assessModeOn, assessmentAfter);
    // Read from storage and not from the running game, so a switch that was changed indirectly
    // must have been stored too, not only the one clicked.
    const std::optional<PlayerData> stored = storedRecord();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->DoubleFlashActive, aidAfter);
    QCOMPARE(stored->assessModeOn, assessmentAfter);
}

// Ten rows that both fields refuse and two for the speed alone. Zero stands apart because it is a
// valid delay but no valid speed.
void StandardMenuTest::aRefusedSpeedOrDelayLeavesTheSettingAndShowsTheValueInForce_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");

    for (const QString& name : {QStringLiteral("WPM"), QStringLiteral("tcDelay")}) {
        const QByteArray prefix = name.toLatin1() + ": ";
        QTest::newRow(prefix + "100") << name << "100";
        QTest::newRow(prefix + "letters") << name << "abc";
        QTest::newRow(prefix + "nothing") << name << "";
        QTest::newRow(prefix + "a fraction") << name << "12.5";
        QTest::newRow(prefix + "negative") << name << "-3";
    }
    QTest::newRow("WPM: 0") << "WPM"
                            << "0";
    QTest::newRow("WPM: -5") << "WPM"
                             << "-5";
}

void StandardMenuTest::aRefusedSpeedOrDelayLeavesTheSettingAndShowsTheValueInForce() {
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    ExerciseScene scene;
    scene.boot();
    QLineEdit* input = field(scene, fieldName);
    const bool speed = fieldName == QStringLiteral("WPM");
    // Reads the controller afresh on each call, so the same expression serves before and after the
    // typing.
    const auto inForce = [&] { return speed ? scene.game().WPM() : scene.game().TCDelay(); };
    const int before = inForce();
    // The label's object name is built from the field's, for example "WPMRangeHint". Renaming
    // either one breaks this lookup.
    const auto* hint = scene.ui().menuPanel->findChild<QLabel*>(fieldName + QStringLiteral("RangeHint"));
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());

    typeAndCommit(input, typed);

    // With "100" typed into the speed field the speed stays at 10, and the field goes back to
    // showing 10 and not the refused text.
    QCOMPARE(inForce(), before);
    QCOMPARE(input->text(), QString::number(before));
    // Nothing else has been changed in this scene, so a data file could only come from the refused
    // value.
    QVERIFY2(!QFile::exists(scene.dataFilePath()), "a refused value was stored");
    // Beside the field, for a few seconds, the range that is taken and the value kept.
    QVERIFY(hint->isVisible());
    QVERIFY2(hint->text().contains(speed ? QStringLiteral("1 to 99") : QStringLiteral("0 to 99")),
             qPrintable(hint->text()));
    // The defaults 10 and 2 do not occur in "1 to 99" or "0 to 99", so finding one here means that
    // the hint names the kept value apart from the range.
    QVERIFY2(hint->text().contains(QString::number(before)), qPrintable(hint->text()));
    // The hint must still be there after two seconds and be gone after five in all, which leaves
    // its exact duration open between the two.
    scene.fixture.stepSeconds(2.0);
    QVERIFY(hint->isVisible());
    scene.fixture.stepSeconds(3.0);
    QVERIFY(!hint->isVisible());
}

// Both ends of each range belong to it: 1 and 99 for the speed, 0 and 99 for the delay.
void StandardMenuTest::theEdgesOfTheSpeedAndDelayRangesAreTaken_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("taken");
    QTest::newRow("slowest speed") << "WPM"
                                   << "1" << 1;
    QTest::newRow("fastest speed") << "WPM"
                                   << "99" << 99;
    QTest::newRow("no delay") << "tcDelay"
                              << "0" << 0;
    QTest::newRow("longest delay") << "tcDelay"
                                   << "99" << 99;
    // The blanks are dropped before the number is read, and the field is rewritten as "20" without
    // them.
    QTest::newRow("blanks around the number") << "WPM"
                                              << " 20 " << 20;
}

void StandardMenuTest::theEdgesOfTheSpeedAndDelayRangesAreTaken() {
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(int, taken);
    ExerciseScene scene;
    scene.boot();
    QLineEdit* input = field(scene, fieldName);

    typeAndCommit(input, typed);

    const bool speed = fieldName == QStringLiteral("WPM");
    // The same number must arrive in three places: the controller, the field as plain digits, and
    // the stored record.
    QCOMPARE(speed ? scene.game().WPM() : scene.game().TCDelay(), taken);
    QCOMPARE(input->text(), QString::number(taken));
    const std::optional<PlayerData> stored = storedRecord();
    QVERIFY(stored.has_value());
    QCOMPARE(speed ? stored->WPM : stored->TCDelay, taken);
}

void StandardMenuTest::aFirstRunShowsTheDefaultsInTheControlsAndStoresNothing() {
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();

    QCOMPARE(ui.WPM->text(), QStringLiteral("10"));
    QCOMPARE(ui.tcDelay->text(), QStringLiteral("2"));
    // The level is read from the item's data and not from its index, which is one less.
    QCOMPARE(ui.autoTrainerLevel->currentData().toInt(), 1);
    QCOMPARE(ui.numOfWords->currentIndex(), 1);
    QCOMPARE(ui.numOfCharsWord->currentIndex(), 1);
    QCOMPARE(ui.trainingModeDropdown->currentIndex(), 0);
    QCOMPARE(ui.backgroundSelection->currentIndex(), 0);
    QVERIFY(ui.practiceRecvMode->isOn());
    QVERIFY(!ui.UseDoubleFlash->isOn());
    QVERIFY(!ui.UseAssessMode->isOn());
    // By the usual Morse timing a dot lasts 1.2 / WPM seconds: 1.2 / 10 = 0.12 s at the default
    // speed. A dash is three dots, so 0.36 s.
    QCOMPARE(ui.UIDotTime->text(), QStringLiteral("0.12(s)"));
    QCOMPARE(ui.UIDashTime->text(), QStringLiteral("0.36(s)"));
    // These are the two characters of level 1.
    QCOMPARE(labelsOf(difficultCharacterSwitches(scene)),
             (QStringList{QStringLiteral("K"), QStringLiteral("M")}));
    QVERIFY(ui.lastAssessmentGO->isHidden());
    // Start-up has to be over by now.
    QVERIFY(!scene.game().isInitializing);
    // Filling the controls with defaults during start-up must not count as a change by the
    // student. Other tests take the missing file as their starting point.
    QVERIFY(!QFile::exists(scene.dataFilePath()));
}

// Moves many settings away from their defaults before the reset, since a control that was never
// changed would look reset anyway. Afterwards the controls, the controller and the stored record
// are compared, because a reset could reach one and miss another.
void StandardMenuTest::resettingThroughThePopupPutsTheDefaultsIntoEveryControl() {
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    typeAndCommit(ui.WPM, QStringLiteral("30"));
    click(switchNamed(scene, QStringLiteral("gradeByAlignment")));
    QVERIFY(GradeBySetting::byAlignment());
    // Index 4 is level 5. It has to come before the next click, because level 1 offers only K and
    // M and has no switch at index 3.
    choose(scene, QStringLiteral("autoTrainerLevel"), 4);
    click(difficultCharacterSwitches(scene).value(3));
    openTheWayTo(scene, QStringLiteral("charSpacingIncrease"));
    choose(scene, QStringLiteral("charSpacingIncrease"), 2);
    // The source is changed while receive practice is still the kind, and the kind after it, so
    // that the reset has both to undo.
    choose(scene, QStringLiteral("trainingModeDropdown"), 1);
    click(switchNamed(scene, QStringLiteral("practiceXmitMode")));
    // This brings the double-flash aid with it, so the reset has two switches to turn off here.
    click(switchNamed(scene, QStringLiteral("UseAssessMode")));
    click(ui.AllProsignToggles.value(2));

    QVERIFY(scene.press(QStringLiteral("resetBtn")));
    // The reset button only opens the question; the defaults are put in when the confirm button is
    // pressed.
    QVERIFY(!ui.popupPanel->isHidden());
    const auto* question = ui.popupPanel->findChild<QLabel*>(QStringLiteral("popupText"));
    QCOMPARE(question->text(), QStringLiteral("Are you sure you want to reset to the default values?"));
    QVERIFY(scene.press(QStringLiteral("popupConfirmBtn")));

    QVERIFY(ui.popupPanel->isHidden());
    QCOMPARE(ui.WPM->text(), QStringLiteral("10"));
    QCOMPARE(scene.game().WPM(), 10);
    QCOMPARE(ui.autoTrainerLevel->currentIndex(), 0);
    QCOMPARE(scene.game().autoTrainerLevel, 1);
    QCOMPARE(ui.charSpacingIncrease->currentIndex(), 0);
    QCOMPARE(ui.trainingModeDropdown->currentIndex(), 0);
    QVERIFY(ui.practiceRecvMode->isOn());
    QVERIFY(!ui.practiceXmitMode->isOn());
    QVERIFY(!ui.UseAssessMode->isOn());
    QVERIFY(!ui.UseDoubleFlash->isOn());
    QVERIFY(!switchNamed(scene, QStringLiteral("gradeByAlignment"))->isOn());
    // The grading choice is read through GradeBySetting besides the switch, so a switch that
    // merely looks reset does not pass.
    QVERIFY(!GradeBySetting::byAlignment());
    QVERIFY(switchedOn(ui.AllProsignToggles).isEmpty());
    QVERIFY(ui.ProSignsToInitialize.isEmpty());
    // Back at level 1 the list is rebuilt with two switches, and the mark set on the fourth one
    // must not linger in the list checked below.
    QCOMPARE(labelsOf(difficultCharacterSwitches(scene)),
             (QStringList{QStringLiteral("K"), QStringLiteral("M")}));
    QVERIFY(ui.DifficultCharList.isEmpty());
    const std::optional<PlayerData> stored = storedRecord();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->WPM, 10);
    QCOMPARE(stored->autoTrainerLevel, 1);
    // Compared with an optional that holds a value: after a reset the entry must be present in the
    // record, not absent.
    QCOMPARE(stored->ProSignsChecked, std::optional<QString>(QString()));
}

// Compares pictures of the same part of the window with different things behind the popup. If they
// are equal, nothing shows through. The popup is opened once beforehand only to learn where its
// text area lies.
void StandardMenuTest::theResetPopupIsOpaqueAndSaysTheCalibrationIsResetToo() {
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    QWidget& window = scene.fixture.window();
    SlidingPanel* popup = ui.popupPanel;
    QVERIFY(ui.isMenuOn);
    // Where the popup shows its text, clear of its rounded corners and above its buttons, whose
    // look follows the focus, as the window pictures it.
    ui.ShowPopupScreen();
    // The button's position is read while the popup is shown, when its layout has been carried
    // out.
    const int buttonsTop = ui.popupPanel->findChild<QWidget*>(QStringLiteral("popupConfirmBtn"))->y();
    // The area starts 16 pixels in from the left and the top and leaves 16 free at the right. With
    // the buttons at 120 it is 102 high and ends at 118, two pixels above them.
    const QRect area(popup->mapTo(&window, QPoint(16, 16)), QSize(popup->width() - 32, buttonsTop - 18));
    ui.HidePopupPanel();
    // Grabs the window anew on each call and cuts out the area, so later calls picture the state
    // at that moment.
    const auto picturedArea = [&] { return window.grab().toImage().copy(area); };
    // Behind the popup the menu and the bare scene differ...
    const QImage menuBehind = picturedArea();
    ui.ToggleMenu();
    // Without this difference the equal pictures further down would prove nothing, since the popup
    // could be transparent over two identical backgrounds.
    QVERIFY(picturedArea() != menuBehind);
    // The menu is opened again because the reset button pressed next is part of it.
    ui.ToggleMenu();

    // ...and the popup looks the same over either.
    QVERIFY(scene.press(QStringLiteral("resetBtn")));
    scene.fixture.step(2);
    const QImage overMenu = picturedArea();
    // Closes the menu under the open popup, so the bare scene now lies behind it.
    ui.ToggleMenu();
    QVERIFY(!ui.isMenuOn);
    QVERIFY2(picturedArea() == overMenu, "what lies behind the popup shows through it");
    // The menu brought back with its shortcut stays beneath the open popup.
    scene.fixture.pressChord(Qt::Key_Alt, Qt::Key_M);
    scene.fixture.step();
    QVERIFY(ui.isMenuOn);
    // Checks the stacking order: a menu raised above the popup would cover the text area and
    // change the picture.
    QVERIFY2(picturedArea() == overMenu, "the menu came back over the popup");

    const auto* note = popup->findChild<QLabel*>(QStringLiteral("popupNote"));
    QVERIFY(note && note->isVisible());
    // The word's stem matches "calibrate", "calibrated" and "calibration" alike, so the sentence
    // can be reworded without breaking the test.
    QVERIFY2(note->text().contains(QStringLiteral("calibrat")), qPrintable(note->text()));
}

// The speed is moved from 10 to 30 first, so a cancel that resets all the same is seen in both the
// controller and the field.
void StandardMenuTest::cancellingThePopupKeepsTheSettings() {
    ExerciseScene scene;
    scene.boot();
    typeAndCommit(scene.ui().WPM, QStringLiteral("30"));

    QVERIFY(scene.press(QStringLiteral("resetBtn")));
    QVERIFY(scene.press(QStringLiteral("popupCancelBtn")));

    QVERIFY(scene.ui().popupPanel->isHidden());
    QCOMPARE(scene.game().WPM(), 30);
    QCOMPARE(scene.ui().WPM->text(), QStringLiteral("30"));
}

// Letters are raised to capitals, while backquotes, figures, blanks and punctuation pass through
// as typed. The last row checks that erasing is remembered as well and does not leave an earlier
// text behind.
void StandardMenuTest::customTextIsUpperCasedAndKeptAfterARestart_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("thenErased");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain text") << QStringLiteral("cq de k") << false << QStringLiteral("CQ DE K");
    QTest::newRow("new characters marked") << QStringLiteral("`q`z qz") << false << QStringLiteral("`Q`Z QZ");
    QTest::newRow("figures and signs") << QStringLiteral("qrz? 73.") << false << QStringLiteral("QRZ? 73.");
    QTest::newRow("typed and erased again") << QStringLiteral("abc") << true << QString();
}

// The text is kept in the settings store; the data file keeps the bytes it had.
void StandardMenuTest::customTextIsUpperCasedAndKeptAfterARestart() {
    QFETCH(QString, typed);
    QFETCH(bool, thenErased);
    QFETCH(QString, kept);
    ExerciseScene scene;
    scene.boot();
    choose(scene, QStringLiteral("trainingModeDropdown"), 2);
    // Taken after the source was chosen, because that choice writes the data file. Read any
    // earlier, there would be no file to compare with.
    const QByteArray dataFileBefore = fileBytes(scene.dataFilePath());
    // fileBytes() gives an empty array for a missing file, so without this check two missing files
    // would count as unchanged.
    QVERIFY(!dataFileBefore.isEmpty());
    QLineEdit* custom = field(scene, QStringLiteral("customTextInput"));

    QVERIFY(scene.fixture.click(custom));
    // No Return or Tab follows: the text has to be taken as it is typed, without being committed.
    scene.fixture.typeText(typed);
    if (thenErased) {
        scene.fixture.keyClick(Qt::Key_A, Qt::ControlModifier);
        scene.fixture.keyClick(Qt::Key_Backspace);
    }

    QCOMPARE(custom->text(), kept);
    QCOMPARE(scene.game().customText, kept);
    scene.restart();
    QCOMPARE(scene.game().customText, kept);
    QCOMPARE(field(scene, QStringLiteral("customTextInput"))->text(), kept);
    // Checked after the restart, so neither the typing, the shutdown nor the new start may have
    // rewritten the data file.
    QCOMPARE(fileBytes(scene.dataFilePath()), dataFileBefore);
}

void StandardMenuTest::lowerCaseTypedIntoTheCheckLogIsShownInCapitals() {
    ExerciseScene scene;
    scene.boot();
    // The panel and its input are switched on directly, so the entry can be tested without running
    // an exercise.
    scene.ui().ShowCheckLogPanel();
    scene.ui().EnableCheckLogInputBox();

    QVERIFY(scene.type(QStringLiteral("cq de k")));

    QCOMPARE(scene.entry()->text(), QStringLiteral("CQ DE K"));
    // "CQ DE K" has seven characters, so the cursor stands after the last one. Replacing the text
    // with capitals must not move it, or further typing would land in the wrong place.
    QCOMPARE(scene.entry()->cursorPosition(), 7);
}

// "chosen" lists the display expected after each switch in turn. With two displays the count goes
// 1, 0, 1, 0, wrapping after the last; with one it stays at 0.
void StandardMenuTest::theMonitorSwitchCyclesTheDisplaysAndRemembersTheChoice_data() {
    QTest::addColumn<QList<QSize>>("displays");
    QTest::addColumn<QList<int>>("chosen");

    const QSize large(1920, 1080);
    const QSize small(1280, 720);
    QTest::newRow("two displays") << QList<QSize>{large, small} << QList<int>{1, 0, 1, 0};
    QTest::newRow("one display") << QList<QSize>{large} << QList<int>{0, 0};
}

void StandardMenuTest::theMonitorSwitchCyclesTheDisplaysAndRemembersTheChoice() {
    QFETCH(QList<QSize>, displays);
    QFETCH(QList<int>, chosen);
    ProgramFixture::Setup setup;
    setup.displays = displays;
    ExerciseScene scene(setup);
    scene.boot();
    QWidget& window = scene.fixture.program().stage();

    // With one display the menu does not offer the switch; the switch itself stays on it.
    const bool offered = displays.size() > 1;
    QCOMPARE(!scene.ui().switchMonitorPanel->isHidden(), offered);
    for (int expected : chosen) {
        // When the panel is hidden there is no button to press, so the same action is called
        // directly to show that it is harmless with one display.
        if (offered)
            QVERIFY(scene.press(QStringLiteral("switchMonitorBtn")));
        else
            scene.ui().SwitchMonitor();
        QCOMPARE(scene.ui().currentMonitor, expected);
        // The stored preference is compared on each round, so every switch must be remembered at
        // once and not only at exit.
        QCOMPARE(platform::Platform::current().settings().value(UIManager::displayPreferenceKey()).toInt(),
                 expected);
        // The window takes the full size of the display it moves to. The two sizes differ, so this
        // also shows that it really moved.
        QCOMPARE(window.size(), displays[expected]);
    }
    // A display that is not there selects the first one.
    scene.ui().SetMonitorIndex(5);
    // The index that is stored is the corrected 0 and not the 5 that was asked for.
    QCOMPARE(platform::Platform::current().settings().value(UIManager::displayPreferenceKey()).toInt(), 0);
    QCOMPARE(window.size(), displays[0]);
}

// An index that names one of the two displays is used; anything else opens on the first. "next" is
// where one press of the switch then leads, which shows that counting goes on from the display in
// use and not from the stored value.
void StandardMenuTest::theStoredDisplayIsTheOneTheProgramOpensOnAndCountsOnFrom_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("opensOn");
    QTest::addColumn<int>("next");
    QTest::newRow("the second display") << QVariant(1) << 1 << 0;
    QTest::newRow("the first display") << QVariant(0) << 0 << 1;
    QTest::newRow("nothing stored") << QVariant() << 0 << 1;
    QTest::newRow("a display no longer there") << QVariant(5) << 0 << 1;
    QTest::newRow("a negative index") << QVariant(-1) << 0 << 1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("left")) << 0 << 1;
}

void StandardMenuTest::theStoredDisplayIsTheOneTheProgramOpensOnAndCountsOnFrom() {
    QFETCH(QVariant, stored);
    QFETCH(int, opensOn);
    QFETCH(int, next);
    ProgramFixture::Setup setup;
    setup.displays = {QSize(1920, 1080), QSize(1280, 720)};
    ExerciseScene scene(setup);
    // An invalid QVariant stands for a preference that was never stored, so nothing is written for
    // that row.
    if (stored.isValid()) {
        // Written before boot, as the program must find it when it starts. The QSettings object
        // ends with this block, and its destructor writes the value to the file.
        QSettings settings(scene.fixture.settingsFile(), QSettings::IniFormat);
        settings.setValue(platform::Platform::displayPreferenceKey(), stored);
    }
    scene.boot();

    QCOMPARE(platform::Platform::current().preferredDisplay(), opensOn);
    QCOMPARE(scene.ui().currentMonitor, opensOn);
    QVERIFY(scene.press(QStringLiteral("switchMonitorBtn")));
    // With 5 stored, the program opens on display 0 and the switch leads to 1.
    QCOMPARE(scene.ui().currentMonitor, next);
    QCOMPARE(scene.fixture.program().stage().size(), setup.displays[next]);
}

void StandardMenuTest::theWindowOpensCentredOnItsDisplayAndNoLargerThanIt() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // The available geometry leaves out space that the desktop reserves, such as a task bar.
    const QRect area = screen->availableGeometry();
    ExerciseScene scene;
    scene.boot();
    platform::Stage& window = scene.fixture.program().stage();
    // However large it was made before it is opened again, the window opens suited to its display.
    window.hide();
    // Larger than the display in both directions, so a window that merely kept its size would fail
    // the checks below.
    window.resize(area.size() + QSize(400, 300));

    scene.fixture.program().showWindow();

    QVERIFY(window.isVisible());
    QCOMPARE(window.windowHandle()->screen(), screen);
    // The frame's geometry includes the title bar and borders, so these must fit on the display
    // too.
    QVERIFY(area.contains(window.frameGeometry()));
    // Two thirds of each side: an available area of 1920 x 1080 gives a window of 1280 x 720.
    QCOMPARE(window.size(), area.size() * 2 / 3);
    QCOMPARE(window.geometry().center(), area.center());
}

void StandardMenuTest::theWindowControlsQuitAndMinimiseAndAreOfferedOnWindowsOnly_data() {
    QTest::addColumn<platform::PlatformKind>("platform");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Windows desktop") << platform::PlatformKind::WindowsDesktop << true;
    QTest::newRow("Linux desktop") << platform::PlatformKind::LinuxDesktop << false;
}

void StandardMenuTest::theWindowControlsQuitAndMinimiseAndAreOfferedOnWindowsOnly() {
    QFETCH(platform::PlatformKind, platform);
    QFETCH(bool, offered);
    // Declared before the scene, so it outlives the callback that refers to it. Counting instead
    // of quitting lets the test go on after the exit button.
    int quits = 0;
    ProgramFixture::Setup setup;
    setup.platformKind = platform;
    setup.quit = [&quits] { ++quits; };
    ExerciseScene scene(setup);
    scene.boot();

    QCOMPARE(!scene.ui().windowsIcons->isHidden(), offered);
    // press() reports whether the button could be pressed, so where the controls are not offered
    // the attempt must fail.
    QCOMPARE(scene.press(QStringLiteral("exitBtn")), offered);
    QCOMPARE(quits, offered ? 1 : 0);
    QCOMPARE(scene.press(QStringLiteral("minimizeBtn")), offered);
    // The count must be the same as before: minimising may not quit the program.
    QCOMPARE(quits, offered ? 1 : 0);
    QCOMPARE(scene.ui().windowsIcons->window()->isMinimized(), offered);
}

void StandardMenuTest::aBackgroundIsChosenByItsOptionText() {
    ExerciseScene scene;
    scene.boot();
    QComboBox* backgrounds = scene.ui().backgroundSelection;
    // The option's text includes an en dash. It is compared exactly, since the background is found
    // by this text.
    QCOMPARE(backgrounds->itemText(1), QString::fromUtf8("Ship \u2013 Lawrence"));
    choose(scene, QStringLiteral("backgroundSelection"), 1);
    QCOMPARE(scene.game().BackgroundEnvironment(), Background::LAWRENCE);

    // A text that names no background selects the signal lamp.
    backgrounds->addItem(QStringLiteral("Lighthouse"));
    // The added option is the last, at index count() - 1. A different background was chosen just
    // before, so falling back to the signal lamp is a visible change and not the state at the
    // start.
    choose(scene, QStringLiteral("backgroundSelection"), backgrounds->count() - 1);

    QCOMPARE(scene.game().BackgroundEnvironment(), Background::SIGNAL_LAMP_ONLY);
}

// Both transmit buttons of receive practice are covered, since either may begin the first
// exercise; the line shown is the same for them. The other two kinds name the space bar, with
// which the student keys.
void StandardMenuTest::aFirstStartSaysHowToBeginUntilTheFirstExercise_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("transmitButton");
    QTest::addColumn<QString>("line");

    QTest::newRow("receive practice") << "practiceRecvMode"
                                      << "transmit"
                                      << "Press Transmit to flash a message, then type what you read";
    QTest::newRow("receive practice, transmitted continuously")
        << "practiceRecvMode"
        << "transmitContinous"
        << "Press Transmit to flash a message, then type what you read";
    QTest::newRow("transmit practice")
        << "practiceXmitMode"
        << "transmit"
        << "Press Transmit to get a message to send, then key it with the space bar";
    QTest::newRow("conversation")
        << "conversationMode"
        << "transmit"
        << "Press Transmit to call a station, then key your replies with the space bar";
}

void StandardMenuTest::aFirstStartSaysHowToBeginUntilTheFirstExercise() {
    QFETCH(QString, kind);
    QFETCH(QString, transmitButton);
    QFETCH(QString, line);
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    // The kind that is chosen at the start needs no click; for the others the hint must change its
    // wording along with the kind.
    if (!isOn(scene, kind))
        click(switchNamed(scene, kind));

    QLabel* hint = ui.firstStartHint;
    QVERIFY(hint);
    QVERIFY2(hint->isVisible(), "a first start does not say how to begin");
    QCOMPARE(hint->text(), line);
    QCOMPARE(ui.transmit->text(), QStringLiteral("Transmit"));

    QVERIFY(scene.press(transmitButton));
    // isHidden() demands that the hint itself was hidden. A hint that is merely out of sight
    // because its parent is would not pass.
    QVERIFY2(hint->isHidden(), "the first-start line stays after the first exercise began");
    // Choosing the kind again, as the menu does when the student comes back to it, keeps it away.
    ui.SetGameMode();
    QVERIFY(hint->isHidden());
}

// The text is the level's number, a middle dot and the characters learned so far. The lists are
// cumulative: level 1 has two characters, level 2 adds R, and level 5 has six.
void StandardMenuTest::theLevelListNamesTheCharactersOfEachLevelAndTakesItsNumber_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");

    QTest::newRow("first level") << 0 << QStringLiteral("1 \u00b7 K M") << 1;
    QTest::newRow("second level") << 1 << QStringLiteral("2 \u00b7 K M R") << 2;
    QTest::newRow("fifth level") << 4 << QStringLiteral("5 \u00b7 K M R S U A") << 5;
}

void StandardMenuTest::theLevelListNamesTheCharactersOfEachLevelAndTakesItsNumber() {
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, level);
    ExerciseScene scene;
    scene.boot();
    openTheWayTo(scene, QStringLiteral("autoTrainerLevel"));

    choose(scene, QStringLiteral("autoTrainerLevel"), option);
    QCOMPARE(scene.ui().autoTrainerLevel->currentText(), text);
    // The controller takes the number alone, without the characters that follow it in the text;
    // option 4 gives level 5.
    QCOMPARE(scene.game().autoTrainerLevel, level);
}

void StandardMenuTest::theInstructionalChoiceShowsItsFirstOptionWhole() {
    ExerciseScene scene;
    scene.boot();
    openTheWayTo(scene, QStringLiteral("instructionalListDropDown"));
    QComboBox* choice = scene.ui().instructionalListDropDown;
    QCOMPARE(choice->currentText(), QStringLiteral("- Select One -"));

    // The style is asked with an option filled from the real widget, so size, font and state are
    // those in use. The text is set separately because initFrom() does not know it.
    QStyleOptionComboBox option;
    option.initFrom(choice);
    option.currentText = choice->currentText();
    // This is the part of the dropdown in which the text is drawn, without the arrow and the
    // frame.
    const QRect field =
        choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
    // The text's width may at most equal the field's: 90 px fit into 90, whereas 91 would be cut
    // off.
    QVERIFY2(choice->fontMetrics().horizontalAdvance(choice->currentText()) <= field.width(),
             qPrintable(QStringLiteral("%1 px of text in a field of %2 px")
                            .arg(choice->fontMetrics().horizontalAdvance(choice->currentText()))
                            .arg(field.width())));
}

// Supplies main() with a QApplication, which widgets need. The .moc file included after it holds
// the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(StandardMenuTest)
#include "StandardMenuTest.moc"
