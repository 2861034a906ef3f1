#include "platform/ControlPlaces.h"

#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// At the real clock's rate, about a tenth of a second: longer than a frame's jitter, shorter
// than any pause a person makes before clicking.
constexpr int kFramesToSettle = 6;
// Several frames at the slowest display rate.
constexpr qint64 kLateFrameMs = 100;

bool isOperable(const QWidget* widget) {
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget))
        return false;
    // Our own controls (switches and the like) take the focus when they are clicked, or at
    // least show a cursor of their own to say they can be.
    return qobject_cast<const QAbstractSlider*>(widget) || (widget->focusPolicy() & Qt::ClickFocus) != 0 ||
           widget->testAttribute(Qt::WA_SetCursor);
}

QString describe(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("nothing");
    if (widget->objectName().isEmpty())
        return QStringLiteral("an unnamed %1").arg(QString::fromLatin1(widget->metaObject()->className()));
    return QStringLiteral("\"%1\"").arg(widget->objectName());
}

} // namespace

ControlPlaces::ControlPlaces(QWidget* window, FrameLoop& loop)
    : QObject(window)
    , m_window(window)
    , m_loop(loop) {
    connect(&loop, &FrameLoop::frameFinished, this, &ControlPlaces::lookAtControls);
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { noteFocus(now); });
}

// The window system moves and resizes the window between frames; its controls move with it.
bool ControlPlaces::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show))
        m_loop.requestFrame();
    return QObject::eventFilter(watched, event);
}

void ControlPlaces::watch(QWidget* window, FrameLoop& loop) {
    if (!enabled() || window->findChild<ControlPlaces*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ControlPlaces(window, loop);
}

bool ControlPlaces::enabled() {
    return lcPlatform().isDebugEnabled();
}

// Popups (the open list of a dropdown) are windows of their own and count as well.
void ControlPlaces::noteFocus(QWidget* now) {
    qCDebug(lcPlatform).noquote() << QStringLiteral("Focus on %1").arg(describe(now));
}

void ControlPlaces::noteLateFrame() {
    // After the loop waited for input a long gap is no delay that anyone felt.
    if (m_sinceLastFrame.isValid() && m_sinceLastFrame.elapsed() > kLateFrameMs && !m_loop.frameFollowsWait())
        qCDebug(lcPlatform).noquote() << QStringLiteral("No frame for %1 ms").arg(m_sinceLastFrame.elapsed());
    m_sinceLastFrame.start();
}

void ControlPlaces::lookAtControls() {
    noteLateFrame();
    if (!m_window || !m_window->isVisible())
        return;
    QHash<const QWidget*, Watch> watches;
    const QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty() || !isOperable(widget))
            continue;
        Watch& watch = watches[widget] = m_watches.value(widget);
        settle(widget, watch, placeOf(widget));
    }
    m_watches.swap(watches);
    // A place is told only after it held for some frames, so frames keep coming until it has.
    m_loop.setHoldsEveryFrame(this, anyPlaceUnsettled());
}

bool ControlPlaces::anyPlaceUnsettled() const {
    return std::any_of(m_watches.begin(), m_watches.end(),
                       [](const Watch& watch) { return watch.framesHeld < kFramesToSettle; });
}

ControlPlaces::Place ControlPlaces::placeOf(QWidget* control) const {
    Place place;
    if (!control->isVisible() || !control->isEnabled() || control->width() <= 0 || control->height() <= 0)
        return place;
    const QPoint centre = control->rect().center();
    QWidget* hit = m_window->childAt(control->mapTo(m_window.data(), centre));
    if (hit != control && !control->isAncestorOf(hit))
        return place;
    place.clickable = true;
    place.point = control->mapToGlobal(centre);
    return place;
}

void ControlPlaces::settle(const QWidget* control, Watch& watch, const Place& place) {
    const QString name = control->objectName();
    if (place == watch.seen) {
        ++watch.framesHeld;
    } else {
        watch.seen = place;
        watch.framesHeld = 1;
    }
    if (watch.framesHeld < kFramesToSettle || (watch.everLogged && watch.logged == place))
        return;
    // A control never seen clickable is not worth a line.
    if (!watch.everLogged && !place.clickable)
        return;
    watch.logged = place;
    watch.everLogged = true;
    if (place.clickable)
        qCDebug(lcPlatform).noquote() << QStringLiteral("Control \"%1\" clickable at %2,%3")
                                             .arg(name)
                                             .arg(place.point.x())
                                             .arg(place.point.y());
    else
        qCDebug(lcPlatform).noquote() << QStringLiteral("Control \"%1\" not clickable").arg(name);
}

} // namespace platform
