/*
 * Fills an empty data folder with 14 days of made-up practice, six exercises a day, through the
 * same ExerciseHistory class the progress code provides. writeInto() sets the day's level, times
 * and speeds, and practise() draws the message and the faulty copy whose share of right characters
 * becomes the score. One random generator runs through all the days, so a change in the number of
 * draws alters every later exercise.
 */
#include "ProgressTourHistory.h"

#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/ProgressStatistics.h"

#include <QDir>
#include <QTimeZone>
#include <algorithm>
#include <random>

namespace {

constexpr int kDays = 14;
constexpr int kExercisesPerDay = 6;
constexpr int kGroups = 3;
constexpr int kGroupLength = 4;

struct Practice {
    QString message;
    QString copy;
    int right = 0;
};

// Each character slips with a chance of its own, higher for the later ones of the level and
// falling as the days go by; a slip is copied as the character taught next to it.
Practice practise(const QStringList& characters, int day, std::mt19937& random) {
    // The upper bound is inclusive, hence the minus one; the list must not be empty.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(characters.size()) - 1);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    Practice practice;
    for (int group = 0; group < kGroups; ++group) {
        if (group > 0) {
            practice.message += u' ';
            practice.copy += u' ';
            // The space counts as right because the score divides by the whole message length: 3 *
            // 4 + 2 = 14, so one slip gives 100 * 13 / 14, about 92.9.
            ++practice.right;
        }
        for (int i = 0; i < kGroupLength; ++i) {
            const int index = pick(random);
            // With 20 characters, index 10 on day 7 slips with (0.05 + 0.125) * 0.75, about 0.13.
            // The leading doubles keep the divisions from being done in integers.
            const double slip = (0.05 + 0.25 * index / characters.size()) * (1.0 - 0.5 * day / kDays);
            practice.message += characters[index];
            if (chance(random) < slip) {
                // The modulo lets the last character slip to the first.
                practice.copy += characters[(index + 1) % characters.size()];
            } else {
                practice.copy += characters[index];
                ++practice.right;
            }
        }
    }
    return practice;
}

} // namespace

QString ProgressTourHistory::writeInto(const QString& dataFolder, int level) {
    if (!QDir().mkpath(dataFolder))
        return QStringLiteral("cannot make the folder %1").arg(dataFolder);
    platform::LocalFileSystem files;
    ExerciseHistory history(ExerciseHistory::pathIn(dataFolder), files);
    if (!history.isOpen())
        return QStringLiteral("cannot open a history in %1").arg(dataFolder);
    // A fixed seed repeats the same draws from run to run; only the dates move.
    std::mt19937 random(20250303);
    // Day 0 is 14 days ago, so the last session falls on yesterday and none lies in the future.
    const QDateTime firstDay =
        QDateTime(QDate::currentDate().addDays(-kDays), QTime(18, 0), QTimeZone::systemTimeZone());
    for (int day = 0; day < kDays; ++day) {
        // The level climbs to the tour's level over the first half of the fortnight.
        const int dayLevel = std::clamp(1 + day * level * 2 / kDays, 1, level);
        const QStringList characters = ProgressStatistics::levelCharacters(dayLevel);
        for (int n = 0; n < kExercisesPerDay; ++n) {
            const Practice practice = practise(characters, day, random);
            ExerciseRecord record;
            // Six exercises 150 seconds apart run from 18:00:00 to 18:12:30.
            record.gradedAt = firstDay.addDays(day).addSecs(150 * qint64(n));
            record.level = dayLevel;
            record.characterWpm = 15;
            record.wordSpacing = 2.0;
            record.effectiveWpm = 9.0 + 3.0 * day / kDays;
            record.message = practice.message;
            record.copy = practice.copy;
            record.score = 100.0 * practice.right / practice.message.size();
            if (!history.record(record))
                return QStringLiteral("an exercise could not be written into %1").arg(history.path());
        }
    }
    return {};
}
