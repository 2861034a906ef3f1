#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

// The dark surround of a binocular view: everything is covered but two overlapping round
// fields, whose rims fade softly into the dark. Clicks pass through it to what lies below.
class BinocularMask : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QPointF centre;          // of the pair of fields, as fractions of the widget
        double radius = 0.0;     // of each field, as a fraction of the widget's height
        double separation = 0.0; // between the two field centres, in radii
        double rim = 0.0;        // the width of the soft rim, in radii
        QColor dark;
    };

    BinocularMask(const Look& look, QWidget* parent = nullptr);

    // Whether a point of the widget lies in one of the clear fields.
    bool isClearAt(const QPointF& point) const;
    // The middle of the pair of fields, in the widget.
    QPointF centre() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How much of the dark covers a point: 0 in the fields, 1 outside them.
    double coverAt(const QPointF& point) const;
    void prepareShade();

    Look m_look;
    QImage m_shade;
};
