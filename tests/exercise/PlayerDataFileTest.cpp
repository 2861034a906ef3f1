/*
 * Checks PlayerDataFile::encode and decode against stored NRBF files, against each other and
 * against damaged bytes. The data methods fill tables of files and records, and the test methods
 * fetch a row and run it through the codec. Byte equality pins the encoder, while record equality
 * and the wording of the error pin the decoder. Damaged input is made by patching a stored file,
 * and the patch helpers give empty bytes when a patch does not apply, which the tests check before
 * they decode.
 */
#include "exercise/PlayerDataFile.h"

#include "RecordSamples.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {

// Gives the contents of a stored file, or an empty array when it cannot be opened. The tests that
// take a file from a row check for emptiness first, so a missing file is reported as such and not
// as a codec failure.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(MORSELIGHT_TEST_DATA "/nrbf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Bytes written as a C string literal, embedded zero bytes included.
template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    // N counts the zero that ends the literal, so N - 1 bytes are kept: raw("\x00") is one zero
    // byte, where a QByteArray built from the pointer alone would be empty.
    return QByteArray(text, N - 1);
}

// The bytes with the single occurrence of `from` replaced; empty when `from` does not occur
// exactly once, so that a damage that missed its target shows up as a failure of its own.
QByteArray replacedOnce(const QByteArray& bytes, const QByteArray& from, const QByteArray& to) {
    // An empty `bytes`, as a missing file gives, has no match here and so comes out empty too.
    const qsizetype at = bytes.indexOf(from);
    // The second search starts one byte after the first match, not after its end, so an
    // overlapping occurrence also counts as a second one.
    if (at < 0 || bytes.indexOf(from, at + 1) >= 0)
        return QByteArray();
    QByteArray result = bytes;
    // `to` may be longer or shorter than `from`; the bytes behind it move, and no length stored in
    // the data is adjusted.
    result.replace(at, from.size(), to);
    return result;
}

// The bytes overwritten at `at`; empty when the replacement does not fit inside them.
QByteArray withBytesAt(QByteArray bytes, qsizetype at, const QByteArray& replacement) {
    // A negative position is possible: the caller that patches the last byte passes size() - 1,
    // which is -1 for an empty file.
    if (at < 0 || at + replacement.size() > bytes.size())
        return QByteArray();
    bytes.replace(at, replacement.size(), replacement);
    return bytes;
}

// Equal texts that come back after other strings: "A" in savedValue, instructionalSection and
// DifficultCharList, "B" in ConversationModeType and ProSignsChecked.
PlayerData textsRepeatedApart() {
    PlayerData data;
    data.WPM = 18;
    data.savedValue = QStringLiteral("A");
    data.gameMode = GameModes::PRACTICE_XMIT;
    data.ConversationModeType = QStringLiteral("B");
    data.ConversationModeTypeIndex = 1;
    data.TCDelay = 3;
    data.instructionalSection = QStringLiteral("A");
    data.BackgroundEnvironment = Background::NIMITZ;
    data.BgdEnvIndex = 2;
    data.ProSignsChecked = QStringLiteral("B");
    data.DifficultCharList = QStringLiteral("A");
    return data;
}

// A record that differs from a new one in WPM and savedValue alone, so a changed byte in the text
// can be put down to savedValue.
PlayerData withSavedValue(const QString& text) {
    PlayerData data;
    data.WPM = 12;
    data.savedValue = text;
    return data;
}

// One UTF-16 code unit as a string. QString holds half of a surrogate pair without complaint,
// which is what the surrogate rows rely on.
QString unit(char16_t code) {
    return QString(QChar(code));
}

// Gives the index of the first differing byte, or -1 for equal arrays. When one array is the
// beginning of the other, the result is the shorter length: 3 equal bytes against 5 give 3.
qsizetype firstDifference(const QByteArray& left, const QByteArray& right) {
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype index = 0; index < common; ++index) {
        if (left[index] != right[index])
            return index;
    }
    return left.size() == right.size() ? -1 : common;
}

} // namespace

