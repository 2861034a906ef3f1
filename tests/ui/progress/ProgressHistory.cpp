/*
 * Builds the exercise histories that the progress tests run on, with answers known in advance. The
 * writers differ in the slips, days and number of exercises they pass to one shared loop, which
 * stores records through the program's own history class. The tests take their expected figures
 * from the day and count functions here, so those and the loop must change together.
 */
#include "ProgressHistory.h"

#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/ProgressStatistics.h"

#include <QDir>
#include <QTimeZone>
#include <QtTest>

namespace ProgressHistory {

namespace {

// Four exercises on the first day, three on each of the others.
int dayOf(int exercise) {
    return exercise < 4 ? 0 : (exercise < 7 ? 1 : 2);
}

// The history ends at `days` or at `most`, whichever comes first. The score is set by the day and
// not worked out from the copy.
void write(const QString& fixtureFolder, int level, bool withSlips, int days = kDays, int most = kExercises) {
    const QStringList c = characters(level);
    // Three characters are sent and a fourth has to exist as the one never sent.
    QVERIFY(c.size() >= 4);
    QVERIFY(QDir().mkpath(fixtureFolder + QStringLiteral("/user")));
    platform::LocalFileSystem files;
    ExerciseHistory history(pathIn(fixtureFolder), files);
    QVERIFY(history.isOpen());
    const QDateTime firstDay(QDate(2025, 3, 3), QTime(12, 0), QTimeZone::utc());
    for (int n = 0; n < most; ++n) {
        const int day = dayOf(n);
        if (day >= days)
            break;
        ExerciseRecord record;
        record.gradedAt = firstDay.addDays(day).addSecs(60 * qint64(n));
        record.level = level;
        record.characterWpm = 15;
        record.effectiveWpm = daySpeed(day);
        record.message = c[0] + c[1] + c[2];
        // Even exercises copy the second character right: 0, 2, 4, 6 and 8.
        const bool secondRight = !withSlips || n % 2 == 0;
        const bool thirdRight = !withSlips || n < 8;
        // With slips, exercise 9 is copied as c0 c0 c1.
        record.copy = c[0] + (secondRight ? c[1] : c[0]) + (thirdRight ? c[2] : c[1]);
        record.score = dayScore(day);
        QVERIFY(history.record(record).has_value());
    }
}

} // namespace

QStringList characters(int level) {
    return ProgressStatistics::levelCharacters(level);
}

QString pathIn(const QString& fixtureFolder) {
    return ExerciseHistory::pathIn(fixtureFolder + QStringLiteral("/user"));
}

void writeScripted(const QString& fixtureFolder, int level) {
    write(fixtureFolder, level, true);
}

void writeAllRight(const QString& fixtureFolder, int level) {
    write(fixtureFolder, level, false);
}

void writeFirstExercises(const QString& fixtureFolder, int level, int count) {
    write(fixtureFolder, level, true, kDays, count);
}

void writeFirstDays(const QString& fixtureFolder, int level, int days) {
    write(fixtureFolder, level, true, days);
}

// One day gives 4, two give 7, three give 10; the bound on kExercises ends the loop for more days.
int exercisesOfFirstDays(int days) {
    int exercises = 0;
    while (exercises < kExercises && dayOf(exercises) < days)
        ++exercises;
    return exercises;
}

void addLongCustomText(const QString& fixtureFolder, int level, int length) {
    const QStringList c = characters(level);
    platform::LocalFileSystem files;
    ExerciseHistory history(pathIn(fixtureFolder), files);
    QVERIFY(history.isOpen());
    ExerciseRecord record;
    // The scripted days are 3 to 5 March, so this one is the newest.
    record.gradedAt = QDateTime(QDate(2025, 3, 6), QTime(12, 0), QTimeZone::utc());
    record.source = TrainingModes::CUSTOM;
    record.level = level;
    record.characterWpm = 15;
    record.effectiveWpm = 15.0;
    record.message = c[1].repeated(length);
    record.copy = record.message;
    record.score = 100.0;
    QVERIFY(history.record(record).has_value());
}

double dayScore(int day) {
    return 60.0 + 10.0 * day;
}

double daySpeed(int day) {
    return 8.0 + day;
}

} // namespace ProgressHistory
