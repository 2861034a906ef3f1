/*
 * Each setting is built once, on the first call to its accessor, and every later call returns that
 * same object, so its key and limits stand in one place.
 */
#include "keying/SidetoneSettings.h"

const platform::StoredChoice& SidetoneSettings::sounding() {
    static const platform::StoredChoice choice(QStringLiteral("Sidetone/Sounding"), {kOn, kOff}, kOff);
    return choice;
}

const platform::StoredNumber& SidetoneSettings::frequencyHz() {
    static const platform::StoredNumber number(QStringLiteral("Sidetone/FrequencyHz"), 300, 1200, 600);
    return number;
}

const platform::StoredNumber& SidetoneSettings::volumePercent() {
    static const platform::StoredNumber number(QStringLiteral("Sidetone/VolumePercent"), 0, 100, 50);
    return number;
}
