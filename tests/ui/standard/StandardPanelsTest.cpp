/*
 * Boots the standard user interface in an ExerciseScene, drives it through switches, drop-downs,
 * button presses or direct UIManager calls, and compares the outcome with widget state,
 * GameManager's values and the stored record. Every test builds its own scene and must call boot()
 * before it reaches for the widgets. Tests of stored choices restart the scene and then look the
 * widgets up afresh through scene.ui(). Tests of timed behaviour advance the scene's fixture by
 * hand. Where a test has several cases, a slot of the same name ending in _data supplies the rows.
 */
#include "StandardScene.h"
#include "content/Utils.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace standard;

namespace {

// Reads the entries from the content directory given at build time; the macro must expand to a
// string literal, because it is joined to the file name by literal concatenation. A file that
// can't be opened gives an empty list, which the caller has to rule out before comparing.
QStringList proSignFileEntries() {
    QFile file(QStringLiteral(MORSELIGHT_CONTENT_DIR "/ProSigns.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Utils::SplitLines(QString::fromUtf8(file.readAll()));
}

// A switch that has been destroyed leaves a null QPointer, which yields an empty name here instead
// of being skipped, so positions and length still match the list of toggles.
QStringList namesOf(const QList<QPointer<ToggleSwitch>>& toggles) {
    QStringList names;
    for (const QPointer<ToggleSwitch>& toggle : toggles)
        names.append(toggle ? toggle->objectName() : QString());
    return names;
}

// Finds the switch by the position of its label, which relies on labelsOf returning one label per
// toggle in the same order. With duplicate labels the first wins; an unknown label gives nullptr.
// The caller doesn't own the result.
ToggleSwitch* entryLabelled(const QList<QPointer<ToggleSwitch>>& toggles, const QString& label) {
    const QStringList labels = labelsOf(toggles);
    const qsizetype at = labels.indexOf(label);
    return at < 0 ? nullptr : toggles[at].data();
}

using PanelOperation = std::function<void(UIManager&)>;

// One row of the sliding panel test. The panel is a function rather than a pointer because the
// rows are built before the test has a scene, so there is no UIManager to ask yet.
struct PanelCase {
    std::function<SlidingPanel*(UIManager&)> panel;
    PanelOperation show;
    PanelOperation hide;
    SlidingPanel::Placement shown;
};

} // namespace

// Needed to carry PanelCase through addColumn and QFETCH. The macro has to stand at global scope,
// after the complete type, hence its place outside the unnamed namespace.
Q_DECLARE_METATYPE(PanelCase)

class StandardPanelsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds its tests through these private slots and runs them in the order declared. A
    // _data slot is matched by name alone, so renaming a test means renaming its partner too.
    void theCheckLogButtonsKeepTheirPlacesThroughAnExercise();
    void theProSignPanelHasOneSwitchPerEntryOfTheContentFile();
    void switchedOnProSignsAreStoredAndSwitchedOnAgainAfterARestart();
    void aProSignSwitchedOnOffAndOnIsSelectedOnce();
    void theDifficultCharacterPanelShowsTheCharactersUpToTheLevel_data();
    void theDifficultCharacterPanelShowsTheCharactersUpToTheLevel();
    void storedDifficultCharactersAreSwitchedOnAgainAfterARestart();
    void aLevelChangeEmptiesTheDifficultCharacterSelection();
    void aStoredLevelBeyondTheLevelListIsLimitedToTheLastLevel();
    void aStoredInstructionalChoiceIsSelectedAgain();
    void aSlidingPanelTakesItsShownPlacementAndReturnsToItsHiddenOne_data();
    void aSlidingPanelTakesItsShownPlacementAndReturnsToItsHiddenOne();
    void theMenuAndTheCheckLogLeaveTheLampTheLargestPart_data();
    void theMenuAndTheCheckLogLeaveTheLampTheLargestPart();
    void theAdvancedSettingsFadeInAndOutOverTheirDurations();
    void theChosenMessageSourceShowsOnlyItsDetailsPanel_data();
    void theChosenMessageSourceShowsOnlyItsDetailsPanel();
    void theNewCharacterOffOptionRaisesTheDifficultCharacterSettings();
};

void StandardPanelsTest::theProSignPanelHasOneSwitchPerEntryOfTheContentFile() {
    ExerciseScene scene;
    scene.boot();
    const QStringList entries = proSignFileEntries();
    // Without this check a missing file would give an empty list, and first() and last() below
    // need at least one element.
    QVERIFY(entries.size() > 3);

    QCOMPARE(labelsOf(scene.ui().AllProsignToggles), entries);
    // Names count from 0 in file order, so with 4 entries the last switch would be Prosign_3.
    QCOMPARE(namesOf(scene.ui().AllProsignToggles).first(), QStringLiteral("Prosign_0"));
    QCOMPARE(namesOf(scene.ui().AllProsignToggles).last(),
             QStringLiteral("Prosign_%1").arg(entries.size() - 1));
    QVERIFY(switchedOn(scene.ui().AllProsignToggles).isEmpty());
}

void StandardPanelsTest::switchedOnProSignsAreStoredAndSwitchedOnAgainAfterARestart() {
    ExerciseScene scene;
    scene.boot();
    click(entryLabelled(scene.ui().AllProsignToggles, QStringLiteral("SK")));
    click(entryLabelled(scene.ui().AllProsignToggles, QStringLiteral("AR")));
    // The record keeps the order of the clicks, SK before AR, although AR stands before SK in the
    // panel.
    QCOMPARE(storedRecord()->ProSignsChecked, std::optional<QString>(QStringLiteral("SK,AR")));

    scene.restart();

    // After the restart the selection follows panel order instead: the stored SK,AR comes back as
    // AR, SK, both in the switches and in the list behind them.
    QCOMPARE(switchedOn(scene.ui().AllProsignToggles),
             (QStringList{QStringLiteral("AR"), QStringLiteral("SK")}));
    QVERIFY(!entryLabelled(scene.ui().AllProsignToggles, QStringLiteral("BT"))->isOn());
    QCOMPARE(scene.ui().ProSignsToInitialize, (QStringList{QStringLiteral("AR"), QStringLiteral("SK")}));
    // The game receives the same entries wrapped in angle brackets, so AR becomes <AR>.
    QCOMPARE(scene.game().GetListOfSelectedProSigns(),
             (QStringList{QStringLiteral("<AR>"), QStringLiteral("<SK>")}));
}

void StandardPanelsTest::aProSignSwitchedOnOffAndOnIsSelectedOnce() {
    ExerciseScene scene;
    scene.boot();
    ToggleSwitch* bt = entryLabelled(scene.ui().AllProsignToggles, QStringLiteral("BT"));
    click(entryLabelled(scene.ui().AllProsignToggles, QStringLiteral("KN")));

    // The clicks switch BT on, off and on again. The second must remove the entry added by the
    // first; otherwise the list would end as KN, BT, BT. KN, clicked earlier, keeps its place in
    // front.
    click(bt);
    click(bt);
    click(bt);

    QCOMPARE(scene.ui().ProSignsToInitialize, (QStringList{QStringLiteral("KN"), QStringLiteral("BT")}));
    QCOMPARE(storedRecord()->ProSignsChecked, std::optional<QString>(QStringLiteral("KN,BT")));
}

void StandardPanelsTest::theDifficultCharacterPanelShowsTheCharactersUpToTheLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("characters");
    // The first level already has two characters and each further level adds one, so level n shows
    // n + 1: level 3 gives 4.
    QTest::newRow("level 1") << 1 << QStringList{"K", "M"};
    QTest::newRow("level 3") << 3 << QStringList{"K", "M", "R", "S"};
}

