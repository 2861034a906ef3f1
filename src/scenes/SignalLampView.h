#pragma once

#include "scenes/BackgroundView.h"
#include "scenes/SignalLampLookWorker.h"
#include "scenes/SignalLampLooks.h"
#include "scenes/SignalLampPainter.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace platform {
class FrameLoop;
class Scene;
} // namespace platform

class LightImage;
class SpatialObject;

// The signal-lamp background: fills the stage's background layer and draws the scene's lamp,
// lit while the lamp object is active, at the size of the lamp's rectangle, its shutter handle
// turned as the handles object is. The view shows the lamp as it was at the end of the latest
// frame: a change is painted at the end of the frame in which it happened, and a paint that Qt
// asks for in between (under a widget of the interface that changed) shows the same lamp.
// Nothing else makes it paint. The scenery is kept once for the whole view and both looks of the
// lamp only where they differ from it, so that a switch of the light only copies pixels. A new
// light size has its looks drawn on a worker thread; until they come, the looks of the size before
// are shown scaled to the new size, and the frame that finds them drawn shows them. A turn of the
// handle redraws the handle's small area from a copy of it taken without the handle. What showing
// the lit look scaled needs is kept only while the lamp is lit or once the light has flashed: a
// lamp that stands dark in the menu never needs it. The lit look itself, as large as the view
// where the glow fills it, is drawn only once the light may come on: from the student's first
// press of a key, a button or the screen, as nothing flashes before the student starts it, or
// when it comes on unforeseen (drawn in that frame).
class SignalLampView : public BackgroundView {
    Q_OBJECT
public:
    SignalLampView(QWidget* layer, LightImage* lamp, SpatialObject* handles, platform::FrameLoop& loop,
                   const SignalLampViewDefinition& definition = SignalLampViewDefinition::standard());
    ~SignalLampView() override;

    // The view in the scene's layer, going when the scene is unloaded.
    static SignalLampView* addToScene(platform::Scene& scene, LightImage* lamp, SpatialObject* handles,
                                      QWidget* layer, platform::FrameLoop& loop);

    // Where the lens is drawn now.
    QRectF lensRect() const;
    // Where the shutter handle is drawn, and the angle it is drawn at now (degrees turned down).
    QRectF handleRect() const;
    double shownHandleDegrees() const { return m_shownHandle; }
    // Whether the looks for the light size shown are still being drawn.
    bool looksPending() const { return m_looksOrdered; }
    // Blocks until the worker has drawn what it was given; the end of the next frame shows it.
    void waitForLooks();
    // From now on each frame waits for the looks ordered before it, so that they show at the end
    // of the frame after their order, however fast the worker draws: for a clock stepped by hand,
    // whose frames say nothing of the time the worker has had.
    void waitForLooksEveryFrame() { m_waitsEveryFrame = true; }
    // Whether the looks at hand hold what showing the look of that state scaled needs, so that a
    // new light size need not draw it in its frame.
    bool readyToScale(bool lit) const { return m_looks.isScalable(lit); }
    // Whether the lit look is drawn for the light size shown.
    bool hasLitLook() const { return m_looks.has(true); }
    // The light may come on soon: the lit look is drawn ahead, if it is not yet.
    void expectFlashes();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lampIsLit() const;
    QSizeF lampSize() const;
    double handleDegrees() const;
    void repaintWhatChanged();
    void takeDrawnLooks();
    void seeTheFirstFlash();
    bool litLookMayBeScaled() const;
    bool litLookWanted() const;
    bool hasWantedLooks() const;
    bool looksAreReady() const;
    void orderLooks();
    void showWithoutScaling();
    void prepareScenery();
    SignalLampLooks::Order orderFor(const QSizeF& light) const;
    // What the view paints of the lamp for the state shown, scaled or not.
    bool showsExactLooks() const;
    QSizeF interimScale() const;
    QRect shownArea() const;
    QRect switchArea() const;

    QPointer<LightImage> m_lamp;
    QPointer<SpatialObject> m_handles;
    platform::FrameLoop& m_loop;
    SignalLampPainter m_painter;
    // The lamp as the frame that ended last left it: what the view shows.
    bool m_shownLit = false;
    QSizeF m_shownSize;
    double m_shownHandle = 0.0;

    // The scenery alone, and the looks over it for one light size.
    QImage m_scenery;
    QSize m_sceneryViewSize;
    qreal m_sceneryPixelRatio = 0.0;
    SignalLampLooks m_looks;
    // The looks for m_shownSize are being drawn.
    bool m_looksOrdered = false;
    // The light came on after the view had shown it dark.
    bool m_flashesSeen = false;
    // The student has pressed something: the light may come on from now on.
    bool m_flashesExpected = false;
    bool m_waitsEveryFrame = false;
    SignalLampLookWorker m_worker;
};
