#pragma once

#include <QString>
#include <QStringList>

// The scenes that can show the light; exactly one of them is loaded at a time.
namespace BackgroundSceneNames {

inline const QString SignalLampOnly = QStringLiteral("SignalLampOnly");
inline const QString Ocean = QStringLiteral("Ocean");
inline const QString OceanNight = QStringLiteral("OceanNight");
inline const QString Flashlight1 = QStringLiteral("Flashlight1");
inline const QString Flashlight2 = QStringLiteral("Flashlight2");

inline const QStringList all = {SignalLampOnly, Ocean, OceanNight, Flashlight1, Flashlight2};

} // namespace BackgroundSceneNames
