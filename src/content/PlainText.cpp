#include "content/PlainText.h"

#include <QRegularExpression>

QString PlainText::StripHtmlTags(const QString& source) {
    // The lazy match ends an opening tag at its nearest ">", and "." stops at a line break.
    static const QRegularExpression colourTag(QStringLiteral("<color.*?>|</color>"),
                                              QRegularExpression::CaseInsensitiveOption);
    return QString(source).remove(colourTag);
}

QStringList PlainText::SplitLines(const QString& text) {
    QStringList lines = text.split(u'\r', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line.remove(u'\n');
    return lines;
}
