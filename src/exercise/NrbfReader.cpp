/*
 * Decodes primitives, strings and object references from a byte view by moving one cursor forward.
 * Each read passes through a bounds check, and the first failure is stored as text that also
 * serves as the failure flag. Strings are checked as UTF-8 before they are decoded, then entered
 * in an id table so that later references can find them. Callers must read the fields in stream
 * order, since the cursor does not move back.
 */
#include "exercise/NrbfReader.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <limits>

namespace {

bool isContinuationByte(quint8 byte) {
    return (byte & 0xC0) == 0x80;
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence.
bool isWellFormedUtf8(QByteArrayView bytes) {
    // Each pass handles one whole sequence: the lead byte gives the length and the first bits, the
    // following bytes add six bits each, and the finished code point is range-checked.
    qsizetype index = 0;
    while (index < bytes.size()) {
        const auto lead = static_cast<quint8>(bytes[index]);
        if (lead < 0x80) {
            ++index;
            continue;
        }
        int continuationCount = 0;
        char32_t codePoint = 0;
        char32_t smallestAllowed = 0;
        if ((lead & 0xE0) == 0xC0) {
            continuationCount = 1;
            codePoint = lead & 0x1F;
            // The smallest code point that needs two bytes. C0 80 decodes to 0, which is below
            // 0x80, and is therefore refused as overlong.
            smallestAllowed = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuationCount = 2;
            codePoint = lead & 0x0F;
            smallestAllowed = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuationCount = 3;
            codePoint = lead & 0x07;
            smallestAllowed = 0x10000;
        } else {
            // A stray continuation byte (80 to BF) or a lead byte from F8 upwards cannot start a
            // sequence.
            return false;
        }
        // Checked before the loop so that bytes[index + offset] stays inside the view when the
        // text ends in mid-sequence.
        if (bytes.size() - index - 1 < continuationCount)
            return false;
        for (int offset = 1; offset <= continuationCount; ++offset) {
            const auto byte = static_cast<quint8>(bytes[index + offset]);
            if (!isContinuationByte(byte))
                return false;
            // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < smallestAllowed || codePoint > 0x10FFFF || isSurrogate)
            return false;
        index += continuationCount + 1;
    }
    return true;
}

// The .NET reader keeps a leading byte-order mark as text, and so does this one.
QString decodeUtf8KeepingByteOrderMark(QByteArrayView bytes) {
    // Without ConvertInitialBom the decoder would drop a leading EF BB BF, and the text would lose
    // its first character.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString recordTypeName(Nrbf::RecordType type) {
    switch (type) {
    case Nrbf::RecordType::SerializedStreamHeader:
        return QStringLiteral("SerializedStreamHeader");
    case Nrbf::RecordType::ClassWithMembersAndTypes:
        return QStringLiteral("ClassWithMembersAndTypes");
    case Nrbf::RecordType::BinaryObjectString:
        return QStringLiteral("BinaryObjectString");
    case Nrbf::RecordType::MemberReference:
        return QStringLiteral("MemberReference");
    case Nrbf::RecordType::ObjectNull:
        return QStringLiteral("ObjectNull");
    case Nrbf::RecordType::MessageEnd:
        return QStringLiteral("MessageEnd");
    case Nrbf::RecordType::BinaryLibrary:
        return QStringLiteral("BinaryLibrary");
    }
    return QString();
}

QString byteCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

QString hexByte(quint8 value) {
    // Upper case is applied to the digits only, so 10 gives "0x0A" with a small x.
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

NrbfReader::NrbfReader(QByteArrayView data)
    : m_data(data) {}

void NrbfReader::fail(const QString& reason) {
    if (!ok())
        return;
    // ok() tests whether this text is empty, so a reason must never be empty or the failure would
    // go unnoticed.
    m_error = m_context.isEmpty() ? reason : m_context + QStringLiteral(": ") + reason;
}

bool NrbfReader::hasBytes(qsizetype count) {
    if (!ok())
        return false;
    // Compares with what is left instead of adding count to the position. With 10 bytes, the
    // cursor at 8 and 4 wanted, the message reports 2 bytes missing.
    if (m_data.size() - m_position >= count)
        return true;
    fail(QStringLiteral("the data ends at byte %1 with %2 missing")
             .arg(m_data.size())
             .arg(byteCount(count - remaining())));
    return false;
}

quint8 NrbfReader::readByte() {
    if (!hasBytes(1))
        return 0;
    return static_cast<quint8>(m_data[m_position++]);
}

qint32 NrbfReader::readInt32() {
    if (!hasBytes(sizeof(qint32)))
        return 0;
    // Reads by byte address, so the value needs no alignment within the data and the result is the
    // same on any host byte order.
    const auto value = qFromLittleEndian<qint32>(m_data.data() + m_position);
    m_position += sizeof(qint32);
    return value;
}

float NrbfReader::readSingle() {
    if (!hasBytes(sizeof(quint32)))
        return 0.0f;
    // The bytes are put in order as an integer first and only then reinterpreted, so NaN payloads
    // and signed zeros survive.
    const auto bits = qFromLittleEndian<quint32>(m_data.data() + m_position);
    m_position += sizeof(quint32);
    return std::bit_cast<float>(bits);
}

double NrbfReader::readDouble() {
    if (!hasBytes(sizeof(quint64)))
        return 0.0;
    const auto bits = qFromLittleEndian<quint64>(m_data.data() + m_position);
    m_position += sizeof(quint64);
    return std::bit_cast<double>(bits);
}

bool NrbfReader::readBoolean() {
    const qsizetype start = m_position;
    const quint8 byte = readByte();
    // A read past the end returns 0 and so does not reach this test. A refused byte has already
    // been consumed, which is why its position was saved beforehand.
    if (byte > 1)
        fail(QStringLiteral("the boolean at byte %1 is %2, neither 0 nor 1").arg(start).arg(hexByte(byte)));
    return byte == 1;
}

// Each byte carries seven bits, lowest group first, and its high bit says that another follows. AC
// 02 gives 0x2C + (2 << 7) = 300.
qsizetype NrbfReader::readLengthPrefix() {
    const qsizetype start = m_position;
    // Five groups can carry 35 bits, so a 32-bit variable would lose the top ones and let an
    // oversized length pass the limit check.
    quint64 length = 0;
    for (int group = 0; group < Nrbf::kMaxLengthPrefixBytes; ++group) {
        const quint8 byte = readByte();
        if (!ok())
            return 0;
        length |= static_cast<quint64>(byte & 0x7F) << (7 * group);
        // When the fifth byte still has its high bit set, the loop runs out and the failure after
        // it applies.
        if ((byte & 0x80) != 0)
            continue;
        if (length > static_cast<quint64>(std::numeric_limits<qint32>::max())) {
            fail(QStringLiteral("the length prefix at byte %1 exceeds 2147483647").arg(start));
            return 0;
        }
        return static_cast<qsizetype>(length);
    }
    fail(QStringLiteral("the length prefix at byte %1 is longer than %2 bytes")
             .arg(start)
             .arg(Nrbf::kMaxLengthPrefixBytes));
    return 0;
}

QString NrbfReader::readLengthPrefixedString() {
    const qsizetype start = m_position;
    const qsizetype length = readLengthPrefix();
    if (!ok())
        return QString();
    // Tested here and not with hasBytes() so that the message can name the string's length and
    // start, the start being that of its prefix.
    if (m_data.size() - m_position < length) {
        fail(QStringLiteral("the data ends at byte %1 inside the string of %2 bytes that starts at byte %3")
                 .arg(m_data.size())
                 .arg(length)
                 .arg(start));
        return QString();
    }
    const QByteArrayView utf8 = m_data.sliced(m_position, length);
    if (!isWellFormedUtf8(utf8)) {
        fail(QStringLiteral("the string at byte %1 is not valid UTF-8").arg(start));
        return QString();
    }
    // The cursor moves past the text only once it has proved well formed.
    m_position += length;
    return decodeUtf8KeepingByteOrderMark(utf8);
}

void NrbfReader::expectRecordType(Nrbf::RecordType expected) {
    const qsizetype start = m_position;
    const quint8 found = readByte();
    // After a failed read the 0 in found is no real record type, so ok() is asked first.
    if (ok() && found != static_cast<quint8>(expected))
        fail(QStringLiteral("found record type %1 at byte %2, expected %3 (%4)")
                 .arg(hexByte(found))
                 .arg(start)
                 .arg(recordTypeName(expected), hexByte(static_cast<quint8>(expected))));
}

void NrbfReader::expectAtEnd() {
    if (!ok() || atEnd())
        return;
    const qsizetype count = remaining();
    fail(count == 1 ? QStringLiteral("1 trailing byte follows the end")
                    : QStringLiteral("%1 trailing bytes follow the end").arg(count));
}

void NrbfReader::defineObject(qint32 id) {
    if (!ok())
        return;
    if (id == 0) {
        fail(QStringLiteral("object id 0 is not allowed"));
        return;
    }
    if (m_objects.contains(id)) {
        fail(QStringLiteral("object id %1 is defined twice").arg(id));
        return;
    }
    // The empty optional marks an id that is taken but has no text; defineString() fills it in for
    // strings.
    m_objects.insert(id, std::nullopt);
}

void NrbfReader::defineString(qint32 id, const QString& text) {
    defineObject(id);
    // The guard matters for duplicates: without it, a refused second definition would overwrite
    // the text stored under the first.
    if (ok())
        m_objects[id] = text;
}

QString NrbfReader::referencedString(qint32 id, qsizetype recordStart) {
    const auto object = m_objects.constFind(id);
    if (object == m_objects.cend()) {
        fail(QStringLiteral("the reference at byte %1 names object id %2, which no earlier record defines")
                 .arg(recordStart)
                 .arg(id));
        return QString();
    }
    // The id exists but its optional is empty, so it belongs to a record that is not a string.
    if (!object.value()) {
        fail(QStringLiteral("the reference at byte %1 names object id %2, which is not a string")
                 .arg(recordStart)
                 .arg(id));
        return QString();
    }
    return *object.value();
}

// An ObjectNull and an unreadable record type both return nullopt, and a failed string or
// reference returns an empty text, so only ok() separates absent or empty text from a failure.
std::optional<QString> NrbfReader::readStringMember() {
    const qsizetype start = m_position;
    const quint8 type = readByte();
    if (!ok())
        return std::nullopt;
    // The enumeration has a fixed underlying type, so casting an unknown byte is well defined and
    // it lands in the default branch.
    switch (static_cast<Nrbf::RecordType>(type)) {
    case Nrbf::RecordType::ObjectNull:
        return std::nullopt;
    case Nrbf::RecordType::BinaryObjectString: {
        const qint32 id = readInt32();
        const QString text = readLengthPrefixedString();
        // defineObject() refuses only 0 and duplicates, so negative string ids are caught here.
        // Once this has failed, the defineString() below stores nothing.
        if (ok() && id < 0)
            fail(QStringLiteral("the string at byte %1 has the negative object id %2").arg(start).arg(id));
        defineString(id, text);
        return text;
    }
    case Nrbf::RecordType::MemberReference: {
        const qint32 id = readInt32();
        if (!ok())
            return std::nullopt;
        return referencedString(id, start);
    }
    default:
        fail(QStringLiteral("found record type %1 at byte %2, expected BinaryObjectString (0x06), "
                            "MemberReference (0x09) or ObjectNull (0x0A)")
                 .arg(hexByte(type))
                 .arg(start));
        return std::nullopt;
    }
}
