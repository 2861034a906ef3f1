#pragma once

#include <QString>

class QSettings;

namespace platform {

class StudentNotices;

// Writing to the settings store: QSettings keeps a refused write in memory and says so only in
// its status, so a value that never reached the file would look stored until the next start.
namespace SettingsStore {

// What the window tells when the store's file does not take a write.
QString notStoredLine();

// Writes the store's pending changes to its file; false, with the reason logged, when the file
// did not take them. `what` names the value for the log.
bool sync(QSettings& settings, const QString& what);

// The same, telling the student through `notices` when it fails.
bool sync(QSettings& settings, const QString& what, StudentNotices& notices);

} // namespace SettingsStore

} // namespace platform
