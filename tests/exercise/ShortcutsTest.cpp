#include "ExerciseScene.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QPushButton>
#include <QtTest>

namespace {

void pressChord(ExerciseScene& scene, int modifier, int key) {
    scene.fixture.pressChord(modifier, key);
}

// Where the student is when the shortcut comes.
enum class Screen { Menu, Flashing, ProgressScreen, CheckLog };
// What the shortcut is to have done there.
enum class Outcome { Nothing, LampAlone, MenuAlone, BinocularView, ProgressScreenShown, NextMessage, Quit };

// One key event that carries Alt with it and no press of Alt before it: what a chord pressed and
// let go within one frame delivers, and what Sticky Keys delivers with Alt latched.
void quickChord(ExerciseScene& scene, int key) {
    scene.fixture.keyClick(key, Qt::AltModifier);
    scene.fixture.step();
}

// X11 sends Alt Gr as a shift to the keys' third level, which Qt does not report as a modifier:
// the letter comes plain, after Alt Gr's own press.
void altGrAsLevelShift(ExerciseScene& scene, int key) {
    ProgramFixture& fixture = scene.fixture;
    fixture.keyPress(Qt::Key_AltGr);
    fixture.step();
    fixture.keyPress(key);
    fixture.step();
    fixture.keyRelease(key);
    fixture.keyRelease(Qt::Key_AltGr);
    fixture.step();
}

// How the student's fingers play a chord.
enum class Playing { AltHeld, QuickChord, AltGrAsLevelShift };

void play(ExerciseScene& scene, Playing playing, int key) {
    switch (playing) {
    case Playing::AltHeld:
        pressChord(scene, Qt::Key_Alt, key);
        return;
    case Playing::QuickChord:
        quickChord(scene, key);
        return;
    case Playing::AltGrAsLevelShift:
        altGrAsLevelShift(scene, key);
        return;
    }
}

bool bringTo(ExerciseScene& scene, Screen screen) {
    switch (screen) {
    case Screen::Menu:
        return scene.ui().isMenuOn;
    case Screen::ProgressScreen:
        return scene.press(QStringLiteral("progressBtn")) && ProgressScreen::instance->isOpen();
    case Screen::Flashing:
        return scene.requestMessage() &&
               scene.runUntil([&] { return scene.trace().onCountSince(0) > 0; }, 10.0) &&
               scene.game().MCP->Running();
    case Screen::CheckLog:
        return scene.requestMessage() &&
               scene.runUntil([&] { return scene.ui().CheckLogNextBtn->isVisible(); }, 30.0) &&
               scene.type(QStringLiteral("e"));
    }
    return false;
}

bool showsOverTheMenu(QWidget& window) {
    for (const QString& over : {QStringLiteral("CheckLogBtn"), QStringLiteral("HideKeyboardBtn"),
                                QStringLiteral("progressBackBtn")}) {
        for (auto* control : window.findChildren<QPushButton*>(over)) {
            if (student::canClick(control))
                return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Playing)

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void aQuickChordReachesTheShortcutOnEveryScreen_data();
    void aQuickChordReachesTheShortcutOnEveryScreen();
    void aQuickChordReachesTheShortcutsOfTheTouchLayout_data();
    void aQuickChordReachesTheShortcutsOfTheTouchLayout();
    void altAndMToggleTheMenuAndStopTheFlashing_data();
    void altAndMToggleTheMenuAndStopTheFlashing();
    void altAndMFromAnyScreenLeadsToTheMenuAloneAndOnToTheNextExercise_data();
    void altAndMFromAnyScreenLeadsToTheMenuAloneAndOnToTheNextExercise();
    void altAndNAsksForTheNextMessageOnlyWhileNextIsOffered();
    void altAndBTwiceReturnsTheBinocularViewToItsFormerState();
    void theShortcutsAreNotTypedIntoTheCheckLog_data();
    void theShortcutsAreNotTypedIntoTheCheckLog();
    void altAndEscapeQuits();
    void theKeysWithoutAltDoNothing_data();
    void theKeysWithoutAltDoNothing();
};

void ShortcutsTest::aQuickChordReachesTheShortcutOnEveryScreen_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<int>("key");
    QTest::addColumn<Outcome>("outcome");
    const struct {
        const char* name;
        Screen screen;
    } screens[] = {
        {"the menu", Screen::Menu},
        {"a flashing message", Screen::Flashing},
        {"the progress screen", Screen::ProgressScreen},
        {"the check log", Screen::CheckLog},
    };
    for (const auto& place : screens) {
        const char* name = place.name;
        const Screen screen = place.screen;
        const auto row = [name](const char* keys) -> QTestData& {
            return QTest::addRow("%s in %s", keys, name);
        };
        row("Alt + M") << screen << int(Qt::Key_M)
                       << (screen == Screen::Menu ? Outcome::LampAlone : Outcome::MenuAlone);
        row("Alt + B") << screen << int(Qt::Key_B) << Outcome::BinocularView;
        row("Alt + P") << screen << int(Qt::Key_P)
                       << (screen == Screen::ProgressScreen ? Outcome::MenuAlone
                                                            : Outcome::ProgressScreenShown);
        row("Alt + Escape") << screen << int(Qt::Key_Escape) << Outcome::Quit;
        // Next is offered in the check log alone.
        if (screen == Screen::Menu || screen == Screen::CheckLog)
            row("Alt + N") << screen << int(Qt::Key_N)
                           << (screen == Screen::CheckLog ? Outcome::NextMessage : Outcome::Nothing);
    }
}

void ShortcutsTest::aQuickChordReachesTheShortcutOnEveryScreen() {
    QFETCH(Screen, screen);
    QFETCH(int, key);
    QFETCH(Outcome, outcome);
    int quits = 0;
    ProgramFixture::Setup setup;
    setup.quit = [&quits] { ++quits; };
    ExerciseScene scene(setup);
    scene.boot();
    scene.chooseGroups(1, 2);
    QVERIFY(bringTo(scene, screen));
    const bool binocularsWereShown = !scene.ui().bigEyesPanel->isHidden();
    const qsizetype since = scene.trace().mark();

    quickChord(scene, key);

    UIManager& ui = scene.ui();
    QWidget& window = scene.fixture.window();
    QCOMPARE(quits, outcome == Outcome::Quit ? 1 : 0);
    QCOMPARE(ui.bigEyesPanel->isHidden(),
             outcome == Outcome::BinocularView ? binocularsWereShown : !binocularsWereShown);
    switch (outcome) {
    case Outcome::LampAlone:
        QVERIFY(!ui.isMenuOn);
        QVERIFY(ui.menuPanel->isHidden());
        QVERIFY(!ProgressScreen::instance->isOpen());
        break;
    case Outcome::MenuAlone:
        QVERIFY(ui.isMenuOn);
        QVERIFY(!ProgressScreen::instance->isOpen());
        QVERIFY2(student::canClick(ui.transmit), qPrintable(student::whyNotClickable(ui.transmit)));
        QVERIFY2(!showsOverTheMenu(window), "a panel shows over the menu");
        scene.fixture.stepSeconds(2.0);
        QCOMPARE(scene.trace().onCountSince(since), 0);
        QVERIFY(!scene.game().MCP->Running());
        break;
    case Outcome::ProgressScreenShown:
        QVERIFY(ProgressScreen::instance->isOpen());
        QVERIFY(ui.isMenuOn);
        break;
    case Outcome::NextMessage:
        QVERIFY2(scene.runUntil([&] { return scene.trace().onCountSince(since) > 0; }, 10.0),
                 "no new message flashed");
        QVERIFY(!scene.entry()->text().contains(QLatin1Char('N'), Qt::CaseInsensitive));
        break;
    case Outcome::Nothing:
        scene.fixture.stepSeconds(2.0);
        QCOMPARE(scene.trace().onCountSince(since), 0);
        [[fallthrough]];
    case Outcome::BinocularView:
    case Outcome::Quit:
        // Nothing else changes: the screen the student was on stays as it was.
        QCOMPARE(ui.isMenuOn, screen == Screen::Menu || screen == Screen::ProgressScreen);
        QCOMPARE(ProgressScreen::instance->isOpen(), screen == Screen::ProgressScreen);
        break;
    }
}

// A keyboard at a tablet reaches the same shortcuts.
void ShortcutsTest::aQuickChordReachesTheShortcutsOfTheTouchLayout_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("menuOpen");
    QTest::addColumn<bool>("progressOpen");
    QTest::addColumn<bool>("binoculars");
    QTest::addColumn<int>("quits");
    QTest::newRow("Alt + M closes the menu") << int(Qt::Key_M) << false << false << false << 0;
    QTest::newRow("Alt + P opens the progress screen") << int(Qt::Key_P) << true << true << false << 0;
    QTest::newRow("Alt + B shows the binocular view") << int(Qt::Key_B) << true << false << true << 0;
    QTest::newRow("Alt + Escape quits") << int(Qt::Key_Escape) << true << false << false << 1;
}

