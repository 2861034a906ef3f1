#pragma once

#include "exercise/NrbfConstants.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

// Lays out MS-NRBF bytes the way the .NET binary formatter does: little-endian numbers, 7-bit
// length prefixes, one object-id counter for every object, and each distinct string value
// written once and referenced after that. The formatter numbers every object it looks up unless
// it is the object it looked up last, so a reference to any other string uses up one id.
class NrbfWriter {
public:
    QByteArray bytes() const { return m_bytes; }

    // The next number of the object-id counter; the first call gives 1.
    qint32 takeObjectId();

    void writeRecordType(Nrbf::RecordType type);
    void writeByte(quint8 value);
    void writeInt32(qint32 value);
    void writeSingle(float value);
    void writeDouble(double value);
    void writeBoolean(bool value);
    void writeLengthPrefixedString(QByteArrayView utf8);

    // A text member: ObjectNull when absent, a BinaryObjectString the first time a value
    // appears, and a MemberReference to that first string whenever the same value comes again.
    // A lone UTF-16 surrogate is written as U+FFFD, as the formatter's UTF-8 encoder does.
    void writeStringMember(const std::optional<QString>& text);

    // The UTF-8 bytes of text, each unpaired surrogate replaced by U+FFFD.
    static QByteArray utf8WithLoneSurrogatesReplaced(const QString& text);

private:
    void writeLengthPrefix(qsizetype length);
    void writeStringReference(const QString& text, qint32 id);

    QByteArray m_bytes;
    qint32 m_lastObjectId = 0;
    QHash<QString, qint32> m_stringIds;
    // The string the last new string or reference named; enumerations leave it alone.
    std::optional<QString> m_lastStringLookedUp;
};
