/*
 * Boots the trainer and checks what a change of background does to the loaded scenes, the ship
 * announcement, the signal-lamp camera and the current lamp. A typical test shows a start
 * background, lets it settle, and only then attaches a scene log and a ship counter, so that these
 * see nothing but the switch under test. It then chooses a background, settles again and compares.
 * The last tests cover the camera holder and the loader that picks the interface scene, the latter
 * on a scene manager of its own.
 */
#include "ProgramFixture.h"
#include "exercise/Background.h"
#include "exercise/GameManager.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "scenes/CameraManager.h"
#include "scenes/Loader.h"

#include <QPointer>
#include <QTest>

using enum Background;

namespace {

const QString kLamp = QStringLiteral("SignalLampOnly");
// Shared by LAWRENCE, NIMITZ and LCS_FREEDOM: seven backgrounds use five scenes, so a change of
// ship needs no load and has to be announced instead.
const QString kOcean = QStringLiteral("Ocean");
const QString kNight = QStringLiteral("OceanNight");
const QString kTorch1 = QStringLiteral("Flashlight1");
const QString kTorch2 = QStringLiteral("Flashlight2");
// Serves as the filter for loadedBackgrounds(); a background scene not listed here would go
// unnoticed by the tests that look for leftovers.
const QStringList kBackgroundScenes = {kLamp, kOcean, kNight, kTorch1, kTorch2};

// The log and the expected tables both build their entries with this function and the next, so the
// wording can change without breaking a comparison.
QString load(const QString& scene) {
    return QStringLiteral("load ") + scene;
}

QString unload(const QString& scene) {
    return QStringLiteral("unload ") + scene;
}

// Used for row names only. The table is indexed by the numeric value, so it must follow the order
// of the enumerators, and a new background needs both an entry here and a higher limit below.
const char* nameOf(Background background) {
    static const char* const names[] = {"SIGNAL_LAMP_ONLY", "LAWRENCE",   "NIMITZ", "LCS_FREEDOM", "NIGHT",
                                        "FLASHLIGHT1",      "FLASHLIGHT2"};
    const int value = int(background);
    return value >= 0 && value < 7 ? names[value] : "out of range";
}

// The scene loads and unloads that complete while it lives, in order.
class SceneChangeLog {
public:
    // The scene manager is held by reference and used again on destruction, so a log must be
    // declared after the trainer it watches; locals are destroyed in reverse order.
    explicit SceneChangeLog(platform::SceneManager& scenes)
        : m_scenes(scenes) {
        m_loadedHandle =
            scenes.sceneLoaded.subscribe([this](const QString& name) { m_changes << load(name); });
        m_unloadedHandle =
            scenes.sceneUnloaded.subscribe([this](const QString& name) { m_changes << unload(name); });
    }
    ~SceneChangeLog() {
        m_scenes.sceneLoaded.unsubscribe(m_loadedHandle);
        m_scenes.sceneUnloaded.unsubscribe(m_unloadedHandle);
    }
    SceneChangeLog(const SceneChangeLog&) = delete;
    SceneChangeLog& operator=(const SceneChangeLog&) = delete;

    QStringList changes() const { return m_changes; }

private:
    platform::SceneManager& m_scenes;
    platform::Event<QString>::Handle m_loadedHandle;
    platform::Event<QString>::Handle m_unloadedHandle;
    QStringList m_changes;
};

// Counts the ship changes announced while it lives; the event is class-level and outlives the
// program, so the subscription goes with the counter.
class ShipChangedCounter {
public:
    // Counts from its construction on; declared after show(), it leaves out announcements made
    // while the start background was being set up.
    ShipChangedCounter()
        : m_handle(GameManager::ShipChangedEvent.subscribe([this] { ++m_count; })) {}
    ~ShipChangedCounter() { GameManager::ShipChangedEvent.unsubscribe(m_handle); }
    ShipChangedCounter(const ShipChangedCounter&) = delete;
    ShipChangedCounter& operator=(const ShipChangedCounter&) = delete;

    int count() const { return m_count; }

private:
    platform::Event<>::Handle m_handle;
    int m_count = 0;
};

// The booted trainer, with helpers to put a background on show and to read what is shown.
class Trainer {
public:
    Trainer() {
        m_fixture.boot();
        // Whatever the stored settings chose at start has loaded before the test takes over.
        settle();
    }

