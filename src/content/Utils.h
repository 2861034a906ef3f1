#pragma once

#include <QString>
#include <QStringList>

// Text helpers shared by the check log and the content-file readers.
class Utils {
public:
    Utils() = delete;

    // Removes the colour tags the check log wraps around graded characters, in any letter case.
    static QString StripHtmlTags(const QString& source);
    // Splits a content file's text into its lines. Lines end at a carriage return; line feeds
    // are dropped, as are the empty pieces between two carriage returns in a row.
    static QStringList SplitLines(const QString& text);
};
