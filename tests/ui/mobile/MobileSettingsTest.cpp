/*
 * Follows settings of the touch layout through the places where they live: the control on its
 * screen, the summary label, the value held by the game manager and the record in the data file.
 * Some tests work a control and then read the other places; others save a record, restart the
 * scene and read what the program makes of it. Saving has to come before the restart, because
 * stored settings are taken up at start. Helpers turn list entries into plain texts in list order,
 * so that whole selections can be compared at once.
 */
#include "RecordSamples.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerData.h"
#include "morse/MorseCharacter.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// Lets a whole PlayerData travel in a test column. It must stand outside any namespace and ahead
// of the first use of the type as a column.
Q_DECLARE_METATYPE(PlayerData)

namespace {

// A setting as the controller holds it and as the data file keeps it.
struct Setting {
    // Reads the value in force. The result is a double so that whole numbers, enums and fractions
    // fit the one value column of the tests.
    std::function<double(const GameManager&)> held;
    // Reads the same setting from a loaded record, in the same units, so that one expected number
    // serves for both.
    std::function<double(const PlayerData&)> stored;
};

// Looks settings up by the names used in the rows' setting column. A name missing from the table
// would yield an empty function, and calling that throws, so a new row needs its entry here.
const QMap<QString, Setting>& settings() {
    // Built at the first call and shared by later ones. Enums are cast through int, so an expected
    // mode has to be written as double(int(...)) too.
    static const QMap<QString, Setting> table = {
        {"autoTrainerLevel",
         {[](const GameManager& g) { return double(g.autoTrainerLevel); },
          [](const PlayerData& d) { return double(d.autoTrainerLevel); }}},
        {"numOfWords",
         {[](const GameManager& g) { return double(g.numOfWords); },
          [](const PlayerData& d) { return double(d.numOfWords); }}},
        {"numOfCharsWord",
         {[](const GameManager& g) { return double(g.numOfCharsWord); },
          [](const PlayerData& d) { return double(d.numOfCharsWord); }}},
        {"newCharFrequency",
         {[](const GameManager& g) { return double(g.newCharFrequency); },
          [](const PlayerData& d) { return double(d.newCharFrequency); }}},
        {"difficultCharFrequency",
         {[](const GameManager& g) { return double(g.difficultCharFrequency); },
          [](const PlayerData& d) { return double(d.difficultCharFrequency); }}},
        {"CharSpaceIncrease",
         {[](const GameManager& g) { return double(g.CharSpaceIncrease()); },
          [](const PlayerData& d) { return double(d.CharSpaceIncrease); }}},
        {"WordSpaceIncrease",
         {[](const GameManager& g) { return double(g.WordSpaceIncrease()); },
          [](const PlayerData& d) { return double(d.WordSpaceIncrease); }}},
        {"TransmitLightDistance",
         {[](const GameManager& g) { return g.TransmitLightDistance(); },
          [](const PlayerData& d) { return d.TransmitLightDistance; }}},
        {"trainingMode",
         {[](const GameManager& g) { return double(int(g.trainingMode)); },
          [](const PlayerData& d) { return double(int(d.trainingMode)); }}},
        {"gameMode",
         {[](const GameManager& g) { return double(int(g.gameMode)); },
          [](const PlayerData& d) { return double(int(d.gameMode)); }}},
        {"WPM",
         {[](const GameManager& g) { return double(g.WPM()); },
          [](const PlayerData& d) { return double(d.WPM); }}},
        {"TCDelay",
         {[](const GameManager& g) { return double(g.TCDelay()); },
          [](const PlayerData& d) { return double(d.TCDelay); }}},
    };
    return table;
}

// A missing label gives a text that names it, such as <no label wpmText>, so the comparison fails
// with a readable message and no null pointer is followed.
QString labelText(TouchScene& scene, const QString& name) {
    auto* label = qobject_cast<QLabel*>(scene.canvasChild(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// Opens the screen with the menu's button and picks the option of its dropdown.
bool chooseOn(TouchScene& scene, const QString& screenButton, const QString& dropdownName, int option) {
    // Unlike a round trip, this leaves the screen open. A test that goes on to another screen has
    // to tap the back button itself.
    if (!scene.tapNamed(screenButton))
        return false;
    const bool chosen = student::choose(qobject_cast<QComboBox*>(scene.canvasChild(dropdownName)), option);
    // The steps run before the result is returned, so labels and the data file can be read
    // straight after the call.
    scene.fixture.step(3);
    return chosen;
}

// In list order, as their names number them.
QList<ToggleSwitch*> entriesOf(QWidget* list) {
    // findChildren searches at every depth, so it finds switches nested inside their rows, but its
    // order is not promised to be the list's order.
    QList<ToggleSwitch*> entries = list->findChildren<ToggleSwitch*>();
    // Takes the number after the last underscore. Compared as numbers, Diffchar_9 comes before
    // Diffchar_10, whereas sorting the names as text would put them the other way round.
    const auto position = [](const ToggleSwitch* entry) {
        return entry->objectName().section(QLatin1Char('_'), -1).toInt();
    };
    std::sort(entries.begin(), entries.end(),
              [&](const ToggleSwitch* a, const ToggleSwitch* b) { return position(a) < position(b); });
    return entries;
}

// The text is read from the entry's ListData child and not from its visible label. An entry
// without one gives an empty text.
QString entryText(const ToggleSwitch* entry) {
    const auto* data = entry->findChild<ListData*>();
    return data ? data->GetText() : QString();
}

// Gives one text per entry, empty ones included, so the length of the result is also the number of
// entries.
QStringList entryTexts(const QList<ToggleSwitch*>& entries) {
    QStringList texts;
    for (const ToggleSwitch* entry : entries)
        texts.append(entryText(entry));
    return texts;
}

// Keeps list order, so an expected selection has to be written in that order, not in the order of
// switching.
QStringList switchedOn(const QList<ToggleSwitch*>& entries) {
    QStringList on;
    for (const ToggleSwitch* entry : entries) {
        if (entry->isOn())
            on.append(entryText(entry));
    }
    return on;
}

// Returns the first match, or null if no entry has that text.
ToggleSwitch* entryLabelled(QWidget* list, const QString& text) {
    for (ToggleSwitch* entry : entriesOf(list)) {
        if (entryText(entry) == text)
            return entry;
    }
    return nullptr;
}

// The first characters of the level list, as the difficult-character panel offers them.
QStringList levelCharacters(int count) {
    // The argument is a number of characters, not a level. Level n offers n + 1 characters, so a
    // test of level 4 asks for levelCharacters(5).
    QStringList characters;
    for (int l = 0; l < count; ++l)
        characters.append(MorseCharacter::getNewCharacter(l));
    return characters;
}

// A record as the touch layout itself would store it, with choices in both lists.
PlayerData recordWithChoices() {
    PlayerData record = RecordSamples::storedDefaults();
    // The dropdown's position runs one behind the level: level 3 sits at index 2. Both are stored,
    // so both have to be set together.
    record.autoTrainerLevel = 3;
    record.autoTrainerLevelIndex = 2;
    // The first and third characters are chosen, which leaves a gap, so a test can tell a restored
    // choice from a run of switches that are simply all on. The choices are stored as one text
    // with commas between them.
    record.DifficultCharList =
        MorseCharacter::getNewCharacter(0) + QStringLiteral(",") + MorseCharacter::getNewCharacter(2);
    record.ProSignsChecked = QStringLiteral("AR,SK");
    return record;
}

} // namespace

// Holds no members, so nothing passes from one test to the next except what a test itself saves
// within its own scene.
class MobileSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void theSummaryShowsTheStoredSettings_data();
    void theSummaryShowsTheStoredSettings();
    void theSummaryShowsTheDefaultsOnAFirstRun_data();
    void theSummaryShowsTheDefaultsOnAFirstRun();
    void eachControlChangesItsSettingItsSummaryAndTheDataFile_data();
    void eachControlChangesItsSettingItsSummaryAndTheDataFile();
    void aRefusedSpeedOrDelayChangesNothingAndShowsTheOneInForce_data();
    void aRefusedSpeedOrDelayChangesNothingAndShowsTheOneInForce();
    void theDifficultCharacterPanelOffersEveryCharacterUpToTheLevel_data();
    void theDifficultCharacterPanelOffersEveryCharacterUpToTheLevel();
    void aNewLevelOffersItsCharactersAndDropsTheDifficultChoices();
    void aDifficultCharacterSwitchedOnTwiceIsChosenOnce();
    void theProceduralSignFileGivesOneSwitchPerPieceBetweenCarriageReturns();
    void theStoredChoicesAreSwitchedOnAtStart();
    void resetToDefaultsSwitchesEverythingOffAndEmptiesBothSelections();
    void settingsChangedByTouchAreThereAfterARestart();
    void aSpeedAndDelayTypedByTouchSurviveClosingTheWindow_data();
    void aSpeedAndDelayTypedByTouchSurviveClosingTheWindow();
};

// One record is altered from row to row, and each row keeps a copy of it as it stands at that
// point. Changes therefore carry over to the following rows until the record is set back to the
// stored defaults, so moving a row can alter what it tests.
void MobileSettingsTest::theSummaryShowsTheStoredSettings_data() {
    QTest::addColumn<PlayerData>("record");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    PlayerData record = RecordSamples::storedDefaults();
    // A count of -1 stands for random and is shown as R, so with three characters to a word the
    // summary reads Rx3.
    record.numOfWords = -1;
    record.numOfWordsIndex = 0;
    record.numOfCharsWord = 3;
    record.numOfCharsWordIndex = 3;
    QTest::newRow("random words of three") << record << "WordsLengthText"
                                           << "Rx3";
    // The word count is still -1 from the row above, which makes both halves random: RxR.
    record.numOfCharsWord = -1;
    record.numOfCharsWordIndex = 0;
    QTest::newRow("random words of random length") << record << "WordsLengthText"
                                                   << "RxR";

    record = RecordSamples::storedDefaults();
    record.newCharFrequency = 25;
    QTest::newRow("a new-character frequency") << record << "NewCharPctText"
                                               << "N/F: 25%";
    // Zero means that no frequency was set, and the summary then says Def in place of 0%.
    record.newCharFrequency = 0;
    QTest::newRow("no new-character frequency") << record << "NewCharPctText"
                                                << "N/F: Def";
    record = RecordSamples::storedDefaults();
    record.difficultCharFrequency = 40;
    QTest::newRow("a difficult-character frequency") << record << "DiffCharFreqText"
                                                     << "D/F: 40%";

    record = RecordSamples::storedDefaults();
    record.CharSpaceIncrease = 1.5f;
    record.CharSpaceIncreaseIndex = 1;
    QTest::newRow("a character spacing of one and a half") << record << "CharSpcText"
                                                           << "C: 1.5";
    // A factor of 1 is the plain spacing, shown as Def and not as a number.
    record.CharSpaceIncrease = 1.0f;
    record.CharSpaceIncreaseIndex = 0;
    QTest::newRow("the character spacing of one") << record << "CharSpcText"
                                                  << "C: Def";

    record = RecordSamples::storedDefaults();
    record.WordSpaceIncrease = 2.5f;
    record.WordSpaceIncreaseIndex = 3;
    QTest::newRow("a word spacing") << record << "WordSpcText"
                                    << "W: 2.5";
    // The factor is still 2.5 from the row above; index 5 alone turns the text from W: 2.5 into W:
    // Dbl.
    record.WordSpaceIncreaseIndex = 5;
    QTest::newRow("the double-flash word spacing, whatever the factor") << record << "WordSpcText"
                                                                        << "W: Dbl";
    record.WordSpaceIncrease = 1.0f;
    record.WordSpaceIncreaseIndex = 0;
    QTest::newRow("the default word spacing") << record << "WordSpcText"
                                              << "W: Def";

    record = RecordSamples::storedDefaults();
    record.TCDelay = 2;
    QTest::newRow("a delay, with no decimal point") << record << "TransDelText"
                                                    << "T: 2";
    // The delay of 2 remains in the record from here on, which does no harm as the rows below read
    // other labels.
    record.TransmitLightDistance = 0.75;
    record.TransmitLightDistanceIndex = 2;
    QTest::newRow("a distance") << record << "LightDistText"
                                << "Dist: 0.75";
    record.WPM = 18;
    QTest::newRow("a speed") << record << "wpmText"
                             << "18";
    record.autoTrainerLevel = 12;
    record.autoTrainerLevelIndex = 11;
    QTest::newRow("a level") << record << "LvlCharText"
                             << "L: 12";
    // Level 60 lies past the end of the list, so the summary falls back to 43. That number is
    // written out here, so a change in the length of the level list would need it changed as well.
    record.autoTrainerLevel = 60;
    record.autoTrainerLevelIndex = 59;
    QTest::newRow("a level beyond the level list, as the last level") << record << "LvlCharText"
                                                                      << "L: 43";
    record.trainingMode = TrainingModes::INSTRUCTIONAL;
    record.trainingModeIndex = 1;
    QTest::newRow("a training mode") << record << "ModeText"
                                     << "Instructional";

    record = RecordSamples::storedDefaults();
    // A score of 999 marks that there is none. The label is still filled with it, and it is the
    // panel around the label that is hidden, as the test checks separately.
    record.lastScoreResult = 999.0f;
    QTest::newRow("no score yet, written all the same") << record << "lastScoreTxt"
                                                        << "999%";
    record.lastScoreResult = 87.5f;
    record.lastWpm = 12.0f;
    QTest::newRow("the last score") << record << "lastScoreTxt"
                                    << "87.5%";
    // Uses the record of the row above, which already has a last speed of 12.
    QTest::newRow("the last speed") << record << "lastWpmTxt"
                                    << "12wpm";
}

// Saves the row's record, restarts and reads one label, then checks two panels whose visibility
// depends on the same record.
void MobileSettingsTest::theSummaryShowsTheStoredSettings() {
    QFETCH(PlayerData, record);
    QFETCH(QString, label);
    QFETCH(QString, text);
    TouchScene scene;
    scene.boot();
    QVERIFY(PersistentDataManager::SaveGame(record));
    // The running scene has already taken up its settings, so only a restart makes it read the
    // saved record.
    scene.restart();

    QCOMPARE(labelText(scene, label), text);
    // The flag that marks starting up must be down again by the time the program is ready for use.
    QVERIFY(!scene.game().isInitializing);
    // The last assessment shows only once there is a score; the summary of the custom text
    // only in custom mode.
    QCOMPARE(scene.mobile().lastAssessmentGO->isVisibleTo(scene.mobile().lastAssessmentGO->parentWidget()),
             record.lastScoreResult < 999.0f);
    // isVisibleTo asks whether the panel would show if its parent did, so the answer does not
    // depend on whether the widgets further out are on view.
    QCOMPARE(
        scene.mobile().lvlCharSplashPanel->isVisibleTo(scene.mobile().lvlCharSplashPanel->parentWidget()),
        record.trainingMode != TrainingModes::CUSTOM);
}

// These are the texts for a program that has found no data file, one row for each summary label
// checked.
void MobileSettingsTest::theSummaryShowsTheDefaultsOnAFirstRun_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("speed") << "wpmText"
                           << "10";
    QTest::newRow("distance") << "LightDistText"
                              << "Dist: 0.25";
    QTest::newRow("mode") << "ModeText"
                          << "Auto Trainer";
    QTest::newRow("level") << "LvlCharText"
                           << "L: 1";
    QTest::newRow("groups") << "WordsLengthText"
                            << "1x1";
    QTest::newRow("new-character frequency") << "NewCharPctText"
                                             << "N/F: Def";
    QTest::newRow("difficult-character frequency") << "DiffCharFreqText"
                                                   << "D/F: Def";
    QTest::newRow("word spacing") << "WordSpcText"
                                  << "W: Def";
    QTest::newRow("character spacing") << "CharSpcText"
                                       << "C: Def";
    QTest::newRow("delay") << "TransDelText"
                           << "T: 2";
}

// Nothing is saved before the checks, so what is shown comes from the program's own defaults.
void MobileSettingsTest::theSummaryShowsTheDefaultsOnAFirstRun() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    TouchScene scene;
    scene.boot();
    QCOMPARE(labelText(scene, label), text);
    QVERIFY(!scene.mobile().lastAssessmentGO->isVisibleTo(scene.mobile().lastAssessmentGO->parentWidget()));
    // The typed fields have to show the defaults too, not just the labels that sum them up.
    QCOMPARE(scene.mobile().wpmInput->text(), QStringLiteral("10"));
    QCOMPARE(scene.mobile().transDelInput->text(), QStringLiteral("2"));
    // The level dropdown shows level 1: its two characters are offered.
    QCOMPARE(entryTexts(entriesOf(scene.mobile().diffCharListPanel)), levelCharacters(2));
    // Starting and showing the defaults must not write a data file; that waits until something is
    // changed.
    QVERIFY(!QFile::exists(scene.dataFilePath()));
}

