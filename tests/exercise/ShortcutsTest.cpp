/*
 * Drives the whole program through a simulated scene and checks the Alt shortcuts: M for the menu,
 * N for the next message, B for the binocular view and Escape to quit. Each test builds its own
 * ExerciseScene and calls boot() before the first chord. Time moves on when the test steps the
 * scene or waits with runUntil. Results are read from the widgets and from the lamp trace, where a
 * mark taken before an action separates new flashes from earlier ones.
 */
#include "ExerciseScene.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Keys travel as plain int so that 0 can stand for no modifier, as theKeysWithoutAltDoNothing
// needs.
void pressChord(ExerciseScene& scene, int modifier, int key) {
    scene.fixture.pressChord(modifier, key);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table first, and its
// partner then runs once per row.
class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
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

void ShortcutsTest::altAndMToggleTheMenuAndStopTheFlashing_data() {
    QTest::addColumn<int>("alt");
    // The cast is needed because a cell must have exactly the column's type, and Qt::Key is an
    // enum, not an int.
    QTest::newRow("left Alt") << int(Qt::Key_Alt);
    QTest::newRow("Alt Gr") << int(Qt::Key_AltGr);
}

void ShortcutsTest::altAndMToggleTheMenuAndStopTheFlashing() {
    QFETCH(int, alt);

    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(4, 5);
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.ui().menuPanel->isHidden());
    // Waits until the lamp has lit at least once, so the chord interrupts a message under way.
    // Without this, the later count of 0 could merely mean that nothing had begun.
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(0) > 0; }, 2.0));

    // Marked before the chord, so a flash during the key press itself would count as well.
    const qsizetype sinceM = scene.trace().mark();
    pressChord(scene, alt, Qt::Key_M);
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    scene.fixture.stepSeconds(3.0);
    QCOMPARE(scene.trace().onCountSince(sinceM), 0);
    // A dark lamp could be a pause between signals, so the processor is asked too.
    QVERIFY(!scene.game().MCP->Running());

    pressChord(scene, alt, Qt::Key_M);
    QVERIFY(!scene.ui().isMenuOn);
    QVERIFY(scene.ui().menuPanel->isHidden());
}

void ShortcutsTest::altAndMFromAnyScreenLeadsToTheMenuAloneAndOnToTheNextExercise_data() {
    QTest::addColumn<QString>("opened");
    // The cell is the name of the button to press; an empty one means that requesting the message
    // is enough.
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
    // The progress screen is opened straight from the menu; the other two rows first need a
    // message and an entry field that accepts input.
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
        // Looks at the buttons themselves, since isMenuOn does not tell whether another screen's
        // control still lies on top. A button that does not exist passes like one that cannot be
        // clicked.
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
        // Opens the menu again, so that all rows reach the last part from the same place.
        pressChord(scene, Qt::Key_Alt, Qt::Key_M);
    }
    // Two rows have already flashed a message, so only flashes after this mark prove that a new
    // exercise began.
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
    // The first message is already in the trace; counting from 0 here would succeed at once, even
    // if the shortcut did nothing.
    const qsizetype since = scene.trace().mark();
    pressChord(scene, Qt::Key_Alt, Qt::Key_N);
    QVERIFY2(scene.runUntil([&] { return scene.trace().onCountSince(since) > 0; }, 10.0),
             "Alt and N flashed no new message");
    // The entry shows typed letters as capitals, hence 'N'. Searching for the letter instead of
    // comparing the whole text leaves open whether the new message clears the entry.
    QVERIFY(!scene.entry()->text().contains(QLatin1Char('N')));
}

void ShortcutsTest::altAndBTwiceReturnsTheBinocularViewToItsFormerState() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    pressChord(scene, Qt::Key_Alt, Qt::Key_B);
    // The check between the two chords matters: if the shortcut did nothing, the panel would be
    // hidden at the end all the same.
    QVERIFY(!scene.ui().bigEyesPanel->isHidden());
    pressChord(scene, Qt::Key_Alt, Qt::Key_B);
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
}

void ShortcutsTest::theShortcutsAreNotTypedIntoTheCheckLog_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Alt and M") << int(Qt::Key_M);
    QTest::newRow("Alt and B") << int(Qt::Key_B);
}

void ShortcutsTest::theShortcutsAreNotTypedIntoTheCheckLog() {
    QFETCH(int, key);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.entry()->isInteractive(); }, 10.0));
    QVERIFY(scene.type(QStringLiteral("k")));

    // Both shortcuts toggle, so the second press undoes the first and the entry is read in the
    // view where it was typed.
    pressChord(scene, Qt::Key_Alt, key);
    pressChord(scene, Qt::Key_Alt, key);

    // With Alt and M, a leaked letter would give "KM" or "KMM" instead of "K".
    QCOMPARE(scene.entry()->text(), QStringLiteral("K"));
}

void ShortcutsTest::altAndEscapeQuits() {
    // Declared before the scene, so the counter outlives the callback that holds a reference to
    // it.
    int quits = 0;
    ProgramFixture::Setup setup;
    setup.quit = [&quits] { ++quits; };
    ExerciseScene scene(setup);
    scene.boot();
    pressChord(scene, Qt::Key_Alt, Qt::Key_Escape);
    // A count rather than a flag, so quitting twice for one chord fails too.
    QCOMPARE(quits, 1);
}

void ShortcutsTest::theKeysWithoutAltDoNothing_data() {
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("key");
    QTest::newRow("M") << 0 << int(Qt::Key_M);
    QTest::newRow("B") << 0 << int(Qt::Key_B);
    QTest::newRow("Escape") << 0 << int(Qt::Key_Escape);
    // Shows that another modifier does not stand in for Alt.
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
    // The menu is open after boot, so a stray M would close it, a stray B would show the panel and
    // a stray Escape would raise quits. Every row checks all of these, which also catches a key
    // that sets off the wrong action.
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    QCOMPARE(quits, 0);
}

QTEST_MAIN(ShortcutsTest)
#include "ShortcutsTest.moc"
