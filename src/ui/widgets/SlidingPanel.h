#pragma once

#include <QPointF>
#include <QWidget>

// A panel placed inside its parent by an anchor rectangle and two corner offsets, laid out
// again whenever the parent changes size. The anchors are fractions of the parent with (0, 0)
// at its lower-left corner and (1, 1) at its upper-right one; the offsets are in pixels with y
// pointing up, as the layouts describe them.
//
// A panel slides by changing its placement. While it rests at the placement it was created
// with it is also hidden, so that neither the pointer nor the keyboard focus can reach
// controls that have slid out of sight.
class SlidingPanel : public QWidget {
    Q_OBJECT
public:
    struct Placement {
        QPointF offsetMin; // lower-left corner from the lower-left anchor
        QPointF offsetMax; // upper-right corner from the upper-right anchor
        bool operator==(const Placement&) const = default;
    };
    // The panel fills its anchor rectangle.
    static Placement filling() { return {}; }

    enum class AtRest { Hidden, Shown };

    SlidingPanel(QWidget* parent, QPointF anchorMin, QPointF anchorMax, Placement resting,
                 AtRest atRest = AtRest::Hidden);

    Placement placement() const { return m_placement; }
    void setPlacement(const Placement& placement);
    QPointF offsetMin() const { return m_placement.offsetMin; }
    QPointF offsetMax() const { return m_placement.offsetMax; }

    // Where the panel lies in a parent of `parentSize`, in the parent's widget coordinates.
    QRect geometryIn(QSize parentSize) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void followRest();

    QPointF m_anchorMin;
    QPointF m_anchorMax;
    Placement m_resting;
    Placement m_placement;
    AtRest m_atRest;
};
