/*
 * Ties a group's enabled state to its opacity and interactive flag: each opacity change reported
 * by the effect works the state out again.
 */
#include "ui/widgets/FadingGroup.h"

#include "ui/widgets/Fader.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

FadingGroup::FadingGroup(QWidget* group, qreal opacity, bool interactive)
    : QObject(group)
    , m_group(group)
    , m_interactive(interactive) {
    Fader::setOpacity(group, opacity);
    // The effect exists only once Fader has set an opacity, so the connection has to come after
    // that call.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(group->graphicsEffect()))
        connect(effect, &QGraphicsOpacityEffect::opacityChanged, this, &FadingGroup::updateReach);
    updateReach();
}

qreal FadingGroup::opacity() const {
    return Fader::opacity(m_group);
}

void FadingGroup::setInteractive(bool interactive) {
    m_interactive = interactive;
    updateReach();
}

bool FadingGroup::isReachable() const {
    return m_group && m_group->isEnabled();
}

void FadingGroup::fade(qreal target, double seconds, const QEasingCurve& curve) {
    if (!m_group)
        return;
    Fader::fade(m_group, target, seconds, curve);
    // A fade-in makes the controls reachable from its first frame.
    if (target > 0.0 && m_interactive)
        m_group->setEnabled(true);
}

void FadingGroup::updateReach() {
    // Only a full fade-out disables an interactive group; at 0.01 it can still be used.
    if (m_group)
        m_group->setEnabled(m_interactive && opacity() > 0.0);
}
