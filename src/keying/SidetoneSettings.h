#pragma once

#include "platform/StoredChoice.h"
#include "platform/StoredNumber.h"

// The sidetone's settings, kept in the settings store apart from the data file: whether the
// tone sounds, its pitch and its loudness. The trainer is visual, so the tone starts off.
struct SidetoneSettings {
    static inline const QString kOn = QStringLiteral("on");
    static inline const QString kOff = QStringLiteral("off");

    static const platform::StoredChoice& sounding();
    static const platform::StoredNumber& frequencyHz();
    static const platform::StoredNumber& volumePercent();
};
