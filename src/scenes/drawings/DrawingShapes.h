#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QtGlobal>
#include <initializer_list>

// Small pieces every drawing of the scenes uses.
namespace drawings {

// The same scattering (of stars, glints, ripples) at every paint: a small fixed-seed generator.
class Scatter {
public:
    explicit Scatter(quint32 seed)
        : m_state(seed) {}
    // The next number of the sequence, from 0 up to but not including 1.
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    quint32 m_state;
};

// The closed outline through the corners, in order.
inline QPainterPath closedPolygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
    return path;
}

} // namespace drawings
