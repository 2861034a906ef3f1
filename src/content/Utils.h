#pragma once

#include "content/PlainText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {
class Task;
}

// Text helpers of the check log and the content files, with the reading of a content file.
class Utils : public PlainText {
public:
    Utils() = delete;

    using ReqCallback = std::function<void(const QStringList&)>;
    using FailureCallback = std::function<void(const QString& error)>;
    // A timed task that reads one content file, by a web GET when the content folder is a
    // URL, and hands its lines to `callback`. A read that fails, takes longer than the platform
    // allows a web request, or brings what is not a text file (ContentText) writes the error to
    // the log, tells the student in one line why the file could not be used, leaves the
    // callback uncalled and tells `onFailure`, when given, why. The caller starts it on a host
    // object.
    static platform::Task GetFileList(QString fileName, ReqCallback callback, FailureCallback onFailure = {});
    struct FileText {
        std::optional<QString> text; // absent when the file could not be used
        QString error;               // then: the error, for the log
        QString studentLine;         // and the line that tells the student
    };
    // Reads a content file of the folder at once, no more of it than a content file may hold.
    static FileText ReadLocalFile(const QString& fileName);
    // The path or URL of a content file.
    static QString ContentPath(const QString& fileName);
    static bool IsUrl(const QString& path);
};