class PlayerDataFileTest : public QObject {
    Q_OBJECT

private:
    // Kept out of the slots, since Qt Test would run a private slot without the _data ending as a
    // test.
    void addFixtureRows();

private slots:
    // Qt Test calls the slot with the _data ending before the test of the same name and runs that
    // test once for each row.
    void encodingAFixtureRecordGivesTheFileByteForByte_data() { addFixtureRows(); }
    void encodingAFixtureRecordGivesTheFileByteForByte();
    void decodingAFixtureFileGivesItsRecord_data() { addFixtureRows(); }
    void decodingAFixtureFileGivesItsRecord();
    void aWrittenFixtureRecordReadsBackAsTheFileDoes_data() { addFixtureRows(); }
    void aWrittenFixtureRecordReadsBackAsTheFileDoes();
    void unpairedSurrogatesAreWrittenAsTheReplacementCharacter_data();
    void unpairedSurrogatesAreWrittenAsTheReplacementCharacter();
    void aTextRepeatedAfterOtherStringsUsesUpAnObjectId_data();
    void aTextRepeatedAfterOtherStringsUsesUpAnObjectId();
    void anEqualTextWrittenTwiceReadsLikeAReference_data();
    void anEqualTextWrittenTwiceReadsLikeAReference();
    void longTextsGetMultiByteLengthPrefixes_data();
    void longTextsGetMultiByteLengthPrefixes();
    void unusualTextsComeBackUnchanged_data();
    void unusualTextsComeBackUnchanged();
    void damagedDataIsRejectedWithItsReason_data();
    void damagedDataIsRejectedWithItsReason();
    void everyTruncationOfAFileIsRejected_data() { addFixtureRows(); }
    void everyTruncationOfAFileIsRejected();
    void singleByteDamageNeverCrashesAndEveryRejectionHasAReason_data() { addFixtureRows(); }
    void singleByteDamageNeverCrashesAndEveryRejectionHasAReason();
};

// Each file with the record that writes it and the record that reading it gives; the two differ
// where the record holds a text that UTF-8 cannot carry.
void PlayerDataFileTest::addFixtureRows() {
    // A test fetches just the columns it needs by these names, so a renamed column has to be
    // renamed in each QFETCH as well.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PlayerData>("record");
    QTest::addColumn<PlayerData>("readBack");
    QTest::newRow("new record") << fixture("i_zero.dat") << PlayerData{} << PlayerData{};
    QTest::newRow("defaults") << fixture("ii_defaults.dat") << RecordSamples::storedDefaults()
                              << RecordSamples::storedDefaults();
    QTest::newRow("varied") << fixture("iii_varied.dat") << RecordSamples::varied()
                            << RecordSamples::varied();
    QTest::newRow("equal texts repeated apart")
        << fixture("v_repeat_nonadjacent.dat") << textsRepeatedApart() << textsRepeatedApart();
    // U+D800 has no partner after it, so the file holds U+FFFD in its place. Encoding must give
    // that file, and decoding it cannot bring the lone unit back.
    QTest::newRow("lone high surrogate")
        << fixture("vi_lone_surrogate.dat")
        << withSavedValue(QStringLiteral("x") + unit(0xD800) + QStringLiteral("y"))
        << withSavedValue(QStringLiteral("x") + unit(0xFFFD) + QStringLiteral("y"));
}

// Compares bytes and never decodes, so a mistake that encoder and decoder share cannot hide here.
void PlayerDataFileTest::encodingAFixtureRecordGivesTheFileByteForByte() {
    QFETCH(QByteArray, file);
    QFETCH(PlayerData, record);
    QVERIFY2(!file.isEmpty(), "fixture file missing");

    const QByteArray encoded = PlayerDataFile::encode(record);

    const qsizetype difference = firstDifference(encoded, file);
    // A bare comparison of the arrays would say little about where they part, so the message names
    // the offset and both sizes.
    QVERIFY2(difference < 0,
             qPrintable(QStringLiteral("first difference at byte %1 (encoded %2 bytes, file %3)")
                            .arg(difference)
                            .arg(encoded.size())
                            .arg(file.size())));
}

// Decodes the stored bytes without using the encoder, so the decoder is held to the files
// themselves.
void PlayerDataFileTest::decodingAFixtureFileGivesItsRecord() {
    QFETCH(QByteArray, file);
    QFETCH(PlayerData, readBack);
    QVERIFY2(!file.isEmpty(), "fixture file missing");

    QString error;
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(file, &error);

    // QVERIFY2 leaves the test when it fails, so the dereference on the next line is reached with
    // a value present.
    QVERIFY2(decoded.has_value(), qPrintable(error));
    QVERIFY(*decoded == readBack);
}

