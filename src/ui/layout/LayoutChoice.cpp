/*
 * Gathers what is known about the run and derives the layout from it. ofThisMachine collects the
 * facts and chosen decides from the fields alone, so a decision can be reproduced by filling in a
 * LayoutChoice by hand.
 */
#include "ui/layout/LayoutChoice.h"

#include "platform/LogCategories.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

LayoutModes LayoutChoice::chosen() const {
    if (commandLine != LayoutModes::NONE)
        return commandLine;
    if (environment != LayoutModes::NONE)
        return environment;
    const bool mobilePlatform =
        platform == platform::PlatformKind::Android || platform == platform::PlatformKind::IPhone;
    // A touch screen alone is not enough: a touch laptop at 1920x1080 gets the standard layout, a
    // 1080x1920 touch display the mobile one.
    if (mobilePlatform || (touchScreen && portraitDisplay))
        return LayoutModes::MOBILE;
    return LayoutModes::STANDARD;
}

std::optional<LayoutModes> LayoutChoice::fromName(const QString& name) {
    // Surrounding spaces and case are ignored, so " Mobile " counts as "mobile".
    const QString wanted = name.trimmed().toLower();
    if (wanted == QLatin1String("mobile"))
        return LayoutModes::MOBILE;
    if (wanted == QLatin1String("standard"))
        return LayoutModes::STANDARD;
    return std::nullopt;
}

namespace {

// An unset or blank variable is passed over silently. An unknown name is logged and then treated
// the same way, so the run continues with the detected layout.
LayoutModes layoutFromEnvironment() {
    const QString forced = qEnvironmentVariable("MORSELIGHT_LAYOUT");
    if (forced.trimmed().isEmpty())
        return LayoutModes::NONE;
    if (const std::optional<LayoutModes> layout = LayoutChoice::fromName(forced))
        return *layout;
    qCWarning(lcUi) << "MORSELIGHT_LAYOUT must be 'standard' or 'mobile', not" << forced;
    return LayoutModes::NONE;
}

bool hasTouchScreen() {
    for (const QInputDevice* device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    }
    return false;
}

// A square display, or no display at all, does not count as portrait.
bool primaryDisplayIsPortrait() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().height() > screen->geometry().width();
}

} // namespace

LayoutChoice LayoutChoice::ofThisMachine(LayoutModes commandLine) {
    LayoutChoice choice;
    choice.commandLine = commandLine;
    choice.environment = layoutFromEnvironment();
    choice.platform = platform::Platform::current().kind();
    choice.touchScreen = hasTouchScreen();
    choice.portraitDisplay = primaryDisplayIsPortrait();
    return choice;
}

// Every value other than MOBILE, NONE included, gets the standard size.
QSize LayoutChoice::windowSize(LayoutModes layout) {
    return layout == LayoutModes::MOBILE ? QSize(412, 915) : QSize(1280, 720);
}

QSize LayoutChoice::smallestWindow(LayoutModes layout) {
    return layout == LayoutModes::MOBILE ? QSize(360, 640) : QSize(800, 600);
}
