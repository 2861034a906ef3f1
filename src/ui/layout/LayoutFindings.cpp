/*
 * Examines a window's visible controls and describes in words those that are cut off or overlap.
 * shownControls measures each control once in window coordinates, and the two checks work from
 * those rectangles. The result reflects the moment of the call, so the window must already be
 * shown and laid out.
 */
#include "ui/layout/LayoutFindings.h"

#include "ui/widgets/ToggleSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <algorithm>

namespace {

// Both rectangles are in window coordinates: the full extent, and the part left after clipping by
// the window and by every parent in between.
struct PlacedControl {
    const QWidget* widget;
    QRect whole;
    QRect seen;
};

// A label without text shows nothing to read, so it is not counted.
bool isControl(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const ToggleSwitch*>(widget) ||
           (label && !label->text().isEmpty());
}

// Qt still calls a widget visible when an opacity effect has faded it out, so the effects are
// checked from the widget itself up to, but not including, the window.
bool insideFadedGroup(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget; up && up != window; up = up->parentWidget()) {
        const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(up->graphicsEffect());
        if (fade && fade->isEnabled() && fade->opacity() <= 0.01)
            return true;
    }
    return false;
}

QList<PlacedControl> shownControls(const QWidget* window) {
    QList<PlacedControl> placed;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!LayoutFindings::isShownControl(widget, window))
            continue;
        const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
        QRect seen = whole.intersected(window->rect());
        // A parent clips its children, as a scroll area does with keys scrolled out of view. A
        // button 100 pixels wide at x = 350 in a 412-pixel window keeps 62 of them.
        for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            seen = seen.intersected(QRect(up->mapTo(window, QPoint(0, 0)), up->size()));
        placed.append({widget, whole, seen});
    }
    return placed;
}

// A control with no visible part at all is reported too, as 0x0.
QStringList cutOff(const QList<PlacedControl>& placed) {
    QStringList findings;
    for (const PlacedControl& control : placed) {
        if (control.seen != control.whole)
            findings.append(QStringLiteral("%1 is cut off: %2x%3 of %4x%5 can be seen")
                                .arg(LayoutFindings::nameOf(control.widget))
                                .arg(std::max(0, control.seen.width()))
                                .arg(std::max(0, control.seen.height()))
                                .arg(control.whole.width())
                                .arg(control.whole.height()));
    }
    return findings;
}

QStringList overlapping(const QList<PlacedControl>& placed) {
    QStringList findings;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself.
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const PlacedControl& a = placed[i];
            const PlacedControl& b = placed[j];
            // A caption label lies on its own button by design.
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            // Comparing only the seen parts keeps controls that are clipped away from counting as
            // overlaps.
            if (a.seen.intersects(b.seen))
                findings.append(QStringLiteral("%1 and %2 lie over one another")
                                    .arg(LayoutFindings::nameOf(a.widget), LayoutFindings::nameOf(b.widget)));
        }
    }
    return findings;
}

} // namespace

QStringList LayoutFindings::inWindow(const QWidget* window) {
    const QList<PlacedControl> placed = shownControls(window);
    return cutOff(placed) + overlapping(placed);
}

bool LayoutFindings::isShownControl(const QWidget* widget, const QWidget* window) {
    return isControl(widget) && widget->isVisible() && !insideFadedGroup(widget, window);
}

// A nameless widget is described by its class and its nearest named ancestor, for example "QLabel
// in letterBtn"; nameless parents in between add their own class to the chain.
QString LayoutFindings::nameOf(const QWidget* widget) {
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QWidget* parent = widget->parentWidget();
    return QLatin1String(widget->metaObject()->className()) + QStringLiteral(" in ") +
           (parent ? nameOf(parent) : QStringLiteral("the window"));
}
