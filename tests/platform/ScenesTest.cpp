/*
 * Checks scenes and the objects in them: loading, unloading, keeping objects alive, finding by
 * tag, world positions, cloning and the event for a changed active state. The scene tests build a
 * Harbours world, whose builders fill a scene with ProbeObjects that write lines such as "tick
 * boat@3" to a shared log. Requests to load or unload take effect after a frame, so these tests
 * make the request, step the driver and then read the log, the events and the scene manager. The
 * remaining tests build small trees of SceneObjects directly and need no scene.
 */
#include "FrameTestObjects.h"
#include "platform/FrameLoop.h"
#include "platform/Light.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

using namespace platform;
using platformtest::frameNow;
using platformtest::ProbeObject;

namespace {

// Picks the log lines of one object. A line reads "tick old wreck@3": section() drops the first
// word and keeps the rest, so names with spaces work, and the '@' keeps "boat" from matching a
// longer name that begins with it.
QStringList linesAbout(const QStringList& log, const QString& name) {
    QStringList lines;
    for (const QString& line : log) {
        if (line.section(QLatin1Char(' '), 1).startsWith(name + QLatin1Char('@')))
            lines.append(line);
    }
    return lines;
}

// Creates a probe below a scene or below another object. The constructor takes a SceneObject as
// parent, so for any other parent the cast gives null and the probe is attached afterwards as a
// plain QObject child. Either way the parent owns it.
ProbeObject* addObject(QObject* parent, const QString& name, const QString& tag, QStringList* log) {
    auto* sceneObjectParent = qobject_cast<SceneObject*>(parent);
    auto* object = new ProbeObject(name, log, sceneObjectParent);
    if (!sceneObjectParent)
        object->setParent(parent);
    object->setTag(tag);
    return object;
}

// The harbour: a boat with its mast, a buoy and a wreck.
void buildHarbour(Scene& scene, QStringList* log) {
    // The order of creation matters: the unloading test expects the survivors to tick as boat,
    // mast, buoy. The tag "debris" also appears in the lighthouse, which the search by tag relies
    // on.
    ProbeObject* boat = addObject(&scene, QStringLiteral("boat"), QStringLiteral("vessel"), log);
    addObject(boat, QStringLiteral("mast"), QStringLiteral("mast"), log);
    addObject(&scene, QStringLiteral("buoy"), QStringLiteral("buoy"), log);
    addObject(&scene, QStringLiteral("wreck"), QStringLiteral("debris"), log);
}

// The lighthouse: a tower with a gallery that holds the lamp, and a second wreck.
void buildLighthouse(Scene& scene, QStringList* log) {
    // Nested two levels deep, so that a search has to go below the direct children to reach the
    // lamp. The gallery has no tag and must not stop the search.
    ProbeObject* tower = addObject(&scene, QStringLiteral("tower"), QStringLiteral("tower"), log);
    ProbeObject* gallery = addObject(tower, QStringLiteral("gallery"), QString(), log);
    addObject(gallery, QStringLiteral("lamp"), QStringLiteral("light"), log);
    addObject(&scene, QStringLiteral("old wreck"), QStringLiteral("debris"), log);
}

// The world of the scene tests. The loop stands before the driver and the scene manager because
// both are built on it, and members are destroyed in reverse order, so the log and the loop
// outlast them.
struct Harbours {
    QStringList log;
    FrameLoop loop;
    ManualDriver driver{loop};
    SceneManager scenes{loop};

    Harbours() {
        // The builders hold on to this, so a Harbours has to stay where it was constructed.
        scenes.registerScene(QStringLiteral("Harbour"), [this](Scene& scene) { buildHarbour(scene, &log); });
        scenes.registerScene(QStringLiteral("Lighthouse"),
                             [this](Scene& scene) { buildLighthouse(scene, &log); });
    }

