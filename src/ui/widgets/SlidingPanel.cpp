/*
 * Turns an anchor rectangle and two pixel offsets into widget geometry inside the parent. The
 * constructor and setPlacement store a placement, settle visibility and then lay the panel out; a
 * resize of the parent, seen through an event filter, repeats only the layout.
 */
#include "ui/widgets/SlidingPanel.h"

#include <QEvent>
#include <cmath>

SlidingPanel::SlidingPanel(QWidget* parent, QPointF anchorMin, QPointF anchorMax, Placement resting,
                           AtRest atRest)
    : QWidget(parent)
    , m_anchorMin(anchorMin)
    , m_anchorMax(anchorMax)
    , m_resting(resting)
    , m_placement(resting)
    , m_atRest(atRest) {
    if (parent)
        parent->installEventFilter(this);
    followRest();
    layOut();
}

void SlidingPanel::setPlacement(const Placement& placement) {
    m_placement = placement;
    followRest();
    layOut();
    if (!isHidden())
        raise();
}

QRect SlidingPanel::geometryIn(QSize parentSize) const {
    const double width = parentSize.width();
    const double height = parentSize.height();
    // Widget coordinates run downwards; the anchors and offsets run upwards.
    const double left = m_anchorMin.x() * width + m_placement.offsetMin.x();
    const double right = m_anchorMax.x() * width + m_placement.offsetMax.x();
    const double bottom = height - (m_anchorMin.y() * height + m_placement.offsetMin.y());
    const double top = height - (m_anchorMax.y() * height + m_placement.offsetMax.y());
    const int x = int(std::lround(left));
    const int y = int(std::lround(top));
    // Edges are rounded rather than sizes, so neighbours sharing an anchor meet exactly: with zero
    // offsets, a parent 101 wide split at 0.5 gives 0 to 51 and 51 to 101. Crossed edges yield
    // size zero.
    return {x, y, std::max(0, int(std::lround(right)) - x), std::max(0, int(std::lround(bottom)) - y)};
}

bool SlidingPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        layOut();
    return QWidget::eventFilter(watched, event);
}

void SlidingPanel::layOut() {
    if (const QWidget* container = parentWidget())
        setGeometry(geometryIn(container->size()));
}

void SlidingPanel::followRest() {
    // With AtRest::Shown the visibility is left to the caller.
    if (m_atRest == AtRest::Hidden)
        setHidden(m_placement == m_resting);
}
