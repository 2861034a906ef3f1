#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The names under which the desktop knows the program: the settings store and the per-user
// folder are named after the organisation and the application, X11 docks match the window's
// class (the application name) against the launcher entry's StartupWMClass, and Wayland and
// phone shells match the window's application id against the launcher entry's file name.
struct ProgramIdentity {
    static QString applicationName() { return QStringLiteral("Morselight"); }
    static QString organizationName() { return QStringLiteral("Morselight"); }
    static QString desktopFileName() { return QStringLiteral("org.morselight.Morselight"); }
    // The icon theme's name of the icon, which the launcher entry names as well.
    static QString iconName() { return desktopFileName(); }

    // Gives the running application these names, its version and its window icon.
    static void nameTheApplication();
    // The pictures of the icon built into the program, the same as the installed ones; docks and
    // launchers find the installed icon themselves through the launcher entry.
    static QIcon icon();
};

} // namespace platform
