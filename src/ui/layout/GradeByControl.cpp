/*
 * Ties the bound switches to one stored grading choice. Each control enters itself in a shared
 * list when built and leaves it when destroyed. A choice is stored first and then shown on the
 * listed switches, whether it came from a switch or from outside.
 */
#include "ui/layout/GradeByControl.h"

#include "exercise/GradeBySetting.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QList>

namespace {

QList<GradeByControl*>& boundControls() {
    static QList<GradeByControl*> controls;
    return controls;
}

} // namespace

void GradeByControl::bind(ToggleSwitch* gradeByAlignment) {
    // Not leaked: the switch becomes the control's QObject parent and deletes it.
    if (gradeByAlignment)
        new GradeByControl(gradeByAlignment);
}

GradeByControl::GradeByControl(ToggleSwitch* gradeByAlignment)
    : QObject(gradeByAlignment)
    , m_switch(gradeByAlignment) {
    boundControls().append(this);
    // Shown before listening, so that showing the stored choice does not store it again.
    m_switch->setIsOn(GradeBySetting::byAlignment());
    m_switch->valueChanged.subscribe([this](bool on) { chosen(on); });
}

GradeByControl::~GradeByControl() {
    boundControls().removeOne(this);
}

void GradeByControl::resetToDefault() {
    GradeBySetting::store(false);
    showOnEvery(false, nullptr);
}

void GradeByControl::choose(bool byAlignment) {
    GradeBySetting::store(byAlignment);
    showOnEvery(byAlignment, nullptr);
}

void GradeByControl::chosen(bool byAlignment) {
    if (m_showing)
        return;
    GradeBySetting::store(byAlignment);
    showOnEvery(byAlignment, this);
}

void GradeByControl::showOnEvery(bool byAlignment, const GradeByControl* except) {
    for (GradeByControl* other : boundControls()) {
        if (other == except || !other->m_switch || other->m_switch->isOn() == byAlignment)
            continue;
        // The change can call chosen before setIsOn returns; the flag makes chosen ignore it, so
        // the choice is not stored and passed round again.
        other->m_showing = true;
        other->m_switch->setIsOn(byAlignment);
        other->m_showing = false;
    }
}
