#include "ExerciseScene.h"
#include "LightTrace.h"
#include "exercise/GameManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QApplication>
#include <QtTest>

// The student copies while the lamp flashes: from the moment a message starts, whichever
// control started it, the keys typed go into the copy, and a space between groups is part of
// the copy rather than a press of the button that was clicked last.
class CopyWhileFlashingTest : public QObject {
    Q_OBJECT
private slots:
    void typingDuringTheFlashesGoesIntoTheCopy_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Transmit from the menu") << QStringLiteral("transmit");
        QTest::newRow("Next") << QStringLiteral("CheckLogNextBtn");
        QTest::newRow("Replay") << QStringLiteral("CheckLogReplayBtn");
    }

    void typingDuringTheFlashesGoesIntoTheCopy() {
        QFETCH(QString, button);
        ExerciseScene scene;
        scene.boot();
        scene.chooseGroups(3, 2);
        if (button != QStringLiteral("transmit")) {
            QVERIFY(scene.requestMessage());
            QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 30.0));
            QVERIFY(scene.type(QStringLiteral("x")));
            QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
            scene.fixture.stepSeconds(0.5);
        }

        const qsizetype sinceClick = scene.trace().mark();
        QVERIFY(scene.press(button));
        QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceClick) >= 2; }, 10.0));
        const QString message = scene.game().currentMorseCodeMessage;
        const int donesBefore = scene.trace().count(LightEdge::Kind::Done);
        scene.fixture.typeText(QStringLiteral("ab cd"));
        scene.fixture.step(2);

        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(
            focus == scene.entry() || (focus && scene.entry()->isAncestorOf(focus)),
            qPrintable(QStringLiteral("the focus is on %1").arg(focus ? focus->objectName() : "nothing")));
        QCOMPARE(scene.entry()->text().toUpper(), QStringLiteral("AB CD"));
        QCOMPARE(scene.game().currentMorseCodeMessage, message);
        QVERIFY(
            scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > donesBefore; }, 30.0));
        QCOMPARE(scene.game().currentMorseCodeMessage, message);
    }
};

QTEST_MAIN(CopyWhileFlashingTest)
#include "CopyWhileFlashingTest.moc"
