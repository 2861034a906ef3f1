/*
 * Turns a PlayerData record into the bytes of one NRBF message and back. Both directions walk the
 * same sequence: header, library record, the root class record that declares the members, the
 * member values in kMembers order, and the end marker. The ids tie the records together: encode
 * draws them from the writer, while decode reads them from the data and hands them down so that
 * later records can be checked against earlier ones. An enumeration value brings a class record of
 * its own in the middle of the values. Failures collect in the reader, and decode turns them into
 * its result once, at the end.
 */
#include "exercise/PlayerDataFile.h"

#include "exercise/NrbfReader.h"
#include "exercise/NrbfWriter.h"
#include "exercise/PlayerDataLayout.h"

#include <QLatin1String>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

namespace {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;
using PlayerDataLayout::EnumerationInfo;
using PlayerDataLayout::kMembers;

// What a class record states about one member, without any pointer to a field. This lets the root
// class and the enumerations, whose single member has no field in PlayerData, go through the same
// writing and reading functions. The name is a view and does not own its text.
struct MemberDeclaration {
    std::string_view name;
    MemberType type;
};

// Derived from kMembers at compile time, so the declared order cannot drift from the order in
// which the values follow. The first entry becomes WPM with Primitive and Int32, the second
// savedValue with String.
constexpr auto kPlayerDataMembers = [] {
    std::array<MemberDeclaration, kMembers.size()> declarations{};
    for (std::size_t index = 0; index < kMembers.size(); ++index)
        declarations[index] = {kMembers[index].name, PlayerDataLayout::memberTypeOf(kMembers[index].field)};
    return declarations;
}();

// One declaration serves every enumeration type, because their class records differ only in the
// class name and the object id.
constexpr std::array<MemberDeclaration, 1> kEnumerationMembers{
    {{Nrbf::kEnumerationValueMember, {BinaryType::Primitive, PrimitiveType::Int32}}}};

// The size is passed along because a string_view need not end in a null character. The result only
// refers to the text, so the text must outlive it.
QByteArrayView bytesOf(std::string_view text) {
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// Takes each byte as one character. The names in PlayerDataLayout are plain ASCII, so comparing
// them this way agrees with the bytes that bytesOf hands to the writer; a name beyond ASCII could
// break that agreement.
QLatin1String latin1(std::string_view text) {
    return QLatin1String(text.data(), qsizetype(text.size()));
}

// ---- Writing ----

void writeHeader(NrbfWriter& writer, qint32 rootId) {
    // The root id announces which object is the record itself. It must be the same id that the
    // root class record carries, or readRootClass refuses the file.
    writer.writeRecordType(RecordType::SerializedStreamHeader);
    writer.writeInt32(rootId);
    writer.writeInt32(Nrbf::kHeaderId);
    writer.writeInt32(Nrbf::kMajorVersion);
    writer.writeInt32(Nrbf::kMinorVersion);
}

// Must come before the class records, which refer to the library by this id alone and do not
// repeat its name.
void writeLibrary(NrbfWriter& writer, qint32 libraryId) {
    writer.writeRecordType(RecordType::BinaryLibrary);
    writer.writeInt32(libraryId);
    writer.writeLengthPrefixedString(bytesOf(PlayerDataLayout::kLibraryName));
}

// Writes the details that the binary type byte leaves open. A primitive needs one more byte to say
// which one, a class needs its name and library, and a string needs nothing, so no placeholder is
// written for it.
void writeAdditionalInfo(NrbfWriter& writer, const MemberType& type, qint32 libraryId) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
        writer.writeByte(static_cast<quint8>(type.primitiveType));
        break;
    case BinaryType::String:
        break;
    case BinaryType::Class:
        writer.writeLengthPrefixedString(bytesOf(type.className));
        writer.writeInt32(libraryId);
        break;
    }
}

