/*
 * Turns raw bytes into text or a reason for refusal, testing size, then encoding, then characters,
 * so the first failed test names the problem.
 */
#include "content/ContentText.h"

#include <QStringDecoder>

namespace {

bool isPlainText(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // This category also takes in DEL and U+0080 to U+009F.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString ContentText::tooLarge() {
    return QStringLiteral("is larger than 1 MiB");
}

ContentText::Decoded ContentText::decode(const QByteArray& bytes) {
    if (bytes.size() > kMaxBytes)
        return {std::nullopt, tooLarge()};
    // Stateless: a sequence cut off at the end is an error too, not a character held back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Meaningful only after the conversion to QString above, since decode() itself returns a lazy
    // result.
    if (decoder.hasError())
        return {std::nullopt, QStringLiteral("is not UTF-8 text")};
    if (!isPlainText(text))
        return {std::nullopt, QStringLiteral("is not plain text: it holds control characters")};
    return {text, QString()};
}