    ProgramFixture& fixture() { return m_fixture; }
    platform::SceneManager& scenes() { return m_fixture.program().scenes(); }

    // Loads and unloads complete after the frame, and the scene's objects start in the next one.
    void settle() { m_fixture.step(3); }

    // Choosing only sets the switch going. What is loaded may be read after settle(), and a second
    // choice before that falls into the same frame as the first.
    void choose(Background background) { GameManager::instance->LoadBackground(background); }

    // From the signal lamp, so that the camera is in the state the switch to `background` leaves.
    void show(Background background) {
        // The settle() between the two choices matters: within one frame the second would replace
        // the first, and the signal lamp would never have been on show. When the lamp itself is
        // wanted, the second choice is a repeat that changes nothing.
        choose(SIGNAL_LAMP_ONLY);
        settle();
        choose(background);
        settle();
    }

    QStringList loadedBackgrounds() {
        QStringList loaded;
        // Keeps the scene manager's order and drops scenes that are no background, such as Main
        // and UI.
        for (const QString& name : scenes().loadedScenes()) {
            if (kBackgroundScenes.contains(name))
                loaded << name;
        }
        return loaded;
    }

    platform::SceneObject* signalLampCamera() {
        return CameraManager::instance ? CameraManager::instance->SignalLampOnlyCamera.data() : nullptr;
    }

    bool signalLampCameraActive() {
        platform::SceneObject* camera = signalLampCamera();
        // qFail marks the test as failed but does not leave the function, so false is still
        // returned. Without the mark, rows that expect an inactive camera would pass with no
        // camera at all.
        if (!camera)
            QTest::qFail("the signal-lamp camera is not registered", __FILE__, __LINE__);
        return camera && camera->isActiveSelf();
    }

    // Gives null both when the scene is not loaded and when it holds no such object; the search
    // goes down through nested children.
    platform::SceneObject* objectIn(const QString& sceneName, const QString& objectName) {
        platform::Scene* scene = scenes().scene(sceneName);
        return scene ? scene->findChild<platform::SceneObject*>(objectName) : nullptr;
    }

private:
    ProgramFixture m_fixture;
};

// Feeds one row of the switch table. The values must be streamed in the order in which
// eachSwitchLeavesOnlyTheChosenBackground_data() adds its columns, and the row is named after its
// two backgrounds, as in "NIGHT to NIMITZ".
void tableRow(Background start, Background target, const QString& shown, const QStringList& changes,
              bool shipChanged, bool cameraActive) {
    QTest::addRow("%s to %s", nameOf(start), nameOf(target))
        << start << target << shown << changes << shipChanged << cameraActive;
}

} // namespace

Q_DECLARE_METATYPE(Background)

class BackgroundSwitchingTest : public QObject {
    Q_OBJECT

private slots:
    void eachSwitchLeavesOnlyTheChosenBackground_data();
    void eachSwitchLeavesOnlyTheChosenBackground();
    void strayBackgroundsAreUnloadedEvenWhenTheChosenOneIsShown_data();
    void strayBackgroundsAreUnloadedEvenWhenTheChosenOneIsShown();
    void twoSwitchesInOneFrameEndWithTheLastChoiceLoadedOnce_data();
    void twoSwitchesInOneFrameEndWithTheLastChoiceLoadedOnce();
    void aValueOutsideTheBackgroundsChangesNothing_data();
    void aValueOutsideTheBackgroundsChangesNothing();

    void eachBackgroundSceneHandsItsLampOverSwitchedOff_data();
    void eachBackgroundSceneHandsItsLampOverSwitchedOff();

    void theMainSceneRegistersItsCameraWithTheCameraHolder();
    void aSecondCameraHolderDestroysItselfAtTheEndOfTheFrame();

    void theTrainerLoadsTheStandardInterfaceScene();
    void theLoaderPrefersTheSmallInterfaceScene_data();
    void theLoaderPrefersTheSmallInterfaceScene();
};

