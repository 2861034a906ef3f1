#pragma once

#include "scenes/FlashlightViewDefinition.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace platform {
class FrameLoop;
class Scene;
} // namespace platform

class LightImage;

// A flashlight scene's view: the hand-held signal flashlight (`which`, 1 or 2) in the stage's
// background layer, lit while its light is active and as large as its light's rectangle makes
// it. A change of the light is painted at the end of the frame in which it happened.
class FlashlightView : public QWidget {
    Q_OBJECT
public:
    FlashlightView(QWidget* layer, LightImage* light, int which, platform::FrameLoop& loop,
                   const FlashlightViewDefinition& definition = FlashlightViewDefinition::standard());

    static FlashlightView* addToScene(platform::Scene& scene, LightImage* light, int which, QWidget* layer,
                                      platform::FrameLoop& loop);

    // Where the flashlight and its lens are drawn now.
    QRectF flashlightArea() const;
    QRectF lensRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool lightIsLit() const;
    QSizeF lightSize() const;
    void endOfFrame();

    QPointer<LightImage> m_light;
    int m_which;
    const FlashlightViewDefinition& d;
    bool m_shownLit = false;
    QSizeF m_shownSize;
};
