#include "scenes/SignalLampView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "scenes/LightImage.h"
#include "scenes/SpatialObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

SignalLampView::SignalLampView(QWidget* layer, LightImage* lamp, SpatialObject* handles,
                               platform::FrameLoop& loop, const SignalLampViewDefinition& definition)
    : BackgroundView(layer, QStringLiteral("SignalLampView"))
    , m_lamp(lamp)
    , m_handles(handles)
    , m_loop(loop)
    , m_painter(definition)
    , m_worker(definition) {
    m_shownLit = lampIsLit();
    m_shownSize = lampSize();
    m_shownHandle = handleDegrees();
    connect(&loop, &platform::FrameLoop::frameFinished, this, &SignalLampView::repaintWhatChanged);
    // Until the first press: whatever the student presses first, wherever in the program.
    QCoreApplication::instance()->installEventFilter(this);
    show();
}

// The worker goes first, waiting for what it draws; the loop lets go of a holder that is gone.
SignalLampView::~SignalLampView() = default;

SignalLampView* SignalLampView::addToScene(platform::Scene& scene, LightImage* lamp, SpatialObject* handles,
                                           QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new SignalLampView(layer, lamp, handles, loop);
    view->addTo(scene);
    return view;
}

QRectF SignalLampView::lensRect() const {
    return m_painter.lensRect(size(), m_shownSize);
}

QRectF SignalLampView::handleRect() const {
    return m_painter.handleRect(size(), m_shownSize);
}

void SignalLampView::waitForLooks() {
    m_worker.waitUntilIdle();
}

bool SignalLampView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        expectFlashes();
        break;
    default:
        break;
    }
    return BackgroundView::eventFilter(watched, event);
}

