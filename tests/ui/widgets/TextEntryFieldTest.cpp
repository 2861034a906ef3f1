/*
 * Tests a text field that takes colour tags in its text and shows the tagged pieces as coloured
 * runs. Parsing is checked by turning shownRuns() into a short notation, and drawing by grabbing
 * the field and counting reddish and greenish pixels. Further tests cover typing into a tagged
 * text, switching typing off, and the painting of a placeholder label inside the field. The raw
 * text with its tags and the shown runs are separate views: text() returns the first, shownRuns()
 * the second.
 */
#include "ui/widgets/TextEntryField.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

namespace {

const QColor kRight(0x1b, 0x7a, 0x32);
const QColor kWrong(0xc6, 0x28, 0x28);

// "K[#1b7a32]M[#c62828 u]": each run's text, then its colour ('-' for the field's own) and 'u'
// when it is underlined.
QString notation(const QList<TextEntryField::Run>& runs) {
    QString text;
    for (const TextEntryField::Run& run : runs) {
        text +=
            run.text + QLatin1Char('[') + (run.colour.isValid() ? run.colour.name() : QStringLiteral("-"));
        if (run.underlined)
            text += QStringLiteral(" u");
        text += QLatin1Char(']');
    }
    return text;
}

// Gives two tag names their own look: green becomes #1b7a32 without a line, red becomes #c62828
// with an underline. A name not set here, such as blue, falls back to the plain colour of that
// name.
void styleAsCheckLog(TextEntryField& field) {
    field.setTagStyle(QStringLiteral("green"), kRight, false);
    field.setTagStyle(QStringLiteral("red"), kWrong, true);
}

// Red has to lead both other channels by more than 60. Greys, black and white have equal channels
// and never match, so ordinary text and background are not counted.
bool isReddish(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

// The margin is smaller than for red because kRight is a duller colour: its green of 122 leads its
// blue of 50 by only 72, and edge pixels blended with the background lead by less.
bool isGreenish(QRgb pixel) {
    return qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40;
}

int countPixels(const QImage& image, bool (*matches)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// The longest horizontal run of reddish pixels: an underline is a line, glyph strokes of M are not.
int longestReddishLine(const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int current = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any other pixel ends the run, and each row starts again from 0: 5 red pixels, a gap
            // and 3 more give 5, not 8.
            current = isReddish(image.pixel(x, y)) ? current + 1 : 0;
            longest = std::max(longest, current);
        }
    }
    return longest;
}

// The fixed size makes the pictures comparable between texts. The field is left with the given
// text, so each call replaces the previous one.
QImage rendered(TextEntryField& field, const QString& text) {
    field.setText(text);
    field.resize(240, 40);
    return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A placeholder that counts how often it is drawn.
class CountingLabel : public QLabel {
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QLabel::paintEvent(event);
    }
};

} // namespace

class TextEntryFieldTest : public QObject {
    Q_OBJECT

private slots:
    void theTagsResolveIntoColouredRuns_data();
    void theTagsResolveIntoColouredRuns();
    void theTextKeepsItsTags();
    void theTaggedPiecesAreDrawnInTheirColoursAndWrongOnesUnderlined();
    void anEditOfAGradedCopyGoesOnFromItsPlainText();
    void aFieldThatIsNotInteractiveTakesNoTyping();
    void thePlaceholderIsDrawnOnlyWhileTheFieldIsEmpty();
};

void TextEntryFieldTest::thePlaceholderIsDrawnOnlyWhileTheFieldIsEmpty() {
    TextEntryField field;
    auto* placeholder = new CountingLabel(QStringLiteral("Type what you read"), &field);
    field.resize(240, 40);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    // Showing the field may already have painted the label, so the count starts afresh here.
    placeholder->paints = 0;
    // repaint() paints at once, where update() would only queue it, so the count can be read on
    // the next line.
    placeholder->repaint();
    QCOMPARE(placeholder->paints, 1);

    field.setText(QStringLiteral("<color=green>K</color>"));
    placeholder->repaint();
    QCOMPARE(placeholder->paints, 1);
    // The label must not have been hidden explicitly: the field keeps it from being painted in
    // some other way.
    QVERIFY(!placeholder->isHidden());

    field.setText(QString());
    placeholder->repaint();
    // A lower bound, since clearing the text may cause a paint of its own besides the one asked
    // for here.
    QVERIFY(placeholder->paints >= 2);
}

