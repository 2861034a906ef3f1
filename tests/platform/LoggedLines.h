#pragma once

#include <QStringList>
#include <QtGlobal>
#include <algorithm>

// Keeps every line logged while it lives, and passes each on to the handler that was there
// before, so that a test can count the lines that say something, whatever else is logged.
class LoggedLines {
public:
    LoggedLines() {
        lines().clear();
        previous() = qInstallMessageHandler(keep);
    }
    ~LoggedLines() { qInstallMessageHandler(previous()); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    // How many of the lines logged so far contain `text`.
    static int containing(const QString& text) {
        return int(std::count_if(lines().begin(), lines().end(),
                                 [&](const QString& line) { return line.contains(text); }));
    }

private:
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        lines() << message;
        if (previous())
            previous()(type, context, message);
    }
};