// Needs no stored bytes: the record goes through encode and decode in memory and must match
// `readBack`, which is not always the record that went in.
void PlayerDataFileTest::aWrittenFixtureRecordReadsBackAsTheFileDoes() {
    QFETCH(PlayerData, record);
    QFETCH(PlayerData, readBack);

    QString error;
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(PlayerDataFile::encode(record), &error);

    QVERIFY2(decoded.has_value(), qPrintable(error));
    QVERIFY(*decoded == readBack);
}

// The rows place unpaired halves at the end of a text, side by side, in the wrong order and next
// to a proper pair. Each unpaired unit becomes one U+FFFD, so the number of replacements matters
// too.
void PlayerDataFileTest::unpairedSurrogatesAreWrittenAsTheReplacementCharacter_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");
    const QString high = unit(0xD83D);
    const QString low = unit(0xDE00);
    const QString replacement = unit(0xFFFD);
    QTest::newRow("low surrogate alone") << low << replacement;
    QTest::newRow("high surrogate at the end")
        << QStringLiteral("AR") + high << QStringLiteral("AR") + replacement;
    QTest::newRow("two high surrogates")
        << high + high + QStringLiteral("K") << replacement + replacement + QStringLiteral("K");
    // A pair is a high unit followed by a low one; in this order neither has a partner, so two
    // replacements come back and not one.
    QTest::newRow("pair in the wrong order") << low + high << replacement + replacement;
    // The middle two units form the pair D83D DE00, which is U+1F600 and survives. The first high
    // and the last low are left over and are replaced.
    QTest::newRow("lone surrogate beside a pair")
        << high + high + low + low << replacement + high + low + replacement;
}

void PlayerDataFileTest::unpairedSurrogatesAreWrittenAsTheReplacementCharacter() {
    QFETCH(QString, written);
    QFETCH(QString, readBack);

    const QByteArray encoded = PlayerDataFile::encode(withSavedValue(written));
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(encoded);

    // Writing the damaged text must give the same bytes as writing the text with U+FFFD already in
    // place. The hex form makes a failure readable, since the raw bytes include zeros.
    QCOMPARE(encoded.toHex(' '), PlayerDataFile::encode(withSavedValue(readBack)).toHex(' '));
    QVERIFY(decoded.has_value());
    // The expected text is wrapped in an optional to match the member, so a missing text cannot
    // pass for a present one.
    QCOMPARE(decoded->savedValue, std::optional<QString>(readBack));
}

void PlayerDataFileTest::aTextRepeatedAfterOtherStringsUsesUpAnObjectId_data() {
    QTest::addColumn<PlayerData>("record");
    QTest::addColumn<qint32>("backgroundId");
    // The object id of the BackgroundEnvironment enumeration, the one object after the member
    // instructionalSection, shows how many ids the strings before it took.
    PlayerData enumerationsBetween;
    enumerationsBetween.savedValue = QStringLiteral("A");
    enumerationsBetween.ConversationModeType = QStringLiteral("A");
    // The first string has id 3, and -6 leaves ids 4 and 5 to the objects between it and the
    // background. A repeat that took an id of its own would push the background to -7.
    QTest::newRow("repeat of the last string across enumerations takes none") << enumerationsBetween << -6;

    PlayerData numbersBetween;
    numbersBetween.ConversationModeType = QStringLiteral("X");
    numbersBetween.instructionalSection = QStringLiteral("X");
    QTest::newRow("repeat of the last string across numbers takes none") << numbersBetween << -6;

    PlayerData earlierString;
    earlierString.savedValue = QStringLiteral("A");
    earlierString.ConversationModeType = QStringLiteral("B");
    earlierString.instructionalSection = QStringLiteral("A");
    // Two more ids than in the rows above: one for "B" and one for the second "A", which no longer
    // equals the string just before it. That moves the background from -6 to -8.
    QTest::newRow("repeat of an earlier string takes one") << earlierString << -8;
}