void BackgroundSwitchingTest::eachSwitchLeavesOnlyTheChosenBackground_data() {
    QTest::addColumn<Background>("start");
    QTest::addColumn<Background>("target");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("shipChanged");
    QTest::addColumn<bool>("cameraActive");

    // The rows pair each of the seven backgrounds with each as target, 49 in all, grouped by
    // target. The camera is expected to be active in this first group only, where the signal lamp
    // is the target.
    tableRow(SIGNAL_LAMP_ONLY, SIGNAL_LAMP_ONLY, kLamp, {}, false, true);
    // Changes are compared in order, so the old scene has to be gone before the new one is
    // reported loaded.
    tableRow(LAWRENCE, SIGNAL_LAMP_ONLY, kLamp, {unload(kOcean), load(kLamp)}, false, true);
    tableRow(NIMITZ, SIGNAL_LAMP_ONLY, kLamp, {unload(kOcean), load(kLamp)}, false, true);
    tableRow(LCS_FREEDOM, SIGNAL_LAMP_ONLY, kLamp, {unload(kOcean), load(kLamp)}, false, true);
    tableRow(NIGHT, SIGNAL_LAMP_ONLY, kLamp, {unload(kNight), load(kLamp)}, false, true);
    tableRow(FLASHLIGHT1, SIGNAL_LAMP_ONLY, kLamp, {unload(kTorch1), load(kLamp)}, false, true);
    tableRow(FLASHLIGHT2, SIGNAL_LAMP_ONLY, kLamp, {unload(kTorch2), load(kLamp)}, false, true);

    tableRow(SIGNAL_LAMP_ONLY, LAWRENCE, kOcean, {unload(kLamp), load(kOcean)}, false, false);
    // Ship to ship keeps the ocean scene: no load, no unload, one announcement. That holds even
    // when the same ship is chosen again.
    tableRow(LAWRENCE, LAWRENCE, kOcean, {}, true, false);
    tableRow(NIMITZ, LAWRENCE, kOcean, {}, true, false);
    tableRow(LCS_FREEDOM, LAWRENCE, kOcean, {}, true, false);
    // Coming from another scene, the ocean is loaded anew and no ship change is announced.
    tableRow(NIGHT, LAWRENCE, kOcean, {unload(kNight), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT1, LAWRENCE, kOcean, {unload(kTorch1), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT2, LAWRENCE, kOcean, {unload(kTorch2), load(kOcean)}, false, false);

    tableRow(SIGNAL_LAMP_ONLY, NIMITZ, kOcean, {unload(kLamp), load(kOcean)}, false, false);
    tableRow(LAWRENCE, NIMITZ, kOcean, {}, true, false);
    tableRow(NIMITZ, NIMITZ, kOcean, {}, true, false);
    tableRow(LCS_FREEDOM, NIMITZ, kOcean, {}, true, false);
    tableRow(NIGHT, NIMITZ, kOcean, {unload(kNight), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT1, NIMITZ, kOcean, {unload(kTorch1), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT2, NIMITZ, kOcean, {unload(kTorch2), load(kOcean)}, false, false);

    tableRow(SIGNAL_LAMP_ONLY, LCS_FREEDOM, kOcean, {unload(kLamp), load(kOcean)}, false, false);
    tableRow(LAWRENCE, LCS_FREEDOM, kOcean, {}, true, false);
    tableRow(NIMITZ, LCS_FREEDOM, kOcean, {}, true, false);
    tableRow(LCS_FREEDOM, LCS_FREEDOM, kOcean, {}, true, false);
    tableRow(NIGHT, LCS_FREEDOM, kOcean, {unload(kNight), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT1, LCS_FREEDOM, kOcean, {unload(kTorch1), load(kOcean)}, false, false);
    tableRow(FLASHLIGHT2, LCS_FREEDOM, kOcean, {unload(kTorch2), load(kOcean)}, false, false);

    tableRow(SIGNAL_LAMP_ONLY, NIGHT, kNight, {unload(kLamp), load(kNight)}, false, false);
    tableRow(LAWRENCE, NIGHT, kNight, {unload(kOcean), load(kNight)}, false, false);
    tableRow(NIMITZ, NIGHT, kNight, {unload(kOcean), load(kNight)}, false, false);
    tableRow(LCS_FREEDOM, NIGHT, kNight, {unload(kOcean), load(kNight)}, false, false);
    // Choosing the shown background again does nothing here, unlike with a ship, where the
    // announcement is still made.
    tableRow(NIGHT, NIGHT, kNight, {}, false, false);
    tableRow(FLASHLIGHT1, NIGHT, kNight, {unload(kTorch1), load(kNight)}, false, false);
    tableRow(FLASHLIGHT2, NIGHT, kNight, {unload(kTorch2), load(kNight)}, false, false);

    tableRow(SIGNAL_LAMP_ONLY, FLASHLIGHT1, kTorch1, {unload(kLamp), load(kTorch1)}, false, false);
    tableRow(LAWRENCE, FLASHLIGHT1, kTorch1, {unload(kOcean), load(kTorch1)}, false, false);
    tableRow(NIMITZ, FLASHLIGHT1, kTorch1, {unload(kOcean), load(kTorch1)}, false, false);
    tableRow(LCS_FREEDOM, FLASHLIGHT1, kTorch1, {unload(kOcean), load(kTorch1)}, false, false);
    tableRow(NIGHT, FLASHLIGHT1, kTorch1, {unload(kNight), load(kTorch1)}, false, false);
    tableRow(FLASHLIGHT1, FLASHLIGHT1, kTorch1, {}, false, false);
    tableRow(FLASHLIGHT2, FLASHLIGHT1, kTorch1, {unload(kTorch2), load(kTorch1)}, false, false);

    tableRow(SIGNAL_LAMP_ONLY, FLASHLIGHT2, kTorch2, {unload(kLamp), load(kTorch2)}, false, false);
    tableRow(LAWRENCE, FLASHLIGHT2, kTorch2, {unload(kOcean), load(kTorch2)}, false, false);
    tableRow(NIMITZ, FLASHLIGHT2, kTorch2, {unload(kOcean), load(kTorch2)}, false, false);
    tableRow(LCS_FREEDOM, FLASHLIGHT2, kTorch2, {unload(kOcean), load(kTorch2)}, false, false);
    tableRow(NIGHT, FLASHLIGHT2, kTorch2, {unload(kNight), load(kTorch2)}, false, false);
    tableRow(FLASHLIGHT1, FLASHLIGHT2, kTorch2, {unload(kTorch1), load(kTorch2)}, false, false);
    tableRow(FLASHLIGHT2, FLASHLIGHT2, kTorch2, {}, false, false);
}

void BackgroundSwitchingTest::eachSwitchLeavesOnlyTheChosenBackground() {
    QFETCH(Background, start);
    QFETCH(Background, target);
    QFETCH(QString, shown);
    QFETCH(QStringList, changes);
    QFETCH(bool, shipChanged);
    QFETCH(bool, cameraActive);

    Trainer trainer;
    trainer.show(start);
    // Attached after show(), so the loads and unloads that prepared the start background are not
    // in the log.
    const SceneChangeLog log(trainer.scenes());
    const ShipChangedCounter shipChanges;

    trainer.choose(target);
    trainer.settle();

    // Comparing the whole list, not just looking for the scene, also catches a second background
    // left loaded.
    QCOMPARE(trainer.loadedBackgrounds(), QStringList{shown});
    QCOMPARE(log.changes(), changes);
    // The exact count makes a doubled announcement fail as well as a lacking one.
    QCOMPARE(shipChanges.count(), shipChanged ? 1 : 0);
    QCOMPARE(trainer.signalLampCameraActive(), cameraActive);
}

// A background scene loaded beside the shown one (not by a switch) goes with the next switch.
// The camera is set by hand beforehand: only unloading for the signal lamp may change it.
void BackgroundSwitchingTest::strayBackgroundsAreUnloadedEvenWhenTheChosenOneIsShown_data() {
    QTest::addColumn<Background>("shownBackground");
    QTest::addColumn<QString>("stray");
    QTest::addColumn<Background>("target");
    QTest::addColumn<bool>("shipChanged");
    QTest::addColumn<bool>("cameraBefore");
    QTest::addColumn<bool>("cameraAfter");

    // In the first four rows the camera is switched on by hand although the shown background had
    // left it off. It must stay on, which shows that unloading a stray for these targets leaves
    // the camera alone.
    QTest::newRow("flashlight 1 again, ocean stray")
        << FLASHLIGHT1 << kOcean << FLASHLIGHT1 << false << true << true;
    QTest::newRow("flashlight 2 again, night stray")
        << FLASHLIGHT2 << kNight << FLASHLIGHT2 << false << true << true;
    QTest::newRow("night again, flashlight stray") << NIGHT << kTorch2 << NIGHT << false << true << true;
    // The stray lamp scene goes while the ocean scene stays, so the new ship is still announced.
    QTest::newRow("another ship, lamp stray") << LAWRENCE << kLamp << NIMITZ << true << true << true;
    // The reverse case: the camera starts off, and clearing the stray for the signal lamp has to
    // switch it on, though the lamp scene itself is not reloaded.
    QTest::newRow("lamp again, night stray")
        << SIGNAL_LAMP_ONLY << kNight << SIGNAL_LAMP_ONLY << false << false << true;
}

void BackgroundSwitchingTest::strayBackgroundsAreUnloadedEvenWhenTheChosenOneIsShown() {
    QFETCH(Background, shownBackground);
    QFETCH(QString, stray);
    QFETCH(Background, target);
    QFETCH(bool, shipChanged);
    QFETCH(bool, cameraBefore);
    QFETCH(bool, cameraAfter);

    Trainer trainer;
    trainer.show(shownBackground);
    const QStringList shown = trainer.loadedBackgrounds();
    // Makes sure that first() below has an element and that the start state is a single
    // background.
    QCOMPARE(shown.size(), 1);
    // A QPointer turns null when its object is deleted, so a scene unloaded and loaded again under
    // the same name can be told from one that stayed.
    const QPointer<platform::Scene> shownScene = trainer.scenes().scene(shown.first());
    // Goes to the scene manager directly, past the game manager. The settle() after it lets the
    // load finish before the log starts, so that only the unload is recorded.
    trainer.scenes().loadAdditive(stray);
    trainer.settle();
    // Set after show() and the stray's load, since the switches inside show() change the camera
    // themselves.
    trainer.signalLampCamera()->setActive(cameraBefore);
    const SceneChangeLog log(trainer.scenes());
    const ShipChangedCounter shipChanges;

    trainer.choose(target);
    trainer.settle();

    QCOMPARE(log.changes(), QStringList{unload(stray)});
    QCOMPARE(trainer.loadedBackgrounds(), shown);
    QVERIFY2(shownScene, "the shown background was reloaded");
    QCOMPARE(shipChanges.count(), shipChanged ? 1 : 0);
    QCOMPARE(trainer.signalLampCameraActive(), cameraAfter);
}

void BackgroundSwitchingTest::twoSwitchesInOneFrameEndWithTheLastChoiceLoadedOnce_data() {
    QTest::addColumn<Background>("start");
    QTest::addColumn<Background>("first");
    QTest::addColumn<Background>("second");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("shipChanged");
    QTest::addColumn<bool>("cameraActive");

    // As when the stored ship is replaced by the signal lamp while the settings load.
    QTest::newRow("ship then lamp, lamp shown")
        << SIGNAL_LAMP_ONLY << LAWRENCE << SIGNAL_LAMP_ONLY << kLamp << QStringList{} << false << true;
    // The ocean scene chosen first must not appear in the log at all: the changes lead straight
    // from night to the signal lamp.
    QTest::newRow("ship then lamp, night shown") << NIGHT << NIMITZ << SIGNAL_LAMP_ONLY << kLamp
                                                 << QStringList{unload(kNight), load(kLamp)} << false << true;
    // The first choice is the background already shown, so the outcome equals a single switch to
    // the ship.
    QTest::newRow("lamp then ship, lamp shown") << SIGNAL_LAMP_ONLY << SIGNAL_LAMP_ONLY << NIMITZ << kOcean
                                                << QStringList{unload(kLamp), load(kOcean)} << false << false;
    QTest::newRow("lamp then ship, night shown")
        << NIGHT << SIGNAL_LAMP_ONLY << LCS_FREEDOM << kOcean << QStringList{unload(kNight), load(kOcean)}
        << false << false;
    // The ocean scene stays, so it must be told of the new ship.
    QTest::newRow("lamp then ship, ship shown")
        << LAWRENCE << SIGNAL_LAMP_ONLY << NIMITZ << kOcean << QStringList{} << true << false;
    QTest::newRow("two flashlights then night")
        << FLASHLIGHT1 << FLASHLIGHT2 << NIGHT << kNight << QStringList{unload(kTorch1), load(kNight)}
        << false << false;
    // The unload asked for by the first choice has to be withdrawn by the second, so the shown
    // scene stays and the log stays empty.
    QTest::newRow("away and back") << FLASHLIGHT1 << NIGHT << FLASHLIGHT1 << kTorch1 << QStringList{} << false
                                   << false;
}

void BackgroundSwitchingTest::twoSwitchesInOneFrameEndWithTheLastChoiceLoadedOnce() {
    QFETCH(Background, start);
    QFETCH(Background, first);
    QFETCH(Background, second);
    QFETCH(QString, shown);
    QFETCH(QStringList, changes);
    QFETCH(bool, shipChanged);
    QFETCH(bool, cameraActive);

    Trainer trainer;
    trainer.show(start);
    const SceneChangeLog log(trainer.scenes());
    const ShipChangedCounter shipChanges;

    // There is no settle() between the two choices; that is what puts them into one frame.
    trainer.choose(first);
    trainer.choose(second);
    trainer.settle();

    QCOMPARE(trainer.loadedBackgrounds(), QStringList{shown});
    QCOMPARE(log.changes(), changes);
    QCOMPARE(shipChanges.count(), shipChanged ? 1 : 0);
    QCOMPARE(trainer.signalLampCameraActive(), cameraActive);
}

void BackgroundSwitchingTest::aValueOutsideTheBackgroundsChangesNothing_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<Background>("shownBackground");

    // The backgrounds have the values 0 to 6, so -1 and 7 are the nearest numbers on either side.
    QTest::newRow("-1, night shown") << -1 << NIGHT;
    QTest::newRow("7, night shown") << 7 << NIGHT;
    QTest::newRow("7, lamp shown") << 7 << SIGNAL_LAMP_ONLY;
    // With the ocean scene on show, an unknown value must not pass for another ship: the
    // announcement count has to stay 0.
    QTest::newRow("100, ship shown") << 100 << LAWRENCE;
}

void BackgroundSwitchingTest::aValueOutsideTheBackgroundsChangesNothing() {
    QFETCH(int, value);
    QFETCH(Background, shownBackground);

    Trainer trainer;
    trainer.show(shownBackground);
    const QStringList shown = trainer.loadedBackgrounds();
    // The expected camera state is read beforehand because it differs between rows: on with the
    // signal lamp shown, off with night or a ship.
    const bool cameraActive = trainer.signalLampCameraActive();
    const SceneChangeLog log(trainer.scenes());
    const ShipChangedCounter shipChanges;

    // The cast checks nothing, so turning the number away is left to LoadBackground().
    trainer.choose(static_cast<Background>(value));
    trainer.settle();

    QCOMPARE(trainer.loadedBackgrounds(), shown);
    QCOMPARE(log.changes(), QStringList{});
    QCOMPARE(shipChanges.count(), 0);
    QCOMPARE(trainer.signalLampCameraActive(), cameraActive);
}

void BackgroundSwitchingTest::eachBackgroundSceneHandsItsLampOverSwitchedOff_data() {
    QTest::addColumn<Background>("previous");
    QTest::addColumn<Background>("background");
    QTest::addColumn<QString>("sceneName");

    // In each row the previous background uses another scene than the new one; with a shared scene
    // the old lamp would stay alive and the last check of the test could not hold.
    QTest::newRow("signal lamp") << NIGHT << SIGNAL_LAMP_ONLY << kLamp;
    QTest::newRow("ocean") << SIGNAL_LAMP_ONLY << LCS_FREEDOM << kOcean;
    QTest::newRow("ocean by night") << SIGNAL_LAMP_ONLY << NIGHT << kNight;
    QTest::newRow("flashlight 1") << FLASHLIGHT2 << FLASHLIGHT1 << kTorch1;
    QTest::newRow("flashlight 2") << FLASHLIGHT1 << FLASHLIGHT2 << kTorch2;
}

void BackgroundSwitchingTest::eachBackgroundSceneHandsItsLampOverSwitchedOff() {
    QFETCH(Background, previous);
    QFETCH(Background, background);
    QFETCH(QString, sceneName);

    Trainer trainer;
    trainer.show(previous);
    // Held as a QPointer so that the test can see the lamp being destroyed along with its scene.
    const QPointer<platform::SceneObject> previousLamp = GameManager::instance->currentLightSource;
    // Without a lamp at the start, the closing check that it has gone would pass for no reason.
    QVERIFY(previousLamp);

    trainer.choose(background);
    trainer.settle();

    platform::SceneObject* lamp = trainer.objectIn(sceneName, QStringLiteral("Lamp"));
    QVERIFY(lamp);
    // The game manager must point to this very object in the new scene, not merely to some lamp.
    QCOMPARE(GameManager::instance->currentLightSource.data(), lamp);
    QVERIFY(!lamp->isActiveSelf());
    QVERIFY2(!previousLamp, "the previous background's lamp outlived its scene");
}

void BackgroundSwitchingTest::theMainSceneRegistersItsCameraWithTheCameraHolder() {
    Trainer trainer;

    QVERIFY(CameraManager::instance);
    QVERIFY(trainer.signalLampCamera());
    // Compares the pointers, so a second camera of the same name elsewhere would not satisfy the
    // test.
    QCOMPARE(trainer.signalLampCamera(),
             trainer.objectIn(QStringLiteral("Main"), QStringLiteral("SignalLampOnlyCamera")));
}

void BackgroundSwitchingTest::aSecondCameraHolderDestroysItselfAtTheEndOfTheFrame() {
    Trainer trainer;
    CameraManager* const holder = CameraManager::instance;
    QVERIFY(holder);

    // The test never deletes this object: it is expected to delete itself, and the QPointer shows
    // when that happens.
    QPointer<CameraManager> duplicate = new CameraManager();
    QCOMPARE(CameraManager::instance, holder);
    // Removal is put off, not done in the constructor, so the object must still exist here and be
    // gone after one frame step.
    QVERIFY2(duplicate, "the duplicate went before the end of the frame");
    trainer.fixture().step();

    QVERIFY(!duplicate);
    QCOMPARE(CameraManager::instance, holder);
    // The surviving holder must also keep its camera; the duplicate's end may not clear it.
    QVERIFY(holder->SignalLampOnlyCamera);
}

void BackgroundSwitchingTest::theTrainerLoadsTheStandardInterfaceScene() {
    Trainer trainer;

    // The trainer does not know the small interface scene, so the loader has to fall back on the
    // standard one.
    QVERIFY(!trainer.scenes().canLoad(QStringLiteral("UISmall")));
    QCOMPARE(trainer.scenes().loadedScenes().count(QStringLiteral("UI")), 1);
}

// The loader on a scene manager of its own, with the interface scenes a build might hold.
void BackgroundSwitchingTest::theLoaderPrefersTheSmallInterfaceScene_data() {
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QStringList>("loadedBefore");
    QTest::addColumn<QStringList>("loadedAfter");

    const QString ui = QStringLiteral("UI");
    const QString small = QStringLiteral("UISmall");
    QTest::newRow("standard only") << QStringList{ui} << QStringList{} << QStringList{ui};
    // When both scenes are registered the small one wins and the standard one is not loaded beside
    // it.
    QTest::newRow("both") << QStringList{ui, small} << QStringList{} << QStringList{small};
    QTest::newRow("small only") << QStringList{small} << QStringList{} << QStringList{small};
    QTest::newRow("neither") << QStringList{} << QStringList{} << QStringList{};
    // The two rows from here on start with an interface scene already loaded and expect no second
    // copy of it.
    QTest::newRow("standard already loaded") << QStringList{ui} << QStringList{ui} << QStringList{ui};
    QTest::newRow("small already loaded")
        << QStringList{ui, small} << QStringList{small} << QStringList{small};
}

void BackgroundSwitchingTest::theLoaderPrefersTheSmallInterfaceScene() {
    QFETCH(QStringList, registered);
    QFETCH(QStringList, loadedBefore);
    QFETCH(QStringList, loadedAfter);

    // The clock and the scene manager both refer to the loop, so it is declared first and
    // destroyed last.
    platform::FrameLoop loop;
    platform::ManualDriver clock(loop);
    platform::SceneManager scenes(loop);
    // The scenes are registered with empty builders; only which names can be loaded matters here.
    for (const QString& name : registered)
        scenes.registerScene(name, [](platform::Scene&) {});
    for (const QString& name : loadedBefore)
        scenes.loadNow(name);
    Loader loader(scenes);

    // Called twice in the same frame, before the first load can complete: the second call must not
    // ask for another copy, which would show up as an extra name in the list.
    loader.LoadScene();
    loader.LoadScene();
    // Loads complete after a frame, so the list is not final until the loop has been stepped.
    clock.step(2);

    QCOMPARE(scenes.loadedScenes(), loadedAfter);
}

// Creates a full application object, which the booted trainer with its interface needs.
QTEST_MAIN(BackgroundSwitchingTest)
#include "BackgroundSwitchingTest.moc"
