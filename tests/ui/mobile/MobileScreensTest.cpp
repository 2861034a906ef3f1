/*
 * Plays a person using the touch layout: fingers tap, swipe and hold on the running program, and
 * the checks look at which screens cover the window, what a button or switch reports and what text
 * gets keyed. Tests share no state, as each one builds and boots a scene of its own before it
 * looks up a widget. The helpers find screens by object name, so a screen, its opening button and
 * its back button have to keep to one naming pattern. A function ending in _data supplies the
 * rows, and its partner fetches them by column name and runs once per row.
 */
#include "SpaceBar.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/TouchKeyArea.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The eight settings screens: the menu's button that opens each, and the screen.
const QList<QPair<QString, QString>> kSettingsScreens = {
    {QStringLiteral("lvlCharPanelBtn"), QStringLiteral("lvlCharPanel")},
    {QStringLiteral("wpmScreenPanelBtn"), QStringLiteral("wpmScreenPanel")},
    {QStringLiteral("displaySettingsPanelBtn"), QStringLiteral("displaySettingsPanel")},
    {QStringLiteral("spcSettingsPanelBtn"), QStringLiteral("spcSettingsPanel")},
    {QStringLiteral("diffCharPanelBtn"), QStringLiteral("diffCharPanel")},
    {QStringLiteral("modePanelBtn"), QStringLiteral("modePanel")},
    {QStringLiteral("prosignsPanelBtn"), QStringLiteral("prosignsPanel")},
    {QStringLiteral("settingsPanelBtn"), QStringLiteral("settingsPanel")},
};

// Gives null for a widget of another class as well as for a null child, since qobject_cast maps
// both to null. Callers either verify the result or hand it to fillsTheWindow, which accepts null.
SlidingPanel* screenNamed(TouchScene& scene, const QString& name) {
    return qobject_cast<SlidingPanel*>(scene.canvasChild(name));
}

// Placement alone is not enough: a panel can keep the filling placement while it, or a widget
// around it, is hidden. A null screen counts as not filling.
bool fillsTheWindow(const SlidingPanel* screen) {
    return screen && screen->placement() == SlidingPanel::filling() && screen->isVisible();
}

// The screens that are stretched over the window now, the menu included.
QStringList stretchedScreens(TouchScene& scene) {
    // The order of the result is fixed: the menu, the transmit screen, then the settings screens
    // in table order. Tests compare whole lists, so with the speed screen open the answer must be
    // exactly mobileMenuPanel, wpmScreenPanel, and an extra screen left open fails them too.
    QStringList shown;
    for (const QString& name : {QStringLiteral("mobileMenuPanel"), QStringLiteral("transScreenGO")}) {
        if (fillsTheWindow(screenNamed(scene, name)))
            shown.append(name);
    }
    for (const auto& [button, screen] : kSettingsScreens) {
        if (fillsTheWindow(screenNamed(scene, screen)))
            shown.append(screen);
    }
    return shown;
}

// Entries of a list made from its template, as the panels make them.
QList<ToggleSwitch*> addEntries(QWidget* list, const std::function<ToggleSwitch*(QWidget*)>& entryTemplate,
                                const QStringList& labels) {
    // The entries come back in the order of the labels. They join whatever the list already holds,
    // so a caller should use the returned switches and not assume that they are the first in the
    // list.
    QList<ToggleSwitch*> entries;
    for (const QString& text : labels) {
        ToggleSwitch* entry = entryTemplate(list);
        entry->SetLabelText(text);
        // The template hands back the switch, but it is the switch's parent that goes into the
        // layout, so that what surrounds the switch moves into the list with it.
        list->layout()->addWidget(entry->parentWidget());
        entries.append(entry);
    }
    // Adding to a layout posts events. Running them here lets the list take its new shape before a
    // test taps or scrolls it.
    QApplication::processEvents();
    return entries;
}

// Opens the screen with the menu's button, picks the option and goes back to the menu.
bool chooseOnScreen(TouchScene& scene, const QString& openButton, QComboBox* dropdown, int option) {
    // Stops at the first failure: the dropdown is left alone if the button could not be tapped,
    // and a failed choice returns with the screen still open.
    if (!scene.tapNamed(openButton) || !student::choose(dropdown, option))
        return false;
    scene.fixture.step(3);
    // The back button's name is derived from the opening button's: displaySettingsPanelBtn loses
    // its last three letters to give displaySettingsPanel, and the next line makes
    // displaySettingsPanelBackBtn of it.
    const QString screen = openButton.chopped(int(QStringLiteral("Btn").size()));
    return scene.tapNamed(screen + QStringLiteral("BackBtn"));
}

} // namespace

