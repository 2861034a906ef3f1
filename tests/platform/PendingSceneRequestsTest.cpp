/*
 * Checks that loads and unloads of scenes asked for during a frame stay pending until it ends, and
 * can be withdrawn until then. Coast holds a loop, a driver and a scene manager with two
 * registered scenes, and logs what completes. Its request() turns short texts into calls, so a
 * table row can spell out a whole sequence. Both tests bring scenes in with loadNow(), make their
 * requests, and step the driver once to carry out what is left. Requests for one scene can queue
 * up, and a cancel takes back the latest of its kind.
 */
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"

#include <QHash>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

const QString kHarbour = QStringLiteral("Harbour");
const QString kLighthouse = QStringLiteral("Lighthouse");

// Two scenes with one object each, and a log of the loads and unloads that complete.
struct Coast {
    // The driver and the manager are both built on the loop, so it has to be declared before them.
    FrameLoop loop;
    ManualDriver driver{loop};
    SceneManager scenes{loop};
    QStringList completed;

    Coast() {
        for (const QString& name : {kHarbour, kLighthouse})
            scenes.registerScene(name,
                                 [](Scene& scene) { scene.add(new SceneObject(QStringLiteral("keeper"))); });
        // The log keeps the order of completion across both signals. The subscribers hold this
        // object's address, so a Coast must stay where it was built.
        scenes.sceneLoaded.subscribe(
            [this](const QString& name) { completed << QStringLiteral("load ") + name; });
        scenes.sceneUnloaded.subscribe(
            [this](const QString& name) { completed << QStringLiteral("unload ") + name; });
    }

    // Runs "load X", "unload X", "cancelLoad X" or "cancelUnload X"; returns the cancels' results.
    QList<bool> request(const QStringList& requests) {
        // Only cancels add a result, in the order of the requests, so the list can be shorter than
        // the requests or empty.
        QList<bool> cancelResults;
        for (const QString& request : requests) {
            // The first word is the kind and all the rest is the name: "cancelLoad Harbour" gives
            // "cancelLoad" and "Harbour". An unknown kind marks the test as failed, and the
            // remaining requests still run.
            const QString kind = request.section(QLatin1Char(' '), 0, 0);
            const QString name = request.section(QLatin1Char(' '), 1);
            if (kind == QLatin1String("load"))
                scenes.loadAdditive(name);
            else if (kind == QLatin1String("unload"))
                scenes.unload(name);
            else if (kind == QLatin1String("cancelLoad"))
                cancelResults << scenes.cancelPendingLoad(name);
            else if (kind == QLatin1String("cancelUnload"))
                cancelResults << scenes.cancelPendingUnload(name);
            else
                QTest::qFail(qPrintable(QStringLiteral("unknown request ") + request), __FILE__, __LINE__);
        }
        return cancelResults;
    }
};

} // namespace

class PendingSceneRequestsTest : public QObject {
    Q_OBJECT

private slots:
    void aRequestIsPendingUntilTheFrameEnds_data();
    void aRequestIsPendingUntilTheFrameEnds();
    void aCancelledRequestNeverCompletes_data();
    void aCancelledRequestNeverCompletes();
};

void PendingSceneRequestsTest::aRequestIsPendingUntilTheFrameEnds_data() {
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("loadPending");
    QTest::addColumn<bool>("unloadPending");
    QTest::addColumn<bool>("loadedAfter");

    // The two middle values are checked before the frame ends, the last one after it.
    QTest::newRow("load") << false << QStringLiteral("load Harbour") << true << false << true;
    QTest::newRow("unload") << true << QStringLiteral("unload Harbour") << false << true << false;
    // The request is accepted and stays pending although there is nothing to unload; the end of
    // the frame clears it and changes nothing else.
    QTest::newRow("unload of a scene not loaded")
        << false << QStringLiteral("unload Harbour") << false << true << false;
}

void PendingSceneRequestsTest::aRequestIsPendingUntilTheFrameEnds() {
    QFETCH(bool, loadedBefore);
    QFETCH(QString, request);
    QFETCH(bool, loadPending);
    QFETCH(bool, unloadPending);
    QFETCH(bool, loadedAfter);

    Coast coast;
    // loadNow() takes effect without a frame, so the scene is there before the request and no
    // frame has to run first.
    if (loadedBefore)
        coast.scenes.loadNow(kHarbour);

    coast.request({request});

    QCOMPARE(coast.scenes.isLoadPending(kHarbour), loadPending);
    QCOMPARE(coast.scenes.isUnloadPending(kHarbour), unloadPending);
    // A request alone must change nothing: a scene to be loaded is not there yet, and one to be
    // unloaded still is.
    QCOMPARE(coast.scenes.isLoaded(kHarbour), loadedBefore);
    // The other scene must not look pending, so the answers depend on the name and not just on
    // some request being queued.
    QVERIFY(!coast.scenes.isLoadPending(kLighthouse));
    QVERIFY(!coast.scenes.isUnloadPending(kLighthouse));

    // One frame is enough to bring the request to its end.
    coast.driver.step();

    QVERIFY(!coast.scenes.isLoadPending(kHarbour));
    QVERIFY(!coast.scenes.isUnloadPending(kHarbour));
    QCOMPARE(coast.scenes.isLoaded(kHarbour), loadedAfter);
}

