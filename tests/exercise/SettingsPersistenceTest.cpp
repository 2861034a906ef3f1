/*
 * Follows settings from the controls and the controller into the Morse timing and the data file,
 * and back again at the next start. Tests of loading write an encoded record or damaged bytes
 * before they boot the scene, because the file is read while the program starts. Tests of saving
 * work a control whose handler stores the record, then decode the file afresh and compare. The
 * timing values are static members of MorseCharacter, shared by the whole process, so they are
 * read without an object and show what the decoder and the flashes would use.
 */
#include "ExerciseScene.h"
#include "RecordSamples.h"
#include "StudentInput.h"
#include "TestFiles.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerDataFile.h"
#include "exercise/StoreNotices.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Platform.h"
#include "platform/SceneManager.h"
#include "scenes/BackgroundSceneNames.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <cmath>
#include <limits>

// These types stand in the columns of data tables, and Qt Test can pass a value through a table
// only when its type is known to the meta-type system.
Q_DECLARE_METATYPE(Background)
Q_DECLARE_METATYPE(platform::PlatformKind)
Q_DECLARE_METATYPE(LayoutModes)

namespace {

// The settings whose setters both check the value and pass it on to MorseCharacter. apply,
// settingOf and timingOf each switch over this enum, so a new entry needs a case in all three.
enum class Setting { Speed, CharacterSpacing, WordSpacing, TransmitDelay, DotTime, DashTime };

using RecordSamples::storedDefaults;

using TestFiles::readFile;
using TestFiles::writeFile;

// Reads the file anew at every call, so the result is what has reached the disk and not what the
// controller holds. Callers check has_value before they look at a field.
std::optional<PlayerData> storedRecord(const ExerciseScene& scene) {
    return PlayerDataFile::decode(readFile(scene.dataFilePath()));
}

// The line across the top of the window, which both layouts show.
QString shownNotice(ProgramFixture& fixture) {
    // A label that is missing or not visible gives an empty string, so a test can ask for no
    // notice by comparing with an empty text.
    const auto* text = fixture.window().findChild<QLabel*>(QStringLiteral("noticeText"));
    return text && text->isVisible() ? text->text() : QString();
}

// Table values arrive as double and are narrowed to what the setter takes. Rows with NaN or
// infinity must stay with the float setters, since converting such a value to int has no defined
// result.
void apply(GameManager& game, Setting setting, double value) {
    switch (setting) {
    case Setting::Speed:
        game.setWPM(int(value));
        return;
    case Setting::CharacterSpacing:
        game.setCharSpaceIncrease(float(value));
        return;
    case Setting::WordSpacing:
        game.setWordSpaceIncrease(float(value));
        return;
    case Setting::TransmitDelay:
        game.setTCDelay(int(value));
        return;
    case Setting::DotTime:
        game.setUserDotTime(float(value));
        return;
    case Setting::DashTime:
        game.setUserDashTime(float(value));
        return;
    }
}

// Every setting is widened to double, which changes no int or float value used here, so one
// comparison serves them all.
double settingOf(const GameManager& game, Setting setting) {
    switch (setting) {
    case Setting::Speed:
        return game.WPM();
    case Setting::CharacterSpacing:
        return game.CharSpaceIncrease();
    case Setting::WordSpacing:
        return game.WordSpaceIncrease();
    case Setting::TransmitDelay:
        return game.TCDelay();
    case Setting::DotTime:
        return game.UserDotTime();
    case Setting::DashTime:
        return game.UserDashTime();
    }
    // Reached only by a value that is no entry of the enum; each named setting returns from its
    // case.
    return 0.0;
}

// The timing value that the setting drives.
double timingOf(Setting setting) {
    // Speed is the one setting that is converted on its way: its timing is the length of a unit in
    // seconds, 1.2 divided by the words per minute.
    switch (setting) {
    case Setting::Speed:
        return MorseCharacter::_unit;
    case Setting::CharacterSpacing:
        return MorseCharacter::_characterSpaceDelay;
    case Setting::WordSpacing:
        return MorseCharacter::_wordSpaceDelay;
    case Setting::TransmitDelay:
        return MorseCharacter::_tcDelay;
    case Setting::DotTime:
        return MorseCharacter::_userDot;
    case Setting::DashTime:
        return MorseCharacter::_userDash;
    }
    return 0.0;
}

} // namespace

// The macro specialises a Qt template and so has to stand outside any namespace, after the unnamed
// one that holds the enum is closed.
Q_DECLARE_METATYPE(Setting)

class SettingsPersistenceTest : public QObject {
    Q_OBJECT

private slots:
    void eachSettingCarriesItsValueIntoTheTiming_data();
    void eachSettingCarriesItsValueIntoTheTiming();
    void aValueWithoutMeaningIsRefusedAndChangesNothing_data();
    void aValueWithoutMeaningIsRefusedAndChangesNothing();
    void theBackgroundSettingLoadsItsScene();
    void theDefaultsRestoreEverySettingAndStoreNothing();
    void aFirstRunAppliesTheDefaultsAndWritesTheFileAtTheFirstChange();
    void aDamagedDataFileIsKeptAsideTheDefaultsApplyAndTheWindowSaysSo_data();
    void aDamagedDataFileIsKeptAsideTheDefaultsApplyAndTheWindowSaysSo();
    void customTextTheStoreCannotTakeIsToldInTheWindow();
    void loadingTheStoredSettingsWritesNothing();
    void aLaterSceneLoadBecomesActiveAndLeavesTheSettingsAlone();
    void aChangeWhileInitialisingIsNotStored();
    void everyFieldSurvivesASaveAndARestart();
    void aStoredBackgroundTheLayoutDoesNotOfferFallsBackToTheSignalLamp_data();
    void aStoredBackgroundTheLayoutDoesNotOfferFallsBackToTheSignalLamp();
    void theConversationKindIndexIsWrittenOnlyByTheStandardLayout_data();
    void theConversationKindIndexIsWrittenOnlyByTheStandardLayout();
    void anAssessedCheckRecordsAndStoresTheSummaryForTheNextRun();
    void theMobileAssessmentSwitchSetsAndStoresAssessment();
};

