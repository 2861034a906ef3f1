#pragma once

#include <QEasingCurve>

class QWidget;

// Fades a widget's opacity (and everything inside it) on the frame clock.
class Fader {
public:
    static void fade(QWidget* widget, qreal target, double seconds,
                     const QEasingCurve& curve = QEasingCurve::Linear);
    static qreal opacity(const QWidget* widget);
    static void setOpacity(QWidget* widget, qreal opacity);
};
