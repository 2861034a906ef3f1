#pragma once

#include "content/PlainText.h"

#include <QString>
#include <QStringList>
#include <functional>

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
    // URL, and hands its lines to `callback`; a failed read writes the error to the log,
    // leaves the callback uncalled and tells `onFailure`, when given, why. The caller starts
    // it on a host object.
    static platform::Task GetFileList(QString fileName, ReqCallback callback, FailureCallback onFailure = {});
    // The path or URL of a content file.
    static QString ContentPath(const QString& fileName);
    static bool IsUrl(const QString& path);
};
