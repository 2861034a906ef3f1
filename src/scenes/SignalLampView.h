#pragma once

#include "platform/Event.h"
#include "scenes/SignalLampPainter.h"

#include <QPixmap>
#include <QPointer>
#include <QRegion>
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
// Nothing else makes it paint. Both looks of the whole view are kept ready, so that a switch of
// the light only copies pixels; a new light size draws the look shown now at once and the other
// one a frame later (or at once when the light switches first); a turn of the handle redraws the
// handle's small area from a copy of it taken without the handle.
class SignalLampView : public QWidget {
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The whole view with the lamp dark or lit, and its handle's area without the handle.
    struct Look {
        QPixmap view;
        QPixmap withoutHandle;
        QSizeF lightSize;
        double handle = 0.0;
        bool ready = false;
    };

    bool lampIsLit() const;
    QSizeF lampSize() const;
    double handleDegrees() const;
    void lampSwitched();
    void lampResized();
    void repaintWhatChanged();
    void prepareScenery();
    Look& look(bool lit) { return lit ? m_lit : m_dark; }
    // Draws the look for the light size shown, or turns its handle when only that differs.
    void prepareLook(bool lit);
    void drawLook(bool lit);
    void turnHandle(bool lit);

    QPointer<LightImage> m_lamp;
    QPointer<SpatialObject> m_handles;
    platform::Event<bool>::Handle m_switchedHandle = 0;
    platform::Event<QSizeF>::Handle m_resizedHandle = 0;
    SignalLampPainter m_painter;
    QRegion m_changed;
    // The lamp as the frame that ended last left it: what the view shows.
    bool m_shownLit = false;
    QSizeF m_shownSize;
    double m_shownHandle = 0.0;
    // The look not shown waits a frame after a new light size.
    bool m_otherLookDue = false;

    // The scenery alone, and what it was drawn for; the looks are drawn over a copy of it.
    QPixmap m_scenery;
    QSize m_sceneryViewSize;
    qreal m_sceneryPixelRatio = 0.0;
    Look m_dark;
    Look m_lit;
};
