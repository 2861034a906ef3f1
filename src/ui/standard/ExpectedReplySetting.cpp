/*
 * Translates the switch's bool to and from the two texts that are stored, through one StoredChoice
 * for both directions.
 */
#include "ui/standard/ExpectedReplySetting.h"

#include "platform/StoredChoice.h"

namespace {

const QString kShown = QStringLiteral("true");
const QString kHidden = QStringLiteral("false");

// Built at the first call and kept; the default's text follows from kDefault, so changing that
// constant is enough.
const platform::StoredChoice& storedChoice() {
    static const platform::StoredChoice choice(ExpectedReplySetting::kKey, {kShown, kHidden},
                                               ExpectedReplySetting::kDefault ? kShown : kHidden);
    return choice;
}

} // namespace

bool ExpectedReplySetting::load() {
    return storedChoice().load() == kShown;
}

void ExpectedReplySetting::store(bool show) {
    storedChoice().store(show ? kShown : kHidden);
}