void StandardPanelsTest::theDifficultCharacterPanelShowsTheCharactersUpToTheLevel() {
    QFETCH(int, level);
    QFETCH(QStringList, characters);
    ExerciseScene scene;
    scene.boot();
    // Starting from index 5, which is level 6, makes the next choice a real change to a lower
    // level, so the panel has to drop rows and not merely add them.
    choose(scene, QStringLiteral("autoTrainerLevel"), 5);

    // The drop-down counts from 0 and levels from 1, hence level - 1.
    choose(scene, QStringLiteral("autoTrainerLevel"), level - 1);

    QCOMPARE(scene.ui().diffCharItems, characters);
    QCOMPARE(labelsOf(difficultCharacterSwitches(scene)), characters);
    QCOMPARE(namesOf(difficultCharacterSwitches(scene)).last(),
             QStringLiteral("Diffchar_%1").arg(characters.size() - 1));
    // Searches the panel's real child widgets, recursively. Switches left over from the higher
    // level would be counted here even if the manager's own list no longer held them.
    const auto shownRows = scene.ui().diffCharListPanel->findChildren<ToggleSwitch*>();
    QCOMPARE(shownRows.size(), characters.size());
}

void StandardPanelsTest::storedDifficultCharactersAreSwitchedOnAgainAfterARestart() {
    ExerciseScene scene;
    scene.boot();
    choose(scene, QStringLiteral("autoTrainerLevel"), 4);
    click(entryLabelled(difficultCharacterSwitches(scene), QStringLiteral("K")));
    click(entryLabelled(difficultCharacterSwitches(scene), QStringLiteral("R")));

    scene.restart();

    // Index 4 is level 5, which has 6 characters.
    QCOMPARE(labelsOf(difficultCharacterSwitches(scene)).size(), 6);
    QCOMPARE(switchedOn(difficultCharacterSwitches(scene)),
             (QStringList{QStringLiteral("K"), QStringLiteral("R")}));
    QCOMPARE(scene.ui().DifficultCharList, (QStringList{QStringLiteral("K"), QStringLiteral("R")}));
    QCOMPARE(scene.game().GetListOfSelectedDiffChars(),
             (QStringList{QStringLiteral("K"), QStringLiteral("R")}));
}

