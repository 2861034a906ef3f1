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
    QIcon pictures;
    // The sizes a window's frame and a task switcher show; a dock takes the installed icon.
    for (int size : {32, 64})
        pictures.addFile(QStringLiteral(":/morselight/icons/morselight-%1.png").arg(size), QSize(size, size));
    return pictures;
}

} // namespace platform