void ShortcutsTest::aQuickChordReachesTheShortcutsOfTheTouchLayout() {
    QFETCH(int, key);
    QFETCH(bool, menuOpen);
    QFETCH(bool, progressOpen);
    QFETCH(bool, binoculars);
    QFETCH(int, quits);
    int quitsSeen = 0;
    ProgramFixture::Setup setup;
    setup.layout = LayoutModes::MOBILE;
    setup.quit = [&quitsSeen] { ++quitsSeen; };
    ExerciseScene scene(setup);
    scene.boot();
    QVERIFY(LayoutManager::instance->currentLayout() == LayoutModes::MOBILE);
    QVERIFY(scene.mobile().menuIsOpen());

    quickChord(scene, key);

    QCOMPARE(scene.mobile().menuIsOpen(), menuOpen);
    QCOMPARE(ProgressScreen::instance->isOpen(), progressOpen);
    QCOMPARE(!scene.ui().bigEyesPanel->isHidden(), binoculars);
    QCOMPARE(quitsSeen, quits);
}

void ShortcutsTest::altAndMToggleTheMenuAndStopTheFlashing_data() {
    QTest::addColumn<int>("alt");
    QTest::addColumn<bool>("levelShift");
    QTest::newRow("left Alt") << int(Qt::Key_Alt) << false;
    QTest::newRow("Alt Gr") << int(Qt::Key_AltGr) << false;
    QTest::newRow("Alt Gr as a level shift") << int(Qt::Key_AltGr) << true;
}