// For a dropdown, option is the position in its list, and value is what the setting becomes. The
// two often differ, so a new row needs both worked out.
void MobileSettingsTest::eachControlChangesItsSettingItsSummaryAndTheDataFile_data() {
    QTest::addColumn<QString>("screenButton");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<double>("value");

    // Positions count from 0 and levels from 1, so position 4 is level 5.
    QTest::newRow("level") << "lvlCharPanelBtn"
                           << "kochLvlDropdown" << 4 << "LvlCharText"
                           << "L: 5"
                           << "autoTrainerLevel" << 5.0;
    // Position 0 is the random choice, held as -1 and shown as R. From position 1 on, position and
    // count are the same, as the next row shows with 4.
    QTest::newRow("random words") << "lvlCharPanelBtn"
                                  << "numWordsDropdown" << 0 << "WordsLengthText"
                                  << "Rx1"
                                  << "numOfWords" << -1.0;
    QTest::newRow("words") << "lvlCharPanelBtn"
                           << "numWordsDropdown" << 4 << "WordsLengthText"
                           << "4x1"
                           << "numOfWords" << 4.0;
    QTest::newRow("characters per word") << "lvlCharPanelBtn"
                                         << "charWordDropdown" << 3 << "WordsLengthText"
                                         << "1x3"
                                         << "numOfCharsWord" << 3.0;
    // Position 2 stands for 20. A summary written on a change is expected without the per cent
    // sign, whereas one written at start from a stored record carries it.
    QTest::newRow("new-character frequency") << "lvlCharPanelBtn"
                                             << "newCharFreqDropdown" << 2 << "NewCharPctText"
                                             << "N/F: 20"
                                             << "newCharFrequency" << 20.0;
    QTest::newRow("difficult-character frequency") << "diffCharPanelBtn"
                                                   << "diffCharFreqDropdown" << 3 << "DiffCharFreqText"
                                                   << "D/F: 30"
                                                   << "difficultCharFrequency" << 30.0;
    // Position 1 is a factor of 1.5, and the word spacing goes on in the same way, with position 3
    // giving 2.5.
    QTest::newRow("character spacing") << "spcSettingsPanelBtn"
                                       << "charSpcIncDropdown" << 1 << "CharSpcText"
                                       << "C: 1.5"
                                       << "CharSpaceIncrease" << 1.5;
    QTest::newRow("word spacing") << "spcSettingsPanelBtn"
                                  << "wordSpcIncDropdown" << 3 << "WordSpcText"
                                  << "W: 2.5"
                                  << "WordSpaceIncrease" << 2.5;
    // The double-flash option names no number: it keeps the plain spacing between the halts.
    QTest::newRow("word spacing by the double flash") << "spcSettingsPanelBtn"
                                                      << "wordSpcIncDropdown" << 5 << "WordSpcText"
                                                      << "W: Dbl"
                                                      << "WordSpaceIncrease" << 1.0;
    // Position 2 is a distance of 0.75, the same pairing that the stored records use.
    QTest::newRow("light distance") << "displaySettingsPanelBtn"
                                    << "transLightDistDropdown" << 2 << "LightDistText"
                                    << "Dist: 0.75"
                                    << "TransmitLightDistance" << 0.75;
    // The modes are compared as enum numbers, so the expected value is cast exactly as the
    // settings table casts it.
    QTest::newRow("training mode") << "modePanelBtn"
                                   << "trainingModeMobileDropdown" << 2 << "ModeText"
                                   << "Custom"
                                   << "trainingMode" << double(int(TrainingModes::CUSTOM));
    QTest::newRow("transmit practice") << "modePanelBtn"
                                       << "exerciseKindDropdown" << 1 << "exerciseKindText"
                                       << "Transmit practice"
                                       << "gameMode" << double(int(GameModes::PRACTICE_XMIT));
    QTest::newRow("conversation") << "modePanelBtn"
                                  << "exerciseKindDropdown" << 2 << "exerciseKindText"
                                  << "Conversation"
                                  << "gameMode" << double(int(GameModes::CONVERSATION));
    // Typed settings: the option column is the number typed.
    QTest::newRow("speed") << "wpmScreenPanelBtn"
                           << "wpmInput" << 15 << "wpmText"
                           << "15"
                           << "WPM" << 15.0;
    QTest::newRow("delay") << "wpmScreenPanelBtn"
                           << "transDelInput" << 4 << "TransDelText"
                           << "T: 4"
                           << "TCDelay" << 4.0;
}