// Reads the id from the encoded bytes, because decoding alone could not tell which numbers the
// encoder had given out.
void PlayerDataFileTest::aTextRepeatedAfterOtherStringsUsesUpAnObjectId() {
    QFETCH(PlayerData, record);
    QFETCH(qint32, backgroundId);

    const QByteArray encoded = PlayerDataFile::encode(record);
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(encoded);

    char id[sizeof(qint32)];
    // NRBF stores integers in little-endian order whatever the machine uses; -6 becomes FA FF FF
    // FF.
    qToLittleEndian(backgroundId, id);
    // Record type 5, the id and the class name with its length 10. The type and id in front keep
    // the search from matching the same name in the outer member list. The literal is split
    // because the B of Background is a hex digit and would be read as part of the \x0A escape.
    const QByteArray backgroundRecord = raw("\x05") + QByteArray(id, sizeof id) +
                                        raw("\x0A"
                                            "Background");
    QVERIFY2(encoded.contains(backgroundRecord), qPrintable(encoded.toHex(' ')));
    QVERIFY(decoded.has_value());
    QVERIFY(*decoded == record);
}

// A writer may store an equal text again in full instead of referring to the first one, and the
// decoder has to give the same record for both forms.
void PlayerDataFileTest::anEqualTextWrittenTwiceReadsLikeAReference_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlayerData>("record");
    // The MemberReference becomes a BinaryObjectString of its own, under an id not used before.
    QTest::newRow("empty text") << replacedOnce(fixture("ii_defaults.dat"), raw("\x09\x07\x00\x00\x00"),
                                                raw("\x06\x64\x00\x00\x00\x00"))
                                << RecordSamples::storedDefaults();
    // The five bytes of the reference to id 6 become a seven-byte string record: type 6, id 0x65
    // (101), length 1 and the letter X.
    QTest::newRow("one-letter text") << replacedOnce(fixture("iii_varied.dat"), raw("\x09\x06\x00\x00\x00"),
                                                     raw("\x06\x65\x00\x00\x00\x01X"))
                                     << RecordSamples::varied();
}

void PlayerDataFileTest::anEqualTextWrittenTwiceReadsLikeAReference() {
    QFETCH(QByteArray, bytes);
    QFETCH(PlayerData, record);
    QVERIFY2(!bytes.isEmpty(), "the reference to replace was not found");

    QString error;
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(bytes, &error);

    QVERIFY2(decoded.has_value(), qPrintable(error));
    QVERIFY(*decoded == record);
}

// A length is stored seven bits to a byte, lowest group first, with the top bit set while more
// bytes follow. 300 is 2 * 128 + 44, so it is written as 0x80 + 44 = AC and then 02. The rows with
// 127, 128 and 16384 sit where the number of bytes changes.
void PlayerDataFileTest::longTextsGetMultiByteLengthPrefixes_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("127 bytes, one group") << 127 << raw("\x7F");
    QTest::newRow("128 bytes, two groups") << 128 << raw("\x80\x01");
    QTest::newRow("300 bytes") << 300 << raw("\xAC\x02");
    QTest::newRow("16384 bytes, three groups") << 16384 << raw("\x80\x80\x01");
}

void PlayerDataFileTest::longTextsGetMultiByteLengthPrefixes() {
    QFETCH(int, length);
    QFETCH(QByteArray, prefix);
    PlayerData record;
    // The letter a takes one byte in UTF-8, so the number of characters is also the byte count
    // that the prefix must state.
    record.savedValue = QString(length, QLatin1Char('a'));

    const QByteArray encoded = PlayerDataFile::encode(record);
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(encoded);

    // savedValue is the first string of the record and so gets object id 3.
    const QByteArray expectedString = raw("\x06\x03\x00\x00\x00") + prefix + QByteArray(length, 'a');
    QVERIFY(encoded.contains(expectedString));
    QVERIFY(decoded.has_value());
    QVERIFY(*decoded == record);
}

