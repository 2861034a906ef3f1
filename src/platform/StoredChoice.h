#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace platform {

class StudentNotices;

// A setting kept in the settings store, apart from the data file, as one of a few named values.
// What is stored outside the allowed values (an edited or older file) is never trusted: the
// fallback is used and the reason logged, and the stored text stays until a choice replaces it.
class StoredChoice {
public:
    StoredChoice(QString key, QStringList allowed, QString fallback);

    const QString& key() const { return m_key; }
    const QStringList& allowed() const { return m_allowed; }
    const QString& fallback() const { return m_fallback; }

    // The stored value; the fallback when nothing or something not allowed is stored.
    QString load(QSettings& settings) const;
    // Stores an allowed value (a value already stored is not written again). A value outside
    // the allowed ones is refused, logged and leaves the store as it was.
    bool store(QSettings& settings, const QString& value) const;

    // The same, in the program's own settings store; a write the store's file does not take is
    // told to the student.
    QString load() const;
    bool store(const QString& value) const;
    // Stores as store() does, telling `notices` when the store's file does not take it.
    bool storeTelling(QSettings& settings, const QString& value, StudentNotices& notices) const;

private:
    QString m_key;
    QStringList m_allowed;
    QString m_fallback;
};

} // namespace platform