void MobileSettingsTest::eachControlChangesItsSettingItsSummaryAndTheDataFile() {
    QFETCH(QString, screenButton);
    QFETCH(QString, control);
    QFETCH(int, option);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, setting);
    QFETCH(double, value);
    TouchScene scene;
    scene.boot();

    // The kind of widget decides how it is worked. A text field gets the number typed in; for
    // anything else the cast gives null and the option is picked from a dropdown.
    if (auto* input = qobject_cast<QLineEdit*>(scene.canvasChild(control))) {
        QVERIFY(scene.tapNamed(screenButton));
        QVERIFY(student::replaceText(input, QString::number(option)));
        // Gives the program the same three steps after typing that chooseOn gives after a choice.
        scene.fixture.step(3);
    } else {
        QVERIFY(chooseOn(scene, screenButton, control, option));
    }

    // The summary is checked first, then the value in force, then the data file. A change that
    // stops partway thus fails at the first place it did not reach.
    QCOMPARE(labelText(scene, label), text);
    QCOMPARE(settings()[setting].held(scene.game()), value);
    // The file is read while the window is still open, so the change itself must have saved it,
    // without waiting for the program to close.
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    QVERIFY(stored.has_value());
    QCOMPARE(settings()[setting].stored(*stored), value);
}

// The expected values are the defaults of 10 and 2, since those are in force when the text is
// refused.
void MobileSettingsTest::aRefusedSpeedOrDelayChangesNothingAndShowsTheOneInForce_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<double>("value");
    QTest::newRow("no speed") << "wpmInput"
                              << ""
                              << "wpmText"
                              << "10"
                              << "WPM" << 10.0;
    QTest::newRow("a speed of nought") << "wpmInput"
                                       << "0"
                                       << "wpmText"
                                       << "10"
                                       << "WPM" << 10.0;
    QTest::newRow("no delay") << "transDelInput"
                              << ""
                              << "TransDelText"
                              << "T: 2"
                              << "TCDelay" << 2.0;
}

