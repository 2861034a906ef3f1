#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

class QWidget;

// The opacity and the interactive flag of a widget and everything inside it. Fades run on the
// frame clock. A group that has faded out completely takes no presses either, so that no
// invisible control can be changed by accident; it becomes reachable again as it fades in.
class FadingGroup : public QObject {
    Q_OBJECT
public:
    FadingGroup(QWidget* group, qreal opacity, bool interactive);

    QWidget* widget() const { return m_group; }
    qreal opacity() const;
    bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    // Whether the student can reach the controls inside.
    bool isReachable() const;

    // From the current opacity to `target` over `seconds`; 0 seconds takes effect at once.
    void fade(qreal target, double seconds, const QEasingCurve& curve = QEasingCurve::Linear);

private:
    void updateReach();

    QPointer<QWidget> m_group;
    bool m_interactive;
};