// Expected timings are computed in float and then widened, as the program holds them in float. A
// plain double 0.06 would differ from the widened result of 1.2f / 20.0f in the last digits.
void SettingsPersistenceTest::eachSettingCarriesItsValueIntoTheTiming_data() {
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("timing");
    QTest::addColumn<QString>("shown"); // the standard layout's calibration field, when it has one

    QTest::newRow("20 WPM gives a 0.06 s unit")
        << Setting::Speed << 20.0 << double(1.2f / 20.0f) << QString();
    QTest::newRow("5 WPM gives a 0.24 s unit") << Setting::Speed << 5.0 << double(1.2f / 5.0f) << QString();
    QTest::newRow("character spacing") << Setting::CharacterSpacing << 2.5 << 2.5 << QString();
    QTest::newRow("word spacing") << Setting::WordSpacing << 3.0 << 3.0 << QString();
    QTest::newRow("transmit delay") << Setting::TransmitDelay << 5.0 << 5.0 << QString();
    // A delay of zero is a real choice, while a speed or a dot time of zero is refused by the next
    // test.
    QTest::newRow("transmit delay of none") << Setting::TransmitDelay << 0.0 << 0.0 << QString();
    // The field shows 0.12 while the timing keeps 0.1234: rounding belongs to the display and must
    // not find its way back into the setting.
    QTest::newRow("dot time, two decimals") << Setting::DotTime << 0.1234 << double(0.1234f) << "0.12(s)";
    // A thousands separator and two decimals are expected even though 1234.5 has only one. The
    // number has an exact float form, so no narrowing is needed for the timing.
    QTest::newRow("dash time, grouped") << Setting::DashTime << 1234.5 << 1234.5 << "1,234.50(s)";
}

void SettingsPersistenceTest::eachSettingCarriesItsValueIntoTheTiming() {
    QFETCH(Setting, setting);
    QFETCH(double, value);
    QFETCH(double, timing);
    QFETCH(QString, shown);

    ExerciseScene scene;
    scene.boot();
    // Differs from the default of 0.11, so finding 0.05 in the timing later shows that the setter
    // passed on the controller's tolerance and not a fixed one.
    scene.game().userOffsetTime = 0.05f;
    apply(scene.game(), setting, value);
    // The expected value takes the same trip through float as the setting: 0.1234 comes back as
    // the nearest float, not as the double in the table.
    QCOMPARE(settingOf(scene.game(), setting), double(float(value)));
    QCOMPARE(timingOf(setting), timing);
    if (setting == Setting::DotTime || setting == Setting::DashTime) {
        QLineEdit* field = setting == Setting::DotTime ? scene.ui().UIDotTime : scene.ui().UIDashTime;
        QCOMPARE(field->text(), shown);
        // The tolerance always comes from the controller, and the other time stays.
        QCOMPARE(MorseCharacter::_userOff, 0.05f);
        // The setters for dot and dash feed the same group of timing values. The one that was not
        // set must keep its default, 0.36 for the dash or 0.12 for the dot.
        QCOMPARE(setting == Setting::DotTime ? MorseCharacter::_userDash : MorseCharacter::_userDot,
                 setting == Setting::DotTime ? 0.36f : 0.12f);
    }
}

// The rows sit at and beyond the edge of each range: zero is refused for speed, spacing and dot
// time, while the transmit delay refuses only what lies below zero.
void SettingsPersistenceTest::aValueWithoutMeaningIsRefusedAndChangesNothing_data() {
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<double>("value");

    QTest::newRow("a speed of 0") << Setting::Speed << 0.0;
    QTest::newRow("a negative speed") << Setting::Speed << -3.0;
    QTest::newRow("no character spacing") << Setting::CharacterSpacing << 0.0;
    // NaN makes every ordered comparison false, so a test for values of zero or less would let it
    // through; it has to be caught in another way.
    QTest::newRow("word spacing that is not a number")
        << Setting::WordSpacing << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("a negative transmit delay") << Setting::TransmitDelay << -1.0;
    QTest::newRow("a dot of no time") << Setting::DotTime << 0.0;
    // Infinity is greater than zero, so only a check for finite values can turn it away.
    QTest::newRow("an endless dash") << Setting::DashTime << std::numeric_limits<double>::infinity();
}

// A refused value must leave no trace in any of the three places it would reach: the setting, the
// timing and the calibration fields.
void SettingsPersistenceTest::aValueWithoutMeaningIsRefusedAndChangesNothing() {
    QFETCH(Setting, setting);
    QFETCH(double, value);

    ExerciseScene scene;
    scene.boot();
    const double before = settingOf(scene.game(), setting);
    const double timingBefore = timingOf(setting);
    const QString dotShown = scene.ui().UIDotTime->text();
    const QString dashShown = scene.ui().UIDashTime->text();
    // Must be registered before the call that warns. Qt Test also fails the test when the message
    // does not arrive, so this line demands the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is refused")));
    apply(scene.game(), setting, value);
    QCOMPARE(settingOf(scene.game(), setting), before);
    QCOMPARE(timingOf(setting), timingBefore);
    QCOMPARE(scene.ui().UIDotTime->text(), dotShown);
    QCOMPARE(scene.ui().UIDashTime->text(), dashShown);
}