void ShortcutsTest::altAndMToggleTheMenuAndStopTheFlashing() {
    QFETCH(int, alt);
    QFETCH(bool, levelShift);
    const auto altAndM = [&](ExerciseScene& scene) {
        if (levelShift)
            altGrAsLevelShift(scene, Qt::Key_M);
        else
            pressChord(scene, alt, Qt::Key_M);
    };

    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(4, 5);
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.ui().menuPanel->isHidden());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(0) > 0; }, 2.0));

    const qsizetype sinceM = scene.trace().mark();
    altAndM(scene);
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    scene.fixture.stepSeconds(3.0);
    QCOMPARE(scene.trace().onCountSince(sinceM), 0);
    QVERIFY(!scene.game().MCP->Running());

    altAndM(scene);
    QVERIFY(!scene.ui().isMenuOn);
    QVERIFY(scene.ui().menuPanel->isHidden());
}

void ShortcutsTest::altAndMFromAnyScreenLeadsToTheMenuAloneAndOnToTheNextExercise_data() {
    QTest::addColumn<QString>("opened");
    QTest::newRow("the progress screen") << "progressBtn";
    QTest::newRow("the check log") << QString();
    QTest::newRow("the check log with the on-screen keyboard") << "ShowKeyboardBtn";
}

void ShortcutsTest::altAndMFromAnyScreenLeadsToTheMenuAloneAndOnToTheNextExercise() {
    QFETCH(QString, opened);
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(1, 2);
    UIManager& ui = scene.ui();
    QWidget& window = scene.fixture.window();
    if (opened != QStringLiteral("progressBtn")) {
        QVERIFY(scene.requestMessage());
        QVERIFY(scene.runUntil([&] { return scene.entry()->isInteractive(); }, 10.0));
    }
    if (!opened.isEmpty())
        QVERIFY(scene.press(opened));
    scene.fixture.step();

    pressChord(scene, Qt::Key_Alt, Qt::Key_M);
    scene.fixture.step();
    QVERIFY(ui.isMenuOn);
    QVERIFY(!ProgressScreen::instance->isOpen());
    QVERIFY2(student::canClick(ui.transmit), qPrintable(student::whyNotClickable(ui.transmit)));
    for (const QString& over : {QStringLiteral("CheckLogBtn"), QStringLiteral("HideKeyboardBtn"),
                                QStringLiteral("progressBackBtn")}) {
        for (auto* control : window.findChildren<QPushButton*>(over))
            QVERIFY2(!student::canClick(control), qPrintable(over + QStringLiteral(" shows over the menu")));
    }

    // The same shortcut goes back to the exercise, the check log with it; the way on from the
    // menu starts the next exercise with the lamp in sight.
    if (opened != QStringLiteral("progressBtn")) {
        pressChord(scene, Qt::Key_Alt, Qt::Key_M);
        scene.fixture.step();
        QVERIFY(!ui.isMenuOn);
        QVERIFY2(student::canClick(ui.CheckLogBtn), qPrintable(student::whyNotClickable(ui.CheckLogBtn)));
        pressChord(scene, Qt::Key_Alt, Qt::Key_M);
    }
    const qsizetype since = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    QVERIFY(ui.menuPanel->isHidden());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(since) > 0; }, 5.0));
}

