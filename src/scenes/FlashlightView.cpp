#include "scenes/FlashlightView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "scenes/LightImage.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <utility>

FlashlightView::FlashlightView(QWidget* layer, LightImage* light, int which, platform::FrameLoop& loop,
                               const FlashlightViewDefinition& definition)
    : BackgroundView(layer, QStringLiteral("FlashlightView"))
    , m_light(light)
    , m_which(which)
    , d(definition) {
    m_shownLit = lightIsLit();
    m_shownSize = lightSize();
    connect(&loop, &platform::FrameLoop::frameFinished, this, &FlashlightView::endOfFrame);
    show();
}

FlashlightView* FlashlightView::addToScene(platform::Scene& scene, LightImage* light, int which,
                                           QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new FlashlightView(layer, light, which, loop);
    view->addTo(scene);
    return view;
}

bool FlashlightView::lightIsLit() const {
    return m_light && m_light->isActiveSelf();
}

QSizeF FlashlightView::lightSize() const {
    return m_light ? m_light->size() : QSizeF(d.referenceLightSize, d.referenceLightSize);
}

// Nothing moves in these scenes: only a change of the light makes the view paint. A switch
// repaints what the lit look changes. A new light size has its looks drawn on a worker thread;
// until they come the looks of the size before are shown scaled to the new size, and the frame
// that finds them drawn shows them.
void FlashlightView::endOfFrame() {
    takeDrawnLooks();
    const bool lit = lightIsLit();
    const QSizeF size = lightSize();
    if (m_shownLit == lit && m_shownSize == size)
        return;
    m_shownLit = lit;
    if (m_shownSize == size) {
        if (isVisible())
            repaint(switchArea());
        return;
    }
    const QRect before = shownArea();
    m_shownSize = size;
    if (m_looks.dark.isNull() || !isVisible())
        return;
    orderLooks();
    repaint(QRegion(before) + shownArea());
}

bool FlashlightView::looksFitTheView() const {
    return !m_looks.dark.isNull() && m_looks.view == size() && m_looks.pixelRatio == devicePixelRatioF();
}

bool FlashlightView::showsExactLooks() const {
    return m_looks.light == m_shownSize;
}

// Where the looks are drawn now: in place, or scaled about the view's centre of the flashlight
// from the size they were drawn for to the size shown.
QRect FlashlightView::shownArea() const {
    if (m_looks.dark.isNull())
        return {};
    if (showsExactLooks())
        return m_looks.area;
    return interimPlacement().mapRect(QRectF(m_looks.area)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRect FlashlightView::switchArea() const {
    if (showsExactLooks())
        return m_looks.changed;
    return interimPlacement().mapRect(QRectF(m_looks.changed)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QTransform FlashlightView::interimPlacement() const {
    const double drawn = shareOfExtent(m_looks.light);
    const double shown = shareOfExtent(m_shownSize);
    const QPointF centre(width() * d.centre.x(), height() * d.centre.y());
    const double scale = shown / drawn;
    return QTransform::fromTranslate(centre.x(), centre.y())
        .scale(scale, scale)
        .translate(-centre.x(), -centre.y());
}

double FlashlightView::shareOfExtent(const QSizeF& light) const {
    return std::max(d.smallestShare, light.height() / d.referenceLightSize);
}

FlashlightView::Order FlashlightView::orderFor(const QSizeF& light) const {
    Order order;
    order.which = m_which;
    order.view = size();
    order.pixelRatio = devicePixelRatioF();
    order.light = light;
    order.flashlight = flashlightAreaFor(light);
    order.backdrop = m_backdrop;
    return order;
}

void FlashlightView::orderLooks() {
    if (m_pending.valid())
        return; // the frame that takes them orders the size shown then
    m_pending = std::async(std::launch::async, &FlashlightView::drawLooks, orderFor(m_shownSize));
}

void FlashlightView::takeDrawnLooks() {
    if (!m_pending.valid() || m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const QRect before = shownArea();
    Looks drawn = m_pending.get();
    if (drawn.view == size() && drawn.pixelRatio == devicePixelRatioF())
        m_looks = std::move(drawn);
    if (!showsExactLooks() && isVisible())
        orderLooks();
    if (isVisible())
        repaint(QRegion(before) + shownArea());
}

void FlashlightView::waitForLooks() {
    if (m_pending.valid())
        m_pending.wait();
}

void FlashlightView::prepareBackdrop() {
    const qreal ratio = devicePixelRatioF();
    if (!m_backdrop.isNull() && m_backdrop.size() == (QSizeF(size()) * ratio).toSize().expandedTo({1, 1}) &&
        m_backdrop.devicePixelRatio() == ratio)
        return;
    m_backdrop =
        QImage((QSizeF(size()) * ratio).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    m_backdrop.setDevicePixelRatio(ratio);
    QPainter painter(&m_backdrop);
    QLinearGradient backdrop(0, 0, 0, height());
    backdrop.setColorAt(0.0, d.backdropTop);
    backdrop.setColorAt(1.0, d.backdropBottom);
    painter.fillRect(rect(), backdrop);
}

// Runs on a worker thread: it reads nothing but its order.
FlashlightView::Looks FlashlightView::drawLooks(const Order& order) {
    Looks looks;
    looks.view = order.view;
    looks.pixelRatio = order.pixelRatio;
    looks.light = order.light;
    looks.area =
        drawings::flashlightExtent(order.which, order.flashlight).toAlignedRect().adjusted(-1, -1, 1, 1) &
        QRect(QPoint(0, 0), order.view);
    const qreal ratio = order.backdrop.devicePixelRatio();
    for (const bool lit : {false, true}) {
        QImage look = order.backdrop.copy(
            QRectF(QPointF(looks.area.topLeft()) * ratio, QSizeF(looks.area.size()) * ratio).toRect());
        look.setDevicePixelRatio(ratio);
        QPainter painter(&look);
        painter.translate(-looks.area.topLeft());
        drawings::paintFlashlight(painter, order.which, order.flashlight, lit);
        painter.end();
        (lit ? looks.lit : looks.dark) = std::move(look);
    }
    looks.changed = differingArea(looks.dark, looks.lit).translated(looks.area.topLeft());
    return looks;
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
    return flashlightAreaFor(m_shownSize);
}

QRectF FlashlightView::flashlightAreaFor(const QSizeF& light) const {
    const double share = shareOfExtent(light);
    const QSizeF extent(width() * d.extent.width() * share, height() * d.extent.height() * share);
    const QPointF centre(width() * d.centre.x(), height() * d.centre.y());
    return {centre.x() - extent.width() / 2, centre.y() - extent.height() / 2, extent.width(),
            extent.height()};
}

QRectF FlashlightView::lensRect() const {
    return drawings::flashlightLens(m_which, flashlightArea());
}

// Every paint, asked for by the view or by Qt, shows the look the latest frame left. A new view
// size has its looks drawn at once: the whole view is painted anew then in any case.
void FlashlightView::paintEvent(QPaintEvent*) {
    if (!looksFitTheView()) {
        if (m_pending.valid())
            m_pending.get(); // drawn for a size the view no longer has
        prepareBackdrop();
        m_looks = drawLooks(orderFor(m_shownSize));
    } else if (!showsExactLooks()) {
        orderLooks();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_backdrop);
    const QImage& look = m_shownLit ? m_looks.lit : m_looks.dark;
    if (showsExactLooks()) {
        painter.drawImage(m_looks.area.topLeft(), look);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(interimPlacement());
    painter.drawImage(m_looks.area.topLeft(), look);
}

FlashlightView::~FlashlightView() {
    waitForLooks();
}
