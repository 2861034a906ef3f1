#pragma once

#include "scenes/BackgroundView.h"
#include "scenes/FlashlightViewDefinition.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <future>

namespace platform {
class FrameLoop;
class Scene;
} // namespace platform

class LightImage;

// A flashlight scene's view: the hand-held signal flashlight (`which`, 1 or 2) in the stage's
// background layer, lit while its light is active and as large as its light's rectangle makes
// it. A change of the light is painted at the end of the frame in which it happened. The dark room
// is kept painted for the view's size, and the flashlight dark and lit for its light's size, so
// that a switch only copies the pixels the lit look changes. A new light size has its looks drawn
// on a worker thread, and the looks before are shown scaled to it until they come.
class FlashlightView : public BackgroundView {
    Q_OBJECT
public:
    FlashlightView(QWidget* layer, LightImage* light, int which, platform::FrameLoop& loop,
                   const FlashlightViewDefinition& definition = FlashlightViewDefinition::standard());
    ~FlashlightView() override;

    static FlashlightView* addToScene(platform::Scene& scene, LightImage* light, int which, QWidget* layer,
                                      platform::FrameLoop& loop);

    // Where the flashlight and its lens are drawn now.
    QRectF flashlightArea() const;
    QRectF lensRect() const;
    // Whether the looks for the light size shown are still being drawn, and what is shown in the
    // meantime: the looks before, scaled.
    bool looksPending() const { return m_pending.valid(); }
    // Blocks until the worker has drawn what it was given; the end of the next frame shows it.
    void waitForLooks();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lightIsLit() const;
    QSizeF lightSize() const;
    void endOfFrame();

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
    // All that the looks for one light size are drawn from.
    struct Order {
        int which = 1;
        QSize view;
        qreal pixelRatio = 1.0;
        QSizeF light;
        QRectF flashlight;
        QImage backdrop;
    };
    static Looks drawLooks(const Order& order);
    static QRect differingArea(const QImage& one, const QImage& other);
    Order orderFor(const QSizeF& light) const;
    void orderLooks();
    void takeDrawnLooks();
    void prepareBackdrop();
    bool looksFitTheView() const;
    bool showsExactLooks() const;
    QRect shownArea() const;
    QRect switchArea() const;
    QTransform interimPlacement() const;
    double shareOfExtent(const QSizeF& light) const;
    QRectF flashlightAreaFor(const QSizeF& light) const;

    QPointer<LightImage> m_light;
    int m_which;
    const FlashlightViewDefinition& d;
    bool m_shownLit = false;
    QSizeF m_shownSize;
    QImage m_backdrop;
    Looks m_looks;
    std::future<Looks> m_pending;
};
