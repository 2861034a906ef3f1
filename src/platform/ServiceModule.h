#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// A part of the program kept in a library of its own beside it and loaded when it is first
// needed: the sound output, the network client. A run that plays no sound and fetches nothing
// neither loads them nor pays for the libraries they bring (the sound system with its codecs,
// the network stack with its authentication), which are several megabytes of memory at start.
//
// Modules are looked for only in the program's own module folder, never along a search path,
// so that nothing outside the installation decides what code runs.
class ServiceModule {
public:
    // The function `symbol` of module `name`, the module loaded at the first call; null, with
    // the reason logged once, when the module or the function is missing.
    static QFunctionPointer entry(const QString& name, const char* symbol);
    // The file of module `name` in the module folder: the one beside the running program.
    static QString fileOf(const QString& name);
    // Looks for modules not yet loaded in `folder` instead, those that could not be loaded
    // included; for a test, whose program lies elsewhere than the modules. Empty goes back to
    // the folder beside the program.
    static void useFolder(const QString& folder);
    // Why the last entry() of module `name` found nothing; empty when it did.
    static QString failureOf(const QString& name);
};

} // namespace platform
