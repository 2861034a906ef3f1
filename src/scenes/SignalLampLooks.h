#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QPainter;
class QRegion;
class SignalLampPainter;

// The signal lamp drawn dark and lit for one light size, each over a copy of the scenery it
// covers: the dark look only where the lamp stands, the lit one also where its glow reaches.
// Everything else the view shows is the scenery itself. Drawing needs nothing but an order
// holding copies of what it uses, so a worker thread can draw the looks while the view goes on.
class SignalLampLooks {
public:
    struct Order {
        QImage scenery; // the whole view, at its device pixel ratio
        QSize view;
        QSizeF light;
        double handleDegrees = 0.0;
        bool dark = true; // which looks to draw
        bool lit = true;
        // Which looks get what showing them scaled needs: drawn with the look, or alone for a
        // look drawn before.
        bool scalableDark = true;
        bool scalableLit = true;
    };

    // The scenery and the looks are opaque and large, the lit look often as large as the view:
    // they are kept at three bytes a pixel, which hold the same colours as the four the painter
    // draws in, and are converted on the way to the window.
    static constexpr QImage::Format kKeptFormat = QImage::Format_RGB888;
    static constexpr QImage::Format kDrawingFormat = QImage::Format_RGB32;

    SignalLampLooks() = default;
    // The looks the order asks for, and what showing them scaled needs where it asks for that.
    static SignalLampLooks draw(const SignalLampPainter& painter, const Order& order);
    // One look alone, for a view that has nothing to show yet; the student waits for it, so
    // nothing for scaling is drawn with it.
    static SignalLampLooks drawOne(const SignalLampPainter& painter, Order order, bool lit);
    // Draws the look the light needs now when only the other one was drawn.
    void drawMissing(const SignalLampPainter& painter, const Order& order, bool lit);
    // Takes over what was drawn there for the same view and light and is missing here: whole
    // looks, and what showing a look drawn here scaled needs.
    void adoptMissing(SignalLampLooks&& other);

    bool isNull() const { return m_view.isEmpty(); }
    bool has(bool lit) const { return look(lit).drawn; }
    bool isComplete() const { return m_dark.drawn && m_lit.drawn; }
    // Whether the look is drawn with what showing it scaled needs.
    bool isScalable(bool lit) const;
    QSize viewSize() const { return m_view; }
    QSizeF lightSize() const { return m_light; }
    // Where the look holds more than scenery, in view pixels.
    QRect area(bool lit) const { return look(lit).area; }

    // The handle at a new angle in the look, redrawn within its own area alone.
    void turnHandle(const SignalLampPainter& painter, bool lit, double degrees);
    double handleDegrees(bool lit) const { return look(lit).handleDegrees; }

    // Paints `region` of the view as the look shows it, the scenery around the look's area.
    void paint(QPainter& painter, const QRegion& region, bool lit, const QImage& scenery) const;
    // Draws what showing a drawn look scaled needs, unless it is there; or lets go of it.
    void makeScalable(const SignalLampPainter& painter, bool lit);
    void dropScaling(bool lit) { (lit ? m_lit : m_dark).layer = QImage(); }
    // Lets go of the look and all that was drawn for it.
    void dropLook(bool lit) { (lit ? m_lit : m_dark) = Look(); }
    // The look scaled about `centre` by `scale`, for a light size it was not drawn for; a look
    // that is not scalable shows as scenery.
    void paintScaled(QPainter& painter, const QRegion& region, bool lit, const QImage& scenery,
                     const QPointF& centre, const QSizeF& scale) const;
    // Where paintScaled puts the look's area.
    QRect scaledArea(bool lit, const QPointF& centre, const QSizeF& scale) const;

private:
    struct Look {
        QRect area;
        QRect lampArea; // within area: the lamp without its glow
        // The lamp and its glow alone on transparency, over the same area at half the resolution:
        // what is shown scaled for a light size the look was not drawn for. Only a look that may
        // be shown so has it.
        QImage layer;
        QImage image;
        QImage withoutHandle; // the handle's area before the handle was drawn
        QRect handleArea;
        double handleDegrees = 0.0;
        bool drawn = false;
    };

    const Look& look(bool lit) const { return lit ? m_lit : m_dark; }
    // Where the look covers, nothing drawn yet.
    static Look placeLook(const SignalLampPainter& painter, const Order& order, bool lit);
    static Look drawLook(const SignalLampPainter& painter, const Order& order, bool lit, bool scalable);
    static QImage drawLayer(const SignalLampPainter& painter, const Order& order, const QRect& area,
                            bool lit);

    QSize m_view;
    QSizeF m_light;
    Look m_dark;
    Look m_lit;
};
