#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the check log and the content files that need nothing but strings.
class PlainText {
public:
    PlainText() = delete;

    // Removes the colour tags the check log wraps around graded characters, in any letter case.
    static QString StripHtmlTags(const QString& source);
    // Splits a content file's text into its lines. Lines end at a carriage return; line feeds
    // are dropped, as are the empty pieces between two carriage returns in a row.
    static QStringList SplitLines(const QString& text);
};
