/*
 * Turns clicks, keys, wheel turns and typed text into xdotool commands, and reads window classes
 * with xdotool and xprop. Each call ends in the longer run(), which starts one process against the
 * given X server and blocks until it has finished or its deadline has passed. A failure returns
 * false, or an empty list, and leaves its reason in m_error; a later success does not clear that,
 * so error() tells something about a call just after it failed.
 */
#include "XInput.h"

#include "XServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>

namespace {

constexpr int kCommandDeadlineMs = 30'000;
// Between the keys of one command: slow enough for a loaded machine to see every one.
const QString kKeyDelayMs = QStringLiteral("120");

// Three decimals keep whole milliseconds, so 0.72 becomes "0.720". QString::number writes a
// decimal point whatever the locale.
QString seconds(double value) {
    return QString::number(value, 'f', 3);
}

} // namespace

// Only a reference is kept: the XServer must outlive this object, and its display is asked for
// anew at each run.
XInput::XInput(const XServer& display)
    : m_server(display) {}

// --sync holds the click back until the pointer has moved; without it the press could land where
// the pointer was before.
bool XInput::click(QPoint where) {
    return run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(where.x()),
                QString::number(where.y()), QStringLiteral("click"), QStringLiteral("1")},
               kCommandDeadlineMs);
}

bool XInput::key(const QStringList& keys) {
    return run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), kKeyDelayMs} + keys,
               kCommandDeadlineMs);
}

// The sign picks the button and the size the number of presses: -3 gives three presses of button
// 4.
bool XInput::wheel(QPoint where, int notches) {
    // X reports the wheel as presses of buttons 4 (away) and 5 (toward).
    return run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(where.x()),
                QString::number(where.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                QString::number(std::abs(notches)), QStringLiteral("--delay"), kKeyDelayMs,
                notches > 0 ? QStringLiteral("5") : QStringLiteral("4")},
               kCommandDeadlineMs);
}

// The text is a single argument and passes through no shell, so spaces and quotes reach xdotool
// unchanged. The deadline does not grow with the text: at 120 ms a character, 30 s are used up by
// about 250 characters.
bool XInput::type(const QString& text) {
    return run({QStringLiteral("type"), QStringLiteral("--delay"), kKeyDelayMs, text}, kCommandDeadlineMs);
}

bool XInput::strokes(const std::vector<Stroke>& strokes) {
    QStringList arguments;
    double total = 0.0;
    for (const Stroke& stroke : strokes) {
        arguments << QStringLiteral("keydown") << QStringLiteral("space") << QStringLiteral("sleep")
                  << seconds(stroke.holdSeconds) << QStringLiteral("keyup") << QStringLiteral("space")
                  << QStringLiteral("sleep") << seconds(stroke.upSeconds);
        total += stroke.holdSeconds + stroke.upSeconds;
    }
    // The keying's own length is added to the deadline, so that a long message is not cut off: two
    // strokes of 0.72 s down and 0.12 s up add 1.68 s to the 30 s.
    return run(arguments, kCommandDeadlineMs + int(total * 1000.0));
}

// The name is escaped and anchored at both ends, so a dot in it stands for itself and longer class
// names do not match. The result has one entry for each window that shows a class, repeats
// included; a single failing run gives up the whole list.
QStringList XInput::windowClassesLike(const QString& className) {
    QString windows;
    if (!run(QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--class"),
              QStringLiteral("^%1$").arg(QRegularExpression::escape(className))},
             kCommandDeadlineMs, &windows))
        return {};
    // WM_CLASS(STRING) = "instance", "Class"
    static const QRegularExpression classPart(
        QStringLiteral("WM_CLASS\\(STRING\\) = \"[^\"]*\", \"([^\"]*)\""));
    QStringList classes;
    for (const QString& window : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString property;
        if (!run(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), window.trimmed(), QStringLiteral("WM_CLASS")}, kCommandDeadlineMs,
                 &property))
            return {};
        const QRegularExpressionMatch found = classPart.match(property);
        if (found.hasMatch())
            classes << found.captured(1);
    }
    return classes;
}

bool XInput::run(const QString& tool, const QStringList& arguments, int deadlineMs, QString* output) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These two replace inherited values, so the tool reaches the private server, with its cookie,
    // and not the desktop's.
    environment.insert(QStringLiteral("DISPLAY"), m_server.display());
    environment.insert(QStringLiteral("XAUTHORITY"), m_server.authorityFile());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(deadlineMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The message is put together before kill(), which would change what errorString() says.
        // One arg() call fills in all four texts, so a "%1" within typed text is not taken for a
        // placeholder, and the command is cut to 200 characters because strokes can make it very
        // long.
        m_error = QStringLiteral("%1 %2 failed: %3 %4")
                      .arg(tool, arguments.join(QLatin1Char(' ')).left(200), process.errorString(),
                           QString::fromUtf8(process.readAll()));
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return true;
}
