/*
 * Keeps an integer setting within a range, checking it when read and again when written. The value
 * is read back as text and parsed, while writing hands over the int itself. The overloads without
 * a store use the one from Platform, and the writing one also tells the student when that store
 * reports an error.
 */
#include "platform/StoredNumber.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "platform/StudentNotices.h"

#include <QSettings>
#include <utility>

namespace platform {

StoredNumber::StoredNumber(QString key, int minimum, int maximum, int fallback)
    : m_key(std::move(key))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_fallback(fallback) {
    Q_ASSERT(allows(m_fallback));
}

int StoredNumber::load(QSettings& settings) const {
    if (!settings.contains(m_key))
        return m_fallback;
    const QString stored = settings.value(m_key).toString();
    bool isNumber = false;
    // A failed parse gives 0, which may lie in the range, so isNumber is asked first. With a range
    // of 1 to 10, " 7 " loads as 7, while "7.5" and "12" give the fallback.
    const int value = stored.trimmed().toInt(&isNumber);
    if (isNumber && allows(value))
        return value;
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("The stored value \"%1\" for %2 is not a whole number from %3 to %4; %5 is used "
                          "until it is set again")
               .arg(stored, m_key)
               .arg(m_minimum)
               .arg(m_maximum)
               .arg(m_fallback);
    return m_fallback;
}

bool StoredNumber::store(QSettings& settings, int value) const {
    if (!allows(value)) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("%1 is outside %2 to %3 for %4; the stored value stays")
                   .arg(value)
                   .arg(m_minimum)
                   .arg(m_maximum)
                   .arg(m_key);
        return false;
    }
    // Texts are compared, not numbers: a stored "07" loads as 7, yet storing 7 writes it again as
    // "7".
    if (settings.contains(m_key) && settings.value(m_key).toString() == QString::number(value))
        return true;
    settings.setValue(m_key, value);
    return SettingsStore::sync(settings, m_key);
}

int StoredNumber::load() const {
    return load(Platform::current().settings());
}

bool StoredNumber::store(int value) const {
    Platform& platform = Platform::current();
    const bool stored = store(platform.settings(), value);
    if (!stored && platform.settings().status() != QSettings::NoError)
        platform.notices().tell(SettingsStore::notStoredLine());
    return stored;
}

} // namespace platform
