/*
 * Checks, row by row, which characters are picked as weak from made-up tallies: those under 90
 * percent, weakest first, six at the most. Each row's tallies first pass through the accuracy
 * ranking for its level, so a row covers both steps together.
 */
#include "progress/WeakCharacters.h"

#include "progress/ProgressStatistics.h"

#include <QTest>

namespace {

// "K9/10 M3/4": K right 9 times of 10, M 3 of 4; "S0/0" never sent.
QList<CharacterTally> tallies(const QString& text) {
    QList<CharacterTally> result;
    for (const QString& entry : text.split(u' ', Qt::SkipEmptyParts)) {
        // The text puts the right count first while the tally takes the sent count first, hence
        // at(1) before at(0): "K9/10" becomes K, 10, 9.
        const QStringList counts = entry.mid(1).split(u'/');
        result.append({entry.left(1), counts.at(1).toInt(), counts.at(0).toInt()});
    }
    return result;
}

} // namespace

Q_DECLARE_METATYPE(CharacterTally)

class WeakCharactersTest : public QObject {
    Q_OBJECT

private slots:
    void weakestCharactersBelowNinetyAreChosen_data();
    void weakestCharactersBelowNinetyAreChosen();
};

void WeakCharactersTest::weakestCharactersBelowNinetyAreChosen_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<CharacterTally>>("history");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("90 % is not weak, 89 % is") << 2 << tallies("K9/10 M89/100 R100/100") << QStringList{"M"};
    QTest::newRow("weakest first") << 3 << tallies("K1/2 M3/4 R1/10 S0/5") << QStringList{"S", "R", "K", "M"};
    // The nine shares run from 0 percent for L to 80 for K, so R, M and K at 60, 70 and 80 fall
    // past the sixth place.
    QTest::newRow("at most six") << 8 << tallies("K8/10 M7/10 R6/10 S5/10 U4/10 A3/10 P2/10 T1/10 L0/10")
                                 << QStringList{"L", "T", "P", "A", "U", "S"};
    QTest::newRow("characters never sent are not guessed weak") << 3 << tallies("K5/10") << QStringList{"K"};
    QTest::newRow("characters outside the level are left out")
        << 1 << tallies("K1/10 M10/10 X0/10") << QStringList{"K"};
    // All three come to 50 percent from different counts, so it is the share that ties, not the
    // number of errors.
    QTest::newRow("equal shares keep the teaching order")
        << 2 << tallies("K1/2 M2/4 R5/10") << QStringList{"K", "M", "R"};
    QTest::newRow("nothing weak") << 1 << tallies("K10/10 M9/10") << QStringList();
    QTest::newRow("no history") << 1 << QList<CharacterTally>() << QStringList();
}

void WeakCharactersTest::weakestCharactersBelowNinetyAreChosen() {
    QFETCH(int, level);
    QFETCH(QList<CharacterTally>, history);
    QFETCH(QStringList, expected);

    const QList<CharacterAccuracy> accuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(level), history);
    QCOMPARE(WeakCharacters::select(accuracy), expected);
}

QTEST_APPLESS_MAIN(WeakCharactersTest)
#include "WeakCharactersTest.moc"
