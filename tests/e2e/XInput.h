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
    // The strokes in one xdotool run, so that starting a process adds nothing to their timing.
    bool strokes(const std::vector<Stroke>& strokes);

    QString error() const { return m_error; }

private:
    bool run(const QStringList& arguments, int deadlineMs);

    const XServer& m_server;
    QString m_error;
};
