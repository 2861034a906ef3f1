/*
 * Boots the whole trainer and checks how its signal lamp follows the light-distance dropdown, how
 * the lamp's view comes and goes with the scene, and when that view paints. LampTrainer starts the
 * program and looks up the lamp, its details and its view. For the paint test, PaintLog records
 * what the view really did while LampChanges works out from the lamp's events what it should have
 * done, and the two logs must be equal. Both watchers have to exist before bringAbout sets off a
 * change, since neither sees what happened earlier.
 */
#include "ProgramFixture.h"
#include "exercise/Background.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/LightDetails.h"
#include "scenes/LightImage.h"
#include "scenes/SignalLampView.h"
#include "ui/standard/UIManager.h"

#include <QComboBox>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

const QString kLampScene = QStringLiteral("SignalLampOnly");

// The booted trainer showing the signal lamp in a shown window, with the menu open as at start.
class LampTrainer {
public:
    LampTrainer() {
        m_fixture.boot();
        m_fixture.program().stage().show();
        const bool shown = m_fixture.clock().stepUntil([this] { return view() != nullptr; }, 20);
        if (!shown)
            QTest::qFail("the signal-lamp view did not appear", __FILE__, __LINE__);
        // The menu's opening fade and the first paints of the window are over.
        m_fixture.step(90);
    }

    ProgramFixture& fixture() { return m_fixture; }
    platform::FrameLoop& loop() { return m_fixture.loop(); }

    // Searched for on each call instead of kept, because the view is destroyed when the lamp's
    // scene is unloaded; null while there is none.
    SignalLampView* view() {
        return m_fixture.program().stage().backgroundLayer()->findChild<SignalLampView*>();
    }

    // Null when the scene or a LightImage in it is not found, so a test that changes scenes must
    // check the result before using it.
    LightImage* lamp() {
        platform::Scene* scene = m_fixture.program().scenes().scene(kLampScene);
        return scene ? scene->findChild<LightImage*>() : nullptr;
    }

    LightDetails* lightDetails() {
        platform::Scene* scene = m_fixture.program().scenes().scene(kLampScene);
        return scene ? scene->findChild<LightDetails*>() : nullptr;
    }

    // As the student's choice in the light-distance dropdown arrives: between frames.
    void chooseDistance(int index) {
        // The index is set before the event is raised, so that a subscriber reading the dropdown
        // finds the new choice.
        UIManager::instance->transmitLightDistance->setCurrentIndex(index);
        UIManager::TransmitnLightDistanceChangedEvent.raise();
    }

    // The lightness of the lens centre as the view shows it now.
    int lensCentreLightness() {
        // Grabbing renders the view through a paint event of its own, so a PaintLog on the same
        // view would record this call as a paint.
        const QImage picture = view()->grab().toImage();
        return picture.pixelColor(view()->lensRect().center().toPoint()).lightness();
    }

private:
    ProgramFixture m_fixture;
};

// A log of the view's paints and of the frames' ends, in the order they happen:
// "paint@N" for a paint while frame N is the latest, "end@N" when frame N has finished.
// Paints under a widget of the interface that changed itself are Qt's, and can be left out.
class PaintLog : public QObject {
public:
    PaintLog(QWidget* view, platform::FrameLoop& loop)
        : m_view(view)
        , m_loop(loop) {
        view->installEventFilter(this);
        // Connected after the view, so it runs after the view's own end-of-frame repaint.
        connect(&loop, &platform::FrameLoop::frameFinished, this,
                [this] { m_entries << QStringLiteral("end@%1").arg(m_loop.frameCount()); });
    }

    QStringList entries() const { return m_entries; }