    // Finds an object at any depth of a scene. Gives null if the scene is not there or has no
    // object of that name.
    SceneObject* object(const QString& sceneName, const QString& name) const {
        Scene* scene = scenes.scene(sceneName);
        return scene ? scene->findChild<SceneObject*>(name) : nullptr;
    }
};

// An object and its scene-object children as text, to compare whole trees.
QString describe(const SceneObject& object) {
    // Children are listed in their order below the object, so a copy with the same children in
    // another order gives a different text. Children that are not scene objects are left out.
    QStringList children;
    for (QObject* child : object.children()) {
        if (auto* childObject = qobject_cast<SceneObject*>(child))
            children.append(describe(*childObject));
    }
    // A boat set up as in the cloning test begins "boat[vessel] (12.5, -3) 15deg active
    // {mast[mast] (0, -8)", with the children nested in the braces. The state is the object's own,
    // whatever its parent's is.
    return QStringLiteral("%1[%2] (%3, %4) %5deg %6 {%7}")
        .arg(object.name(), object.tag())
        .arg(object.localPosition().x())
        .arg(object.localPosition().y())
        .arg(object.localRotation())
        .arg(object.isActiveSelf() ? QStringLiteral("active") : QStringLiteral("inactive"))
        .arg(children.join(QStringLiteral(", ")));
}

// A fixed tolerance per axis. Sine and cosine of a quarter turn leave tiny remainders where 0 is
// expected, and a tolerance relative to the value would reject those.
bool near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

enum class CloneParent { None, AnotherObject, TheOriginalsParent };

} // namespace

// Lets the enum travel through a test table column.
Q_DECLARE_METATYPE(CloneParent)

class ScenesTest : public QObject {
    Q_OBJECT

private slots:
    void aSceneLoadCompletesAfterTheFrameAndItsObjectsStartInTheNext_data();
    void aSceneLoadCompletesAfterTheFrameAndItsObjectsStartInTheNext();
    void aSceneLoadsBesideTheScenesAlreadyLoaded();
    void unloadingDestroysTheScenesObjectsExceptThoseKeptAlive_data();
    void unloadingDestroysTheScenesObjectsExceptThoseKeptAlive();
    void onlyARegisteredSceneCanBeLoaded_data();
    void onlyARegisteredSceneCanBeLoaded();
    void findWithTagLooksThroughEveryLoadedSceneAndTheKeptObjects_data();
    void findWithTagLooksThroughEveryLoadedSceneAndTheKeptObjects();

    void worldPositionFollowsTheParentsPositionAndRotation_data();
    void worldPositionFollowsTheParentsPositionAndRotation();
    void aCloneCopiesTheObjectAndItsChildren_data();
    void aCloneCopiesTheObjectAndItsChildren();
    void aClonedLightIsALightSwitchedLikeTheOriginal_data();
    void aClonedLightIsALightSwitchedLikeTheOriginal();
    void activeChangedEventReportsEachChangeOfTheObjectsOwnState_data();
    void activeChangedEventReportsEachChangeOfTheObjectsOwnState();
};

void ScenesTest::aSceneLoadCompletesAfterTheFrameAndItsObjectsStartInTheNext_data() {
    QTest::addColumn<bool>("requestedInAFrameTick");
    QTest::newRow("requested between frames") << false;
    QTest::newRow("requested in a frame tick") << true;
}

void ScenesTest::aSceneLoadCompletesAfterTheFrameAndItsObjectsStartInTheNext() {
    QFETCH(bool, requestedInAFrameTick);

    Harbours world;
    const QString harbour = QStringLiteral("Harbour");
    QStringList loadedEvents;
    // Asks isLoaded() from inside the event, so the text shows whether the scene already counts as
    // loaded when listeners hear of it.
    world.scenes.sceneLoaded.subscribe([&](const QString& name) {
        loadedEvents.append(QStringLiteral("%1 loaded=%2 after frame %3")
                                .arg(name)
                                .arg(world.scenes.isLoaded(name) ? "true" : "false")
                                .arg(frameNow()));
    });
    // Both flags start with the opposite of what is expected, so a request that was not carried
    // out fails the checks instead of passing by chance.
    bool loadedRightAfterTheRequest = true;
    bool pendingRightAfterTheRequest = false;
    auto request = [&] {
        world.scenes.loadAdditive(harbour);
        loadedRightAfterTheRequest = world.scenes.isLoaded(harbour);
        pendingRightAfterTheRequest = world.scenes.isLoadPending(harbour);
    };
    if (requestedInAFrameTick)
        platformtest::runInNextFrameTick(request);
    else
        request();

    // Frame 1 in both rows: the request was made just before it or is made in its tick, and the
    // load completes after it either way.
    world.driver.step();
    QVERIFY(!loadedRightAfterTheRequest);
    QVERIFY(pendingRightAfterTheRequest);
    QVERIFY(world.scenes.isLoaded(harbour));
    QVERIFY(!world.scenes.isLoadPending(harbour));
    QCOMPARE(loadedEvents, QStringList{"Harbour loaded=true after frame 1"});
    // The objects were built after frame 1 had done its work, so none has started or ticked yet.
    QVERIFY(world.log.isEmpty());

    world.driver.step();
    // An object starts and ticks in the same frame, start first, and a child gets both just as its
    // parent does.
    QCOMPARE(linesAbout(world.log, QStringLiteral("boat")), (QStringList{"start boat@2", "tick boat@2"}));
    QCOMPARE(linesAbout(world.log, QStringLiteral("mast")), (QStringList{"start mast@2", "tick mast@2"}));
}

