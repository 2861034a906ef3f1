#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class Task;
}

// Text helpers shared by the check log and the content-file readers.
class Utils {
public:
    Utils() = delete;

    // Removes the colour tags the check log wraps around graded characters, in any letter case.
    static QString StripHtmlTags(const QString& source);
    // Splits a content file's text into its lines. Lines end at a carriage return; line feeds
    // are dropped, as are the empty pieces between two carriage returns in a row.
    static QStringList SplitLines(const QString& text);

    using ReqCallback = std::function<void(const QStringList&)>;
    using FailureCallback = std::function<void(const QString& error)>;
    // A timed task that reads one content file, by a web GET when the content folder is a
    // URL, and hands its lines to `callback`; a failed read writes the error to the log,
    // leaves the callback uncalled and tells `onFailure`, when given, why. The caller starts
    // it on a host object.
    static platform::Task GetFileList(QString fileName, ReqCallback callback, FailureCallback onFailure = {});
    // The path or URL of a content file.
    static QString ContentPath(const QString& fileName);
    static bool IsUrl(const QString& path);
};