// Changing the setting takes effect at once in the controller, but the scene follows over the next
// frames, so the test has to step before it looks.
void SettingsPersistenceTest::theBackgroundSettingLoadsItsScene() {
    ExerciseScene scene;
    scene.boot();
    platform::SceneManager& scenes = scene.fixture.program().scenes();
    QVERIFY(scenes.isLoaded(BackgroundSceneNames::SignalLampOnly));

    scene.game().setBackgroundEnvironment(Background::NIGHT);
    QCOMPARE(scene.game().BackgroundEnvironment(), Background::NIGHT);
    QVERIFY(scene.runUntil([&] { return scenes.isLoaded(BackgroundSceneNames::OceanNight); }, 1.0));
    // The old background is given two more frames to go, because the new one counts as loaded
    // before the old one has to be gone.
    scene.fixture.step(2);
    QVERIFY(!scenes.isLoaded(BackgroundSceneNames::SignalLampOnly));
}

// Moves the settings away from their defaults, resets them and then reads them one by one. The few
// that a reset must not touch are changed as well and have to come through as they are.
void SettingsPersistenceTest::theDefaultsRestoreEverySettingAndStoreNothing() {
    ExerciseScene scene;
    scene.boot();
    GameManager& game = scene.game();
    // Each value here differs from its default, so a field that the reset passed over would keep a
    // number that the checks below reject.
    game.setWPM(25);
    game.gameMode = GameModes::PRACTICE_XMIT;
    game.trainingMode = TrainingModes::CUSTOM;
    game.trainingModeIndex = 2;
    game.ConversationModeType = QStringLiteral("Unknown Station");
    game.ConversationModeTypeIndex = 1;
    game.setTCDelay(7);
    game.setCharSpaceIncrease(2.0f);
    game.CharSpaceIncreaseIndex = 2;
    game.setWordSpaceIncrease(3.0f);
    game.WordSpaceIncreaseIndex = 4;
    game.setTransmitLightDistance(1.0);
    game.TransmitLightDistanceIndex = 3;
    game.setDoubleFlashActive(true);
    game.numOfWords = 4;
    game.numOfWordsIndex = 4;
    game.numOfCharsWord = 5;
    game.numOfCharsWordIndex = 5;
    game.newCharFrequency = 30;
    game.newCharFreqIndex = 3;
    game.difficultCharFrequency = 40;
    game.difficultCharFreqIndex = 4;
    game.autoTrainerLevel = 9;
    game.autoTrainerLevelIndex = 8;
    game.setBackgroundEnvironment(Background::NIMITZ);
    game.BgdEnvIndex = 2;
    game.userOffsetTime = 0.2f;
    game.setUserDotTime(0.2f);
    game.setUserDashTime(0.7f);
    game.assessModeOn = true;
    game.lastScoreResult = 50.0f;
    // Left alone by the defaults.
    game.customText = QStringLiteral("CQ");
    game.selectedInstructionalText = 2;
    game.hideNewChar = true;
    game.ProSignsChecked = {QStringLiteral("AR")};
    // The switch has to be moved along with the mode, otherwise it would show receive practice all
    // the time and the check that the reset turned it back would prove nothing.
    scene.ui().practiceXmitMode->setIsOn(true);

    game.SetDefaults();
    // The reset also changes the background, and these frames give its scene time to load before
    // isLoaded is asked.
    scene.fixture.step(3);

    QCOMPARE(game.WPM(), 10);
    QCOMPARE(game.gameMode, GameModes::PRACTICE_RECV);
    QVERIFY(scene.ui().practiceRecvMode->isOn());
    QCOMPARE(game.trainingMode, TrainingModes::AUTO_TRAINER);
    QCOMPARE(game.trainingModeIndex, 0);
    QCOMPARE(game.ConversationModeType, QStringLiteral("Directional"));
    QCOMPARE(game.ConversationModeTypeIndex, 0);
    QCOMPARE(game.TCDelay(), 2);
    QCOMPARE(game.CharSpaceIncrease(), 1.0f);
    QCOMPARE(game.CharSpaceIncreaseIndex, 0);
    QCOMPARE(game.WordSpaceIncrease(), 1.0f);
    QCOMPARE(game.WordSpaceIncreaseIndex, 0);
    QCOMPARE(game.TransmitLightDistance(), 0.25);
    QCOMPARE(game.TransmitLightDistanceIndex, 0);
    QVERIFY(!game.DoubleFlashActive());
    QCOMPARE(game.numOfWords, 1);
    // For the number of words and of characters the index equals the value, while the index of the
    // level is one lower: level 1 has index 0. A change to one of them must keep its pair in step.
    QCOMPARE(game.numOfWordsIndex, 1);
    QCOMPARE(game.numOfCharsWord, 1);
    QCOMPARE(game.numOfCharsWordIndex, 1);
    QCOMPARE(game.newCharFrequency, -1);
    QCOMPARE(game.newCharFreqIndex, 0);
    QCOMPARE(game.difficultCharFrequency, -1);
    QCOMPARE(game.difficultCharFreqIndex, 0);
    QCOMPARE(game.autoTrainerLevel, 1);
    QCOMPARE(game.autoTrainerLevelIndex, 0);
    QCOMPARE(game.BackgroundEnvironment(), Background::SIGNAL_LAMP_ONLY);
    QCOMPARE(game.BgdEnvIndex, 0);
    QVERIFY(scene.fixture.program().scenes().isLoaded(BackgroundSceneNames::SignalLampOnly));
    QCOMPARE(game.userOffsetTime, 0.11f);
    QCOMPARE(game.UserDotTime(), 0.12f);
    QCOMPARE(game.UserDashTime(), 0.36f);
    QCOMPARE(scene.ui().UIDotTime->text(), QStringLiteral("0.12(s)"));
    QVERIFY(!game.assessModeOn);
    QCOMPARE(game.lastScoreResult, GameManager::_defaultLastScore);
    // The summary of the last assessment goes back to the default settings too: 10 words a minute,
    // level 1, one word of one character and plain spacing.
    QCOMPARE(game.lastWpm, 10.0f);
    QCOMPARE(game.lastLvl, 1.0f);
    QCOMPARE(game.lastNumWords, 1.0f);
    QCOMPARE(game.lastCharsWord, 1.0f);
    QCOMPARE(game.lastCharSpc, 1.0f);

    // The timing of 10 WPM with plain spacing and the decoder's thresholds of the defaults.
    QCOMPARE(MorseCharacter::getUnitTime(QStringLiteral("dot")), 0.12f);
    // A gap between words lasts seven units in Morse, so at 10 WPM with a spacing factor of 1 it
    // is 0.12 × 1 × 7 = 0.84 s.
    QCOMPARE(MorseCharacter::getUnitTime(QStringLiteral("word_space")), 0.12f * 1.0f * 7.0f);
    QCOMPARE(MorseCharacter::getTCDelay(), 2);
    QCOMPARE(MorseCharacter::_userDot, 0.12f);
    QCOMPARE(MorseCharacter::_userDash, 0.36f);
    QCOMPARE(MorseCharacter::_userOff, 0.11f);

    // Text and lists the student entered or picked are not part of the reset.
    QCOMPARE(game.customText, QStringLiteral("CQ"));
    QCOMPARE(game.selectedInstructionalText, 2);
    QVERIFY(game.hideNewChar);
    QCOMPARE(game.ProSignsChecked, QStringList{QStringLiteral("AR")});
    // The defaults store nothing themselves; the exercise-kind switches' handler stores the
    // settings as every settings handler does, and its last store holds the defaults.
    const std::optional<PlayerData> stored = storedRecord(scene);
    // The file exists because the switch for the exercise kind moved during this test, not because
    // SetDefaults was called.
    QVERIFY(stored.has_value());
    QCOMPARE(stored->WPM, 10);
    QCOMPARE(stored->gameMode, GameModes::PRACTICE_RECV);
}

