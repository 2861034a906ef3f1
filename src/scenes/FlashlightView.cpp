#include "scenes/FlashlightView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneWidget.h"
#include "scenes/LightImage.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

FlashlightView::FlashlightView(QWidget* layer, LightImage* light, int which, platform::FrameLoop& loop,
                               const FlashlightViewDefinition& definition)
    : QWidget(layer)
    , m_light(light)
    , m_which(which)
    , d(definition) {
    setObjectName(QStringLiteral("FlashlightView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_shownLit = lightIsLit();
    m_shownSize = lightSize();
    connect(&loop, &platform::FrameLoop::frameFinished, this, &FlashlightView::endOfFrame);
    if (layer) {
        layer->installEventFilter(this);
        setGeometry(layer->rect());
    }
    show();
}

FlashlightView* FlashlightView::addToScene(platform::Scene& scene, LightImage* light, int which,
                                           QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new FlashlightView(layer, light, which, loop);
    scene.add(new platform::SceneWidget(view->objectName(), view));
    return view;
}

bool FlashlightView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool FlashlightView::lightIsLit() const {
    return m_light && m_light->isActiveSelf();
}

QSizeF FlashlightView::lightSize() const {
    return m_light ? m_light->size() : QSizeF(d.referenceLightSize, d.referenceLightSize);
}

// Nothing moves in these scenes: only a change of the light makes the view paint.
void FlashlightView::endOfFrame() {
    if (m_shownLit == lightIsLit() && m_shownSize == lightSize())
        return;
    m_shownLit = lightIsLit();
    m_shownSize = lightSize();
    if (isVisible())
        repaint();
}

QRectF FlashlightView::flashlightArea() const {
    const double share = std::max(d.smallestShare, m_shownSize.height() / d.referenceLightSize);
    const QSizeF extent(width() * d.extent.width() * share, height() * d.extent.height() * share);
    const QPointF centre(width() * d.centre.x(), height() * d.centre.y());
    return {centre.x() - extent.width() / 2, centre.y() - extent.height() / 2, extent.width(),
            extent.height()};
}

QRectF FlashlightView::lensRect() const {
    return drawings::flashlightLens(m_which, flashlightArea());
}

void FlashlightView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient backdrop(0, 0, 0, height());
    backdrop.setColorAt(0.0, d.backdropTop);
    backdrop.setColorAt(1.0, d.backdropBottom);
    painter.fillRect(rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    drawings::paintFlashlight(painter, m_which, flashlightArea(), m_shownLit);
}