void PendingSceneRequestsTest::aCancelledRequestNeverCompletes_data() {
    QTest::addColumn<QStringList>("loadedBefore");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QList<bool>>("cancelResults");
    QTest::addColumn<QStringList>("completed");
    // Names in the order in which the manager lists them; a scene loaded twice appears twice.
    QTest::addColumn<QStringList>("loadedAfter");

    QTest::newRow("a load") << QStringList{} << QStringList{"load Harbour", "cancelLoad Harbour"}
                            << QList<bool>{true} << QStringList{} << QStringList{};
    QTest::newRow("an unload") << QStringList{kHarbour}
                               << QStringList{"unload Harbour", "cancelUnload Harbour"} << QList<bool>{true}
                               << QStringList{} << QStringList{kHarbour};
    // The scene is loaded, yet both cancels return false: they look for queued requests, not for
    // the state of the scene.
    QTest::newRow("nothing pending") << QStringList{kHarbour}
                                     << QStringList{"cancelLoad Harbour", "cancelUnload Harbour"}
                                     << QList<bool>{false, false} << QStringList{} << QStringList{kHarbour};
    // Each cancel names the scene that has only the other kind of request. Both find nothing, and
    // both requests complete.
    QTest::newRow("only its own scene")
        << QStringList{kLighthouse}
        << QStringList{"load Harbour", "unload Lighthouse", "cancelLoad Lighthouse", "cancelUnload Harbour"}
        << QList<bool>{false, false} << QStringList{"load Harbour", "unload Lighthouse"}
        << QStringList{kHarbour};
    // A cancel takes back one request, not all of that name, so one load is left and the scene is
    // loaded once.
    QTest::newRow("one of two loads")
        << QStringList{} << QStringList{"load Harbour", "load Harbour", "cancelLoad Harbour"}
        << QList<bool>{true} << QStringList{"load Harbour"} << QStringList{kHarbour};
    // The order in the log tells which load was withdrawn. Without the first, the unload of
    // Lighthouse would complete before the load; here the load still comes first, so the later one
    // is gone.
    QTest::newRow("the latest of two loads")
        << QStringList{kLighthouse}
        << QStringList{"load Harbour", "unload Lighthouse", "load Harbour", "cancelLoad Harbour"}
        << QList<bool>{true} << QStringList{"load Harbour", "unload Lighthouse"} << QStringList{kHarbour};
    QTest::newRow("the latest of two unloads")
        << QStringList{kHarbour, kLighthouse}
        << QStringList{"unload Harbour", "unload Lighthouse", "unload Harbour", "cancelUnload Harbour"}
        << QList<bool>{true} << QStringList{"unload Harbour", "unload Lighthouse"} << QStringList{};
    // A cancel acts only on what is queued at that moment and does not block later requests for
    // the same scene.
    QTest::newRow("a load, then requested again")
        << QStringList{} << QStringList{"load Harbour", "cancelLoad Harbour", "load Harbour"}
        << QList<bool>{true} << QStringList{"load Harbour"} << QStringList{kHarbour};
    // The unload before the load still completes, so the scene ends unloaded rather than reloaded.
    QTest::newRow("the load of a reload")
        << QStringList{kHarbour} << QStringList{"unload Harbour", "load Harbour", "cancelLoad Harbour"}
        << QList<bool>{true} << QStringList{"unload Harbour"} << QStringList{};
    // With the unload gone, the load adds a second Harbour beside the first, so the name is listed
    // twice.
    QTest::newRow("the unload of a reload")
        << QStringList{kHarbour} << QStringList{"unload Harbour", "load Harbour", "cancelUnload Harbour"}
        << QList<bool>{true} << QStringList{"load Harbour"} << QStringList{kHarbour, kHarbour};
}

void PendingSceneRequestsTest::aCancelledRequestNeverCompletes() {
    QFETCH(QStringList, loadedBefore);
    QFETCH(QStringList, requests);
    QFETCH(QList<bool>, cancelResults);
    QFETCH(QStringList, completed);
    QFETCH(QStringList, loadedAfter);

    Coast coast;
    // A QPointer turns null when its scene is destroyed. That tells a scene which stayed from a
    // new one of the same name, which the list of names cannot do.
    QHash<QString, QPointer<Scene>> scenesBefore;
    for (const QString& name : loadedBefore) {
        coast.scenes.loadNow(name);
        scenesBefore.insert(name, coast.scenes.scene(name));
    }
    // Drops anything logged while the scenes were brought in, so that only completions of the
    // row's requests are compared.
    coast.completed.clear();

    // The cancels run here, before the step, while the requests are still pending.
    QCOMPARE(coast.request(requests), cancelResults);
    coast.driver.step();

    QCOMPARE(coast.completed, completed);
    QCOMPARE(coast.scenes.loadedScenes(), loadedAfter);
    // A scene whose unload was withdrawn is the same scene, with its objects.
    for (const QString& name : loadedBefore) {
        // Scenes whose unload completed are skipped, as they are meant to be gone. In the row that
        // withdraws the unload of a reload, this check shows that the first Harbour survived
        // beside the new one.
        if (!completed.contains(QStringLiteral("unload ") + name))
            QVERIFY2(scenesBefore.value(name), qPrintable(name + QStringLiteral(" was destroyed")));
    }
}

QTEST_MAIN(PendingSceneRequestsTest)
#include "PendingSceneRequestsTest.moc"