void StandardPanelsTest::aLevelChangeEmptiesTheDifficultCharacterSelection() {
    ExerciseScene scene;
    scene.boot();
    choose(scene, QStringLiteral("autoTrainerLevel"), 3);
    click(entryLabelled(difficultCharacterSwitches(scene), QStringLiteral("M")));
    QCOMPARE(scene.ui().DifficultCharList, QStringList{QStringLiteral("M")});

    // Moving from index 3 to 4 keeps M among the characters on offer, so the selection is emptied
    // by the level change itself and not because M has gone.
    choose(scene, QStringLiteral("autoTrainerLevel"), 4);

    QVERIFY(scene.ui().DifficultCharList.isEmpty());
    QVERIFY(switchedOn(difficultCharacterSwitches(scene)).isEmpty());
    // The stored field must hold an empty string; an optional without a value would not compare
    // equal.
    QCOMPARE(storedRecord()->DifficultCharList, std::optional<QString>(QString()));
}

void StandardPanelsTest::aStoredLevelBeyondTheLevelListIsLimitedToTheLastLevel() {
    ExerciseScene scene;
    scene.boot();
    choose(scene, QStringLiteral("autoTrainerLevel"), 2);
    // This is a copy, so the edits below take effect only when restartWith is given the record.
    PlayerData record = *storedRecord();
    // Level and index agree with each other, 60 and 59, but both lie past the last level, 43. The
    // index alone being in range is therefore not what makes the limit work.
    record.autoTrainerLevel = 60;
    record.autoTrainerLevelIndex = 59;
    record.DifficultCharList = QStringLiteral("K,?");

    restartWith(scene, record);

    QCOMPARE(scene.game().autoTrainerLevel, 43);
    QCOMPARE(scene.ui().autoTrainerLevel->currentData().toInt(), 43);
    QCOMPARE(scene.ui().diffCharItems.size(), 44);
    QCOMPARE(labelsOf(difficultCharacterSwitches(scene)).size(), 44);
    // Both stored characters, K and ?, are still switched on. Limiting the level at start-up must
    // not empty the selection the way choosing a level does.
    QCOMPARE(switchedOn(difficultCharacterSwitches(scene)).size(), 2);
}