void ShortcutsTest::altAndNAsksForTheNextMessageOnlyWhileNextIsOffered() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(1, 2);
    UIManager& ui = scene.ui();
    QVERIFY(ui.CheckLogNextBtn->toolTip().contains(QStringLiteral("Alt+N")));

    // In the menu nothing is offered: the shortcut starts nothing.
    pressChord(scene, Qt::Key_Alt, Qt::Key_N);
    scene.fixture.stepSeconds(2.0);
    QCOMPARE(scene.trace().onCountSince(0), 0);
    QVERIFY(ui.isMenuOn);

    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return ui.CheckLogNextBtn->isVisible(); }, 30.0));
    QVERIFY(scene.type(QStringLiteral("e")));
    const qsizetype since = scene.trace().mark();
    pressChord(scene, Qt::Key_Alt, Qt::Key_N);
    QVERIFY2(scene.runUntil([&] { return scene.trace().onCountSince(since) > 0; }, 10.0),
             "Alt and N flashed no new message");
    QVERIFY(!scene.entry()->text().contains(QLatin1Char('N')));
}

void ShortcutsTest::altAndBTwiceReturnsTheBinocularViewToItsFormerState() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    pressChord(scene, Qt::Key_Alt, Qt::Key_B);
    QVERIFY(!scene.ui().bigEyesPanel->isHidden());
    pressChord(scene, Qt::Key_Alt, Qt::Key_B);
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
}

void ShortcutsTest::theShortcutsAreNotTypedIntoTheCheckLog_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Playing>("playing");
    const struct {
        const char* name;
        Playing playing;
    } ways[] = {
        {"Alt held", Playing::AltHeld},
        {"a quick chord", Playing::QuickChord},
        {"Alt Gr as a level shift", Playing::AltGrAsLevelShift},
    };
    for (const auto& way : ways) {
        QTest::addRow("Alt and M, %s", way.name) << int(Qt::Key_M) << way.playing;
        QTest::addRow("Alt and B, %s", way.name) << int(Qt::Key_B) << way.playing;
    }
}

void ShortcutsTest::theShortcutsAreNotTypedIntoTheCheckLog() {
    QFETCH(int, key);
    QFETCH(Playing, playing);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.entry()->isInteractive(); }, 10.0));
    QVERIFY(scene.type(QStringLiteral("k")));

    play(scene, playing, key);
    play(scene, playing, key);

    QCOMPARE(scene.entry()->text(), QStringLiteral("K"));
}

void ShortcutsTest::altAndEscapeQuits() {
    int quits = 0;
    ProgramFixture::Setup setup;
    setup.quit = [&quits] { ++quits; };
    ExerciseScene scene(setup);
    scene.boot();
    pressChord(scene, Qt::Key_Alt, Qt::Key_Escape);
    QCOMPARE(quits, 1);
}

void ShortcutsTest::theKeysWithoutAltDoNothing_data() {
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("key");
    QTest::newRow("M") << 0 << int(Qt::Key_M);
    QTest::newRow("B") << 0 << int(Qt::Key_B);
    QTest::newRow("Escape") << 0 << int(Qt::Key_Escape);
    QTest::newRow("Control and M") << int(Qt::Key_Control) << int(Qt::Key_M);
}

void ShortcutsTest::theKeysWithoutAltDoNothing() {
    QFETCH(int, modifier);
    QFETCH(int, key);

    int quits = 0;
    ProgramFixture::Setup setup;
    setup.quit = [&quits] { ++quits; };
    ExerciseScene scene(setup);
    scene.boot();
    pressChord(scene, modifier, key);
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    QCOMPARE(quits, 0);
}

QTEST_MAIN(ShortcutsTest)
#include "ShortcutsTest.moc"