// Without a file the program runs on its defaults and leaves the disk alone until the student
// changes something. Only then is a complete record written.
void SettingsPersistenceTest::aFirstRunAppliesTheDefaultsAndWritesTheFileAtTheFirstChange() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(!QFile::exists(scene.dataFilePath()));
    QVERIFY(!scene.game().isInitializing);
    QCOMPARE(scene.game().WPM(), 10);
    QCOMPARE(scene.game().autoTrainerLevel, 1);
    QCOMPARE(scene.game().BackgroundEnvironment(), Background::SIGNAL_LAMP_ONLY);
    QVERIFY(scene.fixture.program().scenes().isLoaded(BackgroundSceneNames::SignalLampOnly));
    QCOMPARE(MorseCharacter::_unit, 0.12f);
    QCOMPARE(MorseCharacter::getTCDelay(), 2);
    // Two seconds of running must not create the file either, which rules out a save that comes
    // some frames after the start.
    scene.fixture.stepSeconds(2.0);
    QVERIFY(!QFile::exists(scene.dataFilePath()));

    scene.ui().hideNewChar->setIsOn(true);
    const std::optional<PlayerData> stored = storedRecord(scene);
    QVERIFY(stored.has_value());
    // The expected record is the stored form of the defaults with one field changed. Comparing all
    // of it shows that a single switch saves every setting and not just its own.
    PlayerData expected = storedDefaults();
    expected.hideNewChar = true;
    QCOMPARE(*stored, expected);
    QCOMPARE(platform::Platform::current().settings().value(QStringLiteral("SetTempValue")).toString(),
             QStringLiteral("WTF"));
}

// Both layouts must show the notice, so the whole case runs once in each.
void SettingsPersistenceTest::aDamagedDataFileIsKeptAsideTheDefaultsApplyAndTheWindowSaysSo_data() {
    QTest::addColumn<LayoutModes>("layout");
    QTest::newRow("desktop layout") << LayoutModes::STANDARD;
    QTest::newRow("touch layout") << LayoutModes::MOBILE;
}

void SettingsPersistenceTest::aDamagedDataFileIsKeptAsideTheDefaultsApplyAndTheWindowSaysSo() {
    QFETCH(LayoutModes, layout);
    ProgramFixture::Setup setup;
    setup.layout = layout;
    ExerciseScene scene(setup);
    // The length is given because the data begins with a zero byte; without it the constructor
    // would stop there and make an empty array. The two leading bytes and the 22 characters of
    // text make 24.
    const QByteArray damaged("\x00\x01 not a settings record", 24);
    // The bytes have to be on disk before boot, since that is when the program reads the file.
    QVERIFY(writeFile(scene.dataFilePath(), damaged));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Told the student")));
    scene.boot();
    QCOMPARE(shownNotice(scene.fixture), StoreNotices::dataFileKeptAside());
    QCOMPARE(scene.game().WPM(), 10);
    QCOMPARE(scene.game().autoTrainerLevel, 1);
    QCOMPARE(scene.game().BackgroundEnvironment(), Background::SIGNAL_LAMP_ONLY);
    QCOMPARE(MorseCharacter::_unit, 0.12f);
    // The damaged file was moved and not copied, so its old name is free for the next save.
    QVERIFY(!QFile::exists(scene.dataFilePath()));
    const QDir folder = QFileInfo(scene.dataFilePath()).absoluteDir();
    // The exercise history lives in the same folder, in files of its own.
    const QStringList kept = folder.entryList({QStringLiteral("MCPlayerData.dat*")}, QDir::Files);
    // The pattern accepts any ending after the usual name, so the test does not depend on how the
    // kept file is called, only that there is exactly one and that its bytes are unchanged.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(folder.filePath(kept.first())), damaged);

    // The next change writes a new file and leaves the damaged one where it was put.
    scene.ui().ShowXmitLight->setIsOn(true);
    // A new valid file stands beside the kept one, so saving works again without a restart.
    QVERIFY(storedRecord(scene).has_value());
    QCOMPARE(readFile(folder.filePath(kept.first())), damaged);
}

