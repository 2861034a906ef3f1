// Fills an exercise history with practice of the kind a student records over months, through
// the history's own writes, then measures what the progress screen waits for when it opens:
// opening the database and working out every figure the screen shows.
#include "QuickRun.h"
#include "morse/MorseCharacter.h"
#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/KochRule.h"
#include "progress/ProgressStatistics.h"
#include "progress/WeakCharacters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kExercises = 10000;
constexpr int kQuickExercises = 200;
constexpr int kGroupsPerMessage = 4;
constexpr int kGroupLength = 4;
constexpr int kLevels = 30;
constexpr int kConfusionsShown = 10;
constexpr int kRuns = 5;

// A message of four groups of four (19 characters with the spaces) at `level`, and a copy with
// about one slip in ten: a wrong letter, a missed one or an extra one.
struct Practice {
    QString message;
    QString copy;
};

Practice practiceAt(int level, std::mt19937& random) {
    const QStringList characters = ProgressStatistics::levelCharacters(level);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(characters.size()) - 1);
    std::uniform_int_distribution<int> slip(0, 29);
    Practice practice;
    for (int group = 0; group < kGroupsPerMessage; ++group) {
        if (group > 0) {
            practice.message += u' ';
            practice.copy += u' ';
        }
        for (int i = 0; i < kGroupLength; ++i) {
            const QString& sent = characters.at(pick(random));
            practice.message += sent;
            switch (slip(random)) {
            case 0:
                practice.copy += characters.at(pick(random));
                break;
            case 1:
                break;
            case 2:
                practice.copy += sent + characters.at(pick(random));
                break;
            default:
                practice.copy += sent;
            }
        }
    }
    return practice;
}

void fill(ExerciseHistory& history, int exercises) {
    std::mt19937 random(20260302);
    QDateTime gradedAt(QDate(2025, 1, 6), QTime(18, 0), QTimeZone::utc());
    for (int n = 0; n < exercises; ++n) {
        const int level = 1 + n * kLevels / exercises;
        const Practice practice = practiceAt(level, random);
        ExerciseRecord record;
        // Sessions of twenty exercises a minute apart, one session a day.
        gradedAt = (n % 20 == 0) ? gradedAt.addDays(1) : gradedAt.addSecs(60);
        record.gradedAt = gradedAt;
        record.level = level;
        record.characterWpm = 15;
        record.wordSpacing = 2.0;
        record.effectiveWpm = 11.9;
        record.message = practice.message;
        record.copy = practice.copy;
        record.score = 90.0;
        history.record(record);
    }
}

// Opens the history afresh and works out every figure of the screen; gives the milliseconds.
double openAndCompute(const QString& path, platform::FileSystem& files, int level) {
    QElapsedTimer timer;
    timer.start();
    ExerciseHistory history(path, files);
    const QList<ExerciseSummary> summaries = history.summaries();
    const QList<PeriodFigures> days = ProgressStatistics::byDay(summaries);
    const QList<PeriodFigures> sessions = ProgressStatistics::bySession(summaries);
    const QList<CharacterAccuracy> accuracy = ProgressStatistics::accuracyOf(
        ProgressStatistics::levelCharacters(level), history.characterTallies());
    const QList<Confusion> confusions =
        ProgressStatistics::mostFrequent(history.confusions(), kConfusionsShown);
    const bool ready = KochRule::readyForNextLevel(summaries, level);
    const QStringList weak = WeakCharacters::select(accuracy);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (days.isEmpty() || sessions.isEmpty() || accuracy.isEmpty() || confusions.isEmpty())
        std::printf("progress_open: the figures came out empty\n");
    Q_UNUSED(ready);
    Q_UNUSED(weak);
    return elapsed;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morselight.*.info=false"));
    const int exercises = isQuickRun(argc, argv) ? kQuickExercises : kExercises;

    QTemporaryDir folder;
    platform::LocalFileSystem files;
    const QString path = ExerciseHistory::pathIn(folder.path());
    QElapsedTimer filling;
    filling.start();
    {
        ExerciseHistory history(path, files);
        fill(history, exercises);
    }
    const double recordMs = filling.nsecsElapsed() / 1e6 / exercises;

    // The median of a few openings, each with its own connection and nothing kept between them.
    std::vector<double> runs;
    runs.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run)
        runs.push_back(openAndCompute(path, files, kLevels));
    std::sort(runs.begin(), runs.end());
    std::printf("progress_record_ms_per_exercise=%.3f exercises=%d\n", recordMs, exercises);
    std::printf("progress_open_ms=%.1f exercises=%d\n", runs.at(runs.size() / 2), exercises);
    return 0;
}
