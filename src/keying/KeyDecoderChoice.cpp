/*
 * Translates between the Decoder values and the strings under which the settings store keeps them,
 * through one StoredChoice built on first use.
 */
#include "keying/KeyDecoderChoice.h"

#include "platform/StoredChoice.h"

namespace {

const QString kFollowsMyKeying = QStringLiteral("follows my keying");
const QString kCalibrated = QStringLiteral("calibrated");

const platform::StoredChoice& storedChoice() {
    static const platform::StoredChoice choice(KeyDecoderChoice::kKey, KeyDecoderChoice::optionNames(),
                                               KeyDecoderChoice::nameOf(KeyDecoderChoice::kDefault));
    return choice;
}

} // namespace

QStringList KeyDecoderChoice::optionNames() {
    return {kFollowsMyKeying, kCalibrated};
}

QString KeyDecoderChoice::nameOf(Decoder decoder) {
    return decoder == Decoder::Calibrated ? kCalibrated : kFollowsMyKeying;
}

KeyDecoderChoice::Decoder KeyDecoderChoice::load() {
    // Any string other than kCalibrated reads as FollowsMyKeying, so rewording kCalibrated would
    // drop a choice stored under the old words.
    return storedChoice().load() == kCalibrated ? Decoder::Calibrated : Decoder::FollowsMyKeying;
}

void KeyDecoderChoice::store(Decoder decoder) {
    storedChoice().store(nameOf(decoder));
}