void StandardPanelsTest::aStoredInstructionalChoiceIsSelectedAgain() {
    ExerciseScene scene;
    scene.boot();
    QComboBox* texts = scene.ui().instructionalListDropDown;
    // Index 2 is chosen below, so the list needs the placeholder and at least two texts.
    QVERIFY(texts->count() >= 3);
    QCOMPARE(texts->itemText(0), QStringLiteral("- Select One -"));
    QVERIFY(texts->itemText(1).startsWith(QStringLiteral("1 \u00b7 ")));
    // The placeholder at index 0 accounts for the extra row. It also makes each index equal to the
    // number of its text: index 2 is the text starting with "2".
    QCOMPARE(texts->count(), scene.ui().instructonalWordList.size() + 1);
    openTheWayTo(scene, QStringLiteral("instructionalListDropDown"));
    choose(scene, QStringLiteral("instructionalListDropDown"), 2);

    scene.restart();

    // The drop-down is fetched again here, because the pointer taken before the restart belongs to
    // the earlier interface.
    QVERIFY(scene.ui().instructionalListDropDown->currentText().startsWith(QStringLiteral("2 \u00b7 ")));
    QCOMPARE(scene.game().selectedInstructionalText, 2);
}

void StandardPanelsTest::aSlidingPanelTakesItsShownPlacementAndReturnsToItsHiddenOne_data() {
    QTest::addColumn<PanelCase>("panelCase");
    const SlidingPanel::Placement filling = SlidingPanel::filling();
    // The check log is the only row with a placement of its own; the others fill their parent
    // area. Its 272 is the height that the lamp test expects in both window sizes.
    QTest::newRow("check log") << PanelCase{[](UIManager& ui) { return ui.checkLogPanel.data(); },
                                            [](UIManager& ui) { ui.ShowCheckLogPanel(); },
                                            [](UIManager& ui) { ui.HideCheckLogPanel(); },
                                            {{0.0, 0.0}, {0.0, 272.0}}};
    QTest::newRow("calibration") << PanelCase{[](UIManager& ui) { return ui.calibrationScreen.data(); },
                                              [](UIManager& ui) { ui.Calibrate(QStringLiteral("Dot")); },
                                              [](UIManager& ui) { ui.HideCalibrationPanel(); }, filling};
    QTest::newRow("popup") << PanelCase{[](UIManager& ui) { return ui.popupPanel.data(); },
                                        [](UIManager& ui) { ui.ShowPopupScreen(); },
                                        [](UIManager& ui) { ui.HidePopupPanel(); }, filling};
    QTest::newRow("keyboard") << PanelCase{[](UIManager& ui) { return ui.keyboardPanel.data(); },
                                           [](UIManager& ui) { ui.ShowKeyboardPanel(); },
                                           [](UIManager& ui) { ui.HideKeyboardPanel(); }, filling};
    // The menu opens at start-up; toggled twice it is back where it was.
    QTest::newRow("menu") << PanelCase{[](UIManager& ui) { return ui.menuPanel.data(); },
                                       [](UIManager& ui) {
                                           // Showing must leave the menu open, since hiding is a
                                           // single toggle: open, closed, open here, then closed
                                           // by the hide step.
                                           ui.ToggleMenu();
                                           ui.ToggleMenu();
                                       },
                                       [](UIManager& ui) { ui.ToggleMenu(); }, filling};
}

void StandardPanelsTest::aSlidingPanelTakesItsShownPlacementAndReturnsToItsHiddenOne() {
    QFETCH(PanelCase, panelCase);
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    SlidingPanel* panel = panelCase.panel(ui);

    panelCase.show(ui);
    // Checked without advancing the fixture, so the placement and the hidden flag have to change
    // within the call itself.
    QCOMPARE(panel->placement(), panelCase.shown);
    QVERIFY(!panel->isHidden());

    panelCase.hide(ui);
    QVERIFY(panel->placement() != panelCase.shown);
    QVERIFY(panel->isHidden());
    // Every hidden placement lies outside the window, whatever its size.
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080)})
        QVERIFY(!panel->geometryIn(window).intersects(QRect(QPoint(0, 0), window)));
}

