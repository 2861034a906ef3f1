#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class XServer;

// Keys and pointer through the X server, with xdotool: the program receives them as it receives
// a person's keyboard and mouse.
class XInput {
public:
    // One press of the space bar: held for `holdSeconds`, then up for `upSeconds`.
    struct Stroke {
        double holdSeconds;
        double upSeconds;
    };

    explicit XInput(const XServer& display);

    bool click(QPoint where);
    // Key names as xdotool knows them: "Return", "Tab", "ctrl+a", "End".
    bool key(const QStringList& keys);
    bool type(const QString& text);
    // Turns the mouse wheel over `where` by `notches`: toward the student (down) when positive.
    bool wheel(QPoint where, int notches);
    // The strokes in one xdotool run, so that starting a process adds nothing to their timing.
    bool strokes(const std::vector<Stroke>& strokes);
    // The classes (the second half of WM_CLASS, as xprop reads it) of the windows whose class is
    // `className` when the case is not looked at, as xdotool finds them.
    QStringList windowClassesLike(const QString& className);

    QString error() const { return m_error; }

private:
    bool run(const QStringList& arguments, int deadlineMs) {
        return run(QStringLiteral("xdotool"), arguments, deadlineMs, nullptr);
    }
    bool run(const QString& tool, const QStringList& arguments, int deadlineMs, QString* output);

    const XServer& m_server;
    QString m_error;
};
