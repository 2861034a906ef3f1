#pragma once

#include <QtGlobal>
#include <string_view>

// The codes of the MS-NRBF record format that the data file uses.
namespace Nrbf {

enum class RecordType : quint8 {
    SerializedStreamHeader = 0x00,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
};

enum class BinaryType : quint8 {
    Primitive = 0,
    String = 1,
    Class = 4,
};

enum class PrimitiveType : quint8 {
    Boolean = 0x01,
    Double = 0x06,
    Int32 = 0x08,
    Single = 0x0B,
};

// The declared type of a class member: a primitive with its primitive type, a string, or a class
// (of the program's own library) with its name.
struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitiveType{};
    std::string_view className{};
};

// The stream header's fixed fields as the .NET formatter writes them.
inline constexpr qint32 kHeaderId = -1;
inline constexpr qint32 kMajorVersion = 1;
inline constexpr qint32 kMinorVersion = 0;

// An enumeration is boxed as a class whose one member holds the underlying number.
inline constexpr char kEnumerationValueMember[] = "value__";

// A length prefix holds at most 31 bits in 7-bit groups.
inline constexpr int kMaxLengthPrefixBytes = 5;

} // namespace Nrbf
