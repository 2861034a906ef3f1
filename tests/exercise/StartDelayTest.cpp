#include "ExerciseScene.h"
#include "LightTrace.h"

#include <QtTest>

namespace {
constexpr double kFrame = 1.0 / 60.0;
// The fades of the check log have ended by then, and the real-time loop waits for input.
constexpr double kSettling = 1.0;
} // namespace

// A message asked for after a check begins its start delay at the student's click, however
// long the student read the grade first, and whatever the loop did meanwhile.
class StartDelayTest : public QObject {
    Q_OBJECT
private slots:
    void theStartDelayCountsFromTheClick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("afterCheck");
        QTest::addColumn<double>("delay");
        QTest::newRow("Next 0.3 s after the check") << QStringLiteral("CheckLogNextBtn") << 0.3 << 3.0;
        QTest::newRow("Next 4 s after the check") << QStringLiteral("CheckLogNextBtn") << 4.0 << 3.0;
        QTest::newRow("Next a minute after the check") << QStringLiteral("CheckLogNextBtn") << 60.0 << 3.0;
        QTest::newRow("Replay 0.3 s after the check") << QStringLiteral("CheckLogReplayBtn") << 0.3 << 1.5;
        QTest::newRow("Replay 4 s after the check") << QStringLiteral("CheckLogReplayBtn") << 4.0 << 1.5;
    }

    void theStartDelayCountsFromTheClick() {
        QFETCH(QString, button);
        QFETCH(double, afterCheck);
        QFETCH(double, delay);
        ExerciseScene scene;
        scene.boot();
        scene.chooseGroups(1, 3);
        QVERIFY(scene.requestMessage());
        QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 10.0));
        QVERIFY(scene.type(QStringLiteral("x")));
        QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
        // Frames run while the check log fades; after that the loop waits, as it does for a
        // student reading the grade, and runs no frame until the click.
        const double running = std::min(afterCheck, kSettling);
        scene.fixture.stepSeconds(running);
        scene.fixture.clock().idle(afterCheck - running);

        const qsizetype sinceClick = scene.trace().mark();
        QVERIFY(scene.press(button));
        const double clicked = scene.fixture.loop().now();
        scene.fixture.step(); // the frame that ends the loop's wait
        QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceClick) > 0; }, 10.0));

        const double waited = scene.trace().firstOnSince(sinceClick) - clicked;
        QVERIFY2(waited >= delay - 1e-9 && waited <= delay + 2 * kFrame,
                 qPrintable(QStringLiteral("the first light came %1 s after the click").arg(waited)));
    }
};

QTEST_MAIN(StartDelayTest)
#include "StartDelayTest.moc"
