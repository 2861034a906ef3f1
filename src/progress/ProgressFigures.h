#pragma once

#include "content/TrainingModes.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The plain values the history hands to its statistics and the statistics to the screen.

// What the statistics need of one stored exercise.
struct ExerciseSummary {
    QDateTime gradedAt;
    TrainingModes source = TrainingModes::AUTO_TRAINER;
    int level = 1;
    double score = 0.0;
    double effectiveWpm = 0.0;
    // The stored row's id; 0 for an exercise not yet written.
    qint64 id = 0;
};

// Which exercises a per-character figure counts: the auto trainer's at one level, whose
// characters the level teaches, or every exercise of the other sources (instructional and
// custom texts), which may send any character and in any amount.
struct ExerciseScope {
    enum class Kind { AutoTrainerLevel, OtherSources };
    Kind kind = Kind::AutoTrainerLevel;
    int level = 1;

    static ExerciseScope autoTrainerAt(int level) { return {Kind::AutoTrainerLevel, level}; }
    static ExerciseScope otherSources() { return {Kind::OtherSources, 0}; }
};

// How often one character was sent, and how often it was copied right.
struct CharacterTally {
    QString character;
    int sent = 0;
    int right = 0;
};

// A character sent as one thing and copied as another, with the number of times it happened.
struct Confusion {
    QString sent;
    QString copied;
    int count = 0;
};

// One stored position of an exercise, as it was lined up with the message; an empty text
// where a side has no character (a missed or an extra one).
struct StoredPosition {
    QString sent;
    QString copied;
    bool right = false;
};

// The averages of a stretch of exercises: a day, or a session of exercises close together.
struct PeriodFigures {
    QDateTime start;
    QDateTime end;
    int exercises = 0;
    double averageScore = 0.0;
    double averageEffectiveWpm = 0.0;
};

// A character of the level with its accuracy; a character never sent has no accuracy yet.
struct CharacterAccuracy {
    QString character;
    int sent = 0;
    int right = 0;

    bool measured() const { return sent > 0; }
    double percent() const { return measured() ? 100.0 * right / sent : 0.0; }
};