void PlayerDataFileTest::unusualTextsComeBackUnchanged_data() {
    QTest::addColumn<PlayerData>("record");
    PlayerData byteOrderMark;
    // Built by hand: the UTF-16 and UTF-8 conversions of QString would drop a leading mark.
    byteOrderMark.savedValue = QString(QChar(0xFEFF)) + QStringLiteral("AR");
    QTest::newRow("leading byte-order mark") << byteOrderMark;

    PlayerData controlCharacters;
    // The length 5 is passed because the text contains a zero unit; without it the conversion
    // would stop after the A.
    controlCharacters.savedValue = QString::fromUtf16(u"A\0B\n\t", 5);
    QTest::newRow("zero and control characters") << controlCharacters;

    PlayerData astral;
    // Both characters need a surrogate pair in UTF-16 and four bytes in UTF-8, unlike the lone
    // halves that get replaced.
    astral.savedValue = QString::fromUtf16(u"\U0001F600 \U00010348");
    QTest::newRow("characters beyond the basic plane") << astral;

    PlayerData emptyBesideNull;
    emptyBesideNull.savedValue = QString(QLatin1String(""));
    emptyBesideNull.ProSignsChecked = QString(QLatin1String(""));
    QTest::newRow("empty texts beside null texts") << emptyBesideNull;

    // Equal texts are shared, so a comparison that ignored case would bring "AR" back as "ar" or
    // the reverse.
    PlayerData differentCase;
    differentCase.savedValue = QStringLiteral("ar");
    differentCase.ConversationModeType = QStringLiteral("AR");
    differentCase.ProSignsChecked = QStringLiteral("ar");
    QTest::newRow("texts differing only in case") << differentCase;
}

void PlayerDataFileTest::unusualTextsComeBackUnchanged() {
    QFETCH(PlayerData, record);

    QString error;
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(PlayerDataFile::encode(record), &error);

    QVERIFY2(decoded.has_value(), qPrintable(error));
    QVERIFY(*decoded == record);
}

