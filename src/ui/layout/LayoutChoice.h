#pragma once

#include "platform/Platform.h"
#include "ui/layout/LayoutModes.h"

#include <QSize>
#include <QString>
#include <optional>

// Which layout a run takes. A layout forced on the command line wins over one forced through the
// environment; without either, phones and tablets get the touch layout: a mobile platform, or a
// touch screen whose primary display stands upright (Plasma Mobile, Phosh).
struct LayoutChoice {
    LayoutModes commandLine = LayoutModes::NONE;
    LayoutModes environment = LayoutModes::NONE;
    platform::PlatformKind platform = platform::PlatformKind::LinuxDesktop;
    bool touchScreen = false;
    bool portraitDisplay = false;

    LayoutModes chosen() const;

    // The circumstances of this run: the environment, the platform and the attached devices.
    static LayoutChoice ofThisMachine(LayoutModes commandLine);
    // "mobile" or "standard", in any case; std::nullopt for anything else.
    static std::optional<LayoutModes> fromName(const QString& name);
    // The window a layout opens in on a desktop: a phone's portrait for the touch layout.
    static QSize windowSize(LayoutModes layout);
    static QSize smallestWindow(LayoutModes layout);
};