void MobileSettingsTest::aRefusedSpeedOrDelayChangesNothingAndShowsTheOneInForce() {
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, setting);
    QFETCH(double, value);
    TouchScene scene;
    scene.boot();
    auto* field = qobject_cast<QLineEdit*>(scene.canvasChild(input));
    // Checked by itself because the field is written to and read back below without going through
    // a helper that allows for null.
    QVERIFY(field);
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")));
    student::replaceText(field, typed);
    scene.fixture.step(3);

    QCOMPARE(settings()[setting].held(scene.game()), value);
    QCOMPARE(labelText(scene, label), shown);
    // The field must go back to the number in force and not keep the refused text. The value is
    // cut to an int so that 10.0 is compared as 10.
    QCOMPARE(field->text(), QString::number(int(value)));
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    // A refused entry need not write a file, so there may be none to read. If there is one, it
    // must still hold the old value.
    if (stored)
        QCOMPARE(settings()[setting].stored(*stored), value);
}

// The expected number of characters is one more than the level, held between none and the whole
// list.
void MobileSettingsTest::theDifficultCharacterPanelOffersEveryCharacterUpToTheLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("characters");
    QTest::newRow("level 0") << 0 << levelCharacters(1);
    QTest::newRow("level 1") << 1 << levelCharacters(2);
    // For -1 the sum gives no characters at all, so the panel is left empty.
    QTest::newRow("a negative level") << -1 << QStringList();
    // The highest level is one less than the size of the list. Five beyond it must still give last
    // + 1 characters, which is the whole list.
    const int last = int(MorseCharacter::autoTrainerLevelList().size()) - 1;
    QTest::newRow("beyond the level list") << last + 5 << levelCharacters(last + 1);
}

