#include "progress/HistoryCsv.h"

#include <QStringList>

namespace {

const QStringList kHeadings = {
    QStringLiteral("graded_at"),    QStringLiteral("mode"),          QStringLiteral("source"),
    QStringLiteral("level"),        QStringLiteral("character_wpm"), QStringLiteral("character_spacing"),
    QStringLiteral("word_spacing"), QStringLiteral("effective_wpm"), QStringLiteral("message"),
    QStringLiteral("copy"),         QStringLiteral("score"),
};

QString field(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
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

QString line(const QStringList& fields) {
    QStringList quoted;
    for (const QString& text : fields)
        quoted.append(field(text));
    return quoted.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QByteArray HistoryCsv::write(const QList<ExerciseRecord>& exercises) {
    QString text = line(kHeadings);
    for (const ExerciseRecord& exercise : exercises) {
        text += line({
            exercise.gradedAt.toUTC().toString(Qt::ISODateWithMs),
            modeName(exercise.mode),
            sourceName(exercise.source),
            QString::number(exercise.level),
            QString::number(exercise.characterWpm),
            number(exercise.characterSpacing),
            number(exercise.wordSpacing),
            number(exercise.effectiveWpm),
            exercise.message,
            exercise.copy,
            number(exercise.score),
        });
    }
    return text.toUtf8();
}