void TextEntryFieldTest::theTagsResolveIntoColouredRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");

    QTest::newRow("plain text") << "KM MK"
                                << "KM MK[-]";
    QTest::newRow("a graded copy") << "<color=green>K</color><color=red>M</color>"
                                   << "K[#1b7a32]M[#c62828 u]";
    QTest::newRow("tags in capitals") << "<COLOR=RED>A</COLOR>"
                                      << "A[#c62828 u]";
    QTest::newRow("a colour without a style") << "<color=blue>B</color>"
                                              << "B[#0000ff]";
    QTest::newRow("a quoted colour code") << "<color=\"#00ff00\">C</color>"
                                          << "C[#00ff00]";
    // Closing the inner tag returns to the enclosing green, not to the field's own colour, so open
    // tags have to be remembered in order.
    QTest::newRow("nested tags") << "<color=green>a<color=red>b</color>c</color>"
                                 << "a[#1b7a32]b[#c62828 u]c[#1b7a32]";
    // A closing tag with nothing open is dropped and does not split the text: x and y come out as
    // one run.
    QTest::newRow("a stray closing tag") << "x</color>y"
                                         << "xy[-]";
    QTest::newRow("an unclosed tag runs to the end") << "x<color=red>yz"
                                                     << "x[-]yz[#c62828 u]";
}

void TextEntryFieldTest::theTagsResolveIntoColouredRuns() {
    QFETCH(QString, text);
    QFETCH(QString, runs);

    TextEntryField field;
    styleAsCheckLog(field);
    field.setText(text);
    QCOMPARE(notation(field.shownRuns()), runs);
}

void TextEntryFieldTest::theTextKeepsItsTags() {
    TextEntryField field;
    const QString graded = QStringLiteral("<color=green>K</color><color=red>\u25A0</color>");
    field.setText(graded);
    QCOMPARE(field.text(), graded);
    // No tag style was set on this field, so the answer depends on the text alone.
    QVERIFY(field.hasColourTags());
}

void TextEntryFieldTest::theTaggedPiecesAreDrawnInTheirColoursAndWrongOnesUnderlined() {
    TextEntryField field;
    styleAsCheckLog(field);

    const QImage plain = rendered(field, QStringLiteral("MMMM"));
    QCOMPARE(countPixels(plain, isReddish), 0);
    QCOMPARE(countPixels(plain, isGreenish), 0);

    const QImage right = rendered(field, QStringLiteral("<color=green>MMMM</color>"));
    // The exact count depends on the font, so only a low threshold is asked for.
    QVERIFY(countPixels(right, isGreenish) > 20);
    QCOMPARE(countPixels(right, isReddish), 0);

    const QImage wrong = rendered(field, QStringLiteral("<color=red>MMMM</color>"));
    QVERIFY(countPixels(wrong, isReddish) > 20);
    // The four letters are underlined together, so the line runs on across the gaps between them
    // and is longer than any stroke.
    const int underline = longestReddishLine(wrong);
    QVERIFY2(underline >= 20, qPrintable(QStringLiteral("longest red line: %1 px").arg(underline)));
}

void TextEntryFieldTest::anEditOfAGradedCopyGoesOnFromItsPlainText() {
    TextEntryField field;
    field.setText(QStringLiteral("<color=green>K</color><color=red>M</color>"));
    QTest::keyClicks(&field, QStringLiteral("x"));
    // The tags go as soon as a key is typed: K and M stay as plain letters and the x is added at
    // the end.
    QCOMPARE(field.text(), QStringLiteral("KMx"));
    QVERIFY(!field.hasColourTags());
}

void TextEntryFieldTest::aFieldThatIsNotInteractiveTakesNoTyping() {
    TextEntryField field;
    field.setText(QStringLiteral("CQ"));
    field.setInteractive(false);
    QVERIFY(!field.isInteractive());
    QTest::keyClicks(&field, QStringLiteral("x"));
    // setInteractive(false) stops the keys but keeps the text, and typing carries on at its end
    // once it is allowed again.
    QCOMPARE(field.text(), QStringLiteral("CQ"));
    field.setInteractive(true);
    QTest::keyClicks(&field, QStringLiteral("x"));
    QCOMPARE(field.text(), QStringLiteral("CQx"));
}

QTEST_MAIN(TextEntryFieldTest)
#include "TextEntryFieldTest.moc"
