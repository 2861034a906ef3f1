#include "scenes/SignalLampView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneWidget.h"
#include "scenes/LightImage.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

SignalLampView::SignalLampView(QWidget* layer, LightImage* lamp, platform::FrameLoop& loop,
                               const SignalLampViewDefinition& definition)
    : QWidget(layer)
    , m_lamp(lamp)
    , m_painter(definition) {
    setObjectName(QStringLiteral("SignalLampView"));
    // Every pixel comes from the prepared looks: nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_shownLit = lampIsLit();
    m_shownSize = lampSize();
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

SignalLampView* SignalLampView::addToScene(platform::Scene& scene, LightImage* lamp, QWidget* layer,
                                           platform::FrameLoop& loop) {
    auto* view = new SignalLampView(layer, lamp, loop);
    scene.add(new platform::SceneWidget(view->objectName(), view));
    return view;
}

QRectF SignalLampView::lensRect() const {
    return m_painter.lensRect(size(), m_shownSize);
}

bool SignalLampView::lampIsLit() const {
    return m_lamp && m_lamp->isActiveSelf();
}

QSizeF SignalLampView::lampSize() const {
    return m_lamp ? m_lamp->size() : QSizeF();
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

// Runs when the frame's logic is done, so the student sees a switch in its own frame.
void SignalLampView::repaintWhatChanged() {
    if (m_changed.isEmpty())
        return;
    const QRegion changed = m_changed;
    m_changed = QRegion();
    if (m_shownLit == lampIsLit() && m_shownSize == lampSize())
        return; // switched back within the frame: nothing to show
    m_shownLit = lampIsLit();
    m_shownSize = lampSize();
    if (isVisible())
        repaint(changed);
}

void SignalLampView::prepareLooks() {
    const qreal ratio = devicePixelRatioF();
    const bool sceneryStale = m_looksViewSize != size() || m_looksPixelRatio != ratio || m_scenery.isNull();
    if (!sceneryStale && m_looksLightSize == m_shownSize)
        return;
    if (sceneryStale) {
        m_scenery = QPixmap(size() * ratio);
        m_scenery.setDevicePixelRatio(ratio);
        QPainter painter(&m_scenery);
        m_painter.paintScenery(painter, size());
    }
    m_looksViewSize = size();
    m_looksPixelRatio = ratio;
    m_looksLightSize = m_shownSize;
    QPixmap housing = m_scenery.copy();
    {
        QPainter painter(&housing);
        m_painter.paintHousing(painter, size(), m_shownSize);
    }
    m_dark = housing.copy();
    m_lit = housing;
    for (auto [look, lit] : {std::pair{&m_dark, false}, std::pair{&m_lit, true}}) {
        QPainter painter(look);
        m_painter.paintLight(painter, size(), m_shownSize, lit);
    }
}

void SignalLampView::paintEvent(QPaintEvent* event) {
    prepareLooks();
    const QPixmap& look = m_shownLit ? m_lit : m_dark;
    const qreal ratio = look.devicePixelRatio();
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
        painter.drawPixmap(QRectF(area), look, source);
    }
}
