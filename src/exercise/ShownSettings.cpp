/*
 * Forwards a record to the one registered supplier, held as an unowned pointer, so a supplier must
 * withdraw before it is destroyed.
 */
#include "exercise/ShownSettings.h"

namespace {
const ShownSettings* supplying = nullptr;
} // namespace

void ShownSettings::writeInto(PlayerData& record) {
    if (supplying)
        supplying->writeShownSettingsInto(record);
}

void ShownSettings::supplyBy(const ShownSettings* supplier) {
    supplying = supplier;
}

void ShownSettings::withdraw(const ShownSettings* supplier) {
    if (supplying == supplier)
        supplying = nullptr;
}