    void leaveOutPaintsUnder(const QWidget* widget) {
        // The widget and the view need not be parent and child, so the position goes through the
        // window they share. The area is worked out once: a widget moved or resized later needs
        // another call.
        const QPoint inWindow = widget->mapTo(widget->window(), QPoint(0, 0));
        m_leftOut = QRect(m_view->mapFrom(m_view->window(), inWindow), widget->size());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRect painted = static_cast<QPaintEvent*>(event)->rect();
            // Only a paint that lies wholly inside the left-out area is dropped; one reaching
            // beyond it is logged. Until an area is set the rectangle is null and contains
            // nothing, so every paint counts.
            if (!m_leftOut.contains(painted))
                m_entries << QStringLiteral("paint@%1").arg(m_loop.frameCount());
        }
        // The base class returns false, which lets the paint event go on to the view; returning
        // true would stop the view from painting.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_view;
    platform::FrameLoop& m_loop;
    QRect m_leftOut;
    QStringList m_entries;
};

// The frames at whose end the lamp's changes should show: a change during a frame shows at that
// frame's end, one between frames at the end of the next. A new size shows the looks of the size
// before, scaled, in that frame, and its own in the frame after, once the worker has drawn them
// (on the clock stepped by hand each frame waits for what the worker was given before it).
class LampChanges {
public:
    LampChanges(LightImage& lamp, platform::FrameLoop& loop)
        : m_lamp(&lamp)
        , m_loop(loop) {
        m_switched = lamp.activeChangedEvent.subscribe([this](bool) { note(); });
        // A new size claims two frames. Set between frames when the count is 50, it expects a
        // paint in frame 51 with the scaled looks and one in frame 52 with its own.
        m_resized = lamp.sizeChangedEvent.subscribe([this](const QSizeF&) {
            note();
            m_frames.insert(shownAt() + 1);
        });
    }
    // The subscriptions capture this object, so they must end with it. The lamp may have gone
    // first with its scene, in which case the QPointer is null and there is nothing to unsubscribe
    // from.
    ~LampChanges() {
        if (m_lamp) {
            m_lamp->activeChangedEvent.unsubscribe(m_switched);
            m_lamp->sizeChangedEvent.unsubscribe(m_resized);
        }
    }
    // A copy would carry the same handles and unsubscribe them a second time, while the callbacks
    // still pointed at the first object.
    LampChanges(const LampChanges&) = delete;
    LampChanges& operator=(const LampChanges&) = delete;

    // Counts events, not frames: two changes in one frame count as two but share one entry in the
    // set, and so one expected paint.
    int count() const { return m_count; }

    // The paint log that showing each change once, at the end of its frame, leaves.
    QStringList expectedLog(qint64 firstFrame, qint64 lastFrame) const {
        QStringList log;
        // The paint comes before the end of its frame, as PaintLog hears of the end after the view
        // has repainted. With one switch shown in frame 11, frames 10 to 12 give end@10, paint@11,
        // end@11, end@12. Frames noted beyond the last one are left out.
        for (qint64 frame = firstFrame; frame <= lastFrame; ++frame) {
            if (m_frames.contains(frame))
                log << QStringLiteral("paint@%1").arg(frame);
            log << QStringLiteral("end@%1").arg(frame);
        }
        return log;
    }

private:
    // With a count of 120, a change inside the frame belongs to frame 120, while one made between
    // frames belongs to frame 121, which has yet to run.
    qint64 shownAt() const { return m_loop.inFrame() ? m_loop.frameCount() : m_loop.frameCount() + 1; }
    void note() {
        ++m_count;
        m_frames.insert(shownAt());
    }

    QPointer<LightImage> m_lamp;
    platform::FrameLoop& m_loop;
    platform::Event<bool>::Handle m_switched = 0;
    platform::Event<QSizeF>::Handle m_resized = 0;
    QSet<qint64> m_frames;
    int m_count = 0;
};

enum class Happening { FlashPlayerPlays, DistanceChanges, NothingChanges };

