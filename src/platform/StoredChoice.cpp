/*
 * Reads and writes a text setting that must be one of a fixed list, checking it in both
 * directions. The overloads without a store take the program's own from Platform and lead to those
 * given one; writing there passes through storeTelling, which adds a notice for the student when
 * the store reports an error.
 */
#include "platform/StoredChoice.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "platform/StudentNotices.h"

#include <QSettings>
#include <utility>

namespace platform {

StoredChoice::StoredChoice(QString key, QStringList allowed, QString fallback)
    : m_key(std::move(key))
    , m_allowed(std::move(allowed))
    , m_fallback(std::move(fallback)) {
    // load returns the fallback without checking it, so it has to be an allowed value from the
    // start.
    Q_ASSERT(m_allowed.contains(m_fallback));
}

QString StoredChoice::load(QSettings& settings) const {
    if (!settings.contains(m_key))
        return m_fallback;
    QString stored = settings.value(m_key).toString();
    if (m_allowed.contains(stored))
        return stored;
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("The stored choice \"%1\" for %2 is not readable (it is none of %3); \"%4\" "
                          "is used until it is chosen again")
               .arg(stored, m_key, m_allowed.join(QStringLiteral(", ")), m_fallback);
    return m_fallback;
}

bool StoredChoice::store(QSettings& settings, const QString& value) const {
    if (!m_allowed.contains(value)) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("\"%1\" is not a choice for %2; the stored choice stays").arg(value, m_key);
        return false;
    }
    // The key must exist as well: choosing the fallback while nothing is stored still writes it.
    if (settings.contains(m_key) && settings.value(m_key).toString() == value)
        return true;
    settings.setValue(m_key, value);
    return SettingsStore::sync(settings, m_key);
}

QString StoredChoice::load() const {
    return load(Platform::current().settings());
}

bool StoredChoice::store(const QString& value) const {
    Platform& platform = Platform::current();
    return storeTelling(platform.settings(), value, platform.notices());
}

bool StoredChoice::storeTelling(QSettings& settings, const QString& value, StudentNotices& notices) const {
    const bool stored = store(settings, value);
    // A refused value also gives false but is only logged, so the store's status is asked too.
    if (!stored && settings.status() != QSettings::NoError)
        notices.tell(SettingsStore::notStoredLine());
    return stored;
}

} // namespace platform
