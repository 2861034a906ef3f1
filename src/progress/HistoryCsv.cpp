#include "progress/HistoryCsv.h"

#include <QStringList>

namespace {

const QStringList kHeadings = {
    QStringLiteral("graded_at"),
    QStringLiteral("mode"),
    QStringLiteral("source"),
    QStringLiteral("level"),
    QStringLiteral("character_wpm"),
    QStringLiteral("character_spacing"),
    QStringLiteral("word_spacing"),
    QStringLiteral("effective_wpm"),
    QStringLiteral("message"),
    QStringLiteral("copy"),
    QStringLiteral("score"),
    // The student's own keying in transmit practice, in units of the speed set; empty where the
    // exercise was not keyed or the keying had no element of that kind.
    QStringLiteral("keyed_dot"),
    QStringLiteral("keyed_dash"),
    QStringLiteral("keyed_element_gap"),
    QStringLiteral("keyed_character_gap"),
    QStringLiteral("keyed_word_gap"),
    QStringLiteral("keyed_wpm"),
};

QString field(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // Marks inside the text are doubled before the outer pair goes on, otherwise that pair would
    // be doubled too: K"R becomes "K""R".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A spreadsheet runs a cell that begins with one of these as a formula (or, after a tab or a
// line break, may); an apostrophe before it makes the cell text, and the spreadsheet hides it.
bool couldRunAsFormula(const QString& text) {
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

// Message and copy are text from outside the program: the student's typing, a content file.
// The program's own figures are never passed here, so a negative one stays a number.
QString textCell(const QString& text) {
    return couldRunAsFormula(text) ? u'\'' + text : text;
}

QString modeName(GameModes mode) {
    switch (mode) {
    case GameModes::PRACTICE_RECV:
        return QStringLiteral("PRACTICE_RECV");
    case GameModes::PRACTICE_XMIT:
        return QStringLiteral("PRACTICE_XMIT");
    case GameModes::CONVERSATION:
        return QStringLiteral("CONVERSATION");
    }
    // The switch has no default, so a value that matches no case ends up here and is written as
    // its number instead of leaving the cell blank.
    return QString::number(static_cast<int>(mode));
}

QString sourceName(TrainingModes source) {
    switch (source) {
    case TrainingModes::AUTO_TRAINER:
        return QStringLiteral("AUTO_TRAINER");
    case TrainingModes::INSTRUCTIONAL:
        return QStringLiteral("INSTRUCTIONAL");
    case TrainingModes::CUSTOM:
        return QStringLiteral("CUSTOM");
    }
    return QString::number(static_cast<int>(source));
}

// Shortest form that reads back as the same value.
QString number(double value) {
    return QString::number(value, 'g', 15);
}

QString figure(const std::optional<double>& value) {
    // A missing figure gives an empty cell, which a reader can tell from a measured 0.
    return value ? number(*value) : QString();
}

// Gives six cells whether or not the exercise was keyed, so that each row keeps the seventeen
// columns of the heading row.
QStringList keyingFields(const std::optional<KeyingFigures>& keying) {
    if (!keying)
        return {QString(), QString(), QString(), QString(), QString(), QString()};
    return {figure(keying->dot),          figure(keying->dash),    figure(keying->elementGap),
            figure(keying->characterGap), figure(keying->wordGap), number(keying->keyedWpm)};
}

QString line(const QStringList& fields) {
    QStringList quoted;
    for (const QString& text : fields)
        quoted.append(field(text));
    return quoted.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QByteArray HistoryCsv::heading() {
    return line(kHeadings).toUtf8();
}

QByteArray HistoryCsv::row(const ExerciseRecord& exercise) {
    return line(QStringList{
                    exercise.gradedAt.toUTC().toString(Qt::ISODateWithMs),
                    modeName(exercise.mode),
                    sourceName(exercise.source),
                    QString::number(exercise.level),
                    QString::number(exercise.characterWpm),
                    number(exercise.characterSpacing),
                    number(exercise.wordSpacing),
                    number(exercise.effectiveWpm),
                    textCell(exercise.message),
                    textCell(exercise.copy),
                    number(exercise.score),
                } +
                keyingFields(exercise.keying))
        .toUtf8();
}

QByteArray HistoryCsv::write(const QList<ExerciseRecord>& exercises) {
    QByteArray bytes = heading();
    for (const ExerciseRecord& exercise : exercises)
        bytes += row(exercise);
    return bytes;
}
