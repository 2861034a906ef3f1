/*
 * Shades the widget with one dark colour whose opacity varies from pixel to pixel. Each paint
 * first makes sure that the cached image fits the widget's size and pixel ratio, then copies the
 * exposed areas from it. The image and the test for a clear point take their cover from the same
 * function, so what is seen and what counts as clear agree.
 */
#include "ui/widgets/BinocularMask.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

BinocularMask::BinocularMask(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// The soft rim counts as clear too, up to its outer edge, where the cover reaches 1.
bool BinocularMask::isClearAt(const QPointF& point) const {
    return coverAt(point) < 1.0;
}

QPointF BinocularMask::centre() const {
    return {m_look.centre.x() * width(), m_look.centre.y() * height()};
}

double BinocularMask::coverAt(const QPointF& point) const {
    const double radius = m_look.radius * height();
    if (radius <= 0.0)
        return 1.0;
    const QPointF centre = this->centre();
    const double halfSeparation = m_look.separation * radius / 2.0;
    // At least one unit wide, so that a rim of 0 does not divide by zero below.
    const double rimWidth = std::max(1.0, m_look.rim * radius);
    double nearest = 1.0;
    for (const double side : {-1.0, 1.0}) {
        const QPointF field = centre + QPointF(side * halfSeparation, 0.0);
        const QPointF offset = point - field;
        const double distance = std::hypot(offset.x(), offset.y());
        // With a radius of 400 and a rim of 40, a distance of 380 gives (380 - 360) / 40 = 0.5.
        const double intoRim = (distance - (radius - rimWidth)) / rimWidth;
        // The lesser cover wins, so a point clear in one field stays clear whatever the other
        // gives.
        nearest = std::min(nearest, std::clamp(intoRim, 0.0, 1.0));
    }
    // Smooth at both ends of the rim, so that the fields have no hard edge inside or out.
    return nearest * nearest * (3.0 - 2.0 * nearest);
}

// Worked out once per size: the shade of every pixel does not change while the view is shown.
void BinocularMask::prepareShade() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_shade.size() == pixels && m_shade.devicePixelRatio() == ratio)
        return;
    m_shade = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_shade.setDevicePixelRatio(ratio);
    const QColor dark = m_look.dark;
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_shade.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double cover = coverAt(QPointF((x + 0.5) / ratio, (y + 0.5) / ratio));
            const int alpha = int(std::lround(cover * dark.alpha()));
            line[x] = qPremultiply(qRgba(dark.red(), dark.green(), dark.blue(), alpha));
        }
    }
}

void BinocularMask::paintEvent(QPaintEvent* event) {
    prepareShade();
    QPainter painter(this);
    const qreal ratio = m_shade.devicePixelRatio();
    for (const QRect& area : event->region()) {
        // The source is counted in image pixels: at a ratio of 2, x = 10 reads from 20.
        const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
        painter.drawImage(QRectF(area), m_shade, source);
    }
}