// Makes the happening come about over some seconds of frames.
void bringAbout(Happening happening, LampTrainer& trainer, PaintLog& paints) {
    switch (happening) {
    case Happening::FlashPlayerPlays: {
        MorseCodeProcessor* player = GameManager::instance->MCP;
        player->send(player->convertToMorseCode(QStringLiteral("SOS PARIS"), true, false), 0.0f);
        // The message need not be over by then, since the expected log stops at the latest frame.
        trainer.fixture().stepSeconds(6.0);
        break;
    }
    case Happening::DistanceChanges:
        // Must come before the first choice: the dropdown repaints itself when its index changes,
        // and the view beneath it is then painted too, without any change of the lamp.
        paints.leaveOutPaintsUnder(UIManager::instance->transmitLightDistance);
        // Each index differs from the one before, so each choice is a real change of size: from
        // 100 to 40, 80 and then 60 a side. The 20 frames between them keep the two paints of one
        // size clear of the next size's.
        for (int index : {3, 1, 2}) {
            trainer.chooseDistance(index);
            trainer.fixture().step(20);
        }
        break;
    case Happening::NothingChanges:
        trainer.fixture().stepSeconds(4.0);
        break;
    }
}

} // namespace

// Lets the enum travel in a test-data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace and before the first column of this type.
Q_DECLARE_METATYPE(Happening)

class SignalLampTest : public QObject {
    Q_OBJECT

private slots:
    void theLightShrinksByTheScalerForEachDistanceStep_data();
    void theLightShrinksByTheScalerForEachDistanceStep();
    void aDistanceChosenBeforeTheSceneLoadsAppliesAtItsFirstFrame();
    void lightDetailsStopsFollowingTheDistanceWhenDisabled_data();
    void lightDetailsStopsFollowingTheDistanceWhenDisabled();
    void theViewGoesWhenTheSceneIsUnloaded();

    void theViewPaintsEachChangeAtTheEndOfItsFrameANewSizeAgainWithItsOwnLooksAndOtherwiseNot_data();
    void theViewPaintsEachChangeAtTheEndOfItsFrameANewSizeAgainWithItsOwnLooksAndOtherwiseNot();
    void theLensIsBrightWhileTheLampIsOnAndDarkWhileItIsOff_data();
    void theLensIsBrightWhileTheLampIsOnAndDarkWhileItIsOff();
};

void SignalLampTest::theLightShrinksByTheScalerForEachDistanceStep_data() {
    QTest::addColumn<bool>("theScenesLamp");
    QTest::addColumn<QSizeF>("startSize");
    QTest::addColumn<int>("scaler");
    QTest::addColumn<int>("index");
    QTest::addColumn<QSizeF>("size");
    const QSizeF lamp(100, 100);
    QTest::newRow("the lamp at index 0: as the scene made it") << true << lamp << 20 << 0 << QSizeF(100, 100);
    QTest::newRow("the lamp at index 1") << true << lamp << 20 << 1 << QSizeF(80, 80);
    QTest::newRow("the lamp at index 2: 100 x 100 becomes 60 x 60")
        << true << lamp << 20 << 2 << QSizeF(60, 60);
    QTest::newRow("the lamp at index 3, the farthest") << true << lamp << 20 << 3 << QSizeF(40, 40);
    // The same amount comes off both sides, so the proportions change: 3 steps of 25 are 75, which
    // leaves 120 - 75 = 45 by 90 - 75 = 15.
    QTest::newRow("a 120 x 90 light by 25 a step, at index 3")
        << false << QSizeF(120, 90) << 25 << 3 << QSizeF(45, 15);
}