void ScenesTest::aSceneLoadsBesideTheScenesAlreadyLoaded() {
    Harbours world;
    world.scenes.loadAdditive(QStringLiteral("Harbour"));
    world.driver.step();
    world.scenes.loadAdditive(QStringLiteral("Lighthouse"));
    world.driver.step();
    // Harbour was loaded after frame 1 and Lighthouse after frame 2. Clearing the log leaves just
    // the lines of frame 3, in which objects of both scenes must tick.
    world.log.clear();
    world.driver.step();

    QCOMPARE(world.scenes.loadedScenes(), (QStringList{"Harbour", "Lighthouse"}));
    // Loading a further scene does not take over the role of the active one.
    QCOMPARE(world.scenes.activeScene(), QStringLiteral("Harbour"));
    QVERIFY(world.log.contains(QStringLiteral("tick boat@3")));
    QVERIFY(world.log.contains(QStringLiteral("tick lamp@3")));
}

void ScenesTest::unloadingDestroysTheScenesObjectsExceptThoseKeptAlive_data() {
    // The survivors column must follow the order boat, mast, buoy, wreck, because the test
    // collects the living objects in that order and compares lists.
    QTest::addColumn<QStringList>("keptAlive");
    QTest::addColumn<bool>("markedOnTheObject");
    QTest::addColumn<QStringList>("survivors");

    QTest::newRow("nothing kept") << QStringList{} << false << QStringList{};
    QTest::newRow("a root object kept") << QStringList{"buoy"} << false << QStringList{"buoy"};
    // Just the boat is named, yet the mast survives too: keeping an object keeps what hangs below
    // it.
    QTest::newRow("a root object kept with its child")
        << QStringList{"boat"} << false << QStringList{"boat", "mast"};
    QTest::newRow("two root objects kept")
        << QStringList{"boat", "buoy"} << false << QStringList{"boat", "mast", "buoy"};
    QTest::newRow("a root object marked to be kept on itself")
        << QStringList{"boat"} << true << QStringList{"boat", "mast"};
}

void ScenesTest::unloadingDestroysTheScenesObjectsExceptThoseKeptAlive() {
    QFETCH(QStringList, keptAlive);
    QFETCH(bool, markedOnTheObject);
    QFETCH(QStringList, survivors);

    Harbours world;
    const QString harbour = QStringLiteral("Harbour");
    QStringList unloadedEvents;
    world.scenes.sceneUnloaded.subscribe([&](const QString& name) { unloadedEvents.append(name); });
    world.scenes.loadAdditive(harbour);
    world.driver.step();
    // A QPointer turns null when its object is destroyed, so the map tells later who survived. It
    // is filled before the unload, while the objects can still be found through their scene.
    QHash<QString, QPointer<SceneObject>> objects;
    for (const char* name : {"boat", "mast", "buoy", "wreck"})
        objects.insert(QString::fromLatin1(name), world.object(harbour, QString::fromLatin1(name)));
    // Two ways to the same result: the object marks itself, or the scene manager is told. Either
    // has to happen before the unload takes effect.
    for (const QString& name : keptAlive) {
        if (markedOnTheObject)
            objects.value(name)->keepAliveAcrossLoads();
        else
            world.scenes.keepAlive(objects.value(name));
    }

    world.scenes.unload(harbour);
    // An unload waits like a load does: the scene stays loaded until the coming frame has passed.
    QVERIFY(world.scenes.isLoaded(harbour));
    world.driver.step();
    QVERIFY(!world.scenes.isLoaded(harbour));
    QCOMPARE(unloadedEvents, QStringList{harbour});

    QStringList alive;
    for (const char* name : {"boat", "mast", "buoy", "wreck"}) {
        if (objects.value(QString::fromLatin1(name)))
            alive.append(QString::fromLatin1(name));
    }
    QCOMPARE(alive, survivors);
    world.log.clear();
    world.driver.step();
    QStringList ticked;
    for (const QString& survivor : survivors)
        ticked.append(QStringLiteral("tick %1@3").arg(survivor));
    // The whole log is compared, so the survivors must tick once each, without a second start, and
    // nothing from the unloaded scene may write a line.
    QCOMPARE(world.log, ticked);
}

