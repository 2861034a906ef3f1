#pragma once

#include <QString>

class QSettings;

namespace platform {

// A whole number kept in the settings store, apart from the data file, within a range. What is
// stored outside the range or is no number (an edited or older file) is never trusted: the
// fallback is used and the reason logged, and the stored text stays until a value replaces it.
class StoredNumber {
public:
    StoredNumber(QString key, int minimum, int maximum, int fallback);

    const QString& key() const { return m_key; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int fallback() const { return m_fallback; }
    bool allows(int value) const { return value >= m_minimum && value <= m_maximum; }

    // The stored value; the fallback when nothing or something outside the range is stored.
    int load(QSettings& settings) const;
    // Stores a value in the range (a value already stored is not written again). A value outside
    // it is refused, logged and leaves the store as it was.
    bool store(QSettings& settings, int value) const;

    // The same, in the program's own settings store.
    int load() const;
    bool store(int value) const;

private:
    QString m_key;
    int m_minimum;
    int m_maximum;
    int m_fallback;
};

} // namespace platform