void MobileSettingsTest::theDifficultCharacterPanelOffersEveryCharacterUpToTheLevel() {
    QFETCH(int, level);
    QFETCH(QStringList, characters);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    // Called directly so that levels below and above the ordinary range can be passed in. The
    // panel was already filled when the scene started, so this also checks that a rebuild replaces
    // the old entries and does not add to them.
    mobile.BuildDiffCharPanel(level);
    QApplication::processEvents();

    const QList<ToggleSwitch*> entries = entriesOf(mobile.diffCharListPanel);
    QCOMPARE(entryTexts(entries), characters);
    // The manager's own list has to match the switches on show, in the same order.
    QCOMPARE(mobile.diffCharItems, characters);
    // Names are numbered from 0 without gaps, which is what entriesOf relies on to restore list
    // order.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(entries[i]->objectName(), QStringLiteral("Diffchar_") + QString::number(i));
}

void MobileSettingsTest::aNewLevelOffersItsCharactersAndDropsTheDifficultChoices() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(QStringLiteral("diffCharPanelBtn")));
    // These pointers are used only before the level changes. A new level fills the panel again, so
    // the test looks the entries up afresh afterwards.
    const QList<ToggleSwitch*> before = entriesOf(mobile.diffCharListPanel);
    QCOMPARE(before.size(), 2);
    QVERIFY(scene.tap(before[0]));
    QVERIFY(scene.tap(before[1]));
    // Choices made in the touch layout land in the standard manager's list, so that is where the
    // selection is read.
    QCOMPARE(scene.ui().DifficultCharList, levelCharacters(2));
    // The file keeps the selection as one text, the characters joined by commas in the order in
    // which they were switched on here.
    QCOMPARE(PersistentDataManager::LoadGame()->DifficultCharList, levelCharacters(2).join(','));
    // The next screen is opened from the menu, and the menu's buttons cannot be reached until this
    // screen is closed.
    QVERIFY(scene.tapNamed(QStringLiteral("diffCharPanelBackBtn")));

    // Position 3 is level 4, which offers five characters, up from the two of level 1.
    QVERIFY(chooseOn(scene, QStringLiteral("lvlCharPanelBtn"), QStringLiteral("kochLvlDropdown"), 3));

    const QList<ToggleSwitch*> after = entriesOf(mobile.diffCharListPanel);
    QCOMPARE(entryTexts(after), levelCharacters(5));
    // The first two characters are offered again but must come back switched off, and the
    // selection has to be empty in memory and in the file as well.
    QCOMPARE(switchedOn(after), QStringList());
    QVERIFY(scene.ui().DifficultCharList.isEmpty());
    QCOMPARE(PersistentDataManager::LoadGame()->DifficultCharList, QString());
    QCOMPARE(labelText(scene, QStringLiteral("LvlCharText")), QStringLiteral("L: 4"));
}