void SignalLampView::expectFlashes() {
    if (m_flashesExpected)
        return;
    m_flashesExpected = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (!m_looks.isNull() && isVisible() && !looksAreReady())
        orderLooks();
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

bool SignalLampView::showsExactLooks() const {
    return m_looks.lightSize() == m_shownSize;
}

// How much larger the light shown is than the one the looks were drawn for.
QSizeF SignalLampView::interimScale() const {
    const QRectF drawnFor = m_painter.lensRect(size(), m_looks.lightSize());
    const QRectF shown = lensRect();
    if (drawnFor.width() <= 0.0 || drawnFor.height() <= 0.0)
        return {1.0, 1.0};
    return {shown.width() / drawnFor.width(), shown.height() / drawnFor.height()};
}

// Where the view shows more than scenery now.
QRect SignalLampView::shownArea() const {
    if (m_looks.isNull())
        return rect();
    if (showsExactLooks())
        return m_looks.area(m_shownLit);
    return m_looks.scaledArea(m_shownLit, lensRect().center(), interimScale());
}

// What a switch of the light changes: the lens and the glow, or the whole scaled look.
QRect SignalLampView::switchArea() const {
    if (m_looks.isNull())
        return rect();
    if (showsExactLooks())
        return m_painter.glowRect(size(), m_shownSize).toAlignedRect();
    return m_looks.scaledArea(true, lensRect().center(), interimScale());
}

// Runs when the frame's logic is done, so the student sees a change in its own frame. Looks drawn
// by the worker are collected before this frame's changes are looked at: looks ordered now are
// never taken in the same frame, however fast they come.
void SignalLampView::repaintWhatChanged() {
    QRegion changed;
    if (m_looksOrdered) {
        if (m_waitsEveryFrame)
            m_worker.waitUntilIdle();
        const bool wasScaled = !showsExactLooks();
        const QRect scaled = shownArea();
        takeDrawnLooks();
        if (!m_looksOrdered && wasScaled)
            changed += scaled | shownArea();
    }
    const QRect before = shownArea();
    if (m_shownHandle != handleDegrees()) {
        m_shownHandle = handleDegrees();
        changed += handleRect().toAlignedRect();
    }
    if (m_shownLit != lampIsLit()) {
        m_shownLit = lampIsLit();
        changed += switchArea();
        if (m_shownLit && !m_flashesSeen)
            seeTheFirstFlash();
        else if (!m_flashesSeen)
            m_looks.dropScaling(true);
        if (!litLookWanted())
            m_looks.dropLook(true);
    }
    if (m_shownSize != lampSize()) {
        m_shownSize = lampSize();
        if (!m_looks.isNull() && isVisible()) {
            showWithoutScaling();
            orderLooks();
        }
        changed += before;
        changed += shownArea();
    }
    if (!changed.isEmpty() && isVisible())
        repaint(changed);
}

// The light has come on after the view showed it dark: from now on it may come on and go off
// whenever, also while the light's size changes, so the lit look is kept ready for scaling.
// An order on its way without that is overtaken by one with it.
void SignalLampView::seeTheFirstFlash() {
    m_flashesSeen = true;
    if (!m_looks.isNull() && isVisible())
        orderLooks();
}

// The lamp stands dark in the menu, and the lit look is scaled only while it is shown or once
// the light flashes; until then what scaling it needs is neither drawn ahead nor kept.
bool SignalLampView::litLookMayBeScaled() const {
    return m_flashesSeen || m_shownLit;
}

// The lit look is wanted once the light may come on, and while it is on.
bool SignalLampView::litLookWanted() const {
    return m_flashesExpected || m_flashesSeen || m_shownLit;
}

bool SignalLampView::hasWantedLooks() const {
    return m_looks.has(false) && (!litLookWanted() || m_looks.has(true));
}

bool SignalLampView::looksAreReady() const {
    return hasWantedLooks() && m_looks.isScalable(false) &&
           (!litLookMayBeScaled() || m_looks.isScalable(true));
}

// Until the worker has drawn what showing looks scaled needs, a new size's look is drawn here.
void SignalLampView::showWithoutScaling() {
    if (!showsExactLooks() && !hasWantedLooks())
        m_looks = SignalLampLooks::drawOne(m_painter, orderFor(m_shownSize), m_shownLit);
}

void SignalLampView::orderLooks() {
    if (showsExactLooks() && looksAreReady()) {
        m_worker.forget();
        m_looksOrdered = false;
    } else {
        SignalLampLooks::Order order = orderFor(m_shownSize);
        if (showsExactLooks()) {
            order.dark = !m_looks.has(false);
            order.lit = order.lit && !m_looks.has(true);
            order.scalableDark = !m_looks.isScalable(false);
            order.scalableLit = order.scalableLit && !m_looks.isScalable(true);
        }
        m_worker.order(std::move(order));
        m_looksOrdered = true;
    }
    // The real-time clock keeps its frames coming until a frame finds the looks drawn.
    m_loop.setHoldsEveryFrame(this, m_looksOrdered);
}

void SignalLampView::takeDrawnLooks() {
    std::optional<SignalLampLooks> drawn = m_worker.takeDrawn();
    if (!drawn || drawn->lightSize() != m_shownSize || drawn->viewSize() != size())
        return;
    if (showsExactLooks())
        m_looks.adoptMissing(std::move(*drawn));
    else
        m_looks = std::move(*drawn);
    if (!litLookMayBeScaled())
        m_looks.dropScaling(true);
    if (!litLookWanted())
        m_looks.dropLook(true);
    if (looksAreReady()) {
        m_looksOrdered = false;
        m_loop.setHoldsEveryFrame(this, false);
    } else {
        orderLooks();
    }
}

SignalLampLooks::Order SignalLampView::orderFor(const QSizeF& light) const {
    SignalLampLooks::Order order{m_scenery, size(), light, m_shownHandle};
    order.lit = litLookWanted();
    order.scalableLit = litLookMayBeScaled();
    return order;
}

// A new size of the view draws its scenery and the look shown at once, as there is nothing to
// scale from; the worker draws the rest.
void SignalLampView::prepareScenery() {
    const qreal ratio = devicePixelRatioF();
    if (m_sceneryViewSize == size() && m_sceneryPixelRatio == ratio && !m_looks.isNull())
        return;
    m_scenery = QImage(size() * ratio, SignalLampLooks::kDrawingFormat);
    m_scenery.setDevicePixelRatio(ratio);
    {
        QPainter painter(&m_scenery);
        m_painter.paintScenery(painter, size());
    }
    m_scenery = m_scenery.convertToFormat(SignalLampLooks::kKeptFormat);
    m_sceneryViewSize = size();
    m_sceneryPixelRatio = ratio;
    m_looks = SignalLampLooks::drawOne(m_painter, orderFor(m_shownSize), m_shownLit);
    orderLooks();
}

void SignalLampView::paintEvent(QPaintEvent* event) {
    prepareScenery();
    QPainter painter(this);
    showWithoutScaling();
    if (showsExactLooks()) {
        m_looks.drawMissing(m_painter, orderFor(m_shownSize), m_shownLit);
        if (m_looks.handleDegrees(m_shownLit) != m_shownHandle)
            m_looks.turnHandle(m_painter, m_shownLit, m_shownHandle);
        m_looks.paint(painter, event->region(), m_shownLit, m_scenery);
        return;
    }
    if (!m_looksOrdered)
        orderLooks();
    m_looks.makeScalable(m_painter, m_shownLit);
    m_looks.paintScaled(painter, event->region(), m_shownLit, m_scenery, lensRect().center(), interimScale());
}
