/*
 * Answers questions about a growing log by reading the whole file anew each time and searching it
 * with regular expressions; the path is the only state kept. Places in the log count characters of
 * the decoded text, not bytes of the file. A caller takes a mark before it acts and passes it to
 * the wait, so that older lines cannot answer for the new step.
 */
#include "ProgramLog.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int kPollMs = 50;

QRegularExpression placeLine(const QString& control) {
    // Groups 1 and 2 hold the coordinates; the "not clickable" form leaves both empty, which is
    // how the callers tell the two apart.
    return QRegularExpression(
        QStringLiteral("Control \"%1\" (?:clickable at (-?\\d+),(-?\\d+)|not clickable)")
            .arg(QRegularExpression::escape(control)));
}

// The last report about `control` in `text`, when there is one.
std::optional<QRegularExpressionMatch> lastPlaceReport(const QString& text, const QString& control) {
    std::optional<QRegularExpressionMatch> last;
    QRegularExpressionMatchIterator reports = placeLine(control).globalMatch(text);
    while (reports.hasNext())
        last = reports.next();
    return last;
}

} // namespace

ProgramLog::ProgramLog(QString path)
    : m_path(std::move(path)) {}

QString ProgramLog::text() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

qsizetype ProgramLog::mark() const {
    return text().size();
}

bool ProgramLog::contains(const QRegularExpression& pattern, qsizetype since) const {
    return pattern.match(text().mid(std::max<qsizetype>(since, 0))).hasMatch();
}

std::optional<QRegularExpressionMatch> ProgramLog::waitFor(const QRegularExpression& pattern, qsizetype since,
                                                           int deadlineMs) const {
    const QDeadlineTimer deadline(deadlineMs);
    // The check comes before the clock, so even a deadline of zero reads the log once.
    do {
        const QRegularExpressionMatch found = pattern.match(text().mid(std::max<qsizetype>(since, 0)));
        if (found.hasMatch())
            return found;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

std::optional<QPoint> ProgramLog::placeOf(const QString& control) const {
    const std::optional<QRegularExpressionMatch> report = lastPlaceReport(text(), control);
    // The last report decides: a "not clickable" after an earlier place means none, not the older
    // place.
    if (!report || report->captured(1).isEmpty())
        return std::nullopt;
    return QPoint(report->captured(1).toInt(), report->captured(2).toInt());
}

std::optional<QPoint> ProgramLog::waitForPlace(const QString& control, int deadlineMs,
                                               qsizetype since) const {
    const QDeadlineTimer deadline(deadlineMs);
    do {
        const QString written = text();
        const std::optional<QRegularExpressionMatch> report = lastPlaceReport(written, control);
        // The search runs over the whole text, so the start of the match can be compared with a
        // mark. With a mark of 500, a last report at 420 is stale and the wait goes on.
        const bool freshEnough = report && (since < 0 || report->capturedStart() >= since);
        if (freshEnough && !report->captured(1).isEmpty())
            return QPoint(report->captured(1).toInt(), report->captured(2).toInt());
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

QString ProgramLog::focus() const {
    static const QRegularExpression focusLine(QStringLiteral("Focus on (?:\"([^\"]*)\"|(.*))$"),
                                              QRegularExpression::MultilineOption);
    QString last;
    QRegularExpressionMatchIterator lines = focusLine.globalMatch(text());
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        // A line without a quoted name leaves group 1 empty, so focus on an unnamed control clears
        // the name found before it.
        last = line.captured(1);
    }
    return last;
}
