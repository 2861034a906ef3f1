/*
 * Finds a content file in a folder or under a URL and delivers its lines through a callback. Both
 * routes share the decoding and the line splitting, so they differ only in how the bytes arrive
 * and when.
 */
#include "content/Utils.h"

#include "platform/HttpGet.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/Task.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// UTF-8, honouring a byte-order mark.
QString decodeText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

} // namespace

QString Utils::ContentPath(const QString& fileName) {
    const QString folder = platform::Platform::current().contentFolder();
    if (IsUrl(folder))
        return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
    return QDir(folder).filePath(fileName);
}

bool Utils::IsUrl(const QString& path) {
    return path.contains(QStringLiteral("://"));
}

// The parameters are taken by value because the coroutine keeps its own copies while suspended;
// references could dangle before the web answer arrives.
platform::Task Utils::GetFileList(QString fileName, ReqCallback callback, FailureCallback onFailure) {
    const QString path = ContentPath(fileName);
    const auto fail = [&onFailure](const QString& error) {
        qCWarning(lcContent).noquote() << error;
        if (onFailure)
            onFailure(error);
    };
    if (IsUrl(path)) {
        const platform::HttpResult result = co_await platform::httpGet(QUrl(path));
        if (!result.ok) {
            fail(result.error);
            co_return;
        }
        callback(SplitLines(decodeText(result.body)));
        co_return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Cannot read %1 : %2").arg(path, file.errorString()));
        co_return;
    }
    callback(SplitLines(decodeText(file.readAll())));
}
