/*
 * Drives the whole trainer with key chords and checks what Alt with M, B or Escape does to the
 * menu, the binocular view and the quit callback, and that the same keys without Alt leave them
 * alone. Each test boots an ExerciseScene of its own, so no toggle carries over into the next one.
 * The menu is up after booting and gone once a message has been requested, so the first chord with
 * M opens it in one test and would close it in another.
 */
#include "ExerciseScene.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QtTest>

namespace {

void pressChord(ExerciseScene& scene, int modifier, int key) {
    scene.fixture.pressChord(modifier, key);
}

} // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void altAndMToggleTheMenuAndStopTheFlashing_data();
    void altAndMToggleTheMenuAndStopTheFlashing();
    void altAndBTwiceReturnsTheBinocularViewToItsFormerState();
    void theShortcutsAreNotTypedIntoTheCheckLog_data();
    void theShortcutsAreNotTypedIntoTheCheckLog();
    void altAndEscapeQuits();
    void theKeysWithoutAltDoNothing_data();
    void theKeysWithoutAltDoNothing();
};

void ShortcutsTest::altAndMToggleTheMenuAndStopTheFlashing_data() {
    QTest::addColumn<int>("alt");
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
    // The light has to be seen on first: without a flash under way, the silence checked below
    // would prove nothing.
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(0) > 0; }, 2.0));

    // Marked before the chord, so that a flash starting in the chord's own frames counts against
    // it too.
    const qsizetype sinceM = scene.trace().mark();
    pressChord(scene, alt, Qt::Key_M);
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    scene.fixture.stepSeconds(3.0);
    QCOMPARE(scene.trace().onCountSince(sinceM), 0);
    QVERIFY(!scene.game().MCP->Running());

    pressChord(scene, alt, Qt::Key_M);
    QVERIFY(!scene.ui().isMenuOn);
    QVERIFY(scene.ui().menuPanel->isHidden());
}

void ShortcutsTest::altAndBTwiceReturnsTheBinocularViewToItsFormerState() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    pressChord(scene, Qt::Key_Alt, Qt::Key_B);
    // Checked between the chords as well, or a shortcut that did nothing at all would pass.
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

    pressChord(scene, Qt::Key_Alt, key);
    // The second chord undoes the toggle of the first, so the entry is read with the views back as
    // they were.
    pressChord(scene, Qt::Key_Alt, key);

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
    // These are the states after booting. An M taken without Alt would hide the menu, and a B
    // would show the view.
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    QVERIFY(scene.ui().bigEyesPanel->isHidden());
    QCOMPARE(quits, 0);
}

QTEST_MAIN(ShortcutsTest)
#include "ShortcutsTest.moc"