// Each row makes one change to a stored file and names a piece of the message it must cause. Most
// patches keep the length, so the decoder stays in step with the data up to the changed field and
// complains about that field.
void PlayerDataFileTest::damagedDataIsRejectedWithItsReason_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray zero = fixture("i_zero.dat");
    const QByteArray defaults = fixture("ii_defaults.dat");
    const QByteArray varied = fixture("iii_varied.dat");

    QTest::newRow("not a serialization header")
        << withBytesAt(zero, 0, raw("\x01")) << "expected SerializedStreamHeader";
    // Byte 0 is the record type and the root id follows as four little-endian bytes. Changing the
    // lowest of them from 1 to 5 is enough.
    QTest::newRow("root id differs from the class record")
        << withBytesAt(zero, 1, raw("\x05")) << "the object id is 1, expected the root id 5";
    // All four bytes are replaced, because -1 is FF FF FF FF and clearing just the lowest would
    // give -256 instead of 0.
    QTest::newRow("header id other than -1")
        << withBytesAt(zero, 5, raw("\x00\x00\x00\x00")) << "header id is 0";
    QTest::newRow("format version 2.0") << withBytesAt(zero, 9, raw("\x02")) << "format version is 2.0";
    QTest::newRow("library renamed") << replacedOnce(zero, "Morselight,", "Morselighx,")
                                     << "the library is named 'Morselighx,";
    QTest::newRow("class renamed") << replacedOnce(zero, "PlayerData", "PlayerDatb")
                                   << "the class is named 'PlayerDatb', expected 'PlayerData'";
    // The comma is no punctuation here: it is 0x2C, the low byte of the member count 44 that
    // follows the class name. A plus sign is 0x2B, which makes 43.
    QTest::newRow("43 members") << replacedOnce(zero, raw("PlayerData,"), raw("PlayerData+"))
                                << "declares 43 members, expected 44";
    // ConversationModeTypeIndex begins with the same name, so the length 20 before it and the
    // length 25 of the next name are included to make the match unique. The literal is split
    // because the C would otherwise join the \x14 escape.
    QTest::newRow("member renamed")
        << replacedOnce(zero,
                        raw("\x14"
                            "ConversationModeType\x19"),
                        raw("\x14"
                            "ConversationModeTypX\x19"))
        << "member 7 is named 'ConversationModeTypX', expected 'ConversationModeType'";
    // The binary types follow the last member name, one byte per member: primitive, string, class
    // for the first three. The first one, for WPM, is changed to a string.
    QTest::newRow("member typed as a string")
        << replacedOnce(zero, raw("lastCharSpc\x00\x01\x04"), raw("lastCharSpc\x01\x01\x04"))
        << "member 1 'WPM' has binary type 1 (String), expected 0 (Primitive)";
    // After the binary types come their details. WPM has the primitive type 8, savedValue needs no
    // entry, and gameMode follows with its class name.
    QTest::newRow("member typed as a float")
        << replacedOnce(zero, raw("\x08\x09GameModes"), raw("\x0B\x09GameModes"))
        << "member 1 'WPM' has primitive type 11 (Single), expected 8 (Int32)";
    // GameModes occurs twice in the data. Here the library id 2 follows the name, which picks the
    // entry in the member type list; the row for the enumeration record looks for the member count
    // 1 instead.
    QTest::newRow("enumeration member of another class")
        << replacedOnce(zero, raw("\x09GameModes\x02"), raw("\x09GameModez\x02"))
        << "member 3 'gameMode' is of class 'GameModez', expected 'GameModes'";
    QTest::newRow("class in another library")
        << replacedOnce(zero, raw("\x0B\x0B\x0B\x0B\x0B\x0B\x02\x00\x00\x00"),
                        raw("\x0B\x0B\x0B\x0B\x0B\x0B\x03\x00\x00\x00"))
        << "the class is in library 3, expected library 2";
    QTest::newRow("enumeration record of another class")
        << replacedOnce(zero, raw("\x09GameModes\x01"), raw("\x09GameModez\x01"))
        << "member 3 'gameMode': the class is named 'GameModez', expected 'GameModes'";
    QTest::newRow("enumeration value member renamed")
        << replacedOnce(zero, raw("GameModes\x01\x00\x00\x00\x07value__"),
                        raw("GameModes\x01\x00\x00\x00\x07value_x"))
        << "member 1 is named 'value_x', expected 'value__'";
    // FD FF FF FF is -3. The records of enumerations carry negative ids, so 3 has to be refused
    // even though it is a well-formed number.
    QTest::newRow("enumeration with a positive object id")
        << replacedOnce(zero, raw("\x05\xFD\xFF\xFF\xFF"), raw("\x05\x03\x00\x00\x00"))
        << "3 is not negative";
    // The first 2 is the library id that closes the enumeration's type description, and the 4
    // after it is the value that becomes 7. The bytes behind it are there to make the match
    // unique.
    QTest::newRow("enumeration value out of range")
        << replacedOnce(varied, raw("\x02\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x00\xCD"),
                        raw("\x02\x00\x00\x00\x07\x00\x00\x00\x04\x00\x00\x00\xCD"))
        << "member 29 'BackgroundEnvironment': the value 7";
    QTest::newRow("boolean other than 0 or 1")
        << replacedOnce(varied, raw("\xF8\x3F\x04\x00\x00\x00\x01\x03"),
                        raw("\xF8\x3F\x04\x00\x00\x00\x02\x03"))
        << "member 16 'DoubleFlashActive': the boolean";
    QTest::newRow("unknown record type for a text")
        << replacedOnce(varied, raw("\x06\x03\x00\x00\x00\x0FGr"), raw("\x30\x03\x00\x00\x00\x0FGr"))
        << "member 2 'savedValue': found record type 0x30";
    // The last byte of a file is the record type that ends the message, so nothing but the end
    // marker is damaged.
    QTest::newRow("unknown record type for the end")
        << withBytesAt(varied, varied.size() - 1, raw("\x30")) << "found record type 0x30";
    QTest::newRow("trailing byte") << zero + raw("\x00") << "1 trailing byte follows the end";
    // The six bytes still mean 10, since 0x8A carries 10 and the rest add zeros. The name would
    // read correctly, so it is the length of the prefix that must be refused.
    QTest::newRow("length prefix of six bytes")
        << replacedOnce(zero, raw("\x0APlayerData"), raw("\x8A\x80\x80\x80\x80\x00PlayerData"))
        << "longer than 5 bytes";
    // FF FF 03 is 127 + 127 * 128 + 3 * 16384 = 65535, a well-formed length that reaches past the
    // end of the data.
    QTest::newRow("length prefix beyond the end")
        << replacedOnce(varied, raw("\x0FGr"), raw("\xFF\xFF\x03Gr")) << "inside the string of 65535 bytes";
    // Five bytes are an allowed size, but these hold 4294967295, which does not fit a signed
    // 32-bit length.
    QTest::newRow("length prefix above 31 bits")
        << replacedOnce(varied, raw("\x0FGr"), raw("\xFF\xFF\xFF\xFF\x0FGr")) << "exceeds 2147483647";
    QTest::newRow("dangling reference")
        << replacedOnce(defaults, raw("\x09\x07\x00\x00\x00"), raw("\x09\x63\x00\x00\x00"))
        << "object id 99, which no earlier record defines";
    // The id -3 is defined earlier in the file, so this differs from a dangling reference: the
    // object exists but has the wrong kind.
    QTest::newRow("reference to an enumeration")
        << replacedOnce(defaults, raw("\x09\x07\x00\x00\x00"), raw("\x09\xFD\xFF\xFF\xFF"))
        << "object id -3, which is not a string";
    QTest::newRow("reference to the record itself")
        << replacedOnce(defaults, raw("\x09\x07\x00\x00\x00"), raw("\x09\x01\x00\x00\x00"))
        << "object id 1, which is not a string";
    // The string with id 8 is renumbered to 6, an id that an earlier string already has.
    QTest::newRow("string id taken twice")
        << replacedOnce(varied, raw("\x06\x08\x00\x00\x00"), raw("\x06\x06\x00\x00\x00"))
        << "object id 6 is defined twice";
    // C3 opens a two-byte sequence, and 28 is not a continuation byte.
    QTest::newRow("invalid UTF-8 byte")
        << replacedOnce(varied, raw("Gr\xC3\xBC"), raw("Gr\xC3\x28")) << "not valid UTF-8";
    // C1 BC would spell U+007C in two bytes although one is enough, a form that UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << replacedOnce(varied, raw("Gr\xC3\xBC"), raw("Gr\xC1\xBC"))
                                    << "not valid UTF-8";
    // ED A0 80 would spell the surrogate U+D800. It replaces the three bytes of U+25A0, so the
    // length of the text stays right.
    QTest::newRow("UTF-8 surrogate") << replacedOnce(varied, raw("\xE2\x96\xA0"), raw("\xED\xA0\x80"))
                                     << "not valid UTF-8";
    QTest::newRow("invalid UTF-8 in a member name")
        << replacedOnce(zero, raw("\x03WPM"), raw("\x03WP\xFF")) << "not valid UTF-8";
}