void SettingsPersistenceTest::customTextTheStoreCannotTakeIsToldInTheWindow() {
    ExerciseScene scene;
    // A folder where the store's file goes: the store cannot write it.
    QVERIFY(QDir().mkpath(scene.fixture.settingsFile()));
    scene.boot();
    // The notice must be absent until there is text to save; otherwise the last check could pass
    // on a message from the start of the program.
    QCOMPARE(shownNotice(scene.fixture), QString());
    QVERIFY(student::choose(scene.ui().trainingModeDropdown, int(TrainingModes::CUSTOM)));
    // Thirty frames, half a second at 60 a second, pass after the choice before the text field is
    // used.
    scene.fixture.step(30);
    QVERIFY(student::replaceText(scene.ui().customTextInput, QStringLiteral("paris")));
    scene.fixture.step();

    // The text still applies to this run, in capitals, although it could not be saved; only the
    // student's notice tells of the failure.
    QCOMPARE(scene.game().customText, QStringLiteral("PARIS"));
    QCOMPARE(shownNotice(scene.fixture), StoreNotices::customTextNotSaved());
}

// Loading pushes the stored values into the controls, and their handlers save when a setting
// changes. A save in the middle of that would write a record that is partly defaults, so the bytes
// must be the same after a second of running.
void SettingsPersistenceTest::loadingTheStoredSettingsWritesNothing() {
    ExerciseScene scene;
    PlayerData record = storedDefaults();
    // Speed and background differ from the defaults, so the check of 18 WPM proves that the record
    // was really read.
    record.WPM = 18;
    record.BackgroundEnvironment = Background::LAWRENCE;
    record.BgdEnvIndex = 1;
    const QByteArray bytes = PlayerDataFile::encode(record);
    QVERIFY(writeFile(scene.dataFilePath(), bytes));

    scene.boot();
    scene.fixture.stepSeconds(1.0);
    QCOMPARE(scene.game().WPM(), 18);
    QCOMPARE(readFile(scene.dataFilePath()), bytes);
}

// The settings are loaded once at the start, although later scene loads also reach the program.
// The file is changed behind its back to 30 WPM: if the night scene made it read the file again,
// the speed would jump from 18 to 30.
void SettingsPersistenceTest::aLaterSceneLoadBecomesActiveAndLeavesTheSettingsAlone() {
    ExerciseScene scene;
    PlayerData record = storedDefaults();
    record.WPM = 18;
    QVERIFY(writeFile(scene.dataFilePath(), PlayerDataFile::encode(record)));
    scene.boot();
    QCOMPARE(scene.game().WPM(), 18);

    record.WPM = 30;
    QVERIFY(writeFile(scene.dataFilePath(), PlayerDataFile::encode(record)));
    scene.game().setBackgroundEnvironment(Background::NIGHT);
    platform::SceneManager& scenes = scene.fixture.program().scenes();
    QVERIFY(scene.runUntil([&] { return scenes.isLoaded(BackgroundSceneNames::OceanNight); }, 1.0));
    // The scene loaded last has to become the active one; being loaded is not enough.
    QCOMPARE(scenes.activeScene(), BackgroundSceneNames::OceanNight);
    QCOMPARE(scene.game().WPM(), 18);
}

// isInitializing holds back the store in the handlers of the controls. It has to be cleared once
// loading is done, or no later change would ever be saved.
void SettingsPersistenceTest::aChangeWhileInitialisingIsNotStored() {
    ExerciseScene scene;
    scene.boot();
    // As while the stored settings are pushed into the controls.
    scene.game().isInitializing = true;
    scene.ui().hideNewChar->setIsOn(true);
    QVERIFY(!QFile::exists(scene.dataFilePath()));

    scene.game().isInitializing = false;
    // The switch goes back to off here, so its value really changes and its handler has a reason
    // to run.
    scene.ui().hideNewChar->setIsOn(false);
    QVERIFY(storedRecord(scene).has_value());
}