void ScenesTest::onlyARegisteredSceneCanBeLoaded_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loadable");

    QTest::newRow("a registered name") << QStringLiteral("Harbour") << true;
    QTest::newRow("a name never registered") << QStringLiteral("Shipyard") << false;
    // Names are compared with upper and lower case kept apart, so "harbour" does not find
    // "Harbour".
    QTest::newRow("a registered name in other letters") << QStringLiteral("harbour") << false;
    QTest::newRow("no name") << QString() << false;
}

void ScenesTest::onlyARegisteredSceneCanBeLoaded() {
    QFETCH(QString, name);
    QFETCH(bool, loadable);

    Harbours world;
    int loadedEvents = 0;
    world.scenes.sceneLoaded.subscribe([&](const QString&) { ++loadedEvents; });
    QCOMPARE(world.scenes.canLoad(name), loadable);

    if (!loadable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No scene named")));
    // A refused name gives a warning and leaves nothing pending. The warning has to be announced
    // to the test library beforehand, and the test also fails if it does not come.
    world.scenes.loadAdditive(name);
    QCOMPARE(world.scenes.isLoadPending(name), loadable);
    world.driver.step();

    QCOMPARE(world.scenes.isLoaded(name), loadable);
    QCOMPARE(loadedEvents, loadable ? 1 : 0);
}

void ScenesTest::findWithTagLooksThroughEveryLoadedSceneAndTheKeptObjects_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("found");

    QTest::newRow("a root object of the first scene") << QStringLiteral("vessel") << QStringLiteral("boat");
    QTest::newRow("a child in the first scene") << QStringLiteral("mast") << QStringLiteral("mast");
    QTest::newRow("a grandchild in the second scene") << QStringLiteral("light") << QStringLiteral("lamp");
    QTest::newRow("an object kept alive") << QStringLiteral("buoy") << QStringLiteral("buoy");
    // Both scenes hold an object tagged "debris". The harbour's wreck is on its way out by then,
    // so the search has to pass it over and go on into the second scene.
    QTest::newRow("not the object being destroyed but the next with the tag")
        << QStringLiteral("debris") << QStringLiteral("old wreck");
    QTest::newRow("a tag nobody has") << QStringLiteral("seagull") << QString();
}

void ScenesTest::findWithTagLooksThroughEveryLoadedSceneAndTheKeptObjects() {
    QFETCH(QString, tag);
    QFETCH(QString, found);

    Harbours world;
    world.scenes.loadAdditive(QStringLiteral("Harbour"));
    // Both loads are requested before the same frame, and that one frame completes both.
    world.scenes.loadAdditive(QStringLiteral("Lighthouse"));
    world.driver.step();
    world.scenes.keepAlive(world.object(QStringLiteral("Harbour"), QStringLiteral("buoy")));
    // No frame follows, so the search runs between the call to destroy() and any later frame.
    world.object(QStringLiteral("Harbour"), QStringLiteral("wreck"))->destroy();

    SceneObject* object = world.scenes.findWithTag(tag);

    // Finding nothing gives null, which is turned into the empty name that the last row expects.
    QCOMPARE(object ? object->name() : QString(), found);
}

