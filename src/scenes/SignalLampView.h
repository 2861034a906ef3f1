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

// The signal-lamp background: fills the stage's background layer and draws the scene's lamp,
// lit while the lamp object is active, at the size of the lamp's rectangle. The view shows the
// lamp as it was at the end of the latest frame: a change is painted at the end of the frame in
// which it happened, and a paint that Qt asks for in between (under a widget of the interface
// that changed) shows the same lamp. Nothing else makes it paint, and both looks of the whole
// view are kept ready so that a switch of the light only copies pixels.
class SignalLampView : public QWidget {
    Q_OBJECT
public:
    SignalLampView(QWidget* layer, LightImage* lamp, platform::FrameLoop& loop,
                   const SignalLampViewDefinition& definition = SignalLampViewDefinition::standard());
    ~SignalLampView() override;

    // The view in the scene's layer, going when the scene is unloaded.
    static SignalLampView* addToScene(platform::Scene& scene, LightImage* lamp, QWidget* layer,
                                      platform::FrameLoop& loop);

    // Where the lens is drawn now.
    QRectF lensRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool lampIsLit() const;
    QSizeF lampSize() const;
    void lampSwitched();
    void lampResized();
    void repaintWhatChanged();
    void prepareLooks();

    QPointer<LightImage> m_lamp;
    platform::Event<bool>::Handle m_switchedHandle = 0;
    platform::Event<QSizeF>::Handle m_resizedHandle = 0;
    SignalLampPainter m_painter;
    QRegion m_changed;
    // The lamp as the frame that ended last left it: what the view shows.
    bool m_shownLit = false;
    QSizeF m_shownSize;

    // The scenery alone, and the whole view with the lamp dark and lit; what they were drawn for.
    QPixmap m_scenery;
    QPixmap m_dark;
    QPixmap m_lit;
    QSize m_looksViewSize;
    QSizeF m_looksLightSize;
    qreal m_looksPixelRatio = 0.0;
};
