/*
 * Replays a fixed script of six graded exercises into an exercise history in a temporary folder,
 * then checks the figures drawn from it: averages by day and by session, accuracy per character,
 * confusions and the choice of weak characters. The history is filled once, before the first test,
 * and the tests after it only read it, so the script and the expected numbers must change
 * together. The empty case opens a second history in a folder of its own.
 */
#include "progress/ProgressStatistics.h"

#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/WeakCharacters.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Builds a UTC moment in March 2026; a text that does not fit HH:mm:ss would give an invalid time.
QDateTime at(int day, const QString& time) {
    return QDateTime(QDate(2026, 3, day), QTime::fromString(time, QStringLiteral("HH:mm:ss")),
                     QTimeZone::utc());
}

// The score and speed are handed over as written, not worked out from the texts, so a row must
// carry numbers that fit them: KKMM copied as KKNM has 3 of 4 right, hence 75.
struct Scripted {
    QDateTime gradedAt;
    TrainingModes source;
    int level;
    QString message;
    QString copy;
    double score;
    double effectiveWpm;
};

// Two mornings of practice. Gaps: 10 min, 40 min; next day 29 min 59 s, then exactly 30 min.
const QList<Scripted> kScript = {
    {at(2, "09:00:00"), TrainingModes::AUTO_TRAINER, 1, "KMKM MKMK", "KMKM MKMK", 100.0, 10.0},
    {at(2, "09:10:00"), TrainingModes::AUTO_TRAINER, 1, "KKMM", "KKNM", 75.0, 10.0},
    {at(2, "09:50:00"), TrainingModes::AUTO_TRAINER, 2, "KMR", "KMK", 200.0 / 3.0, 12.0},
    {at(3, "08:00:00"), TrainingModes::AUTO_TRAINER, 2, "RRMK", "RMK", 75.0, 12.0},
    {at(3, "08:29:59"), TrainingModes::CUSTOM, 2, "MR", "NR", 50.0, 14.0},
    {at(3, "08:59:59"), TrainingModes::AUTO_TRAINER, 2, "RK", "RK", 100.0, 14.0},
};

// The start and end are the times of the first and last exercise in the period, not its calendar
// limits, so a period of one exercise has both equal.
struct Period {
    QDateTime start;
    QDateTime end;
    int exercises;
    double averageScore;
    double averageEffectiveWpm;
};

void comparePeriods(const QList<PeriodFigures>& actual, const QList<Period>& expected) {
    // A failed QCOMPARE returns from this function, so lists of different length end the
    // comparison before at(i) could run past the shorter one.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual.at(i).start, expected.at(i).start);
        QCOMPARE(actual.at(i).end, expected.at(i).end);
        QCOMPARE(actual.at(i).exercises, expected.at(i).exercises);
        // QCOMPARE gives doubles a small relative tolerance, so thirds such as 200.0 / 3.0 need
        // not match to the last bit.
        QCOMPARE(actual.at(i).averageScore, expected.at(i).averageScore);
        QCOMPARE(actual.at(i).averageEffectiveWpm, expected.at(i).averageEffectiveWpm);
    }
}

} // namespace

class ProgressStatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void scoresAndSpeedsAverageByDay();
    void sessionsBreakAtThirtyMinutes();
    void levelCharactersAreRankedWeakestFirst();
    void charactersNeverSentComeLast();
    void confusionsCountSubstitutionsOnly();
    void weakCharactersOfTheScriptAreTheOnesBelowNinety();
    void byDayFollowsTheStudentsCalendar();
    void nothingRecordedGivesNoFigures();

private:
    // Members are destroyed in reverse order, so the history goes before the file system it was
    // given and the folder that holds it.
    std::unique_ptr<QTemporaryDir> m_folder;
    platform::LocalFileSystem m_files;
    std::unique_ptr<ExerciseHistory> m_history;
};

// Qt Test runs this once before the other slots and skips them when a check here fails, so none of
// them works on a partly filled history.
void ProgressStatisticsTest::initTestCase() {
    m_folder = std::make_unique<QTemporaryDir>();
    m_history = std::make_unique<ExerciseHistory>(ExerciseHistory::pathIn(m_folder->path()), m_files);
    QVERIFY(m_history->isOpen());
    for (const Scripted& step : kScript) {
        ExerciseRecord record;
        record.gradedAt = step.gradedAt;
        record.source = step.source;
        record.level = step.level;
        record.message = step.message;
        record.copy = step.copy;
        record.score = step.score;
        record.effectiveWpm = step.effectiveWpm;
        QVERIFY(m_history->record(record));
    }
}

void ProgressStatisticsTest::scoresAndSpeedsAverageByDay() {
    // Every exercise weighs the same, whatever its length: the first day averages 100, 75 and
    // 66.67 to 80.56, and speeds of 10, 10 and 12 to 10.67.
    comparePeriods(
        ProgressStatistics::byDay(m_history->summaries(), QTimeZone::utc()),
        {
            {at(2, "09:00:00"), at(2, "09:50:00"), 3, (100.0 + 75.0 + 200.0 / 3.0) / 3.0, 32.0 / 3.0},
            {at(3, "08:00:00"), at(3, "08:59:59"), 3, 75.0, 40.0 / 3.0},
        });
}