// Writes the declaration only. The caller must follow it with one value per member, in the same
// order, since the values carry neither names nor types.
void writeClassRecord(NrbfWriter& writer, qint32 objectId, std::string_view className,
                      std::span<const MemberDeclaration> members, qint32 libraryId) {
    writer.writeRecordType(RecordType::ClassWithMembersAndTypes);
    writer.writeInt32(objectId);
    writer.writeLengthPrefixedString(bytesOf(className));
    writer.writeInt32(static_cast<qint32>(members.size()));
    // The members are walked three times because the format groups the lists: all names, then all
    // binary types, then all additional information. For WPM and savedValue that means two names,
    // two type bytes and a single further byte, the Int32 of WPM.
    for (const MemberDeclaration& member : members)
        writer.writeLengthPrefixedString(bytesOf(member.name));
    for (const MemberDeclaration& member : members)
        writer.writeByte(static_cast<quint8>(member.type.binaryType));
    for (const MemberDeclaration& member : members)
        writeAdditionalInfo(writer, member.type, libraryId);
    // The library of the class itself, separate from the library ids written above for members
    // that are of a class type.
    writer.writeInt32(libraryId);
}

// The overloads share one signature so that the visitor in writeMemberValues can call them alike.
// The unnamed parameter is the library id, which only the enumeration overload needs.
void writeValue(NrbfWriter& writer, qint32, qint32 value) {
    writer.writeInt32(value);
}
void writeValue(NrbfWriter& writer, qint32, float value) {
    writer.writeSingle(value);
}
void writeValue(NrbfWriter& writer, qint32, double value) {
    writer.writeDouble(value);
}
void writeValue(NrbfWriter& writer, qint32, bool value) {
    writer.writeBoolean(value);
}
void writeValue(NrbfWriter& writer, qint32, const std::optional<QString>& value) {
    writer.writeStringMember(value);
}

// The formatter boxes an enumeration: a class record of its own, numbered with a negative id.
template <typename Enumeration>
requires std::is_enum_v<Enumeration>
void writeValue(NrbfWriter& writer, qint32 libraryId, Enumeration value) {
    // The id comes from the same counter as the root and library ids and is then negated: if the
    // counter gives 3, the record is numbered -3. The matching readValue refuses an id that is
    // zero or positive.
    const qint32 objectId = -writer.takeObjectId();
    writeClassRecord(writer, objectId, EnumerationInfo<Enumeration>::name, kEnumerationMembers, libraryId);
    // The value of the one declared member follows its declaration directly.
    writer.writeInt32(static_cast<qint32>(value));
}

// The type of each field pointer selects the writeValue overload at compile time. The order is
// that of kMembers, which is also the order the root class record declared.
void writeMemberValues(NrbfWriter& writer, qint32 libraryId, const PlayerData& data) {
    for (const PlayerDataLayout::Member& member : kMembers)
        std::visit([&](auto field) { writeValue(writer, libraryId, data.*field); }, member.field);
}

// ---- Reading ----
// The reader keeps its first failure and turns every later read into a no-op, so each step below
// may run after an earlier one failed without reading anything.