void StandardPanelsTest::theMenuAndTheCheckLogLeaveTheLampTheLargestPart_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void StandardPanelsTest::theMenuAndTheCheckLogLeaveTheLampTheLargestPart() {
    QFETCH(QSize, window);
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    // Only the check log has to be shown; the menu is already open after boot.
    ui.ShowCheckLogPanel();
    const QRect screen(QPoint(0, 0), window);

    const QRect menu = ui.menuPanel->geometryIn(window);
    const QRect checkLog = ui.checkLogPanel->geometryIn(window);

    QVERIFY(screen.contains(menu));
    QVERIFY(screen.contains(checkLog));
    QVERIFY(!menu.intersects(checkLog));
    QCOMPARE(checkLog.height(), 272);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so for a height of
    // 720 both sides are 719.
    QCOMPARE(checkLog.bottom(), screen.bottom());
    // The lamp's part: right of the menu and above the check log.
    const QRect lamp(QPoint(menu.right() + 1, 0), QPoint(screen.right(), checkLog.top() - 1));
    // The width is widened to 64 bits before multiplying, so the product isn't computed in int.
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    QVERIFY(area(lamp) > area(menu));
    QVERIFY(area(lamp) > area(checkLog));
}

void StandardPanelsTest::theAdvancedSettingsFadeInAndOutOverTheirDurations() {
    ExerciseScene scene;
    scene.boot();
    FadingGroup* advanced = scene.ui().advanceSettingsCanvasGroup;
    QCOMPARE(advanced->opacity(), 0.0);
    QVERIFY(!advanced->isReachable());

    QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
    // The two steps bracket the fade-in: unfinished after 0.15 s, complete after 0.35 s. The group
    // is reachable while it is still partly transparent.
    scene.fixture.stepSeconds(0.15);
    QVERIFY(advanced->opacity() > 0.0 && advanced->opacity() < 1.0);
    QVERIFY(advanced->isReachable());
    scene.fixture.stepSeconds(0.2);
    QCOMPARE(advanced->opacity(), 1.0);

    QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
    // The second press of the same button fades out, faster than before: under way after 0.1 s and
    // finished after 0.25 s, when the group can't be reached either.
    scene.fixture.stepSeconds(0.1);
    QVERIFY(advanced->opacity() > 0.0 && advanced->opacity() < 1.0);
    scene.fixture.stepSeconds(0.15);
    QCOMPARE(advanced->opacity(), 0.0);
    QVERIFY(!advanced->isReachable());
}

void StandardPanelsTest::theChosenMessageSourceShowsOnlyItsDetailsPanel_data() {
    QTest::addColumn<int>("option");
    QTest::newRow("auto trainer") << 0;
    QTest::newRow("instructional") << 1;
    QTest::newRow("custom") << 2;
}

void StandardPanelsTest::theChosenMessageSourceShowsOnlyItsDetailsPanel() {
    QFETCH(int, option);
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    // Chooses a different source first, wrapping round (0 gives 1, 2 gives 0), so that selecting
    // the wanted option is a change even if it was the one selected at start-up.
    choose(scene, QStringLiteral("trainingModeDropdown"), (option + 1) % 3);

    choose(scene, QStringLiteral("trainingModeDropdown"), option);
    // The opacities below are compared with exactly 0 and 1, so the fades need time to end.
    scene.fixture.stepSeconds(0.25);

    // Panels and groups are listed in the order of the drop-down's options, which lets i stand for
    // an option in all three checks.
    const QList<SlidingPanel*> panels = {ui.autoTrainerSettingsPanel, ui.instructionalSettingsPanel,
                                         ui.customSettingsPanel};
    const QList<FadingGroup*> groups = {ui.autoTrainerSettingsCanvasGroup,
                                        ui.instructionalSettingsCanvasGroup, ui.customSettingsCanvasGroup};
    for (int i = 0; i < 3; ++i) {
        // Comparing two booleans tests both directions: the chosen panel must fill its area and
        // the other two must not.
        QCOMPARE(panels[i]->placement() == SlidingPanel::filling(), i == option);
        QCOMPARE(!panels[i]->isHidden(), i == option);
        QCOMPARE(groups[i]->opacity(), i == option ? 1.0 : 0.0);
    }
}

