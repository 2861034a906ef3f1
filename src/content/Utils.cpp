/*
 * Reads a content file from the content folder, by web GET when the folder is a URL and from disk
 * otherwise, and splits it into lines. Both routes pass the bytes through the same decoder and
 * size cap. A failure carries two texts, one for the log and one for the student, which
 * GetFileList sends to their places before it calls the failure callback.
 */
#include "content/Utils.h"

#include "content/ContentText.h"
#include "platform/HttpGet.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/StudentNotices.h"
#include "platform/Task.h"

#include <QDir>
#include <QFile>

namespace {

// What each content file gives the student, as the window names it.
QString whatTheFileGives(const QString& fileName) {
    if (fileName == QLatin1String("InstructionalText.txt"))
        return QStringLiteral("The instructional texts");
    if (fileName == QLatin1String("ProSigns.txt"))
        return QStringLiteral("The procedural signs");
    if (fileName == QLatin1String("Conversation_Directional.txt"))
        return QStringLiteral("The directional conversation");
    if (fileName == QLatin1String("Conversation_UnkownStation.txt"))
        return QStringLiteral("The unknown-station conversation");
    // A file without a wording of its own is still named to the student.
    return QStringLiteral("The content file %1").arg(fileName);
}

// The line the student reads: what could not be used, and why.
QString notUsable(const QString& fileName, const QString& why) {
    // The three-argument arg() fills the places in one pass, so a percent sign in the file name or
    // the reason is not taken for a place marker. ProSigns.txt with "cannot be read" gives "The
    // procedural signs could not be used: ProSigns.txt cannot be read."
    return QStringLiteral("%1 could not be used: %2 %3.").arg(whatTheFileGives(fileName), fileName, why);
}

QString whyTheFetchFailed(const platform::HttpResult& result) {
    // The particular causes come first; the general wording with the raw error is left for the
    // rest.
    if (result.tooLarge)
        return ContentText::tooLarge();
    if (result.timedOut)
        return QStringLiteral("did not arrive in time");
    return QStringLiteral("could not be fetched (%1)").arg(result.error);
}

} // namespace

QString Utils::ContentPath(const QString& fileName) {
    const QString folder = platform::Platform::current().contentFolder();
    // The folder may be set with or without its closing slash; the name is joined by a single one
    // either way.
    if (IsUrl(folder))
        return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
    return QDir(folder).filePath(fileName);
}

bool Utils::IsUrl(const QString& path) {
    return path.contains(QStringLiteral("://"));
}

Utils::FileText Utils::ReadLocalFile(const QString& fileName) {
    const QString path = ContentPath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Cannot read %1 : %2").arg(path, file.errorString()),
                notUsable(fileName, QStringLiteral("cannot be read"))};
    // One byte past the cap tells a file over it, and no more of it is ever held.
    const ContentText::Decoded decoded = ContentText::decode(file.read(ContentText::kMaxBytes + 1));
    if (!decoded.text) {
        // One line serves both log and student here, whereas a file that cannot be opened gives
        // the log the path and the system's error as well.
        const QString line = notUsable(fileName, decoded.problem);
        return {std::nullopt, line, line};
    }
    return {decoded.text, QString(), QString()};
}

// The parameters are taken by value because a coroutine keeps its own copies: references to the
// caller's temporaries could dangle once the task suspends at the web request.
platform::Task Utils::GetFileList(QString fileName, ReqCallback callback, FailureCallback onFailure) {
    const QString path = ContentPath(fileName);
    const auto fail = [&onFailure](const QString& error, const QString& studentLine) {
        qCWarning(lcContent).noquote() << error;
        platform::Platform::current().notices().tell(studentLine);
        // Calling an empty std::function throws, and `onFailure` is empty by default.
        if (onFailure)
            onFailure(error);
    };
    if (IsUrl(path)) {
        const platform::HttpLimits limits{ContentText::kMaxBytes,
                                          platform::Platform::current().webRequestSeconds()};
        const platform::HttpResult result = co_await platform::httpGet(QUrl(path), limits);
        if (!result.ok) {
            fail(result.error, notUsable(fileName, whyTheFetchFailed(result)));
            co_return;
        }
        const ContentText::Decoded decoded = ContentText::decode(result.body);
        if (!decoded.text) {
            const QString line = notUsable(fileName, decoded.problem);
            fail(line, line);
            co_return;
        }
        callback(SplitLines(*decoded.text));
        co_return;
    }
    // Nothing is awaited on this route, so the file is read and the callback called without the
    // task suspending in between.
    const FileText read = ReadLocalFile(fileName);
    if (!read.text) {
        fail(read.error, read.studentLine);
        co_return;
    }
    callback(SplitLines(*read.text));
}