void ProgressStatisticsTest::sessionsBreakAtThirtyMinutes() {
    // The 40-minute gap splits the first day, leaving (100 + 75) / 2 = 87.5 for its first part. On
    // the second day a gap of 29 min 59 s stays inside a session, while one of exactly 30 min
    // starts the next.
    comparePeriods(ProgressStatistics::bySession(m_history->summaries()),
                   {
                       {at(2, "09:00:00"), at(2, "09:10:00"), 2, 87.5, 10.0},
                       {at(2, "09:50:00"), at(2, "09:50:00"), 1, 200.0 / 3.0, 12.0},
                       {at(3, "08:00:00"), at(3, "08:29:59"), 2, 62.5, 13.0},
                       {at(3, "08:59:59"), at(3, "08:59:59"), 1, 100.0, 14.0},
                   });
}

void ProgressStatisticsTest::levelCharactersAreRankedWeakestFirst() {
    // K 9 of 9; M 7 of 9 (copied N twice); R 3 of 5 (copied K once, missed once).
    const QList<CharacterAccuracy> accuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(2), m_history->characterTallies());
    // RRMK copied as RMK costs a single R: the copy is aligned with the message, so the M and K
    // after the gap still count as right.
    QCOMPARE(accuracy.size(), 3);
    QCOMPARE(accuracy.at(0).character, QStringLiteral("R"));
    QCOMPARE(accuracy.at(0).sent, 5);
    QCOMPARE(accuracy.at(0).right, 3);
    QCOMPARE(accuracy.at(0).percent(), 60.0);
    QCOMPARE(accuracy.at(1).character, QStringLiteral("M"));
    QCOMPARE(accuracy.at(1).sent, 9);
    QCOMPARE(accuracy.at(1).right, 7);
    QCOMPARE(accuracy.at(2).character, QStringLiteral("K"));
    QCOMPARE(accuracy.at(2).percent(), 100.0);
}

void ProgressStatisticsTest::charactersNeverSentComeLast() {
    const QList<CharacterAccuracy> accuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(4), m_history->characterTallies());
    QStringList order;
    for (const CharacterAccuracy& entry : accuracy)
        order.append(entry.character);
    // S and U belong to level 4 but are not in the script; even K, with nothing wrong, stands
    // before them.
    QCOMPARE(order, QStringList({"R", "M", "K", "S", "U"}));
    QVERIFY(!accuracy.at(3).measured());
}

void ProgressStatisticsTest::confusionsCountSubstitutionsOnly() {
    const QList<Confusion> confusions = m_history->confusions();
    // The second and fifth exercises each copy M as N, and the third copies R as K. The R left out
    // of the fourth has no copied character to pair with, so it adds no entry.
    QCOMPARE(confusions.size(), 2);
    QCOMPARE(confusions.at(0).sent, QStringLiteral("M"));
    QCOMPARE(confusions.at(0).copied, QStringLiteral("N"));
    QCOMPARE(confusions.at(0).count, 2);
    QCOMPARE(confusions.at(1).sent, QStringLiteral("R"));
    QCOMPARE(confusions.at(1).copied, QStringLiteral("K"));
    QCOMPARE(confusions.at(1).count, 1);
    QCOMPARE(ProgressStatistics::mostFrequent(confusions, 1).size(), 1);
    QCOMPARE(ProgressStatistics::mostFrequent(confusions, 1).first().copied, QStringLiteral("N"));
}

void ProgressStatisticsTest::weakCharactersOfTheScriptAreTheOnesBelowNinety() {
    const QList<CharacterAccuracy> accuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(4), m_history->characterTallies());
    // R stands at 60 percent and M at 7 of 9, about 78; K has 100, and S and U have no share to
    // judge by.
    QCOMPARE(WeakCharacters::select(accuracy), QStringList({"R", "M"}));
}

void ProgressStatisticsTest::byDayFollowsTheStudentsCalendar() {
    // Nine and a half hours west the first morning's midnight falls at 09:30 UTC: the exercise
    // at 09:50 UTC belongs to the next local day, with the whole second morning.
    const QTimeZone marquesas(-(9 * 3600 + 1800));
    // In local time 09:00 and 09:10 UTC become 23:30 and 23:40 on March 1, 09:50 becomes 00:20 on
    // March 2, and the last exercise 23:29:59 on that same day.
    const QList<PeriodFigures> days = ProgressStatistics::byDay(m_history->summaries(), marquesas);
    QCOMPARE(days.size(), 2);
    QCOMPARE(days.at(0).exercises, 2);
    QCOMPARE(days.at(0).averageScore, 87.5);
    QCOMPARE(days.at(1).exercises, 4);
    QCOMPARE(days.at(1).start, at(2, "09:50:00"));
}

void ProgressStatisticsTest::nothingRecordedGivesNoFigures() {
    QTemporaryDir folder;
    ExerciseHistory empty(ExerciseHistory::pathIn(folder.path()), m_files);
    QVERIFY(ProgressStatistics::byDay(empty.summaries()).isEmpty());
    QVERIFY(ProgressStatistics::bySession(empty.summaries()).isEmpty());
    QVERIFY(empty.confusions().isEmpty());
    const QList<CharacterAccuracy> accuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(1), empty.characterTallies());
    // The level's two characters are listed even without tallies, so the selection below is given
    // unmeasured entries, not an empty list.
    QCOMPARE(accuracy.size(), 2);
    QVERIFY(WeakCharacters::select(accuracy).isEmpty());
}

QTEST_GUILESS_MAIN(ProgressStatisticsTest)
#include "ProgressStatisticsTest.moc"
