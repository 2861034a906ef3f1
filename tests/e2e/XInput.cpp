/*
 * Turns clicks, key names, text and timed space-bar strokes into xdotool command lines. The public
 * input calls go through run(), which starts one process on the given display, blocks until it
 * ends and returns false with the reason in m_error when it fails. The XServer is held by
 * reference and must outlive this object.
 */
#include "XInput.h"

#include "XServer.h"

#include <QProcess>

namespace {

constexpr int kCommandDeadlineMs = 30'000;
// Between the keys of one command: slow enough for a loaded machine to see every one.
const QString kKeyDelayMs = QStringLiteral("120");

QString seconds(double value) {
    return QString::number(value, 'f', 3);
}

} // namespace

XInput::XInput(const XServer& display)
    : m_server(display) {}

bool XInput::click(QPoint where) {
    // --sync holds the click back until the pointer has moved.
    return run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(where.x()),
                QString::number(where.y()), QStringLiteral("click"), QStringLiteral("1")},
               kCommandDeadlineMs);
}

bool XInput::key(const QStringList& keys) {
    return run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), kKeyDelayMs} + keys,
               kCommandDeadlineMs);
}

bool XInput::type(const QString& text) {
    return run({QStringLiteral("type"), QStringLiteral("--delay"), kKeyDelayMs, text}, kCommandDeadlineMs);
}

bool XInput::strokes(const std::vector<Stroke>& strokes) {
    QStringList arguments;
    double total = 0.0;
    for (const Stroke& stroke : strokes) {
        // A stroke of 0.5 s held and 0.25 s up becomes: keydown space sleep 0.500 keyup space
        // sleep 0.250.
        arguments << QStringLiteral("keydown") << QStringLiteral("space") << QStringLiteral("sleep")
                  << seconds(stroke.holdSeconds) << QStringLiteral("keyup") << QStringLiteral("space")
                  << QStringLiteral("sleep") << seconds(stroke.upSeconds);
        total += stroke.holdSeconds + stroke.upSeconds;
    }
    // The strokes' own length comes on top of the fixed allowance: two strokes of 0.75 s each give
    // 31,500 ms.
    return run(arguments, kCommandDeadlineMs + int(total * 1000.0));
}

bool XInput::run(const QStringList& arguments, int deadlineMs) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_server.display());
    environment.insert(QStringLiteral("XAUTHORITY"), m_server.authorityFile());
    xdotool.setProcessEnvironment(environment);
    xdotool.setProcessChannelMode(QProcess::MergedChannels);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // A timeout, a program that could not be started, a crash and a non-zero exit code all count
    // as failure.
    if (!xdotool.waitForFinished(deadlineMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
        m_error = QStringLiteral("xdotool %1 failed: %2 %3")
                      .arg(arguments.join(QLatin1Char(' ')).left(200), xdotool.errorString(),
                           QString::fromUtf8(xdotool.readAll()));
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    return true;
}
