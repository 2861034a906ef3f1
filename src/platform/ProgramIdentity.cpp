#include "platform/ProgramIdentity.h"

#include <QGuiApplication>

namespace platform {

void ProgramIdentity::nameTheApplication() {
    QCoreApplication::setApplicationName(applicationName());
    QCoreApplication::setOrganizationName(organizationName());
    QCoreApplication::setApplicationVersion(QStringLiteral(MORSELIGHT_VERSION));
    QGuiApplication::setDesktopFileName(desktopFileName());
    QGuiApplication::setWindowIcon(icon());
}

QIcon ProgramIdentity::icon() {
    return QIcon::fromTheme(iconName(), QIcon(QStringLiteral(":/morselight/icons/%1.svg").arg(iconName())));
}

} // namespace platform
