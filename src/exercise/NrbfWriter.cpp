/*
 * Appends each value to one growing byte array, with numbers converted to little-endian and
 * strings routed through a table of those already written. The ids depend on the order of calls,
 * because strings and callers of takeObjectId() draw on the same counter, so reordering writes
 * changes the numbers in the output.
 */
#include "exercise/NrbfWriter.h"

#include <QtEndian>
#include <bit>

qint32 NrbfWriter::takeObjectId() {
    return ++m_lastObjectId;
}

void NrbfWriter::writeRecordType(Nrbf::RecordType type) {
    writeByte(static_cast<quint8>(type));
}

void NrbfWriter::writeByte(quint8 value) {
    m_bytes.append(static_cast<char>(value));
}

void NrbfWriter::writeInt32(qint32 value) {
    char buffer[sizeof(qint32)];
    qToLittleEndian(value, buffer);
    m_bytes.append(buffer, sizeof buffer);
}

void NrbfWriter::writeSingle(float value) {
    char buffer[sizeof(quint32)];
    qToLittleEndian(std::bit_cast<quint32>(value), buffer);
    m_bytes.append(buffer, sizeof buffer);
}

void NrbfWriter::writeDouble(double value) {
    char buffer[sizeof(quint64)];
    qToLittleEndian(std::bit_cast<quint64>(value), buffer);
    m_bytes.append(buffer, sizeof buffer);
}

void NrbfWriter::writeBoolean(bool value) {
    writeByte(value ? 1 : 0);
}

void NrbfWriter::writeLengthPrefixedString(QByteArrayView utf8) {
    writeLengthPrefix(utf8.size());
    m_bytes.append(utf8.data(), utf8.size());
}

void NrbfWriter::writeStringMember(const std::optional<QString>& text) {
    if (!text) {
        writeRecordType(Nrbf::RecordType::ObjectNull);
        return;
    }
    const auto known = m_stringIds.constFind(*text);
    if (known != m_stringIds.cend()) {
        writeStringReference(*text, known.value());
        return;
    }
    const qint32 id = takeObjectId();
    // Keyed by the original text, before surrogates are replaced, so two strings that differ only
    // in a lone surrogate keep separate ids.
    m_stringIds.insert(*text, id);
    m_lastStringLookedUp = *text;
    writeRecordType(Nrbf::RecordType::BinaryObjectString);
    writeInt32(id);
    writeLengthPrefixedString(utf8WithLoneSurrogatesReplaced(*text));
}

void NrbfWriter::writeStringReference(const QString& text, qint32 id) {
    // The formatter takes a number for the lookup before it finds the string known; only a
    // repeat of the string it looked up last skips the lookup and keeps the number unused.
    if (m_lastStringLookedUp != text) {
        // Writing A, B, A, A, C gives A id 1 and B id 2. The first repeat of A uses up 3, the
        // second uses none, and C gets 4.
        takeObjectId();
        m_lastStringLookedUp = text;
    }
    writeRecordType(Nrbf::RecordType::MemberReference);
    writeInt32(id);
}

QByteArray NrbfWriter::utf8WithLoneSurrogatesReplaced(const QString& text) {
    QString paired;
    paired.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text.at(index);
        // The bounds test comes before the look ahead, so a high surrogate at the very end counts
        // as unpaired.
        const bool startsPair =
            unit.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
        if (startsPair) {
            paired += unit;
            // The increment consumes the low half as well; otherwise the next pass would take it
            // for a lone surrogate.
            paired += text.at(++index);
        } else if (unit.isSurrogate()) {
            paired += QChar(QChar::ReplacementCharacter);
        } else {
            paired += unit;
        }
    }
    return paired.toUtf8();
}

void NrbfWriter::writeLengthPrefix(qsizetype length) {
    auto remaining = static_cast<quint64>(length);
    // 300 is written as AC 02: the low seven bits with the high bit set, then the remaining 2. A
    // length of 0 skips the loop and still writes one zero byte.
    while (remaining >= 0x80) {
        writeByte(static_cast<quint8>(remaining & 0x7F) | 0x80);
        remaining >>= 7;
    }
    writeByte(static_cast<quint8>(remaining));
}
