#include "scenes/FlashlightView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneWidget.h"
#include "scenes/LightImage.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <utility>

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

// Nothing moves in these scenes: only a change of the light makes the view paint. A switch
// repaints what the lit look changes; a new light size draws both looks for it and repaints where
// the flashlight was and where it is now.
void FlashlightView::endOfFrame() {
    const bool lit = lightIsLit();
    const QSizeF size = lightSize();
    if (m_shownLit == lit && m_shownSize == size)
        return;
    m_shownLit = lit;
    if (m_shownSize == size && looksFitTheView()) {
        if (isVisible())
            repaint(m_looks.changed);
        return;
    }
    m_shownSize = size;
    if (!isVisible())
        return;
    const QRect before = m_looks.area;
    prepareLooks();
    repaint(QRegion(before) + m_looks.area);
}

bool FlashlightView::looksFitTheView() const {
    return !m_looks.dark.isNull() && m_looks.view == size() && m_looks.pixelRatio == devicePixelRatioF() &&
           m_looks.light == m_shownSize;
}

QImage FlashlightView::backdropPart(const QRect& area) const {
    const qreal ratio = m_backdrop.devicePixelRatio();
    QImage part =
        m_backdrop.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
    part.setDevicePixelRatio(ratio);
    return part;
}

void FlashlightView::prepareLooks() {
    const qreal ratio = devicePixelRatioF();
    if (m_backdrop.isNull() || m_looks.view != size() || m_backdrop.devicePixelRatio() != ratio) {
        m_backdrop =
            QImage((QSizeF(size()) * ratio).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        m_backdrop.setDevicePixelRatio(ratio);
        QPainter painter(&m_backdrop);
        QLinearGradient backdrop(0, 0, 0, height());
        backdrop.setColorAt(0.0, d.backdropTop);
        backdrop.setColorAt(1.0, d.backdropBottom);
        painter.fillRect(rect(), backdrop);
    }
    m_looks.view = size();
    m_looks.pixelRatio = ratio;
    m_looks.light = m_shownSize;
    const QRectF flashlight = flashlightArea();
    m_looks.area =
        drawings::flashlightExtent(m_which, flashlight).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
    for (const bool lit : {false, true}) {
        QImage look = backdropPart(m_looks.area);
        QPainter painter(&look);
        painter.translate(-m_looks.area.topLeft());
        drawings::paintFlashlight(painter, m_which, flashlight, lit);
        painter.end();
        (lit ? m_looks.lit : m_looks.dark) = std::move(look);
    }
    m_looks.changed = differingArea(m_looks.dark, m_looks.lit).translated(m_looks.area.topLeft());
}

// The smallest rectangle, in the images' logical pixels, outside which the two agree.
QRect FlashlightView::differingArea(const QImage& one, const QImage& other) {
    int top = one.height(), bottom = -1, left = one.width(), right = -1;
    const auto pixelsPerLine = size_t(one.width());
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(other.constScanLine(y));
        size_t first = 0;
        while (first < pixelsPerLine && a[first] == b[first])
            ++first;
        if (first == pixelsPerLine)
            continue;
        size_t last = pixelsPerLine - 1;
        while (a[last] == b[last])
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, int(first));
        right = std::max(right, int(last));
    }
    if (bottom < 0)
        return {};
    const qreal ratio = one.devicePixelRatio();
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio, (bottom - top + 1) / ratio)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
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

// Every paint, asked for by the view or by Qt, shows the look the latest frame left.
void FlashlightView::paintEvent(QPaintEvent*) {
    if (!looksFitTheView())
        prepareLooks();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_backdrop);
    painter.drawImage(m_looks.area.topLeft(), m_shownLit ? m_looks.lit : m_looks.dark);
}
