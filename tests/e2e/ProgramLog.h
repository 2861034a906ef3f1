#pragma once

#include <QPoint>
#include <QRegularExpressionMatch>
#include <QString>
#include <optional>

// The diagnostic log of the program under test, read from its file while the program runs.
// Waits poll the file until a line turns up or a generous deadline passes: the deadline only
// bounds a broken run, it never decides what a working one shows.
class ProgramLog {
public:
    explicit ProgramLog(QString path);

    QString path() const { return m_path; }
    QString text() const;
    // A place in the log: waits with `since` look only at what was written after it.
    qsizetype mark() const;

    // The first match of `pattern` after `since`, waiting for it up to `deadlineMs`.
    std::optional<QRegularExpressionMatch> waitFor(const QRegularExpression& pattern, qsizetype since,
                                                   int deadlineMs) const;
    // Whether `pattern` matches anything after `since` now, without waiting.
    bool contains(const QRegularExpression& pattern, qsizetype since) const;

    // Where a click reaches the named control, as the program last reported it; none while the
    // program reports it out of reach (hidden, disabled, covered) or has not reported it yet.
    std::optional<QPoint> placeOf(const QString& control) const;
    // Waits until the named control can be clicked and returns where. With `since`, only a
    // report written after it counts: for a control that has just appeared or moved.
    std::optional<QPoint> waitForPlace(const QString& control, int deadlineMs, qsizetype since = -1) const;
    // The name of the control that holds the focus, as last reported; empty for none.
    QString focus() const;

private:
    QString m_path;
};
