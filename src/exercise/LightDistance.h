#pragma once

#include <QString>

// The light's distance as a signalman gives it at sea, in nautical miles. The setting and the
// data file keep the bare number; only what the student reads carries the unit.
namespace LightDistance {

// Up to fifteen significant digits, no trailing zeros: 0.25, 1.
inline QString number(double miles) {
    return QString::number(miles, 'g', 15);
}

// As an option or a summary shows it: "0.5 nmi".
inline QString caption(double miles) {
    return number(miles) + QStringLiteral(" nmi");
}

// As a screen reader says it: "0.5 nautical miles", "1 nautical mile".
inline QString spoken(double miles) {
    return number(miles) +
           (miles == 1.0 ? QStringLiteral(" nautical mile") : QStringLiteral(" nautical miles"));
}

inline const QString kDescription = QStringLiteral("How far away the light appears, in nautical miles.");

} // namespace LightDistance
