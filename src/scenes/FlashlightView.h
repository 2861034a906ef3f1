#pragma once

#include "scenes/FlashlightViewDefinition.h"

#include <QImage>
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
// it. A change of the light is painted at the end of the frame in which it happened. The dark room
// is kept painted for the view's size, and the flashlight dark and lit for its light's size, so
// that a switch only copies the pixels the lit look changes.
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
    bool looksFitTheView() const;
    void prepareLooks();
    QImage backdropPart(const QRect& area) const;
    static QRect differingArea(const QImage& one, const QImage& other);

    QPointer<LightImage> m_light;
    int m_which;
    const FlashlightViewDefinition& d;
    bool m_shownLit = false;
    QSizeF m_shownSize;

    // The flashlight over the backdrop, dark and lit, where it stands for one light size.
    struct Looks {
        QSize view;
        qreal pixelRatio = 0.0;
        QSizeF light;
        QRect area;
        QImage dark;
        QImage lit;
        QRect changed; // where the two differ, in the view
    };
    QImage m_backdrop;
    Looks m_looks;
};