void ScenesTest::worldPositionFollowsTheParentsPositionAndRotation_data() {
    // From the root down: each object's local position and rotation (degrees). Qt's y axis
    // points down, so a turn of +90 degrees takes +x to +y.
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<QList<qreal>>("rotations");
    QTest::addColumn<QPointF>("worldPosition");
    QTest::addColumn<qreal>("worldRotation");

    QTest::newRow("no parent") << QList<QPointF>{{3, 4}} << QList<qreal>{20} << QPointF(3, 4) << qreal(20);
    QTest::newRow("a moved parent") << QList<QPointF>{{10, 20}, {5, 0}} << QList<qreal>{0, 0}
                                    << QPointF(15, 20) << qreal(0);
    // The quarter turn takes the child's (5, 0) to (0, 5), and adding the parent's (10, 20) gives
    // (10, 25).
    QTest::newRow("a parent turned a quarter")
        << QList<QPointF>{{10, 20}, {5, 0}} << QList<qreal>{90, 0} << QPointF(10, 25) << qreal(90);
    // A half turn takes (5, 2) to (-5, -2), and (10, 20) plus that is (5, 18).
    QTest::newRow("a parent turned half")
        << QList<QPointF>{{10, 20}, {5, 2}} << QList<qreal>{180, 0} << QPointF(5, 18) << qreal(180);
    QTest::newRow("a parent turned 30 degrees")
        << QList<QPointF>{{0, 0}, {2, 0}} << QList<qreal>{30, 0} << QPointF(std::sqrt(3.0), 1.0) << qreal(30);
    QTest::newRow("the object's own turn does not move it")
        << QList<QPointF>{{1, 1}, {2, 0}} << QList<qreal>{0, 45} << QPointF(3, 1) << qreal(45);
    // The turns add up on the way down. The parent's (10, 0) becomes (0, 10) under the first
    // quarter turn, and the object's (1, 0) becomes (-1, 0) under both, which makes (-1, 10) and
    // 180 degrees.
    QTest::newRow("grandparent and parent each turned a quarter")
        << QList<QPointF>{{0, 0}, {10, 0}, {1, 0}} << QList<qreal>{90, 90, 0} << QPointF(-1, 10)
        << qreal(180);
}

void ScenesTest::worldPositionFollowsTheParentsPositionAndRotation() {
    QFETCH(QList<QPointF>, positions);
    QFETCH(QList<qreal>, rotations);
    QFETCH(QPointF, worldPosition);
    QFETCH(qreal, worldRotation);

    FrameLoop loop;
    SceneObject root;
    SceneObject* object = &root;
    // Entry 0 sets the root itself, and each later entry adds one object below the last. After the
    // loop, object is the deepest one, whose world values are checked. The root owns the chain and
    // deletes it.
    for (int i = 0; i < positions.size(); ++i) {
        if (i > 0)
            object = new SceneObject(QStringLiteral("level %1").arg(i), object);
        object->setLocalPosition(positions[i]);
        object->setLocalRotation(rotations[i]);
    }

    QVERIFY2(
        near(object->worldPosition(), worldPosition),
        qPrintable(
            QStringLiteral("at (%1, %2)").arg(object->worldPosition().x()).arg(object->worldPosition().y())));
    QCOMPARE(object->worldRotation(), worldRotation);
}

void ScenesTest::aCloneCopiesTheObjectAndItsChildren_data() {
    QTest::addColumn<CloneParent>("parent");
    QTest::newRow("a clone without a parent") << CloneParent::None;
    QTest::newRow("a clone below another object") << CloneParent::AnotherObject;
    QTest::newRow("a clone beside the original") << CloneParent::TheOriginalsParent;
}

