/*
 * A single table pairs each list name with its background, and both lookups search it from the
 * top, so a new background needs only one new row.
 */
#pragma once

#include "exercise/Background.h"

#include <QList>
#include <QString>
#include <utility>

// The backgrounds as the layouts' lists name them.
namespace BackgroundOptionNames {

// Built on the first call and shared from then on, so the returned reference stays valid.
inline const QList<std::pair<QString, Background>>& all() {
    static const QList<std::pair<QString, Background>> names = {
        {QStringLiteral("Signal Lamp Only"), Background::SIGNAL_LAMP_ONLY},
        {QString::fromUtf8("Ship \u2013 Lawrence"), Background::LAWRENCE},
        {QString::fromUtf8("Ship \u2013 Nimitz"), Background::NIMITZ},
        {QString::fromUtf8("Ship \u2013 LCS Freedom"), Background::LCS_FREEDOM},
        {QStringLiteral("Night Mode"), Background::NIGHT},
        {QStringLiteral("Flashlight 1"), Background::FLASHLIGHT1},
        {QStringLiteral("Flashlight 2"), Background::FLASHLIGHT2},
    };
    return names;
}

// An unknown name is the signal lamp, the background a first start shows.
inline Background backgroundNamed(const QString& text) {
    // The match is exact, including case and the en dash in the ship names: "Ship - Nimitz" with a
    // plain hyphen falls through to the signal lamp.
    for (const auto& [name, background] : all()) {
        if (name == text)
            return background;
    }
    return Background::SIGNAL_LAMP_ONLY;
}

// A background without a row gives an empty string.
inline QString nameOf(Background background) {
    for (const auto& [name, each] : all()) {
        if (each == background)
            return name;
    }
    return {};
}

} // namespace BackgroundOptionNames