void StandardPanelsTest::theNewCharacterOffOptionRaisesTheDifficultCharacterSettings() {
    ExerciseScene scene;
    scene.boot();
    FadingGroup* difficult = scene.ui().DiffCharCanvasGroup;
    QCOMPARE(difficult->opacity(), 1.0);
    // Dims and disables the group by hand, giving the later choices something to undo. The
    // duration of 0 makes the new opacity hold without a step.
    difficult->fade(0.4, 0.0);
    difficult->setInteractive(false);
    choose(scene, QStringLiteral("newCharFrequency"), 3);
    // Index 3 leaves the dimmed state alone, which shows that the rise further down comes from
    // index 0 and not from any change of the drop-down.
    QCOMPARE(difficult->opacity(), 0.4);

    choose(scene, QStringLiteral("newCharFrequency"), 0);
    // The off option is held as -1 in the game, while index 2 below gives 20.
    QCOMPARE(scene.game().newCharFrequency, -1);
    QCOMPARE(difficult->opacity(), 1.0);
    QVERIFY(difficult->interactive());

    // Leaving the off option must not dim the group again.
    choose(scene, QStringLiteral("newCharFrequency"), 2);
    QCOMPARE(scene.game().newCharFrequency, 20);
    QCOMPARE(difficult->opacity(), 1.0);
    QVERIFY(difficult->isReachable());
}

namespace {

// Where the check log's buttons that stay through an exercise are, in the window.
QList<QRect> placesOfTheLastingButtons(ExerciseScene& scene) {
    QList<QRect> places;
    QWidget& window = scene.fixture.window();
    for (const QString& name : {QStringLiteral("CheckLogReplayBtn"), QStringLiteral("MenuBtn"),
                                QStringLiteral("ShowKeyboardBtn")}) {
        // Positions are mapped into window coordinates, so a move of the panel or of any parent
        // shows up as well as a move within the panel. mapTo requires the window to be an ancestor
        // of the button. A button that isn't found adds an empty rectangle, keeping three entries
        // in fixed order.
        const QWidget* button = scene.ui().checkLogPanel->findChild<QPushButton*>(name);
        places.append(button ? QRect(button->mapTo(&window, QPoint(0, 0)), button->size()) : QRect());
    }
    return places;
}

} // namespace

void StandardPanelsTest::theCheckLogButtonsKeepTheirPlacesThroughAnExercise() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(1, 2);
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.entry()->isInteractive(); }, 10.0));
    // The reference is taken once the entry field accepts input; the later stages are compared
    // with it: after a replay, after checking and after moving on.
    const QList<QRect> places = placesOfTheLastingButtons(scene);

    QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
    // One step lets the interface react to the press before the places are measured.
    scene.fixture.step();
    QCOMPARE(placesOfTheLastingButtons(scene), places);
    QVERIFY(scene.runUntil([&] { return scene.ui().CheckLogBtn->isVisible(); }, 10.0));
    // The answer is typed only after the check button has become visible, and the next button is
    // awaited in the same way; each wait gives up after 10 seconds.
    QVERIFY(scene.type(QStringLiteral("e")));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QVERIFY(scene.runUntil([&] { return scene.ui().CheckLogNextBtn->isVisible(); }, 10.0));
    QCOMPARE(placesOfTheLastingButtons(scene), places);

    QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    scene.fixture.step();
    QCOMPARE(placesOfTheLastingButtons(scene), places);
}

// Supplies main() with the application object that widgets need. The .moc include that follows is
// required because a Q_OBJECT class is declared in a .cpp file, so its generated code must be
// compiled where the class is visible.
QTEST_MAIN(StandardPanelsTest)
#include "StandardPanelsTest.moc"
