/*
 * Maps the stored grading text to a yes-or-no answer and back through one shared StoredChoice.
 */
#include "exercise/GradeBySetting.h"

#include "platform/StoredChoice.h"

namespace {

const platform::StoredChoice& storedChoice() {
    // Built on the first call and then reused, so loading and storing work on the same object.
    static const platform::StoredChoice choice(GradeBySetting::kKey,
                                               {GradeBySetting::kByPosition, GradeBySetting::kByAlignment},
                                               GradeBySetting::kByPosition);
    return choice;
}

} // namespace

bool GradeBySetting::byAlignment() {
    return storedChoice().load() == kByAlignment;
}

void GradeBySetting::store(bool byAlignment) {
    storedChoice().store(byAlignment ? kByAlignment : kByPosition);
}