// Qt Test finds the tests through the meta-object, so a new one has to be declared among the
// private slots, and its row function must bear the same name with _data added.
class MobileScreensTest : public QObject {
    Q_OBJECT

private slots:
    void aTapOnASwitchFlipsItOnce_data();
    void aTapOnASwitchFlipsItOnce();
    void aTapOnAButtonPressesItOnce_data();
    void aTapOnAButtonPressesItOnce();
    void twoQuickTapsOnAButtonPressItTwice();
    void aSwipeScrollsTheListAndFlipsNothing();
    void eachSettingsScreenOpensOverTheMenuAndGoesBackToItsPlace_data();
    void eachSettingsScreenOpensOverTheMenuAndGoesBackToItsPlace();
    void openingTheSpacingScreenClosesTheSpeedScreenWithTheMenuStayingBehind();
    void theTransmitScreenIsHeadedByTheMessageSource_data();
    void theTransmitScreenIsHeadedByTheMessageSource();
    void theTransmitScreenLetsAFlashlightShowThrough_data();
    void theTransmitScreenLetsAFlashlightShowThrough();
    void theResetConfirmationOpensOverTheScreenAndCancelClosesIt();
    void holdingAFingerOnTheKeyAreaKeysAsTheSpaceBarDoes_data();
    void holdingAFingerOnTheKeyAreaKeysAsTheSpaceBarDoes();
    void theOnScreenKeyboardsSpaceAndBackspaceEditTheCopy_data();
    void theOnScreenKeyboardsSpaceAndBackspaceEditTheCopy();
};

// Rows name the button that opens the screen and the switch on it. The last row names no switch,
// which tells the test to make list entries of its own.
void MobileScreensTest::aTapOnASwitchFlipsItOnce_data() {
    QTest::addColumn<QString>("screenButton");
    QTest::addColumn<QString>("switchName");
    QTest::newRow("hide the new character") << "lvlCharPanelBtn"
                                            << "hideNewCharTs";
    QTest::newRow("assessment mode") << "settingsPanelBtn"
                                     << "assessModeTS";
    // An entry of a list that a finger can also swipe.
    QTest::newRow("a difficult character in its list") << "diffCharPanelBtn" << QString();
}

// Taps twice and checks both the state and the reported values after each tap, so a switch that
// changes silently, or reports without changing, fails.
void MobileScreensTest::aTapOnASwitchFlipsItOnce() {
    QFETCH(QString, screenButton);
    QFETCH(QString, switchName);
    TouchScene scene;
    scene.boot();
    ToggleSwitch* toggle = nullptr;
    // The list entries are made before their screen is opened, and the one tapped is the first of
    // the two added here.
    if (switchName.isEmpty())
        toggle =
            addEntries(scene.mobile().diffCharListPanel, scene.mobile().diffCharTemplate, {"K", "M"}).first();
    else
        toggle = qobject_cast<ToggleSwitch*>(scene.canvasChild(switchName));
    QVERIFY(toggle);
    QVERIFY(scene.tapNamed(screenButton));
    // All later checks are relative to this value, so the test holds whichever way the switch
    // starts. From off, the reports must be true after one tap and true, false after two.
    const bool before = toggle->isOn();
    QList<bool> heard;
    toggle->valueChanged.subscribe([&heard](bool value) { heard.append(value); });

    QVERIFY2(scene.tap(toggle), qPrintable(student::whyNotClickable(toggle)));
    QCOMPARE(toggle->isOn(), !before);
    // Comparing the whole list catches a tap that acts twice, say once as a touch and again as a
    // mouse press: the switch would be back where it began, with two reports.
    QCOMPARE(heard, QList<bool>{!before});

    QVERIFY(scene.tap(toggle));
    QCOMPARE(toggle->isOn(), before);
    QCOMPARE(heard, (QList<bool>{!before, before}));
}

