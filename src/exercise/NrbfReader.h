#pragma once

#include "exercise/NrbfConstants.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

// Reads MS-NRBF bytes front to back with a bounds check before every access. The first failure
// is kept as the reason and every later read gives 0 or an empty text without touching the data,
// so a caller may check ok() once per step instead of after each read.
class NrbfReader {
public:
    explicit NrbfReader(QByteArrayView data);

    bool ok() const { return m_error.isEmpty(); }
    // The first failure, as "context: reason".
    QString error() const { return m_error; }
    // Names what is being read; it heads the reason of the next failure.
    void setContext(const QString& context) { m_context = context; }
    // Keeps the reason unless an earlier failure is already kept.
    void fail(const QString& reason);

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }

    quint8 readByte();
    qint32 readInt32();
    float readSingle();
    double readDouble();
    // Only the bytes 0 and 1 are booleans.
    bool readBoolean();
    // A length prefix of at most five bytes, then that many bytes of well-formed UTF-8.
    QString readLengthPrefixedString();
    void expectRecordType(Nrbf::RecordType expected);
    // Fails when any byte is left.
    void expectAtEnd();

    // Takes an object id for a record that is not a string; ids are unique and never 0.
    void defineObject(qint32 id);
    // A text member: ObjectNull, a BinaryObjectString, or a MemberReference to an earlier string.
    std::optional<QString> readStringMember();

private:
    bool hasBytes(qsizetype count);
    qsizetype readLengthPrefix();
    void defineString(qint32 id, const QString& text);
    QString referencedString(qint32 id, qsizetype recordStart);

    QByteArrayView m_data;
    qsizetype m_position = 0;
    QString m_context;
    QString m_error;
    // Every object id defined so far, with the text for the ids of strings.
    QHash<qint32, std::optional<QString>> m_objects;
};
