/*
 * Paints a rounded shape from a stored colour, inset and shadow flag; each setter asks for a
 * repaint.
 */
#include "ui/widgets/PillShape.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
const QColor kShadow(0, 0, 0, 60);

QPainterPath pillIn(const QRectF& area) {
    // Half the shorter side: 40 x 20 gets a radius of 10 and round ends, 20 x 20 becomes a circle.
    const qreal radius = std::min(area.width(), area.height()) / 2.0;
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    return path;
}
} // namespace

PillShape::PillShape(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PillShape::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void PillShape::setInset(int pixels) {
    m_inset = pixels;
    update();
}

void PillShape::setShadow(bool shadow) {
    m_shadow = shadow;
    update();
}

void PillShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF area = QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (m_shadow) {
        painter.setBrush(kShadow);
        // Drawn first, so the shape covers all but its edge. It reaches 1.5 pixels below the
        // shape, so an inset of 2 leaves room for it.
        painter.drawPath(pillIn(area.translated(0.0, 1.0).adjusted(-0.5, -0.5, 0.5, 0.5)));
    }
    painter.setBrush(m_color);
    painter.drawPath(pillIn(area));
}
