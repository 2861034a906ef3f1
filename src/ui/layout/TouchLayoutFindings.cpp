/*
 * Checks a touch screen for controls that are cut off, too small, too close together or written
 * too small, and returns one line of text for each finding. inWindow() goes through the shown
 * controls under a root, scrolls each into view, drops those covered by another screen, and judges
 * the rest one at a time with checkAlone(). The controls that were kept are then compared two by
 * two with checkPair(). Positions come in two kinds: places in the window, which change with
 * scrolling, for what can be seen, and places in the scrolled contents, which do not, for
 * distances.
 */
#include "ui/layout/TouchLayoutFindings.h"

#include "ui/layout/LayoutFindings.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// One control with its place. Two places can be compared only when their frames are the same,
// since each is measured from its own frame's contents.
struct PlacedControl {
    QWidget* widget = nullptr;
    // The scroll area it moves in, if any, and its place in the area's contents (or the window).
    QScrollArea* frame = nullptr;
    QRect inFrame;
};

bool isTarget(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const ToggleSwitch*>(widget);
}

// A dropdown or a field counts even while it is empty, as text will appear in it; a label or a
// button counts only when it has text now.
bool showsText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

// Finds the nearest scroll area whose contents hold the widget. A widget that belongs to the area
// but not to its contents, such as its scroll bar, does not move with them and is not matched to
// it.
QScrollArea* scrollingFrameOf(const QWidget* widget, const QWidget* window) {
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up);
            area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

QRect windowRect(const QWidget* widget, const QWidget* window) {
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// Clips the widget by the window and by each widget around it, since any of them can hide a part.
// This includes a scroll area's viewport, which is what cuts off contents that are scrolled away.
QRect seenRect(const QWidget* widget, const QWidget* window) {
    QRect seen = windowRect(widget, window).intersected(window->rect());
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        seen = seen.intersected(windowRect(up, window));
    return seen;
}

// Whether a press at the control's centre reaches it (or, for a label that lets presses
// through, whatever holds it), so that no screen lies above it there.
bool isOnTop(QWidget* widget, QWidget* window) {
    // childAt() passes over widgets that let presses through, so looking for such a label itself
    // would never succeed; the nearest holder that takes presses is looked for instead.
    QWidget* probe = widget;
    while (probe->testAttribute(Qt::WA_TransparentForMouseEvents) && probe->parentWidget())
        probe = probe->parentWidget();
    const QPoint centre = windowRect(widget, window).center();
    const QWidget* hit = window->childAt(centre);
    // A hit on a child of the probe counts too, because a control may be covered by its own parts.
    // No hit at all means that the centre lies outside the window or on its bare background.
    return hit && (hit == probe || probe->isAncestorOf(hit));
}

QString named(const QWidget* widget) {
    return LayoutFindings::nameOf(widget);
}

void checkAlone(const PlacedControl& control, QWidget* window, const TouchLayoutFindings::Rules& rules,
                QStringList& findings) {
    QWidget* widget = control.widget;
    const QRect whole = windowRect(widget, window);
    const QRect seen = seenRect(widget, window);
    // A button of 100 by 48 with its lowest 10 pixels hidden is reported as 100x38 of 100x48.
    if (seen != whole)
        findings.append(QStringLiteral("%1 is cut off: %2x%3 of %4x%5 can be seen")
                            .arg(named(widget))
                            .arg(std::max(0, seen.width()))
                            .arg(std::max(0, seen.height()))
                            .arg(whole.width())
                            .arg(whole.height()));
    if (isTarget(widget) && (whole.width() < rules.targetSide || whole.height() < rules.targetSide))
        findings.append(QStringLiteral("%1 is %2x%3, smaller than a fingertip")
                            .arg(named(widget))
                            .arg(whole.width())
                            .arg(whole.height()));
    if (showsText(widget)) {
        // A font set by a style sheet is applied only when the widget is polished; without this
        // the size from before could be measured.
        widget->ensurePolished();
        // QFontInfo gives the pixels of the font really used, also when the size was set in
        // points.
        const int pixels = QFontInfo(widget->font()).pixelSize();
        if (pixels < rules.textPixels)
            findings.append(QStringLiteral("%1 has text of %2 px").arg(named(widget)).arg(pixels));
    }
}

void checkPair(const PlacedControl& a, const PlacedControl& b, const TouchLayoutFindings::Rules& rules,
               QStringList& findings) {
    // Controls in different frames have no common measure, and a control always overlaps the one
    // that holds it, so neither pair is compared.
    if (a.frame != b.frame || a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
        return;
    if (a.inFrame.intersects(b.inFrame)) {
        findings.append(
            QStringLiteral("%1 and %2 lie over one another").arg(named(a.widget), named(b.widget)));
        // One finding is enough for a pair: controls that overlap are also too close.
        return;
    }
    const int gap = rules.targetGap;
    // Widening one rectangle by the gap on every side turns the distance into an overlap test.
    // With a gap of 8, a control over pixels 0 to 99 reaches to 107: a neighbour starting at 107
    // is reported, one starting at 108 is not.
    if (isTarget(a.widget) && isTarget(b.widget) &&
        a.inFrame.adjusted(-gap, -gap, gap, gap).intersects(b.inFrame))
        findings.append(QStringLiteral("%1 and %2 are less than %3 px apart")
                            .arg(named(a.widget), named(b.widget))
                            .arg(gap));
}

} // namespace

QStringList TouchLayoutFindings::inWindow(QWidget* window, const QWidget* root, const Rules& rules) {
    QStringList findings;
    QList<PlacedControl> placed;
    QList<QScrollArea*> scrolled;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!root->isAncestorOf(widget) || !LayoutFindings::isShownControl(widget, window))
            continue;
        PlacedControl control{widget, scrollingFrameOf(widget, window), {}};
        if (control.frame) {
            // Must come before anything is measured in the window, or a control further down the
            // contents would be reported as cut off merely for not being scrolled to.
            control.frame->ensureWidgetVisible(widget, 0, 0);
            control.inFrame = QRect(widget->mapTo(control.frame->widget(), QPoint(0, 0)), widget->size());
            if (!scrolled.contains(control.frame))
                scrolled.append(control.frame);
        } else {
            control.inFrame = windowRect(widget, window);
        }
        // A control under another screen is left out of the pairs as well, so it is not reported
        // as overlapping what covers it.
        if (!isOnTop(widget, window))
            continue;
        checkAlone(control, window, rules, findings);
        placed.append(control);
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            checkPair(placed[i], placed[j], rules, findings);
    }
    // Leaves each area that was scrolled at its top, not at the position it had before the check.
    for (QScrollArea* area : scrolled)
        area->verticalScrollBar()->setValue(0);
    return findings;
}
