/*
 * Flushes settings and turns the resulting status into a bool, a log line and, in the longer
 * overload, a notice to the student.
 */
#include "platform/SettingsStore.h"

#include "platform/LogCategories.h"
#include "platform/StudentNotices.h"

#include <QSettings>

namespace platform::SettingsStore {

QString notStoredLine() {
    return QStringLiteral("Your preferences could not be saved; they will be lost when you quit.");
}

bool sync(QSettings& settings, const QString& what) {
    // QSettings may delay its writes, so the status tells about the file only after this sync.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qCWarning(lcPlatform).noquote() << QStringLiteral("%1 could not be stored in %2 (status %3).")
                                           .arg(what, settings.fileName())
                                           .arg(int(settings.status()));
    return false;
}

bool sync(QSettings& settings, const QString& what, StudentNotices& notices) {
    // The shorter overload has already logged the reason.
    if (sync(settings, what))
        return true;
    notices.tell(notStoredLine());
    return false;
}

} // namespace platform::SettingsStore
