/*
 * Fades a widget through an opacity effect that is made on first use and then kept. A running
 * animation is remembered in a property of the widget, so that a new fade can find and stop the
 * old one before it starts. Setting an opacity at once takes the same path with no duration, and
 * so ends a running fade too.
 */
#include "ui/widgets/Fader.h"

#include "platform/FrameAnimationDriver.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>
#include <cmath>

namespace {
const char* const kFadeAnimation = "morselightFade";

QGraphicsOpacityEffect* opacityEffect(QWidget* widget) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(1.0);
        // A fully opaque widget is drawn as if it had no effect: cheaper, and a group inside
        // another faded group is then drawn in its place (two active opacity effects, one
        // inside the other, draw the inner one displaced).
        effect->setEnabled(false);
        QObject::connect(effect, &QGraphicsOpacityEffect::opacityChanged, effect,
                         [effect](qreal opacity) { effect->setEnabled(opacity < 1.0); });
        // The widget takes ownership of the effect, and any graphics effect of another kind it had
        // is deleted.
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

void stopRunningFade(QWidget* widget) {
    if (auto* running = widget->property(kFadeAnimation).value<QPropertyAnimation*>()) {
        // Stopping midway leaves the opacity where it stands and does not emit finished, so the
        // animation has to be deleted here.
        running->stop();
        running->deleteLater();
    }
    widget->setProperty(kFadeAnimation, QVariant());
}
} // namespace

void Fader::fade(QWidget* widget, qreal target, double seconds, const QEasingCurve& curve) {
    if (!widget)
        return;
    stopRunningFade(widget);
    QGraphicsOpacityEffect* effect = opacityEffect(widget);
    const int durationMs = int(std::lround(seconds * 1000.0));
    // Durations that round to 0 ms, such as 0.0004 s, are set directly.
    if (durationMs <= 0) {
        effect->setOpacity(target);
        return;
    }
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    // Starts from the present opacity, so a fade-in broken off at 0.4 fades out from 0.4 without a
    // jump.
    animation->setStartValue(effect->opacity());
    animation->setEndValue(target);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    platform::FrameAnimationDriver::watchTween(animation);
    widget->setProperty(kFadeAnimation, QVariant::fromValue(animation));
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, animation] {
        // Clears the property only while it still names this animation, so that a later fade is
        // not forgotten.
        if (widget->property(kFadeAnimation).value<QPropertyAnimation*>() == animation)
            widget->setProperty(kFadeAnimation, QVariant());
        animation->deleteLater();
    });
    animation->start();
}

qreal Fader::opacity(const QWidget* widget) {
    const auto* effect =
        widget ? qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect()) : nullptr;
    // Without an opacity effect, as before the first fade, a widget counts as fully opaque.
    return effect ? effect->opacity() : 1.0;
}

void Fader::setOpacity(QWidget* widget, qreal opacity) {
    fade(widget, opacity, 0.0);
}