void SignalLampTest::theLightShrinksByTheScalerForEachDistanceStep() {
    QFETCH(bool, theScenesLamp);
    QFETCH(QSizeF, startSize);
    QFETCH(int, scaler);
    QFETCH(int, index);
    QFETCH(QSizeF, size);

    LampTrainer trainer;
    LightImage* light = trainer.lamp();
    LightDetails* details = trainer.lightDetails();
    // The light is declared first so that the details, which were given a pointer to it, are
    // destroyed before it.
    std::unique_ptr<LightImage> ownLight;
    std::unique_ptr<LightDetails> ownDetails;
    if (!theScenesLamp) {
        ownLight = std::make_unique<LightImage>(QStringLiteral("ProbeLight"), startSize);
        ownDetails = std::make_unique<LightDetails>(ownLight.get());
        ownDetails->scalerValue = scaler;
        light = ownLight.get();
        details = ownDetails.get();
        trainer.fixture().step();
    }
    // For the scene's own lamp these two checks tie the table's start size and scaler to what the
    // scene really holds; the expected sizes depend on both.
    QCOMPARE(details->scalerValue, scaler);
    QCOMPARE(details->startingLightSourceWidthHeight, startSize);
    // Measured before any distance is chosen, while the scene's lamp has its starting size. It is
    // the base for the ratios below: at 60 x 60 the lens must be 0.6 times as wide and as high.
    const QRectF nearLens = trainer.view()->lensRect();

    // Goes to another distance first; 3 - index never equals index, so the second choice is always
    // a change. It also shows that steps count from the starting size: for index 1 the lamp goes
    // to 60 and then 80, where subtracting from the current size would give 40.
    trainer.chooseDistance(3 - index);
    trainer.fixture().step();
    trainer.chooseDistance(index);
    trainer.fixture().step();

    QCOMPARE(light->size(), size);
    if (theScenesLamp) {
        // The view draws the lens at the light's size: a farther light looks smaller.
        QCOMPARE(trainer.view()->lensRect().width() / nearLens.width(), size.width() / startSize.width());
        QCOMPARE(trainer.view()->lensRect().height() / nearLens.height(), size.height() / startSize.height());
    }
}

void SignalLampTest::aDistanceChosenBeforeTheSceneLoadsAppliesAtItsFirstFrame() {
    LampTrainer trainer;
    GameManager::instance->LoadBackground(Background::NIGHT);
    trainer.fixture().step(3);
    // Set while the lamp's scene is away, and without raising the event by hand, so the new scene
    // has to take the distance from the dropdown itself: 100 - 2 x 20 = 60.
    UIManager::instance->transmitLightDistance->setCurrentIndex(2);
    GameManager::instance->LoadBackground(Background::SIGNAL_LAMP_ONLY);
    trainer.fixture().step(3);

    QVERIFY(trainer.lamp());
    QCOMPARE(trainer.lamp()->size(), QSizeF(60, 60));
    // The game must point at the lamp of the newly loaded scene, not at the one that went with the
    // earlier scene.
    QCOMPARE(GameManager::instance->currentLightSource.data(), trainer.lamp());
    QVERIFY(!trainer.lamp()->isActiveSelf());
}

void SignalLampTest::lightDetailsStopsFollowingTheDistanceWhenDisabled_data() {
    QTest::addColumn<bool>("byUnloading");
    QTest::newRow("deactivated") << false;
    QTest::newRow("its scene unloaded") << true;
}

void SignalLampTest::lightDetailsStopsFollowingTheDistanceWhenDisabled() {
    QFETCH(bool, byUnloading);

    LampTrainer trainer;
    // Counted while the details are still active, so their own subscription is included and
    // exactly one fewer must remain afterwards.
    const int subscribers = UIManager::TransmitnLightDistanceChangedEvent.subscriberCount();
    QPointer<LightImage> lamp = trainer.lamp();
    if (byUnloading) {
        trainer.fixture().program().scenes().unload(kLampScene);
        trainer.fixture().step(3);
        QVERIFY(!trainer.fixture().program().scenes().isLoaded(kLampScene));
    } else {
        trainer.lightDetails()->setActive(false);
    }

    QCOMPARE(UIManager::TransmitnLightDistanceChangedEvent.subscriberCount(), subscribers - 1);
    trainer.chooseDistance(3);
    trainer.fixture().step();
    // A lamp still following index 3 would shrink to 40 x 40. After an unload there is no lamp
    // left to measure, so that row rests on the subscriber count and on raising the event without
    // the scene.
    if (!byUnloading)
        QCOMPARE(lamp->size(), QSizeF(100, 100));
}

