/*
 * Keeps one program-wide source of views and asks it again on every lookup, falling back to a
 * shared do-nothing view when there is no source or it has no active view.
 */
#include "morse/LayoutView.h"

#include "morse/NoLayoutView.h"

#include <QLabel>
#include <QWidget>

namespace {

// Not owned: a source must withdraw before it is destroyed, or the next lookup would follow a
// dangling pointer.
const LayoutView::Source* handingOut = nullptr;

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

} // namespace

LayoutView& LayoutView::current() {
    static NoLayoutView none;
    LayoutView* view = handingOut ? handingOut->activeView() : nullptr;
    return view ? *view : none;
}

void LayoutView::handOutFrom(const Source* source) {
    handingOut = source;
}

void LayoutView::stopHandingOutFrom(const Source* source) {
    if (handingOut == source)
        handingOut = nullptr;
}

void LayoutView::showLastAssessment(const QString& wpm, const QString& level, const QString& groups,
                                    const QString& score, const QString& charSpacing) {
    setLabel(lastWpmControl(), wpm);
    setLabel(lastLevelControl(), level);
    setLabel(lastGroupsControl(), groups);
    setLabel(lastScoreControl(), score);
    setLabel(lastCharSpacingControl(), charSpacing);
    if (QWidget* group = lastAssessmentControl())
        group->setVisible(true);
}
