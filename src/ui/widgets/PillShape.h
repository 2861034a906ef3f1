#pragma once

#include <QColor>
#include <QWidget>

// A filled shape with fully rounded ends, drawn inside its rectangle: a wide one is the track
// of a ToggleSwitch, a square one its round knob. It takes no pointer events, so that a press
// reaches the switch beneath.
class PillShape : public QWidget {
    Q_OBJECT
public:
    explicit PillShape(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Space left free on every side; the knob uses it to sit inside the track.
    void setInset(int pixels);
    // A soft shadow below the shape, for a knob that lies on a light track.
    void setShadow(bool shadow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::gray;
    int m_inset = 0;
    bool m_shadow = false;
};
