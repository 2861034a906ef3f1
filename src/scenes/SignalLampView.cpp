#include "scenes/SignalLampView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneWidget.h"
#include "scenes/LightImage.h"
#include "scenes/SpatialObject.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

SignalLampView::SignalLampView(QWidget* layer, LightImage* lamp, SpatialObject* handles,
                               platform::FrameLoop& loop, const SignalLampViewDefinition& definition)
    : QWidget(layer)
    , m_lamp(lamp)
    , m_handles(handles)
    , m_painter(definition) {
    setObjectName(QStringLiteral("SignalLampView"));
    // Every pixel comes from the prepared looks: nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_shownLit = lampIsLit();
    m_shownSize = lampSize();
    m_shownHandle = handleDegrees();
    if (m_lamp) {
        m_switchedHandle = m_lamp->activeChangedEvent.subscribe([this](bool) { lampSwitched(); });
        m_resizedHandle = m_lamp->sizeChangedEvent.subscribe([this](const QSizeF&) { lampResized(); });
    }
    connect(&loop, &platform::FrameLoop::frameFinished, this, &SignalLampView::repaintWhatChanged);
    if (layer) {
        layer->installEventFilter(this);
        setGeometry(layer->rect());
    }
    show();
}

SignalLampView::~SignalLampView() {
    if (m_lamp) {
        m_lamp->activeChangedEvent.unsubscribe(m_switchedHandle);
        m_lamp->sizeChangedEvent.unsubscribe(m_resizedHandle);
    }
}

SignalLampView* SignalLampView::addToScene(platform::Scene& scene, LightImage* lamp, SpatialObject* handles,
                                           QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new SignalLampView(layer, lamp, handles, loop);
    scene.add(new platform::SceneWidget(view->objectName(), view));
    return view;
}

QRectF SignalLampView::lensRect() const {
    return m_painter.lensRect(size(), m_shownSize);
}

QRectF SignalLampView::handleRect() const {
    return m_painter.handleRect(size(), m_shownSize);
}

bool SignalLampView::lampIsLit() const {
    return m_lamp && m_lamp->isActiveSelf();
}

QSizeF SignalLampView::lampSize() const {
    return m_lamp ? m_lamp->size() : QSizeF();
}

// The handles turn about their x axis; the lamp is seen from the side, where that turn shows.
double SignalLampView::handleDegrees() const {
    return m_handles ? double(m_handles->localEulerAngles().x()) : 0.0;
}

bool SignalLampView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SignalLampView::lampSwitched() {
    m_changed += m_painter.glowRect(size(), m_shownSize).toAlignedRect();
}

void SignalLampView::lampResized() {
    m_changed += rect();
}

// Runs when the frame's logic is done, so the student sees a change in its own frame.
void SignalLampView::repaintWhatChanged() {
    if (handleDegrees() != m_shownHandle)
        m_changed += handleRect().toAlignedRect();
    if (m_changed.isEmpty()) {
        if (m_otherLookDue && isVisible())
            prepareLook(!m_shownLit);
        m_otherLookDue = false;
        return;
    }
    const QRegion changed = m_changed;
    m_changed = QRegion();
    if (m_shownLit == lampIsLit() && m_shownSize == lampSize() && m_shownHandle == handleDegrees())
        return; // changed back within the frame: nothing to show
    m_otherLookDue = m_otherLookDue || m_shownSize != lampSize();
    m_shownLit = lampIsLit();
    m_shownSize = lampSize();
    m_shownHandle = handleDegrees();
    if (isVisible())
        repaint(changed);
}

void SignalLampView::prepareScenery() {
    const qreal ratio = devicePixelRatioF();
    if (m_sceneryViewSize == size() && m_sceneryPixelRatio == ratio && !m_scenery.isNull())
        return;
    m_scenery = QPixmap(size() * ratio);
    m_scenery.setDevicePixelRatio(ratio);
    QPainter painter(&m_scenery);
    m_painter.paintScenery(painter, size());
    m_sceneryViewSize = size();
    m_sceneryPixelRatio = ratio;
    m_dark.ready = false;
    m_lit.ready = false;
}

void SignalLampView::prepareLook(bool lit) {
    prepareScenery();
    const Look& wanted = look(lit);
    if (!wanted.ready || wanted.lightSize != m_shownSize)
        drawLook(lit);
    else if (wanted.handle != m_shownHandle)
        turnHandle(lit);
}

// The handle is drawn after the light and before the glow; what lies under it is kept aside
// first, so that a turn of the handle redraws its area alone.
void SignalLampView::drawLook(bool lit) {
    Look& drawn = look(lit);
    drawn.view = m_scenery.copy();
    QPainter painter(&drawn.view);
    m_painter.paintHousing(painter, size(), m_shownSize);
    m_painter.paintLight(painter, size(), m_shownSize, lit);
    const qreal ratio = drawn.view.devicePixelRatio();
    const QRect area = handleRect().toAlignedRect();
    drawn.withoutHandle = drawn.view.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    drawn.withoutHandle.setDevicePixelRatio(ratio);
    m_painter.paintShutterHandle(painter, size(), m_shownSize, m_shownHandle);
    if (lit)
        m_painter.paintGlow(painter, size(), m_shownSize);
    drawn.lightSize = m_shownSize;
    drawn.handle = m_shownHandle;
    drawn.ready = true;
}

// Within the handle's area: what lay under the handle, the handle at its new angle, and the glow
// over them, which the glow's own drawing clips to that area.
void SignalLampView::turnHandle(bool lit) {
    Look& turned = look(lit);
    const QRect area = handleRect().toAlignedRect();
    QPainter painter(&turned.view);
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(area.topLeft(), turned.withoutHandle);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.paintShutterHandle(painter, size(), m_shownSize, m_shownHandle);
    if (lit)
        m_painter.paintGlow(painter, size(), m_shownSize);
    turned.handle = m_shownHandle;
}

void SignalLampView::paintEvent(QPaintEvent* event) {
    prepareLook(m_shownLit);
    const QPixmap& shown = look(m_shownLit).view;
    const qreal ratio = shown.devicePixelRatio();
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
        painter.drawPixmap(QRectF(area), shown, source);
    }
}