void SignalLampTest::theViewGoesWhenTheSceneIsUnloaded() {
    LampTrainer trainer;
    // A QPointer turns null when the view is destroyed, which is how the test sees that it has
    // gone and is not merely hidden.
    QPointer<SignalLampView> view = trainer.view();
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), trainer.fixture().program().stage().rect());

    GameManager::instance->LoadBackground(Background::LAWRENCE);
    trainer.fixture().step(3);

    QVERIFY(view.isNull());
    GameManager::instance->LoadBackground(Background::SIGNAL_LAMP_ONLY);
    trainer.fixture().step(3);
    // Coming back to the lamp must make one new view, with none left over from the first visit.
    QCOMPARE(trainer.fixture().program().stage().backgroundLayer()->findChildren<SignalLampView*>().size(),
             1);
}

void SignalLampTest::
    theViewPaintsEachChangeAtTheEndOfItsFrameANewSizeAgainWithItsOwnLooksAndOtherwiseNot_data() {
    QTest::addColumn<Happening>("happening");
    QTest::addColumn<bool>("changes");
    QTest::newRow("the flash player plays a message") << Happening::FlashPlayerPlays << true;
    QTest::newRow("the student changes the light distance") << Happening::DistanceChanges << true;
    QTest::newRow("idle in the open menu") << Happening::NothingChanges << false;
}

void SignalLampTest::theViewPaintsEachChangeAtTheEndOfItsFrameANewSizeAgainWithItsOwnLooksAndOtherwiseNot() {
    QFETCH(Happening, happening);
    QFETCH(bool, changes);

    LampTrainer trainer;
    PaintLog paints(trainer.view(), trainer.loop());
    LampChanges lampChanges(*trainer.lamp(), trainer.loop());
    // The frame counted last is already over when the watchers are attached, so both logs begin
    // with the next one.
    const qint64 firstFrame = trainer.loop().frameCount() + 1;

    bringAbout(happening, trainer, paints);

    // Keeps the comparison below from passing for nothing: if no message flashed or no size
    // changed, two logs holding only frame ends would still agree.
    QCOMPARE(lampChanges.count() > 0, changes);
    // Compares entries in order, so a missing paint, an extra one and one in the wrong frame each
    // fail.
    QCOMPARE(paints.entries(), lampChanges.expectedLog(firstFrame, trainer.loop().frameCount()));
}

void SignalLampTest::theLensIsBrightWhileTheLampIsOnAndDarkWhileItIsOff_data() {
    QTest::addColumn<int>("distance");
    QTest::newRow("near") << 0;
    QTest::newRow("farthest") << 3;
}

void SignalLampTest::theLensIsBrightWhileTheLampIsOnAndDarkWhileItIsOff() {
    QFETCH(int, distance);

    LampTrainer trainer;
    trainer.chooseDistance(distance);
    trainer.fixture().step();
    // Lightness runs from 0 to 255; the wide gap between below 60 and above 240 tells dark from
    // lit without depending on exact colours.
    QVERIFY2(trainer.lensCentreLightness() < 60, "the lens of the dark lamp is not dark");

    GameManager::instance->TurnLightOn();
    trainer.fixture().step();
    QVERIFY2(trainer.lensCentreLightness() > 240, "the lens of the lit lamp is not bright");

    // Switching off again checks that the lens really returns to dark, and that the bright picture
    // does not stay behind.
    GameManager::instance->TurnLightOff();
    trainer.fixture().step();
    QVERIFY2(trainer.lensCentreLightness() < 60, "the lens of the lamp switched off is not dark");
}

QTEST_MAIN(SignalLampTest)
#include "SignalLampTest.moc"
