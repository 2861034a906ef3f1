/*
 * Loads libraries at first use and keeps one record for each name, failed attempts included, so a
 * missing library is not searched for at every request. entry() gets the record from load() and
 * then resolves the symbol, and failureOf() reads the text that either step left. The chosen
 * folder and the records are statics shared by all callers.
 */
#include "platform/ServiceModule.h"

#include "platform/LogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <map>
#include <memory>

namespace platform {

namespace {

// Once load() returns, `library` is set even if loading failed, so callers ask isLoaded() without
// a null check.
struct LoadedModule {
    std::unique_ptr<QLibrary> library;
    QString failure;
};

QString& chosenFolder() {
    static QString folder;
    return folder;
}

// Modules stay loaded until the program ends: objects they made live as long.
std::map<QString, LoadedModule>& loadedModules() {
    static std::map<QString, LoadedModule> modules;
    return modules;
}

LoadedModule& load(const QString& name) {
    std::map<QString, LoadedModule>& modules = loadedModules();
    const auto found = modules.find(name);
    if (found != modules.end())
        return found->second;
    // A std::map keeps its elements in place, so the reference handed out stays valid while other
    // modules are added.
    LoadedModule& module = modules[name];
    module.library = std::make_unique<QLibrary>(ServiceModule::fileOf(name));
    if (!module.library->load()) {
        module.failure = module.library->errorString();
        qCWarning(lcPlatform).noquote() << "The" << name << "module could not be loaded:" << module.failure;
    } else {
        qCDebug(lcPlatform).noquote() << "Loaded the" << name << "module from" << module.library->fileName();
    }
    return module;
}

} // namespace

QFunctionPointer ServiceModule::entry(const QString& name, const char* symbol) {
    LoadedModule& module = load(name);
    if (!module.library->isLoaded())
        return nullptr;
    const QFunctionPointer function = module.library->resolve(symbol);
    // The test for an empty text keeps repeated requests for a missing symbol from logging again.
    if (!function && module.failure.isEmpty()) {
        module.failure = module.library->errorString();
        qCWarning(lcPlatform).noquote()
            << "The" << name << "module has no" << symbol << ":" << module.failure;
    }
    return function;
}

QString ServiceModule::fileOf(const QString& name) {
    const QString chosen = chosenFolder();
    const QDir folder(chosen.isEmpty() ? QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/" MORSELIGHT_MODULE_FOLDER)
                                       : chosen);
    // For the name "sound" the file is libmorselight-sound.so; the absolute path keeps QLibrary
    // from searching the system's library folders.
    return folder.absoluteFilePath(QStringLiteral("libmorselight-%1.so").arg(name));
}

void ServiceModule::useFolder(const QString& folder) {
    chosenFolder() = folder;
    // Dropping the failed records makes load() try those names again in the new folder.
    std::erase_if(loadedModules(), [](const auto& module) { return !module.second.library->isLoaded(); });
}

QString ServiceModule::failureOf(const QString& name) {
    const auto found = loadedModules().find(name);
    return found == loadedModules().end() ? QString() : found->second.failure;
}

} // namespace platform
