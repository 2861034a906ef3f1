/*
 * Checks when KochRule::readyForNextLevel lets a student move up, by feeding it lists of graded
 * exercises, oldest first. Each table row gives a list, a level and the expected answer, and one
 * test function runs them all. The rows pin an average of at least 90 over the last ten
 * auto-trainer exercises at that level, and a refusal at level 43 whatever the scores.
 */
#include "progress/KochRule.h"

#include <QTest>

namespace {

ExerciseSummary graded(int level, double score, TrainingModes source = TrainingModes::AUTO_TRAINER) {
    ExerciseSummary summary;
    summary.source = source;
    summary.level = level;
    summary.score = score;
    return summary;
}

// `count` auto-trainer exercises at `level`, each scored `score`.
QList<ExerciseSummary> run(int level, int count, double score) {
    QList<ExerciseSummary> exercises;
    for (int i = 0; i < count; ++i)
        exercises.append(graded(level, score));
    return exercises;
}

} // namespace

// Lets ExerciseSummary lists travel through QVariant, which the table's column and QFETCH use.
Q_DECLARE_METATYPE(ExerciseSummary)

class KochRuleTest : public QObject {
    Q_OBJECT

private slots:
    void readinessTakesTheLastTenAtTheLevel_data();
    void readinessTakesTheLastTenAtTheLevel();
};

void KochRuleTest::readinessTakesTheLastTenAtTheLevel_data() {
    QTest::addColumn<QList<ExerciseSummary>>("exercises");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("ready");

    QTest::newRow("ten at 90 %") << run(3, 10, 90.0) << 3 << true;
    QTest::newRow("ten at 89 %") << run(3, 10, 89.0) << 3 << false;
    QTest::newRow("nine of ten right, as the grader computes it")
        << run(3, 10, 9.0 / 10.0 * 100.0) << 3 << true;
    // 0.9f is slightly below 0.9, so this row guards against rounding turning nine right out of
    // ten into a miss.
    QTest::newRow("single precision 90 %")
        << run(3, 10, static_cast<double>(9.0f / 10.0f * 100.0f)) << 3 << true;
    QTest::newRow("nine exercises are too few") << run(3, 9, 100.0) << 3 << false;
    QTest::newRow("no exercises") << QList<ExerciseSummary>() << 3 << false;

    QList<ExerciseSummary> averaged = run(3, 5, 100.0) + run(3, 5, 80.0);
    QTest::newRow("average of 100 and 80 reaches 90") << averaged << 3 << true;
    // (5 × 100 + 4 × 80 + 70) / 10 = 89, one point short.
    QList<ExerciseSummary> justShort = run(3, 5, 100.0) + run(3, 4, 80.0) + run(3, 1, 70.0);
    QTest::newRow("average of 89 stays") << justShort << 3 << false;

    // The last ten average 95; counting all fifteen would give about 63 and refuse.
    QList<ExerciseSummary> oldFailures = run(3, 5, 0.0) + run(3, 10, 95.0);
    QTest::newRow("older exercises do not count") << oldFailures << 3 << true;
    // The window slides to nine scores of 95 and the 0, so the average is 855 / 10 = 85.5.
    QList<ExerciseSummary> recentFailure = run(3, 10, 95.0) + run(3, 1, 0.0);
    QTest::newRow("a poor latest exercise counts") << recentFailure << 3 << false;

    // Nineteen perfect exercises, but just nine at level 3, so the count falls short.
    QList<ExerciseSummary> otherLevels = run(3, 9, 100.0) + run(2, 5, 100.0) + run(4, 5, 100.0);
    QTest::newRow("other levels are not counted") << otherLevels << 3 << false;
    // The ten at level 3 average 92. Taking the last ten of the list first and filtering by level
    // afterwards would leave seven, too few.
    QList<ExerciseSummary> interleaved = run(3, 5, 92.0) + run(2, 3, 10.0) + run(3, 5, 92.0);
    QTest::newRow("other levels between them are skipped") << interleaved << 3 << true;

    QList<ExerciseSummary> otherSources = run(3, 9, 100.0);
    // Right level and full score, yet the source rules these two out and nine remain.
    otherSources.append(graded(3, 100.0, TrainingModes::CUSTOM));
    otherSources.append(graded(3, 100.0, TrainingModes::INSTRUCTIONAL));
    QTest::newRow("custom and instructional texts are not counted") << otherSources << 3 << false;

    // A perfect run isolates the upper bound: 43 is refused and 42, in the next row, passes with
    // the same scores.
    QTest::newRow("the last level has none above it") << run(43, 10, 100.0) << 43 << false;
    QTest::newRow("the level below the last") << run(42, 10, 100.0) << 42 << true;
}

void KochRuleTest::readinessTakesTheLastTenAtTheLevel() {
    QFETCH(QList<ExerciseSummary>, exercises);
    QFETCH(int, level);
    QFETCH(bool, ready);

    QCOMPARE(KochRule::readyForNextLevel(exercises, level), ready);
}

QTEST_APPLESS_MAIN(KochRuleTest)
#include "KochRuleTest.moc"