void PlayerDataFileTest::damagedDataIsRejectedWithItsReason() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY2(!bytes.isEmpty(), "the damage could not be applied to the fixture");

    QString error;
    const std::optional<PlayerData> decoded = PlayerDataFile::decode(bytes, &error);

    QVERIFY(!decoded.has_value());
    QVERIFY2(error.contains(reason), qPrintable(QStringLiteral("reason was: ") + error));
    // A reason has to stay on one line.
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

void PlayerDataFileTest::everyTruncationOfAFileIsRejected() {
    QFETCH(QByteArray, file);
    QVERIFY2(!file.isEmpty(), "fixture file missing");

    // The loop stops one byte short of the full size, because the complete file is valid. Length 0
    // covers empty input.
    for (qsizetype length = 0; length < file.size(); ++length) {
        QString error;
        const std::optional<PlayerData> decoded = PlayerDataFile::decode(file.left(length), &error);
        QVERIFY2(!decoded.has_value(), qPrintable(QStringLiteral("accepted at length %1").arg(length)));
        // The reason must be the missing data itself: a cut may not surface as a wrong type or a
        // bad value.
        QVERIFY2(error.contains(QLatin1String("the data ends")),
                 qPrintable(QStringLiteral("length %1: %2").arg(length).arg(error)));
    }
}

void PlayerDataFileTest::singleByteDamageNeverCrashesAndEveryRejectionHasAReason() {
    QFETCH(QByteArray, file);
    QVERIFY2(!file.isEmpty(), "fixture file missing");
    // The smallest and largest values of a byte with its top bit clear, then the same with the bit
    // set. That upsets signs, lengths, record types and UTF-8 alike.
    const char replacements[] = {'\x00', '\x7F', '\x80', '\xFF'};

    for (qsizetype at = 0; at < file.size(); ++at) {
        for (const char replacement : replacements) {
            QByteArray damaged = file;
            damaged[at] = replacement;
            QString error;
            const std::optional<PlayerData> decoded = PlayerDataFile::decode(damaged, &error);
            // A changed byte may still leave a valid file, for instance when it already had that
            // value or belongs to a number, so acceptance is allowed. A rejection without a
            // message is not.
            QVERIFY2(
                decoded.has_value() || !error.isEmpty(),
                qPrintable(QStringLiteral("no reason for byte %1 set to %2").arg(at).arg(int(replacement))));
        }
    }
}

// The codec needs no event loop or window, so the tests run without an application object.
QTEST_APPLESS_MAIN(PlayerDataFileTest)
#include "PlayerDataFileTest.moc"
