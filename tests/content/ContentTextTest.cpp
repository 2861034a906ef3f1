/*
 * Feeds byte arrays to ContentText::decode and checks that it gives either the text or the reason
 * for refusing it. The table puts one kind of input in each row, and the test function compares
 * both halves of the result, so a refusal must carry no text and an accepted file no problem. The
 * rows cover the size cap, UTF-8 validity and control characters.
 */
#include "content/ContentText.h"

#include <QTest>

class ContentTextTest : public QObject {
    Q_OBJECT

private slots:
    void aContentFileIsTakenOnlyAsPlainUtf8TextOfAtMostTheCap_data();
    void aContentFileIsTakenOnlyAsPlainUtf8TextOfAtMostTheCap();
};

void ContentTextTest::aContentFileIsTakenOnlyAsPlainUtf8TextOfAtMostTheCap_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");    // as taken; empty when refused
    QTest::addColumn<QString>("problem"); // empty when taken

    const QString notUtf8 = QStringLiteral("is not UTF-8 text");
    const QString notPlain = QStringLiteral("is not plain text: it holds control characters");
    const QString tooLarge = QStringLiteral("is larger than 1 MiB");

    QTest::newRow("lines ended by CR LF")
        << QByteArray("AR\r\nSK") << QStringLiteral("AR\r\nSK") << QString();
    QTest::newRow("tabs and line feeds") << QByteArray("A\tB\nC") << QStringLiteral("A\tB\nC") << QString();
    QTest::newRow("byte-order mark left out") << QByteArray("\xEF\xBB\xBF"
                                                            "AR")
                                              << QStringLiteral("AR") << QString();
    QTest::newRow("letters beyond ASCII")
        << QByteArray("\xC3\x84\xE2\x96\xA0") << QStringLiteral("\u00C4\u25A0") << QString();
    // With the next row this fixes the boundary: the cap itself is accepted, one byte more is
    // refused.
    QTest::newRow("exactly the cap") << QByteArray(ContentText::kMaxBytes, 'E')
                                     << QString(ContentText::kMaxBytes, u'E') << QString();
    QTest::newRow("one byte over the cap")
        << QByteArray(ContentText::kMaxBytes + 1, 'E') << QString() << tooLarge;
    // The explicit length keeps the bytes after the NUL; without it the array would end at "AR"
    // and be accepted.
    QTest::newRow("a NUL byte") << QByteArray("AR\0SK", 5) << QString() << notPlain;
    QTest::newRow("an escape") << QByteArray("AR\x1B[2J") << QString() << notPlain;
    // C2 85 is the valid encoding of U+0085, a control character above ASCII, so a check of single
    // bytes below 0x20 would miss it.
    QTest::newRow("a control character beyond ASCII") << QByteArray("AR\xC2\x85") << QString() << notPlain;
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << QString() << notUtf8;
    QTest::newRow("text in Latin-1") << QByteArray("\xC4GYPTEN") << QString() << notUtf8;
    QTest::newRow("a sequence cut off at the end") << QByteArray("AR\xC3") << QString() << notUtf8;
    // C0 AF spells "/" (0x2F) in two bytes, which UTF-8 forbids because one byte is enough.
    QTest::newRow("an overlong slash") << QByteArray("A\xC0\xAF") << QString() << notUtf8;
    // ED A0 80 would be U+D800, half of a surrogate pair and no character by itself.
    QTest::newRow("an encoded surrogate") << QByteArray("A\xED\xA0\x80") << QString() << notUtf8;
}

void ContentTextTest::aContentFileIsTakenOnlyAsPlainUtf8TextOfAtMostTheCap() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, problem);

    const ContentText::Decoded decoded = ContentText::decode(bytes);
    QCOMPARE(decoded.problem, problem);
    QCOMPARE(decoded.text.has_value(), problem.isEmpty());
    if (decoded.text)
        QCOMPARE(*decoded.text, text);
}

QTEST_APPLESS_MAIN(ContentTextTest)
#include "ContentTextTest.moc"