// The menu's own button needs no screen opened first, so its row leaves the first column empty.
void MobileScreensTest::aTapOnAButtonPressesItOnce_data() {
    QTest::addColumn<QString>("screenButton");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("a button of the menu") << QString() << "wpmScreenPanelBtn";
    QTest::newRow("the way back from a screen") << "wpmScreenPanelBtn"
                                                << "wpmScreenPanelBackBtn";
    QTest::newRow("reset to defaults") << "settingsPanelBtn"
                                       << "resetBtn";
}

void MobileScreensTest::aTapOnAButtonPressesItOnce() {
    QFETCH(QString, screenButton);
    QFETCH(QString, buttonName);
    TouchScene scene;
    scene.boot();
    if (!screenButton.isEmpty())
        QVERIFY(scene.tapNamed(screenButton));
    auto* button = qobject_cast<QPushButton*>(scene.canvasChild(buttonName));
    QVERIFY(button);
    // The spy starts after the opening tap and before the tap under test, so it counts the latter
    // alone.
    QSignalSpy pressed(button, &QPushButton::clicked);
    QVERIFY2(scene.tap(button), qPrintable(student::whyNotClickable(button)));
    QCOMPARE(pressed.count(), 1);
}

// Two quick taps in one place are two presses, not one press and a double click.
void MobileScreensTest::twoQuickTapsOnAButtonPressItTwice() {
    TouchScene scene;
    scene.boot();
    // ShowKeyboardBtn is tapped on the transmit screen, which therefore has to be opened first.
    QVERIFY(scene.tap(scene.mobile().transmitBtn));
    auto* button = qobject_cast<QPushButton*>(scene.canvasChild(QStringLiteral("ShowKeyboardBtn")));
    QSignalSpy pressed(button, &QPushButton::clicked);
    // The test puts no step of its own between the two taps, which keeps the second one close
    // behind the first.
    QVERIFY(scene.tap(button));
    QVERIFY(scene.tap(button));
    QCOMPARE(pressed.count(), 2);
}

// Follows one swipe through its phases, the drag, the glide and the rest, while counting reports
// from every entry it added.
void MobileScreensTest::aSwipeScrollsTheListAndFlipsNothing() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    // The whole level list is added to make the content much longer than its viewport.
    const QList<ToggleSwitch*> entries =
        addEntries(mobile.diffCharListPanel, mobile.diffCharTemplate, MorseCharacter::autoTrainerLevelList());
    QVERIFY(scene.tapNamed(QStringLiteral("diffCharPanelBtn")));
    // Counting begins after the screen has been opened, so only reports from the swipe onwards are
    // included.
    int flips = 0;
    for (ToggleSwitch* entry : entries)
        entry->valueChanged.subscribe([&flips](bool) { ++flips; });
    auto* area = qobject_cast<QScrollArea*>(scene.canvasChild(QStringLiteral("diffCharPanelScroll")));
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    // The drag uses up 300 of this range and leaves more than 700 for the glide to run in.
    QVERIFY(bar->maximum() > 1000);
    QCOMPARE(bar->value(), 0);

    // Upwards from the middle of the list, where a finger lands on one of the entries: the list
    // follows the finger all the way, and flung, glides on after it lifts until it comes to rest.
    QVERIFY(scene.swipe(area->viewport(), QPoint(0, -300)));
    // The finger moves up by 300 and the bar goes from 0 to exactly 300, one unit of scrolling for
    // each unit of finger travel.
    QCOMPARE(bar->value(), 300);
    // After ten steps the list must have moved past 300 by itself; after 120 more it must have
    // gone further still. The last 30 steps must change nothing, which is how the test knows that
    // the glide has ended and not merely slowed.
    scene.fixture.step(10);
    const int gliding = bar->value();
    QVERIFY2(gliding > 300, qPrintable(QString::number(gliding)));
    scene.fixture.step(120);
    const int stopped = bar->value();
    QVERIFY2(stopped > gliding, qPrintable(QString::number(stopped)));
    scene.fixture.step(30);
    QCOMPARE(bar->value(), stopped);
    // The finger came down on an entry, so a press must not turn into a flip once it has become a
    // swipe.
    QCOMPARE(flips, 0);
}

// The rows are read from the table of screens, so a screen added there is tested without further
// work here.
void MobileScreensTest::eachSettingsScreenOpensOverTheMenuAndGoesBackToItsPlace_data() {
    QTest::addColumn<QString>("openButton");
    QTest::addColumn<QString>("screen");
    for (const auto& [button, screen] : kSettingsScreens)
        QTest::newRow(qPrintable(screen)) << button << screen;
}