// Gives the settings values of their own, saves them through one switch, compares the record on
// disk, then starts the program again and compares both the record and the live settings. A new
// field in PlayerData should be added at all three places.
void SettingsPersistenceTest::everyFieldSurvivesASaveAndARestart() {
    ExerciseScene scene;
    scene.boot();
    GameManager& game = scene.game();
    UIManager& ui = scene.ui();
    // The index 2 chosen further down exists only once these entries are in the list.
    ui.instructionalListDropDown->addItems({QStringLiteral("Preset 1"), QStringLiteral("Preset 2")});

    // The groups and the level are chosen while the auto trainer is the source, as a student must:
    // the menu offers them for no other source.
    scene.chooseGroups(4, 3);
    scene.chooseLevel(7);
    // Each setting as its control and its handler leave it.
    game.setWPM(25);
    game.gameMode = GameModes::PRACTICE_XMIT;
    game.trainingMode = TrainingModes::CUSTOM;
    ui.trainingModeDropdown->setCurrentIndex(2);
    game.ConversationModeType = QStringLiteral("Unknown Station");
    ui.conversationModeType->setCurrentIndex(1);
    game.setTCDelay(5);
    game.setCharSpaceIncrease(1.5f);
    ui.charSpacingIncrease->setCurrentIndex(1);
    game.setWordSpaceIncrease(2.5f);
    ui.wordSpacingIncrease->setCurrentIndex(3);
    game.setTransmitLightDistance(0.75);
    ui.transmitLightDistance->setCurrentIndex(2);
    game.setDoubleFlashActive(true);
    game.newCharFrequency = 30;
    ui.newCharFrequency->setCurrentIndex(3);
    game.difficultCharFrequency = 50;
    ui.diffCharFrequency->setCurrentIndex(5);
    ui.instructionalListDropDown->setCurrentIndex(2);
    game.setBackgroundEnvironment(Background::NIGHT);
    ui.backgroundSelection->setCurrentIndex(4);
    game.userOffsetTime = 0.08f;
    game.setUserDotTime(0.15f);
    game.setUserDashTime(0.45f);
    ui.ShowXmitLight->setIsOn(true);
    ui.UseAssessMode->setIsOn(true);
    // The lists are set on the UIManager and are expected in the saved record, so a save gathers
    // them from there as well.
    ui.ProSignsToInitialize = {QStringLiteral("AR"), QStringLiteral("SK")};
    // Characters that the panel of level 7 offers: the panel switches them on again after the restart.
    ui.DifficultCharList = {QStringLiteral("K"), QStringLiteral("R")};
    game.lastWpm = 12.0f;
    game.lastLvl = 3.0f;
    game.lastNumWords = 2.0f;
    game.lastCharsWord = 4.0f;
    game.lastScoreResult = 87.5f;
    game.lastCharSpc = 1.5f;
    // This has to stay the last change. Handlers that ran earlier may have stored a record with
    // only part of the values, and the save made here replaces it.
    ui.hideNewChar->setIsOn(true); // its handler stores the whole record

    // Built field by field and not from the stored defaults, so each expected value can be read
    // here beside the step that set it.
    PlayerData expected;
    expected.WPM = 25;
    expected.gameMode = GameModes::PRACTICE_XMIT;
    expected.trainingMode = TrainingModes::CUSTOM;
    expected.trainingModeIndex = 2;
    expected.ConversationModeType = QStringLiteral("Unknown Station");
    expected.ConversationModeTypeIndex = 1;
    expected.TCDelay = 5;
    expected.CharSpaceIncrease = 1.5f;
    expected.CharSpaceIncreaseIndex = 1;
    expected.WordSpaceIncrease = 2.5f;
    expected.WordSpaceIncreaseIndex = 3;
    expected.TransmitLightDistance = 0.75;
    expected.TransmitLightDistanceIndex = 2;
    expected.DoubleFlashActive = true;
    expected.newCharFrequency = 30;
    expected.newCharFreqIndex = 3;
    expected.difficultCharFrequency = 50;
    expected.difficultCharFreqIndex = 5;
    expected.numOfWords = 4;
    expected.numOfWordsIndex = 4;
    expected.numOfCharsWord = 3;
    expected.numOfCharsWordIndex = 3;
    expected.autoTrainerLevel = 7;
    // The index of level 7 is 6, as the list of levels counts from zero.
    expected.autoTrainerLevelIndex = 6;
    expected.instructionalSectionIndex = 2;
    expected.BackgroundEnvironment = Background::NIGHT;
    expected.BgdEnvIndex = 4;
    expected.userOffsetTime = 0.08f;
    expected.UserDotTime = 0.15f;
    expected.UserDashTime = 0.45f;
    expected.hideNewChar = true;
    expected.showXmitLight = true;
    expected.assessModeOn = true;
    // The record keeps each list as one text with commas between the entries: AR and SK become
    // AR,SK. After the restart the same text must come apart into two entries again.
    expected.ProSignsChecked = QStringLiteral("AR,SK");
    expected.DifficultCharList = QStringLiteral("K,R");
    expected.lastWpm = 12.0f;
    expected.lastLvl = 3.0f;
    expected.lastNumWords = 2.0f;
    expected.lastCharsWord = 4.0f;
    expected.lastScoreResult = 87.5f;
    expected.lastCharSpc = 1.5f;
    const std::optional<PlayerData> stored = storedRecord(scene);
    QVERIFY(stored.has_value());
    QCOMPARE(*stored, expected);

    // From here on the new run is examined through next. The references game and ui were taken
    // from the run before and are not used again.
    scene.restart();
    GameManager& next = scene.game();
    // Compares the record as it was loaded; the lines after it check that each value also got from
    // there into the live settings and the timing.
    QCOMPARE(next.data, expected);
    QCOMPARE(next.WPM(), 25);
    // At 25 WPM a unit is 1.2 / 25 = 0.048 s, so the stored speed has reached the timing as well
    // as the controller.
    QCOMPARE(MorseCharacter::_unit, 1.2f / 25.0f);
    QCOMPARE(next.gameMode, GameModes::PRACTICE_XMIT);
    QCOMPARE(next.trainingMode, TrainingModes::CUSTOM);
    QCOMPARE(next.trainingModeIndex, 2);
    QCOMPARE(next.ConversationModeType, QStringLiteral("Unknown Station"));
    QCOMPARE(next.ConversationModeTypeIndex, 1);
    QCOMPARE(next.TCDelay(), 5);
    QCOMPARE(MorseCharacter::_tcDelay, 5);
    QCOMPARE(next.CharSpaceIncrease(), 1.5f);
    QCOMPARE(MorseCharacter::_characterSpaceDelay, 1.5f);
    QCOMPARE(next.CharSpaceIncreaseIndex, 1);
    QCOMPARE(next.WordSpaceIncrease(), 2.5f);
    QCOMPARE(MorseCharacter::_wordSpaceDelay, 2.5f);
    QCOMPARE(next.WordSpaceIncreaseIndex, 3);
    QCOMPARE(next.TransmitLightDistance(), 0.75);
    QCOMPARE(next.TransmitLightDistanceIndex, 2);
    QVERIFY(next.DoubleFlashActive());
    QCOMPARE(next.newCharFrequency, 30);
    QCOMPARE(next.newCharFreqIndex, 3);
    QCOMPARE(next.difficultCharFrequency, 50);
    QCOMPARE(next.difficultCharFreqIndex, 5);
    QCOMPARE(next.numOfWords, 4);
    QCOMPARE(next.numOfWordsIndex, 4);
    QCOMPARE(next.numOfCharsWord, 3);
    QCOMPARE(next.numOfCharsWordIndex, 3);
    QCOMPARE(next.autoTrainerLevel, 7);
    QCOMPARE(next.autoTrainerLevelIndex, 6);
    QCOMPARE(next.instructionalSectionIndex, 2);
    QCOMPARE(next.BackgroundEnvironment(), Background::NIGHT);
    QVERIFY(scene.fixture.program().scenes().isLoaded(BackgroundSceneNames::OceanNight));
    QCOMPARE(next.BgdEnvIndex, 4);
    QCOMPARE(next.userOffsetTime, 0.08f);
    QCOMPARE(next.UserDotTime(), 0.15f);
    QCOMPARE(next.UserDashTime(), 0.45f);
    QCOMPARE(MorseCharacter::_userDot, 0.15f);
    QCOMPARE(MorseCharacter::_userDash, 0.45f);
    QCOMPARE(MorseCharacter::_userOff, 0.08f);
    QVERIFY(next.hideNewChar);
    QVERIFY(next.showXmitLight);
    QVERIFY(next.assessModeOn);
    QCOMPARE(next.ProSignsChecked, QStringList({QStringLiteral("AR"), QStringLiteral("SK")}));
    QCOMPARE(next.DifficultCharList, QStringList({QStringLiteral("K"), QStringLiteral("R")}));
    QCOMPARE(next.lastWpm, 12.0f);
    QCOMPARE(next.lastLvl, 3.0f);
    QCOMPARE(next.lastNumWords, 2.0f);
    QCOMPARE(next.lastCharsWord, 4.0f);
    QCOMPARE(next.lastScoreResult, 87.5f);
    QCOMPARE(next.lastCharSpc, 1.5f);
}