// A name from the data, made safe to put into a one-line reason.
QString quoted(const QString& text) {
    // Counts characters of the original text, before escaping. A damaged file can hold a very long
    // name, and an escaped character takes six places, so the shown part can still reach 240
    // characters.
    constexpr qsizetype kShownLength = 40;
    QString shown;
    for (const QChar character : QStringView(text).left(kShownLength)) {
        if (character.isPrint())
            shown += character;
        else
            shown += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    // Compares the original length, so a text of exactly 40 characters gets no dots and one of 41
    // does.
    if (text.size() > kShownLength)
        shown += QStringLiteral("...");
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

QString quoted(std::string_view text) {
    return quoted(QString(latin1(text)));
}

// The byte may come straight from a damaged file, so it can match none of the cases; it is then
// shown as a bare number.
QString binaryTypeText(quint8 type) {
    switch (static_cast<BinaryType>(type)) {
    case BinaryType::Primitive:
        return QStringLiteral("%1 (Primitive)").arg(type);
    case BinaryType::String:
        return QStringLiteral("%1 (String)").arg(type);
    case BinaryType::Class:
        return QStringLiteral("%1 (Class)").arg(type);
    }
    return QString::number(type);
}

// Names the four primitive types that memberTypeFor can produce. Any other code falls through to
// its number.
QString primitiveTypeText(quint8 type) {
    switch (static_cast<PrimitiveType>(type)) {
    case PrimitiveType::Boolean:
        return QStringLiteral("%1 (Boolean)").arg(type);
    case PrimitiveType::Double:
        return QStringLiteral("%1 (Double)").arg(type);
    case PrimitiveType::Int32:
        return QStringLiteral("%1 (Int32)").arg(type);
    case PrimitiveType::Single:
        return QStringLiteral("%1 (Single)").arg(type);
    }
    return QString::number(type);
}

// Counts from 1 for the person reading the log: index 0 gives "member 1 'WPM'".
QString memberLabel(std::size_t index, std::string_view name) {
    return QStringLiteral("member %1 %2").arg(index + 1).arg(quoted(name));
}

// Reads all four numbers before judging them. When a check fails, the id is still returned, but
// the reader has failed by then and the later steps read nothing.
qint32 readHeader(NrbfReader& reader) {
    reader.setContext(QStringLiteral("header"));
    reader.expectRecordType(RecordType::SerializedStreamHeader);
    const qint32 rootId = reader.readInt32();
    const qint32 headerId = reader.readInt32();
    const qint32 majorVersion = reader.readInt32();
    const qint32 minorVersion = reader.readInt32();
    // After a failed read the numbers do not come from the file, so they are not compared.
    if (!reader.ok())
        return 0;
    // Negative ids are left to the enumeration records, and zero is refused as well.
    if (rootId <= 0)
        reader.fail(QStringLiteral("the root id %1 is not positive").arg(rootId));
    else if (headerId != Nrbf::kHeaderId)
        reader.fail(QStringLiteral("the header id is %1, expected %2").arg(headerId).arg(Nrbf::kHeaderId));
    else if (majorVersion != Nrbf::kMajorVersion || minorVersion != Nrbf::kMinorVersion)
        reader.fail(QStringLiteral("the format version is %1.%2, expected %3.%4")
                        .arg(majorVersion)
                        .arg(minorVersion)
                        .arg(Nrbf::kMajorVersion)
                        .arg(Nrbf::kMinorVersion));
    return rootId;
}

qint32 readLibrary(NrbfReader& reader) {
    reader.setContext(QStringLiteral("library record"));
    reader.expectRecordType(RecordType::BinaryLibrary);
    const qint32 libraryId = reader.readInt32();
    const QString name = reader.readLengthPrefixedString();
    if (!reader.ok())
        return 0;
    // The name is compared as a whole, version and token text included, so a file written under
    // any other library name is refused.
    if (libraryId <= 0)
        reader.fail(QStringLiteral("the library id %1 is not positive").arg(libraryId));
    else if (name != latin1(PlayerDataLayout::kLibraryName))
        reader.fail(QStringLiteral("the library is named %1, expected %2")
                        .arg(quoted(name), quoted(PlayerDataLayout::kLibraryName)));
    // Also reached after a failed check. That does no harm, since the first failure is kept and
    // decode then gives no record.
    reader.defineObject(libraryId);
    return libraryId;
}

// The loop runs over the expected members and stops at the first mismatch, so the reason names the
// earliest one. Names must match exactly, including upper and lower case.
void readMemberNames(NrbfReader& reader, std::span<const MemberDeclaration> members) {
    for (std::size_t index = 0; index < members.size() && reader.ok(); ++index) {
        const QString name = reader.readLengthPrefixedString();
        if (reader.ok() && name != latin1(members[index].name))
            reader.fail(QStringLiteral("member %1 is named %2, expected %3")
                            .arg(index + 1)
                            .arg(quoted(name), quoted(members[index].name)));
    }
}

// Reads one byte per member. This pass must finish before any additional information is read,
// because that information starts after the last type byte.
void readBinaryTypes(NrbfReader& reader, std::span<const MemberDeclaration> members) {
    for (std::size_t index = 0; index < members.size() && reader.ok(); ++index) {
        const quint8 found = reader.readByte();
        const auto expected = static_cast<quint8>(members[index].type.binaryType);
        if (reader.ok() && found != expected)
            reader.fail(QStringLiteral("%1 has binary type %2, expected %3")
                            .arg(memberLabel(index, members[index].name), binaryTypeText(found),
                                 binaryTypeText(expected)));
    }
}

// Chooses by the expected type, not by one from the file. That is sound because readBinaryTypes
// has already found the two equal; otherwise the reader has failed and the caller's loop does not
// get here.
void readAdditionalInfo(NrbfReader& reader, std::size_t index, const MemberDeclaration& member,
                        qint32 libraryId) {
    switch (member.type.binaryType) {
    case BinaryType::Primitive: {
        const quint8 found = reader.readByte();
        const auto expected = static_cast<quint8>(member.type.primitiveType);
        if (reader.ok() && found != expected)
            reader.fail(QStringLiteral("%1 has primitive type %2, expected %3")
                            .arg(memberLabel(index, member.name), primitiveTypeText(found),
                                 primitiveTypeText(expected)));
        break;
    }
    case BinaryType::String:
        // Reading even one byte here would shift everything that follows.
        break;
    case BinaryType::Class: {
        const QString className = reader.readLengthPrefixedString();
        const qint32 classLibraryId = reader.readInt32();
        if (!reader.ok())
            break;
        if (className != latin1(member.type.className))
            reader.fail(
                QStringLiteral("%1 is of class %2, expected %3")
                    .arg(memberLabel(index, member.name), quoted(className), quoted(member.type.className)));
        else if (classLibraryId != libraryId)
            reader.fail(QStringLiteral("%1 is of a class in library %2, expected library %3")
                            .arg(memberLabel(index, member.name))
                            .arg(classLibraryId)
                            .arg(libraryId));
        break;
    }
    }
}

// Reads a ClassWithMembersAndTypes record that must declare exactly the class className with the
// given members, in the library libraryId. Gives the record's object id.
qint32 readClassRecord(NrbfReader& reader, std::string_view className,
                       std::span<const MemberDeclaration> members, qint32 libraryId) {
    reader.expectRecordType(RecordType::ClassWithMembersAndTypes);
    const qint32 objectId = reader.readInt32();
    const QString name = reader.readLengthPrefixedString();
    if (reader.ok() && name != latin1(className))
        reader.fail(
            QStringLiteral("the class is named %1, expected %2").arg(quoted(name), quoted(className)));
    // The count from the file is only compared, 44 for the root class and 1 for an enumeration.
    // The loops below run to members.size(), so a wild number in the file cannot drive them.
    const qint32 memberCount = reader.readInt32();
    if (reader.ok() && memberCount != qint32(members.size()))
        reader.fail(QStringLiteral("the class declares %1 members, expected %2")
                        .arg(memberCount)
                        .arg(members.size()));
    readMemberNames(reader, members);
    readBinaryTypes(reader, members);
    for (std::size_t index = 0; index < members.size() && reader.ok(); ++index)
        readAdditionalInfo(reader, index, members[index], libraryId);
    const qint32 recordLibraryId = reader.readInt32();
    if (reader.ok() && recordLibraryId != libraryId)
        reader.fail(QStringLiteral("the class is in library %1, expected library %2")
                        .arg(recordLibraryId)
                        .arg(libraryId));
    // The id is not judged here, because the callers want different things: the root class must
    // match the header's root id, an enumeration must have a negative one.
    return objectId;
}

void readRootClass(NrbfReader& reader, qint32 rootId, qint32 libraryId) {
    reader.setContext(QStringLiteral("class record"));
    const qint32 objectId =
        readClassRecord(reader, PlayerDataLayout::kClassName, kPlayerDataMembers, libraryId);
    if (reader.ok() && objectId != rootId)
        reader.fail(QStringLiteral("the object id is %1, expected the root id %2").arg(objectId).arg(rootId));
    reader.defineObject(objectId);
}

// Counterparts of the writeValue overloads; each must consume exactly what its partner writes, or
// every later value is read from the wrong place.
void readValue(NrbfReader& reader, qint32, qint32& value) {
    value = reader.readInt32();
}
void readValue(NrbfReader& reader, qint32, float& value) {
    value = reader.readSingle();
}
void readValue(NrbfReader& reader, qint32, double& value) {
    value = reader.readDouble();
}
void readValue(NrbfReader& reader, qint32, bool& value) {
    value = reader.readBoolean();
}
void readValue(NrbfReader& reader, qint32, std::optional<QString>& value) {
    value = reader.readStringMember();
}

template <typename Enumeration>
requires std::is_enum_v<Enumeration>
void readValue(NrbfReader& reader, qint32 libraryId, Enumeration& value) {
    using Info = EnumerationInfo<Enumeration>;
    // The full declaration is expected at each enumeration field. The three fields have three
    // different types, so no class is declared twice.
    const qint32 objectId = readClassRecord(reader, Info::name, kEnumerationMembers, libraryId);
    if (reader.ok() && objectId >= 0)
        reader.fail(QStringLiteral("the enumeration's object id %1 is not negative").arg(objectId));
    reader.defineObject(objectId);
    // Taken before the read, so the message points at the first byte of the number and not behind
    // it.
    const qsizetype valueStart = reader.position();
    const qint32 number = reader.readInt32();
    // Only named values pass, so code that switches over the enumeration never meets a stray one.
    if (reader.ok() && (number < 0 || number >= Info::valueCount))
        reader.fail(QStringLiteral("the value %1 at byte %2 is no %3 value")
                        .arg(number)
                        .arg(valueStart)
                        .arg(latin1(Info::name)));
    // The cast also runs for a refused number, but the reader has failed by then and decode drops
    // the record.
    value = static_cast<Enumeration>(number);
}

// Sets the context before each value, so a failure inside an enumeration's nested class record is
// also reported under the member it belongs to. The loop ends at the first failure and leaves the
// remaining fields at their defaults.
void readMemberValues(NrbfReader& reader, qint32 libraryId, PlayerData& data) {
    for (std::size_t index = 0; index < kMembers.size() && reader.ok(); ++index) {
        const PlayerDataLayout::Member& member = kMembers[index];
        reader.setContext(memberLabel(index, member.name));
        std::visit([&](auto field) { readValue(reader, libraryId, data.*field); }, member.field);
    }
}

// Nothing may follow the end marker; a single extra byte makes the file unacceptable.
void readMessageEnd(NrbfReader& reader) {
    reader.setContext(QStringLiteral("end of message"));
    reader.expectRecordType(RecordType::MessageEnd);
    reader.expectAtEnd();
}

} // namespace

// Both ids are drawn before anything is written, because the header already names the root. The
// order of the two calls decides which number each gets, and so the bytes of the file.
QByteArray PlayerDataFile::encode(const PlayerData& data) {
    NrbfWriter writer;
    const qint32 rootId = writer.takeObjectId();
    const qint32 libraryId = writer.takeObjectId();
    writeHeader(writer, rootId);
    writeLibrary(writer, libraryId);
    writeClassRecord(writer, rootId, PlayerDataLayout::kClassName, kPlayerDataMembers, libraryId);
    writeMemberValues(writer, libraryId, data);
    writer.writeRecordType(RecordType::MessageEnd);
    return writer.bytes();
}

// The steps run without checks in between, in the order encode writes them, relying on the reader
// to ignore reads after a failure.
std::optional<PlayerData> PlayerDataFile::decode(const QByteArray& bytes, QString* error) {
    NrbfReader reader(bytes);
    PlayerData data;
    const qint32 rootId = readHeader(reader);
    const qint32 libraryId = readLibrary(reader);
    readRootClass(reader, rootId, libraryId);
    readMemberValues(reader, libraryId, data);
    readMessageEnd(reader);
    // After a failure data may be half filled, so it is handed out only when the whole message has
    // passed. On success *error is left untouched.
    if (reader.ok())
        return data;
    if (error)
        *error = reader.error();
    return std::nullopt;
}