void MobileScreensTest::eachSettingsScreenOpensOverTheMenuAndGoesBackToItsPlace() {
    QFETCH(QString, openButton);
    QFETCH(QString, screen);
    TouchScene scene;
    scene.boot();
    SlidingPanel* panel = screenNamed(scene, screen);
    QVERIFY(panel);
    // The resting place is recorded before opening, since it is what the panel has to return to at
    // the end.
    const SlidingPanel::Placement hidden = panel->placement();
    // If the panel already filled the window at rest, coming back to its place would prove
    // nothing.
    QVERIFY(hidden != SlidingPanel::filling());
    QCOMPARE(stretchedScreens(scene), QStringList{QStringLiteral("mobileMenuPanel")});

    QVERIFY(scene.tapNamed(openButton));
    // The menu is still stretched behind the open screen, so both names are expected, menu first.
    QCOMPARE(stretchedScreens(scene), (QStringList{QStringLiteral("mobileMenuPanel"), screen}));
    // The screen lies over the menu: the menu's buttons are out of a finger's reach.
    QVERIFY(!scene.fixture.canClick(scene.canvasChild(openButton)));

    QVERIFY(scene.tapNamed(screen + QStringLiteral("BackBtn")));
    QCOMPARE(stretchedScreens(scene), QStringList{QStringLiteral("mobileMenuPanel")});
    QCOMPARE(panel->placement(), hidden);
    // isHidden asks about the panel itself. It must really be hidden, and not merely be moved back
    // to its old placement.
    QVERIFY(panel->isHidden());
    // Being able to click the opening button again shows that nothing is left lying over the menu.
    QVERIFY(scene.fixture.canClick(scene.canvasChild(openButton)));
}

// Moves straight from one settings screen to another, without passing through the menu, and checks
// that the first one does not stay stretched underneath.
void MobileScreensTest::openingTheSpacingScreenClosesTheSpeedScreenWithTheMenuStayingBehind() {
    TouchScene scene;
    scene.boot();
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")));
    QCOMPARE(stretchedScreens(scene), (QStringList{QStringLiteral("mobileMenuPanel"), "wpmScreenPanel"}));

    // Called directly because the open speed screen lies over the menu, where the button for the
    // spacing screen is.
    scene.mobile().ShowSpcSettingsPanel();
    QCOMPARE(stretchedScreens(scene), (QStringList{QStringLiteral("mobileMenuPanel"), "spcSettingsPanel"}));
    // A placement says nothing about stacking; a clickable dropdown shows that the spacing screen
    // is on top.
    QVERIFY(scene.fixture.canClick(scene.mobile().charSpcIncDropdown));

    // Back must lead to the menu, not to the speed screen that was open before.
    QVERIFY(scene.tapNamed(QStringLiteral("spcSettingsPanelBackBtn")));
    QCOMPARE(stretchedScreens(scene), QStringList{QStringLiteral("mobileMenuPanel")});
    QVERIFY(scene.fixture.canClick(scene.mobile().transmitBtn));
}

// Modes 1 and 2 share a heading, so only mode 0 is told apart by it. The numbers are cast to
// TrainingModes in the test.
void MobileScreensTest::theTransmitScreenIsHeadedByTheMessageSource_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("heading");
    QTest::newRow("auto trainer") << 0 << "Auto Trainer";
    QTest::newRow("instructional texts") << 1 << "Custom Text";
    QTest::newRow("custom text") << 2 << "Custom Text";
}

void MobileScreensTest::theTransmitScreenIsHeadedByTheMessageSource() {
    QFETCH(int, mode);
    QFETCH(QString, heading);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    // The heading follows the stored record's source, which the mode screen's handler stores.
    scene.game().trainingMode = TrainingModes(mode);
    scene.game().data.trainingMode = TrainingModes(mode);

    // The mode has to be in place before this tap, as the heading is read as soon as the screen
    // has opened.
    QVERIFY(scene.tap(mobile.transmitBtn));
    QVERIFY(fillsTheWindow(mobile.transScreenGO));
    QCOMPARE(mobile.xmitHeaderText->text(), heading);
    QVERIFY(mobile.transScreenImagesShown());

    QVERIFY(scene.tap(mobile.xmitMenuBtn));
    QVERIFY(!fillsTheWindow(mobile.transScreenGO));
}