// The two layouts number their backgrounds separately: index 1 is the ship LAWRENCE on a desktop
// but the first flashlight on a phone. A fallback therefore has to reset the value and the index
// together, here to the signal lamp and 0.
void SettingsPersistenceTest::aStoredBackgroundTheLayoutDoesNotOfferFallsBackToTheSignalLamp_data() {
    QTest::addColumn<platform::PlatformKind>("platform");
    QTest::addColumn<Background>("stored");
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<Background>("shown");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("scene");

    using platform::PlatformKind;
    QTest::newRow("a ship on a phone")
        << PlatformKind::Android << Background::LAWRENCE << 1 << Background::SIGNAL_LAMP_ONLY << 0
        << BackgroundSceneNames::SignalLampOnly;
    QTest::newRow("the night sea on a phone")
        << PlatformKind::IPhone << Background::NIGHT << 4 << Background::SIGNAL_LAMP_ONLY << 0
        << BackgroundSceneNames::SignalLampOnly;
    // A background that the phone does offer is kept, so the fallback must not replace every
    // stored choice.
    QTest::newRow("a flashlight on a phone")
        << PlatformKind::Android << Background::FLASHLIGHT1 << 1 << Background::FLASHLIGHT1 << 1
        << BackgroundSceneNames::Flashlight1;
    QTest::newRow("a flashlight on a desktop")
        << PlatformKind::LinuxDesktop << Background::FLASHLIGHT2 << 2 << Background::SIGNAL_LAMP_ONLY << 0
        << BackgroundSceneNames::SignalLampOnly;
    // The counterpart on a desktop: the ship stays, and its scene is the ocean.
    QTest::newRow("a ship on a desktop") << PlatformKind::WindowsDesktop << Background::NIMITZ << 2
                                         << Background::NIMITZ << 2 << BackgroundSceneNames::Ocean;
}

// QFETCH names each variable after its column, and scene is taken by the expected scene's name.
// That is why the ExerciseScene is called run here.
void SettingsPersistenceTest::aStoredBackgroundTheLayoutDoesNotOfferFallsBackToTheSignalLamp() {
    QFETCH(platform::PlatformKind, platform);
    QFETCH(Background, stored);
    QFETCH(int, storedIndex);
    QFETCH(Background, shown);
    QFETCH(int, shownIndex);
    QFETCH(QString, scene);

    ProgramFixture::Setup setup;
    setup.platformKind = platform;
    ExerciseScene run(setup);
    PlayerData record = storedDefaults();
    record.BackgroundEnvironment = stored;
    record.BgdEnvIndex = storedIndex;
    QVERIFY(writeFile(run.dataFilePath(), PlayerDataFile::encode(record)));

    run.boot();
    // Gives the background time to load, and the one it replaces time to go, before the list of
    // loaded scenes is read.
    run.fixture.step(3);
    QCOMPARE(run.game().BackgroundEnvironment(), shown);
    QCOMPARE(run.game().BgdEnvIndex, shownIndex);
    const QStringList loaded = run.fixture.program().scenes().loadedScenes();
    // Goes through all backgrounds, so the test fails when the expected one is missing and also
    // when a second one is still loaded beside it.
    for (const QString& background : BackgroundSceneNames::all)
        QCOMPARE(loaded.contains(background), background == scene);
}

void SettingsPersistenceTest::theConversationKindIndexIsWrittenOnlyByTheStandardLayout_data() {
    QTest::addColumn<platform::PlatformKind>("platform");
    QTest::addColumn<int>("savedIndex");

    // The standard layout writes its control's option, which shows the stored choice; the mobile
    // layout has no such control and keeps the loaded index.
    QTest::newRow("standard layout") << platform::PlatformKind::LinuxDesktop << 1;
    QTest::newRow("mobile layout") << platform::PlatformKind::Android << 1;
}