void MobileSettingsTest::aDifficultCharacterSwitchedOnTwiceIsChosenOnce() {
    TouchScene scene;
    scene.boot();
    // value gives null when the list is too short, so the check below can report it.
    ToggleSwitch* entry = entriesOf(scene.mobile().diffCharListPanel).value(1);
    QVERIFY(entry);
    const QString character = entryText(entry);
    // The second call sets a state the switch is already in, and the character must not be added
    // to the selection again.
    entry->setIsOn(true);
    entry->setIsOn(true);
    QCOMPARE(scene.ui().DifficultCharList, QStringList{character});

    QVERIFY(scene.tapNamed(QStringLiteral("diffCharPanelBtn")));
    // One tap has to empty the selection. Had the character been added twice, one copy would be
    // left behind.
    QVERIFY(scene.tap(entry));
    QVERIFY(!entry->isOn());
    QVERIFY(scene.ui().DifficultCharList.isEmpty());
    QCOMPARE(PersistentDataManager::LoadGame()->DifficultCharList, QString());
}

void MobileSettingsTest::theProceduralSignFileGivesOneSwitchPerPieceBetweenCarriageReturns() {
    // Declared ahead of the scene and so destroyed after it, which keeps the folder in place for
    // as long as the program may read from it.
    QTemporaryDir content;
    QVERIFY(content.isValid());
    QFile file(content.filePath(QStringLiteral("ProSigns.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Lines ended by CR LF, a blank line, and a break after the last line.
    file.write("<AR>\r\n<SK>\r\n\r\n<BT>\r\n");
    // Closing writes out what is still buffered, so the program finds the whole text when it
    // boots.
    file.close();
    // A plain ExerciseScene is used here because it takes a setup, which is how the touch layout
    // is combined with the temporary content folder.
    ProgramFixture::Setup setup;
    setup.layout = LayoutModes::MOBILE;
    setup.contentFolder = content.path();
    ExerciseScene scene(setup);
    scene.boot();
    scene.fixture.step(5);

    MobileManager& mobile = scene.mobile();
    const QList<ToggleSwitch*> entries = entriesOf(mobile.prosignsListPanel);
    // The blank line and the final break each leave a lone line feed, which is no empty piece.
    const QStringList expected = {"<AR>", "<SK>", "", "<BT>", ""};
    // Cut at each carriage return, the text gives <AR>, a line feed with <SK>, a lone line feed, a
    // line feed with <BT> and a last lone line feed. That makes five entries, with the line feeds
    // gone from their texts.
    QCOMPARE(entryTexts(entries), expected);
    QCOMPARE(mobile.AllProsignToggles.size(), expected.size());
    // Blank entries are numbered like the others, so <BT> is Prosign_3 and not Prosign_2.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(entries[i]->objectName(), QStringLiteral("Prosign_") + QString::number(i));

    // The piece for <SK> began with a line feed in the file. The selection and the stored record
    // must hold the sign without it.
    entries[1]->setIsOn(true);
    QCOMPARE(scene.ui().ProSignsToInitialize, QStringList{"<SK>"});
    QCOMPARE(PersistentDataManager::LoadGame()->ProSignsChecked, QStringLiteral("<SK>"));
}

// Starts from a saved record with choices in both lists and checks that the switches, the
// selection and the level dropdown all take it up.
void MobileSettingsTest::theStoredChoicesAreSwitchedOnAtStart() {
    TouchScene scene;
    scene.boot();
    QVERIFY(PersistentDataManager::SaveGame(recordWithChoices()));
    scene.restart();
    scene.fixture.step(5);
    MobileManager& mobile = scene.mobile();

    const QList<ToggleSwitch*> characters = entriesOf(mobile.diffCharListPanel);
    // The stored level is 3, so four characters are offered, and the chosen first and third are
    // both among them.
    QCOMPARE(entryTexts(characters), levelCharacters(4));
    const QStringList chosen = {MorseCharacter::getNewCharacter(0), MorseCharacter::getNewCharacter(2)};
    QCOMPARE(switchedOn(characters), chosen);
    QCOMPARE(switchedOn(entriesOf(mobile.prosignsListPanel)), (QStringList{"AR", "SK"}));
    // Showing the switches as on is not enough: the selection itself has to be filled, since later
    // changes build on it.
    QCOMPARE(scene.ui().DifficultCharList, chosen);
    // The level is read from the option's data. The visible position is one less, as index 2 holds
    // level 3.
    QCOMPARE(mobile.kochLvlDropdown->currentData().toInt(), 3);
}

void MobileSettingsTest::resetToDefaultsSwitchesEverythingOffAndEmptiesBothSelections() {
    TouchScene scene;
    scene.boot();
    // The record departs from the defaults in level, speed, spacing, score and both selections, so
    // each check after the reset has something to undo.
    PlayerData record = recordWithChoices();
    record.WPM = 22;
    record.CharSpaceIncrease = 2.0f;
    record.CharSpaceIncreaseIndex = 2;
    record.lastScoreResult = 75.0f;
    QVERIFY(PersistentDataManager::SaveGame(record));
    scene.restart();
    scene.fixture.step(5);
    MobileManager& mobile = scene.mobile();
    // Makes sure that some signs are on before the reset; otherwise finding none on afterwards
    // would prove nothing.
    QVERIFY(!switchedOn(entriesOf(mobile.prosignsListPanel)).isEmpty());

    QVERIFY(scene.tapNamed(QStringLiteral("settingsPanelBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("resetBtn")));
    // Only this second button carries out the reset; the one before it just opens the question.
    QVERIFY(scene.tapNamed(QStringLiteral("resetConfirmBtn")));
    scene.fixture.step(3);

    QVERIFY(!mobile.resetConfirmPanel->isVisible());
    QVERIFY(switchedOn(entriesOf(mobile.prosignsListPanel)).isEmpty());
    // The signs must still be listed. Without this check an emptied list would also pass as having
    // nothing switched on.
    QVERIFY(!entriesOf(mobile.prosignsListPanel).isEmpty());
    // The level falls from 3 to 1, so the panel is looked up again and must offer two characters
    // in place of four.
    const QList<ToggleSwitch*> characters = entriesOf(mobile.diffCharListPanel);
    QCOMPARE(entryTexts(characters), levelCharacters(2));
    QVERIFY(switchedOn(characters).isEmpty());
    QVERIFY(scene.ui().DifficultCharList.isEmpty());
    // The chosen signs are held in two places, by the standard manager and by the game manager,
    // and both have to be emptied.
    QVERIFY(scene.ui().ProSignsToInitialize.isEmpty());
    QVERIFY(scene.game().ProSignsChecked.isEmpty());
    QCOMPARE(scene.game().WPM(), 10);
    QCOMPARE(scene.game().CharSpaceIncrease(), 1.0f);
    QCOMPARE(labelText(scene, QStringLiteral("wpmText")), QStringLiteral("10"));
    QCOMPARE(labelText(scene, QStringLiteral("CharSpcText")), QStringLiteral("C: Def"));
    QCOMPARE(labelText(scene, QStringLiteral("LvlCharText")), QStringLiteral("L: 1"));
    // The stored score of 75 had brought this panel up; with the score gone it must not show.
    QVERIFY(!mobile.lastAssessmentGO->isVisibleTo(mobile.lastAssessmentGO->parentWidget()));

    // The reset has to reach the data file as well, or the old settings would return at the next
    // start.
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->DifficultCharList, QString());
    QCOMPARE(stored->ProSignsChecked, QString());
    QCOMPARE(stored->WPM, 10);
    QCOMPARE(stored->autoTrainerLevel, 1);
    QCOMPARE(stored->CharSpaceIncreaseIndex, 0);
}

// Changes settings on several screens in one sitting, then restarts once and compares the
// controls, the values in force and the summary. This catches one change overwriting another in
// the file.
void MobileSettingsTest::settingsChangedByTouchAreThereAfterARestart() {
    TouchScene scene;
    scene.boot();
    QVERIFY(chooseOn(scene, QStringLiteral("lvlCharPanelBtn"), QStringLiteral("kochLvlDropdown"), 3));
    // This dropdown is on the level screen, which chooseOn has left open, so no further tap is
    // needed to reach it.
    QVERIFY(student::choose(scene.mobile().numWordsDropdown, 3));
    QVERIFY(scene.tap(scene.mobile().hideNewCharTs));
    QVERIFY(scene.tapNamed(QStringLiteral("lvlCharPanelBackBtn")));
    QVERIFY(chooseOn(scene, QStringLiteral("spcSettingsPanelBtn"), QStringLiteral("charSpcIncDropdown"), 1));
    QVERIFY(scene.tapNamed(QStringLiteral("spcSettingsPanelBackBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")));
    QVERIFY(student::replaceText(scene.mobile().wpmInput, QStringLiteral("18")));
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBackBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("settingsPanelBtn")));
    QVERIFY(scene.tap(scene.mobile().assessModeTS));
    QVERIFY(scene.tapNamed(QStringLiteral("settingsPanelBackBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("diffCharPanelBtn")));
    // The fourth character is not on offer at level 1, but level 4 offers five. It has to be
    // chosen after the level is changed, as a new level drops the choices made before.
    const QString chosen = MorseCharacter::getNewCharacter(3);
    QVERIFY(scene.tap(entryLabelled(scene.mobile().diffCharListPanel, chosen)));

    // The restart comes with the last screen still open, so the choice made there must be kept
    // without going back to the menu.
    scene.restart();
    scene.fixture.step(5);
    MobileManager& mobile = scene.mobile();
    // The controls come first: each has to show what was picked, the level by its data and the
    // others by their text or state.
    QCOMPARE(mobile.kochLvlDropdown->currentData().toInt(), 4);
    QCOMPARE(mobile.numWordsDropdown->currentText(), QStringLiteral("3"));
    QCOMPARE(mobile.charSpcIncDropdown->currentText(), QStringLiteral("1.5"));
    QCOMPARE(mobile.wpmInput->text(), QStringLiteral("18"));
    QVERIFY(mobile.hideNewCharTs->isOn());
    QVERIFY(mobile.assessModeTS->isOn());
    QCOMPARE(switchedOn(entriesOf(mobile.diffCharListPanel)), QStringList{chosen});
    // The same choices are then read from the game manager, since a control could show a setting
    // that is not in force.
    QCOMPARE(scene.game().autoTrainerLevel, 4);
    QCOMPARE(scene.game().numOfWords, 3);
    QCOMPARE(scene.game().WPM(), 18);
    QCOMPARE(scene.game().CharSpaceIncrease(), 1.5f);
    QVERIFY(scene.game().assessModeOn);
    QCOMPARE(labelText(scene, QStringLiteral("WordsLengthText")), QStringLiteral("3x1"));
    QCOMPARE(labelText(scene, QStringLiteral("CharSpcText")), QStringLiteral("C: 1.5"));
    QCOMPARE(labelText(scene, QStringLiteral("LvlCharText")), QStringLiteral("L: 4"));
}

// The two rows differ in what ends the typing: Return in each field, or simply closing the window.
void MobileSettingsTest::aSpeedAndDelayTypedByTouchSurviveClosingTheWindow_data() {
    QTest::addColumn<bool>("leftWithReturn");
    QTest::newRow("each field left with Return") << true;
    QTest::newRow("the window closed with the caret still in the delay") << false;
}

// The desktop layout's speed and delay fields, hidden behind the touch layout, still hold the
// first values; closing the window must not take those.
void MobileSettingsTest::aSpeedAndDelayTypedByTouchSurviveClosingTheWindow() {
    QFETCH(bool, leftWithReturn);
    TouchScene scene;
    scene.boot();
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")));
    // Typing goes through real key events, so the field must have the focus first, and select all
    // with delete clears the old number. The lambda returns nothing because a failing QVERIFY
    // leaves by a plain return.
    const auto typeInto = [&](QLineEdit* field, const QString& text) {
        QVERIFY(scene.tap(field));
        scene.fixture.keyClick(Qt::Key_A, Qt::ControlModifier);
        scene.fixture.keyClick(Qt::Key_Delete);
        scene.fixture.typeText(text);
        // Without Return, the speed field is left when the delay field is tapped, but the delay is
        // never left before the window closes.
        if (leftWithReturn)
            scene.fixture.keyClick(Qt::Key_Return);
    };
    typeInto(scene.mobile().wpmInput, QStringLiteral("18"));
    typeInto(scene.mobile().transDelInput, QStringLiteral("5"));
    // In both rows the caret must still be in the delay field at this point, so closing meets a
    // field that has the focus. The cast gives both sides the same pointer type, which QCOMPARE
    // needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scene.mobile().transDelInput));

    scene.fixture.window().close();
    // The file is read before the restart, so it shows what closing left behind and not something
    // that a new start wrote.
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->WPM, 18);
    QCOMPARE(stored->TCDelay, 5);

    scene.restart();
    // The new start must take up both numbers, in the values in force and in what the touch layout
    // shows.
    QCOMPARE(scene.game().WPM(), 18);
    QCOMPARE(scene.game().TCDelay(), 5);
    QCOMPARE(scene.mobile().wpmInput->text(), QStringLiteral("18"));
    QCOMPARE(labelText(scene, QStringLiteral("TransDelText")), QStringLiteral("T: 5"));
}

QTEST_MAIN(MobileSettingsTest)
#include "MobileSettingsTest.moc"
