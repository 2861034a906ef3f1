/*
 * Runs the practice message generator with a seeded random source and checks the text it returns.
 * A request goes through one helper into a message, which is split at spaces into groups and then
 * into items, a procedural sign counting as one item. The tests then look at which items occur,
 * how large a share they take, or how long the groups are. The shares are random results, so their
 * tests use large messages and a tolerance.
 */
#include "morse/MorseCharacter.h"

#include <QRandomGenerator>
#include <QTest>
#include <optional>

namespace {

// The items of one group: single characters, and procedural signs whole with their brackets.
QStringList itemsOf(const QString& group) {
    QStringList items;
    for (qsizetype i = 0; i < group.size(); ++i) {
        if (group.at(i) == QLatin1Char('<')) {
            const qsizetype end = group.indexOf(QLatin1Char('>'), i);
            // Both brackets belong to the item: for "<AR>" at index 0 the closing bracket is at 3,
            // so 3 - 0 + 1 = 4 characters are taken. A '<' must have a '>' after it.
            items << group.mid(i, end - i + 1);
            // The loop's own increment then steps past the closing bracket.
            i = end;
        } else {
            items << QString(group.at(i));
        }
    }
    return items;
}

// An empty message splits into one empty group, which adds no items.
QStringList allItems(const QString& message) {
    QStringList items;
    for (const QString& group : message.split(QLatin1Char(' ')))
        items += itemsOf(group);
    return items;
}

// The defaults give 200 groups of 5, the 1000 items that the allowed-set test counts on. An unset
// optional means the caller passes no list at all, which differs from passing an empty one.
struct Request {
    int level = 1;
    int words = 200;
    int charsPerWord = 5;
    std::optional<QStringList> difficult;
    int frequency = -1;
    int maxChars = 7;
    std::optional<QStringList> signs;
};

// A new source is built from the seed on each call, so no test depends on the order in which the
// tests run.
QString generate(const Request& r, quint32 seed = 7) {
    QRandomGenerator random(seed);
    return MorseCharacter::getAutoTrainerList(random, r.level, r.words, r.charsPerWord, r.difficult,
                                              r.frequency, r.maxChars, r.signs);
}

// An empty item list gives 0.0 / 0.0, which is NaN; that fails the tolerance checks as well as the
// exact comparison, so an empty message cannot pass.
double shareOf(const QStringList& items, const QStringList& wanted) {
    qsizetype hits = 0;
    for (const QString& item : items)
        hits += wanted.contains(item) ? 1 : 0;
    return double(hits) / double(items.size());
}

} // namespace

class AutoTrainerGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    // The level is a zero-based index into the level list: K is entry 0, so level 1 gives M, and
    // 43 is the last of the 44 entries.
    void theNewCharacterOfALevelIsItsEntryInTheLevelList_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("character");
        QTest::newRow("level 1") << 1 << "M";
        QTest::newRow("level 2") << 2 << "R";
        QTest::newRow("level 5") << 5 << "A";
        QTest::newRow("level 43") << 43 << ":";
    }
    void theNewCharacterOfALevelIsItsEntryInTheLevelList() {
        QFETCH(int, level);
        QFETCH(QString, character);
        QCOMPARE(MorseCharacter::getNewCharacter(level), character);
    }

    // Level n draws from the first n + 1 entries, so level 3 has four characters. Frequency 100
    // weights every draw and frequency 1 none, which is why Q must not turn up in the last row.
    void everyCharacterComesFromTheAllowedSet_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QStringList>("difficult");
        QTest::addColumn<QStringList>("allowed");
        QTest::newRow("level 1 draws K and M") << 1 << -1 << QStringList() << QStringList{"K", "M"};
        QTest::newRow("level 3 draws the first four")
            << 3 << -1 << QStringList() << QStringList{"K", "M", "R", "S"};
        QTest::newRow("frequency 100 always gives the new character")
            << 5 << 100 << QStringList() << QStringList{"A"};
        QTest::newRow("frequency 100 with difficult characters gives only them")
            << 5 << 100 << QStringList{"Q", "Z"} << QStringList{"Q", "Z"};
        QTest::newRow("frequency 1 never weights")
            << 2 << 1 << QStringList{"Q"} << QStringList{"K", "M", "R"};
    }
    void everyCharacterComesFromTheAllowedSet() {
        QFETCH(int, level);
        QFETCH(int, frequency);
        QFETCH(QStringList, difficult);
        QFETCH(QStringList, allowed);
        Request request;
        request.level = level;
        request.frequency = frequency;
        // An empty column leaves the list unset, so weighting falls on the level's new character,
        // as in the row that expects nothing but A.
        if (!difficult.isEmpty())
            request.difficult = difficult;
        const QStringList items = allItems(generate(request));
        QCOMPARE(items.size(), 1000);
        QSet<QString> seen;
        for (const QString& item : items) {
            QVERIFY2(allowed.contains(item), qPrintable(item));
            seen.insert(item);
        }
        // The loop has shown that nothing foreign occurs; equal sizes now show that no allowed
        // character is missing. This needs the allowed list to be free of duplicates.
        QCOMPARE(seen.size(), allowed.size());
    }

    void weightedCharactersAppearWithTheirChance_data() {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<double>("expectedShare");
        // r is drawn from 1 to 99 and weights when below F: chance (F - 1) / 99.
        QTest::newRow("50 percent") << 50 << 49.0 / 99.0;
        QTest::newRow("20 percent") << 20 << 19.0 / 99.0;
        // A share of zero would still fail here, since 1/99 is about 0.0101 and the tolerance is
        // 0.01.
        QTest::newRow("2 percent") << 2 << 1.0 / 99.0;
    }
    void weightedCharactersAppearWithTheirChance() {
        QFETCH(int, frequency);
        QFETCH(double, expectedShare);
        Request request;
        request.level = 1;
        request.words = 4000;
        // Q and Z lie outside the level 1 pool of K and M, so each hit comes from weighting.
        request.difficult = QStringList{"Q", "Z"};
        request.frequency = frequency;
        const double share = shareOf(allItems(generate(request)), {"Q", "Z"});
        QVERIFY2(qAbs(share - expectedShare) < 0.01, qPrintable(QString::number(share)));
    }

    void proceduralSignsJoinTheLevelPoolWhole() {
        Request request;
        request.level = 1;
        request.words = 4000;
        request.signs = QStringList{"<AR>", "<SK>"};
        const QStringList items = allItems(generate(request));
        // Two characters and two signs make a pool of four, hence a quarter for each.
        for (const QString& wanted : QStringList{"K", "M", "<AR>", "<SK>"}) {
            const double share = shareOf(items, {wanted});
            QVERIFY2(qAbs(share - 0.25) < 0.01, qPrintable(QString("%1: %2").arg(wanted).arg(share)));
        }
    }

    void weightedCharactersTakePrecedenceOverSigns() {
        Request request;
        request.level = 1;
        request.frequency = 100;
        request.signs = QStringList{"<AR>"};
        const QStringList items = allItems(generate(request));
        QCOMPARE(shareOf(items, {"M"}), 1.0);
    }

    void groupsHaveTheRequestedShape_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("charsPerWord");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::newRow("three groups of five") << 3 << 5 << 7 << 5 << 5;
        // A length of -1 asks for random lengths from 1 to maxChars - 1: 7 gives 1 to 6, and 3
        // gives 1 to 2. With 2000 groups both ends are expected to occur.
        QTest::newRow("random length up to the control's options less two") << 2000 << -1 << 7 << 1 << 6;
        QTest::newRow("random length with a short control") << 2000 << -1 << 3 << 1 << 2;
        QTest::newRow("one group") << 1 << 4 << 7 << 4 << 4;
    }
    void groupsHaveTheRequestedShape() {
        QFETCH(int, words);
        QFETCH(int, charsPerWord);
        QFETCH(int, maxChars);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        Request request;
        // No signs are requested, so the size of a group's text is its number of characters.
        request.level = 10;
        request.words = words;
        request.charsPerWord = charsPerWord;
        request.maxChars = maxChars;
        const QString message = generate(request);
        QVERIFY(!message.startsWith(' ') && !message.endsWith(' '));
        QVERIFY(!message.contains(QStringLiteral("  ")));
        const QStringList groups = message.split(QLatin1Char(' '));
        QCOMPARE(groups.size(), words);
        int seenShortest = 1000;
        int seenLongest = 0;
        for (const QString& group : groups) {
            seenShortest = qMin(seenShortest, int(group.size()));
            seenLongest = qMax(seenLongest, int(group.size()));
        }
        // Exact comparison checks two things at once: no group leaves the range, and both of its
        // ends are reached.
        QCOMPARE(seenShortest, shortest);
        QCOMPARE(seenLongest, longest);
    }

    void noGroupsGiveAnEmptyMessage() {
        Request request;
        request.words = 0;
        // QString comparison treats null and empty as equal, so either result passes.
        QCOMPARE(generate(request), QString());
    }
};

QTEST_APPLESS_MAIN(AutoTrainerGeneratorTest)
#include "AutoTrainerGeneratorTest.moc"