void ScenesTest::aCloneCopiesTheObjectAndItsChildren() {
    QFETCH(CloneParent, parent);

    FrameLoop loop;
    SceneObject fleet(QStringLiteral("fleet"));
    SceneObject elsewhere(QStringLiteral("elsewhere"));
    auto* boat = new SceneObject(QStringLiteral("boat"), &fleet);
    boat->setTag(QStringLiteral("vessel"));
    boat->setLocalPosition({12.5, -3});
    boat->setLocalRotation(15);
    auto* mast = new SceneObject(QStringLiteral("mast"), boat);
    mast->setTag(QStringLiteral("mast"));
    mast->setLocalPosition({0, -8});
    auto* lantern = new SceneObject(QStringLiteral("lantern"), mast);
    lantern->setTag(QStringLiteral("light"));
    // An inactive object deep in the tree: a copy has to take over the switched-off state and must
    // not leave such objects out.
    lantern->setActive(false);
    new SceneObject(QStringLiteral("hull"), boat);
    // Taken before cloning, so the same text can show both that the copy is complete and that
    // cloning left the original as it was.
    const QString original = describe(*boat);

    SceneObject* newParent = parent == CloneParent::None            ? nullptr
                             : parent == CloneParent::AnotherObject ? &elsewhere
                                                                    : &fleet;
    // A clone without a parent belongs to nobody, so the test has to delete it. With a parent, the
    // parent does so.
    std::unique_ptr<SceneObject> ownedClone;
    SceneObject* copy = boat->clone(newParent);
    if (!newParent)
        ownedClone.reset(copy);

    QVERIFY(copy != boat);
    QCOMPARE(copy->parentObject(), newParent);
    QCOMPARE(describe(*copy), original);
    QCOMPARE(describe(*boat), original);
    // The copy must have a lantern of its own; sharing or moving the original's would still give
    // the right text for the copy.
    QVERIFY(copy->findChild<SceneObject*>(QStringLiteral("lantern")) != lantern);
    // Beside the original there are two boats directly below the fleet. In the other cases the
    // clone must not turn up there.
    QCOMPARE(fleet.findChildren<SceneObject*>(QStringLiteral("boat"), Qt::FindDirectChildrenOnly).size(),
             parent == CloneParent::TheOriginalsParent ? 2 : 1);
}

void ScenesTest::aClonedLightIsALightSwitchedLikeTheOriginal_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a light that is on") << true;
    QTest::newRow("a light that is off") << false;
}

void ScenesTest::aClonedLightIsALightSwitchedLikeTheOriginal() {
    QFETCH(bool, enabled);

    FrameLoop loop;
    SceneObject buoy(QStringLiteral("buoy"));
    auto* lamp = new Light(QStringLiteral("lamp"), &buoy);
    lamp->setTag(QStringLiteral("light"));
    lamp->setEnabled(enabled);

    // clone() is called on the plain buoy, and the lamp is copied as one of its children. That is
    // where a copy could lose its type and become a plain SceneObject.
    std::unique_ptr<SceneObject> copy(buoy.clone(nullptr));
    auto* copiedLamp = qobject_cast<Light*>(copy->findChild<SceneObject*>(QStringLiteral("lamp")));

    // The cast gives null if the copied lamp is no Light. QVERIFY then leaves the test before the
    // pointer is used.
    QVERIFY(copiedLamp);
    QCOMPARE(copiedLamp->isEnabled(), enabled);
    QCOMPARE(copiedLamp->tag(), QStringLiteral("light"));
}

void ScenesTest::activeChangedEventReportsEachChangeOfTheObjectsOwnState_data() {
    QTest::addColumn<bool>("switchTheParent");
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<QList<bool>>("heard");
    QTest::newRow("off, then on") << false << QList<bool>{false, true} << QList<bool>{false, true};
    // The object starts out active, so setting it active twice changes nothing and nothing may be
    // heard.
    QTest::newRow("the state it already has") << false << QList<bool>{true, true} << QList<bool>{};
    // Three calls but two changes: the second "off" finds the object already off.
    QTest::newRow("off twice, then on")
        << false << QList<bool>{false, false, true} << QList<bool>{false, true};
    // Switching the parent leaves the lamp's own state alone, so the lamp's event stays silent.
    QTest::newRow("the parent switched, not the object") << true << QList<bool>{false, true} << QList<bool>{};
}

void ScenesTest::activeChangedEventReportsEachChangeOfTheObjectsOwnState() {
    QFETCH(bool, switchTheParent);
    QFETCH(QList<bool>, calls);
    QFETCH(QList<bool>, heard);

    FrameLoop loop;
    SceneObject mast(QStringLiteral("mast"));
    auto* lamp = new SceneObject(QStringLiteral("lamp"), &mast);
    QList<bool> states;
    QList<bool> statesSeenByTheListener;
    // Notes both the value sent and the state the object reports at that moment. The two lists
    // agree only if the state is changed before the listeners are told.
    lamp->activeChangedEvent.subscribe([&](bool active) {
        states.append(active);
        statesSeenByTheListener.append(lamp->isActiveSelf());
    });

    for (bool active : calls)
        (switchTheParent ? &mast : lamp)->setActive(active);

    QCOMPARE(states, heard);
    QCOMPARE(statesSeenByTheListener, heard);
}

QTEST_GUILESS_MAIN(ScenesTest)
#include "ScenesTest.moc"
