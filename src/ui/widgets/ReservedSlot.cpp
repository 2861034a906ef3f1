/*
 * Stacks the held widgets on one another, each set to the slot's full rectangle, and answers the
 * parent layout's size questions from the largest that counts. Without a layout of its own, the
 * slot watches its widgets through an event filter and calls updateGeometry() when the answer may
 * have changed. The same filter switches the resting widget and follows the widget the slot shares
 * its room with.
 */
#include "ui/widgets/ReservedSlot.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

// The policy is a copy, so it is changed and set back whole, which keeps the widget's other size
// settings.
void keepRoomWhileHidden(QWidget* widget, bool keep) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    widget->setSizePolicy(policy);
}

ReservedSlot::ReservedSlot(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Wrapped text grows taller as the slot narrows, so the layout has to ask heightForWidth()
    // rather than rely on the hint's height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ReservedSlot::~ReservedSlot() = default;

void ReservedSlot::hold(QWidget* widget) {
    // setParent() hides a widget, so its state is read before and put back after. The filter is
    // installed later still, so this does not reach eventFilter().
    const bool hidden = widget->isHidden();
    widget->setParent(this);
    widget->setHidden(hidden);
    widget->raise();
    widget->installEventFilter(this);
    m_held.append(widget);
    placeHeld();
    updateGeometry();
}

void ReservedSlot::holdResting(QWidget* resting) {
    hold(resting);
    // hold() has just raised it; the resting widget belongs beneath the others.
    resting->lower();
    m_resting = resting;
}

void ReservedSlot::reserveText(QLabel* label, const QString& text) {
    // Never shown and outside every window, so that it only measures.
    auto measure = std::make_unique<QLabel>(text);
    measure->setWordWrap(label->wordWrap());
    m_texts.push_back({label, std::move(measure)});
    updateGeometry();
}

void ReservedSlot::setReserving(bool reserving) {
    if (m_reserving == reserving)
        return;
    m_reserving = reserving;
    updateGeometry();
}

void ReservedSlot::reserveWhileHidden(QWidget* other) {
    m_sharesRoom = other;
    other->installEventFilter(this);
    // Takes the present state at once; later changes arrive through eventFilter().
    setReserving(other->isHidden());
}

QList<const QLabel*> ReservedSlot::measuredTexts() const {
    QList<const QLabel*> measures;
    if (!m_reserving)
        return measures;
    for (const ReservedText& text : m_texts) {
        // The label has been destroyed, so its text no longer needs room.
        if (!text.like)
            continue;
        // The style sets the label's font once it is polished; the measure follows it.
        text.like->ensurePolished();
        if (text.measure->font() != text.like->font())
            text.measure->setFont(text.like->font());
        text.measure->setContentsMargins(text.like->contentsMargins());
        measures.append(text.measure.get());
    }
    return measures;
}

bool ReservedSlot::counts(const QWidget* widget) const {
    // A destroyed widget leaves a null pointer in m_held and takes no room.
    return widget && (m_reserving || !widget->isHidden());
}

QSize ReservedSlot::sizeHint() const {
    QSize size(0, 0);
    for (const QWidget* widget : m_held) {
        // Width and height grow separately: hints of 200x30 and 120x50 give 200x50.
        if (counts(widget))
            size = size.expandedTo(widget->sizeHint());
    }
    for (const QLabel* measure : measuredTexts())
        size = size.expandedTo(measure->sizeHint());
    return size;
}

QSize ReservedSlot::minimumSizeHint() const {
    QSize size(0, 0);
    for (const QWidget* widget : m_held) {
        if (counts(widget))
            size = size.expandedTo(widget->minimumSizeHint());
    }
    return size;
}

bool ReservedSlot::hasHeightForWidth() const {
    return true;
}

int ReservedSlot::heightForWidth(int width) const {
    int height = 0;
    const auto heightOf = [width](const QWidget* widget) {
        // A negative answer means the height does not depend on the width, and the size hint's
        // height serves instead.
        const int forWidth = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
        return forWidth >= 0 ? forWidth : widget->sizeHint().height();
    };
    for (const QWidget* widget : m_held) {
        if (counts(widget))
            height = std::max({height, heightOf(widget), widget->minimumSizeHint().height()});
    }
    for (const QLabel* measure : measuredTexts())
        height = std::max(height, heightOf(measure));
    return height;
}

// A held widget that changes its size asks its parent to lay it out again; the slot has no
// layout of its own, so it passes the request on and places the widget again.
bool ReservedSlot::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeHeld();
    }
    return QWidget::event(event);
}

// Not reserving, the place follows what it shows.
bool ReservedSlot::eventFilter(QObject* watched, QEvent* event) {
    // These two events follow a widget's own show and hide, not those of the window around it.
    const bool shown = event->type() == QEvent::ShowToParent;
    const bool hidden = event->type() == QEvent::HideToParent;
    if (watched == m_sharesRoom) {
        if (shown || hidden)
            setReserving(hidden);
        return QWidget::eventFilter(watched, event);
    }
    if (!m_reserving && (shown || hidden))
        updateGeometry();
    // The resting widget's own events are left out, because giveWayTo() causes them itself.
    if (m_resting && watched != m_resting && (shown || hidden))
        giveWayTo(shown ? qobject_cast<QWidget*>(watched) : nullptr);
    return QWidget::eventFilter(watched, event);
}

// The widget that came shows alone; with none, the resting one shows again.
void ReservedSlot::giveWayTo(QWidget* came) {
    // Hiding a widget here re-enters through eventFilter() with no newcomer. If B comes while A
    // shows, A is hidden, and the nested call hides nothing more, finds B shown and keeps the
    // resting widget hidden.
    for (QWidget* widget : m_held) {
        if (widget && widget != came && widget != m_resting && came)
            widget->hide();
    }
    bool othersShown = false;
    for (const QWidget* widget : m_held)
        othersShown = othersShown || (widget && widget != m_resting && !widget->isHidden());
    m_resting->setHidden(othersShown);
}

void ReservedSlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeHeld();
}

void ReservedSlot::placeHeld() {
    for (QWidget* widget : m_held) {
        if (widget)
            widget->setGeometry(rect());
    }
}