// The first column is the option to pick in the light dropdown, and the second says whether the
// screen's pictures are expected.
void MobileScreensTest::theTransmitScreenLetsAFlashlightShowThrough_data() {
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("imagesShown");
    QTest::newRow("the signal lamp: backdrop, frame and body") << 0 << true;
    QTest::newRow("flashlight 1: the scene shows whole") << 1 << false;
    QTest::newRow("flashlight 2: the scene shows whole") << 2 << false;
}

void MobileScreensTest::theTransmitScreenLetsAFlashlightShowThrough() {
    QFETCH(int, background);
    QFETCH(bool, imagesShown);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    // Row 0 picks nothing and so checks the state the program starts in.
    if (background != 0)
        QVERIFY(chooseOnScreen(scene, QStringLiteral("displaySettingsPanelBtn"), mobile.lightOptionsDropdown,
                               background));

    QVERIFY(scene.tap(mobile.transmitBtn));
    QVERIFY(fillsTheWindow(mobile.transScreenGO));
    // The manager's answer and the two widgets' own properties must agree. A property that was
    // never set reads as false, so it is row 0, expecting true, that shows the property is really
    // being kept.
    QCOMPARE(mobile.transScreenImagesShown(), imagesShown);
    QCOMPARE(mobile.transScreenBodyGO->property("imageShown").toBool(), imagesShown);
    QCOMPARE(mobile.transScreenWindowGO->property("imageShown").toBool(), imagesShown);
    // Whatever the background, the way back to the menu stays in reach.
    QVERIFY(scene.fixture.canClick(mobile.xmitMenuBtn));
}