// Both rows expect index 1, but it takes a different way in each. On the desktop the control must
// have been set from the record, or the save would write the option it showed instead; on the
// phone the loaded index has to pass through untouched.
void SettingsPersistenceTest::theConversationKindIndexIsWrittenOnlyByTheStandardLayout() {
    QFETCH(platform::PlatformKind, platform);
    QFETCH(int, savedIndex);

    ProgramFixture::Setup setup;
    setup.platformKind = platform;
    ExerciseScene scene(setup);
    PlayerData record = storedDefaults();
    record.ConversationModeType = QStringLiteral("Unknown Station");
    record.ConversationModeTypeIndex = 1;
    QVERIFY(writeFile(scene.dataFilePath(), PlayerDataFile::encode(record)));
    scene.boot();
    // Shows that the index was loaded before anything is saved, so a wrong number at the end can
    // only come from the save.
    QCOMPARE(scene.game().ConversationModeTypeIndex, 1);

    // Each layout has its own switch for the same setting, and the save has to be started from the
    // one that belongs to the layout in use.
    if (platform == platform::PlatformKind::Android)
        scene.mobile().hideNewCharTs->setIsOn(true);
    else
        scene.ui().hideNewChar->setIsOn(true);
    const std::optional<PlayerData> saved = storedRecord(scene);
    QVERIFY(saved.has_value());
    QVERIFY(saved->hideNewChar);
    QCOMPARE(saved->ConversationModeTypeIndex, savedIndex);
    // The kind is an optional text in the record, so the expected value is wrapped in the same
    // type for the comparison.
    QCOMPARE(saved->ConversationModeType, std::optional<QString>(QStringLiteral("Unknown Station")));
}

// Follows an assessed exercise through its halt after the word, the copy, the end of the message
// and the check, and then through a restart. The file is removed on the way, so that the record
// found later must have been written by the check.
void SettingsPersistenceTest::anAssessedCheckRecordsAndStoresTheSummaryForTheNextRun() {
    ExerciseScene scene;
    scene.boot();
    // The assessment switch brings the double-flash aid with it; its handler stores the settings.
    scene.ui().UseAssessMode->setIsOn(true);
    QVERIFY(scene.game().assessModeOn);
    QVERIFY(scene.game().DoubleFlashActive());
    scene.game().trainingMode = TrainingModes::CUSTOM;
    // Three letters with the last one copied wrong give two of three, a share that does not come
    // out even and so tells the rounded percentage from the exact score.
    scene.game().customText = QStringLiteral("ABC");
    QVERIFY(scene.requestMessage());
    // The transmit button stores the light distance it applies; the summary comes later.
    QVERIFY(QFile::remove(scene.dataFilePath()));

    // In assessment the flash player halts by itself after the word and opens the copy.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 10.0));
    QVERIFY(scene.entry()->isInteractive());
    // Its one word flashed, the message may be checked already, or go on to its end sign.
    QVERIFY(student::canClick(scene.ui().CheckLogBtn));
    QVERIFY(scene.type(QStringLiteral("abx")));
    // The second half of the halt: the press lets the player go on from the word to the end of the
    // message.
    QVERIFY(scene.press(QStringLiteral("DoubleFlashBtn")));
    // The end of the message gives the check button back.
    QVERIFY(scene.runUntil(
        [&] { return scene.ui().CheckLogBtn->isEnabled() && !scene.ui().CheckLogBtn->isHidden(); }, 10.0));
    // Nothing between the removal and the check has saved, neither typing the copy nor resuming
    // the play.
    QVERIFY(!QFile::exists(scene.dataFilePath()));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("67%"));
    // The percentage beside the copy is rounded to 67, while the summary shows the score as it is
    // stored, to seven digits.
    QCOMPARE(scene.ui().lastScoreTxt->text(), QStringLiteral("66.66667%"));
    QCOMPARE(scene.ui().lastWpmTxt->text(), QStringLiteral("10wpm"));
    QCOMPARE(scene.ui().lastLvlTxt->text(), QStringLiteral("Lvl 1"));
    // The summary reports the settings and not the message: one word of one character is set,
    // although the custom text has three letters.
    QCOMPARE(scene.ui().lastNumWordsTxt->text(), QStringLiteral("1x1"));
    QCOMPARE(scene.ui().lastCsTxt->text(), QStringLiteral("1cs"));
    QVERIFY(!scene.ui().lastAssessmentGO->isHidden());
    const float twoOfThree = 2.0f / 3.0f * 100.0f;
    QCOMPARE(scene.game().lastScoreResult, twoOfThree);
    const std::optional<PlayerData> stored = storedRecord(scene);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->lastScoreResult, twoOfThree);
    QVERIFY(stored->assessModeOn);

    // The score, speed and level now have to come from the file, because the new run has not
    // checked any copy yet.
    scene.restart();
    QCOMPARE(scene.game().lastScoreResult, twoOfThree);
    QCOMPARE(scene.game().lastWpm, 10.0f);
    QCOMPARE(scene.game().lastLvl, 1.0f);
    QVERIFY(scene.game().assessModeOn);
    // The menu shows the stored assessment again.
    QVERIFY(!scene.ui().lastAssessmentGO->isHidden());
    QCOMPARE(scene.ui().lastScoreTxt->text(), QStringLiteral("66.66667%"));
}

// The mobile layout has a switch of its own for assessment. Its handler must both set the mode on
// the controller and save, with no further press needed.
void SettingsPersistenceTest::theMobileAssessmentSwitchSetsAndStoresAssessment() {
    ProgramFixture::Setup setup;
    setup.platformKind = platform::PlatformKind::Android;
    ExerciseScene scene(setup);
    scene.boot();
    scene.mobile().assessModeTS->setIsOn(true);
    QVERIFY(scene.game().assessModeOn);
    const std::optional<PlayerData> stored = storedRecord(scene);
    QVERIFY(stored.has_value());
    QVERIFY(stored->assessModeOn);
}

QTEST_MAIN(SettingsPersistenceTest)
#include "SettingsPersistenceTest.moc"