// Uses the back button of the settings screen as a probe: out of reach while the question is open,
// within reach once it is cancelled.
void MobileScreensTest::theResetConfirmationOpensOverTheScreenAndCancelClosesIt() {
    TouchScene scene;
    scene.boot();
    QVERIFY(scene.tapNamed(QStringLiteral("settingsPanelBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("resetBtn")));
    QVERIFY(scene.mobile().resetConfirmPanel->isVisible());
    // The question covers the screen it was asked from.
    QVERIFY(!scene.fixture.canClick(scene.canvasChild(QStringLiteral("settingsPanelBackBtn"))));
    QVERIFY(scene.tapNamed(QStringLiteral("resetCancelBtn")));
    QVERIFY(!scene.mobile().resetConfirmPanel->isVisible());
    QVERIFY(scene.fixture.canClick(scene.canvasChild(QStringLiteral("settingsPanelBackBtn"))));
}

// Both rows expect the same result, so the two ways of keying are held to one standard.
void MobileScreensTest::holdingAFingerOnTheKeyAreaKeysAsTheSpaceBarDoes_data() {
    QTest::addColumn<bool>("byFinger");
    QTest::newRow("a finger on the key area") << true;
    QTest::newRow("the space bar") << false;
}

void MobileScreensTest::holdingAFingerOnTheKeyAreaKeysAsTheSpaceBarDoes() {
    QFETCH(bool, byFinger);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(QStringLiteral("modePanelBtn")));
    // The enum's number doubles as the position in the dropdown, so the two must keep the same
    // order.
    QVERIFY(student::choose(mobile.exerciseKindDropdown, int(GameModes::PRACTICE_XMIT)));
    QVERIFY(scene.tapNamed(QStringLiteral("modePanelBackBtn")));
    QVERIFY(scene.tap(mobile.transmitBtn));
    // Keying waits until the transmitter listens; the test fails here if it does not do so within
    // the limit.
    QVERIFY(scene.runUntil([] { return Transmitter::instance->Listen; }, 10.0));

    // K is dash, dot, dash in Morse, so the strokes are a long, a short and a long one. Both rows
    // play this same list.
    const Strokes strokes = SpaceBar::strokesOf(QStringLiteral("K"), Rhythm{}, 120);
    if (byFinger) {
        for (const Stroke& stroke : strokes) {
            QVERIFY(scene.fingerDown(mobile.xmitKeyArea));
            scene.fixture.step(stroke.held);
            // Checked at the end of the hold, so a key area that let go partway through a long
            // stroke would be noticed.
            QVERIFY(mobile.xmitKeyArea->isHeld());
            scene.fingerUp();
            scene.fixture.step(stroke.rest);
        }
    } else {
        SpaceBar(scene.fixture).play(strokes);
    }
    QCOMPARE(mobile.checkLogEntryInput->text(), QStringLiteral("K"));
    // The key area must be free again after the last stroke, and in the space bar row it must not
    // have stayed held either.
    QVERIFY(!mobile.xmitKeyArea->isHeld());
}

void MobileScreensTest::theOnScreenKeyboardsSpaceAndBackspaceEditTheCopy_data() {
    QTest::addColumn<bool>("touchLayout");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("copy");
    // Four cases for each of two layouts make eight rows, with the layout's name put into the
    // row's name to keep them distinct.
    for (const bool touch : {false, true}) {
        const char* layout = touch ? "touch layout" : "standard layout";
        QTest::addRow("%s: a space parts two groups", layout)
            << touch << QStringList{"K", "Space", "M"} << "K M";
        // The copy goes K, KM, K, KK: backspace takes the M, and the second K is typed in its
        // place.
        QTest::addRow("%s: backspace mends a slip", layout)
            << touch << QStringList{"K", "M", "Backspace", "K"} << "KK";
        QTest::addRow("%s: backspace takes a space back too", layout)
            << touch << QStringList{"K", "Space", "Backspace"} << "K";
        // The M after the backspace shows that the keyboard still works once there was nothing to
        // delete.
        QTest::addRow("%s: backspace on an empty copy does nothing", layout)
            << touch << QStringList{"Backspace", "M"} << "M";
    }
}

void MobileScreensTest::theOnScreenKeyboardsSpaceAndBackspaceEditTheCopy() {
    QFETCH(bool, touchLayout);
    QFETCH(QStringList, keys);
    QFETCH(QString, copy);
    // Only one of the two owners is filled, and scene points to the same object without owning it.
    // Code below that needs to know the layout tests touch for null.
    std::unique_ptr<ExerciseScene> standard;
    std::unique_ptr<TouchScene> touch;
    ExerciseScene* scene = nullptr;
    if (touchLayout) {
        touch = std::make_unique<TouchScene>();
        touch->boot();
        scene = touch.get();
    } else {
        standard = std::make_unique<ExerciseScene>();
        standard->boot();
        scene = standard.get();
    }
    // Keys are pressed the way each layout is used: by a finger in the touch layout, by a click in
    // the standard one.
    const auto press = [&](QWidget* control) {
        return touch ? touch->tap(control) : scene->fixture.click(control);
    };
    // The characters of level 1, as the difficult-character panel of either layout lists them.
    const QStringList levelOne = MorseCharacter::autoTrainerLevelList().mid(0, 2);
    // Both managers get the same list, so either layout starts from the same two characters.
    scene->ui().diffCharItems = levelOne;
    scene->mobile().diffCharItems = levelOne;
    QVERIFY(scene->requestMessage(touch ? QStringLiteral("transmitBtn") : QStringLiteral("transmit")));
    QVERIFY(scene->press(QStringLiteral("ShowKeyboardBtn")));
    scene->fixture.step();
    QWidget* keyboard = touch ? scene->mobile().keyboardPanel.data() : scene->ui().keyboardPanel.data();
    QVERIFY(keyboard->isVisible());
    // The copy is cleared so that the expected text comes from the keys alone.
    scene->entry()->setText(QString());

    for (const QString& key : keys) {
        QPushButton* found = nullptr;
        // A key is known by the text of its label or, if it has no label, by its accessible name.
        // Hidden buttons are passed over, since one with the same caption could not be pressed.
        for (QPushButton* each : keyboard->findChildren<QPushButton*>()) {
            const QLabel* caption = each->findChild<QLabel*>();
            const QString shown = caption ? caption->text() : each->accessibleName();
            if (each->isVisible() && shown == key)
                found = each;
        }
        // An unknown caption stops the test with the key's name, before the null button could be
        // used.
        QVERIFY2(found, qPrintable(key));
        QVERIFY2(press(found), qPrintable(student::whyNotClickable(found)));
    }
    QCOMPARE(scene->entry()->text(), copy);
}

// Supplies main and runs the slots. The moc file is included below because a class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_MAIN(MobileScreensTest)
#include "MobileScreensTest.moc"
