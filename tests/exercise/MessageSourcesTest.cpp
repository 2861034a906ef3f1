/*
 * Tests where the text of an exercise message comes from and how the student's copy of it is
 * graded and shown. Each test boots an ExerciseScene, writes its settings straight into the game
 * and UI objects or into a stored record, and then asks for a message. The settings have to be in
 * place before that request, because the text is composed from them. Some tests go on to enter a
 * copy, press the check button and read the message, entry and percentage labels. Expected texts
 * stay exact even for generated messages, because levels, groups and frequencies are chosen to
 * leave one possible result or one possible shape.
 */
#include "ExerciseScene.h"
#include "RecordSamples.h"
#include "exercise/GameManager.h"
#include "exercise/PlayerDataFile.h"
#include "keying/Transmitter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The data tables carry these enums as columns, which addColumn and QFETCH handle as meta types.
// The declarations have to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(GameModes)
Q_DECLARE_METATYPE(TrainingModes)
Q_DECLARE_METATYPE(platform::PlatformKind)

namespace {

// Takes the text by value, so the caller keeps the original for later comparison. Characters not
// listed stay as they are: "KM MK" masked with "KM" becomes two backticks, the space, and two
// backticks.
QString masked(QString text, const QString& characters) {
    for (const QChar character : characters)
        text.replace(character, QLatin1Char('`'));
    return text;
}

// The coloured copy's characters, tags removed.
QString shownCopy(const TextEntryField* entry) {
    // Joining the runs in order gives one string to compare, however the graded copy was split up
    // for colouring.
    QString plain;
    for (const TextEntryField::Run& run : entry->shownRuns())
        plain += run.text;
    return plain;
}

bool writeRecord(const QString& path, const PlayerData& record) {
    // QFile::open does not create missing folders, so the path is made first. A failure here
    // surfaces as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when the file opened and at least one byte was accepted, as write returns -1 on
    // error. The file closes when it leaves scope, so the record is flushed before the caller
    // restarts the program.
    return file.open(QIODevice::WriteOnly) && file.write(PlayerDataFile::encode(record)) > 0;
}

} // namespace

// Qt Test runs each private slot as a test; one with a matching _data slot runs once per row of
// that table. Every test function builds its own scene, so settings changed on a scene need no
// resetting afterwards.
class MessageSourcesTest : public QObject {
    Q_OBJECT

private slots:
    void theNewCharactersAreHiddenOnlyForAutoTrainerMessagesReceived_data();
    void theNewCharactersAreHiddenOnlyForAutoTrainerMessagesReceived();
    void customTextMarksNewCharactersWithABacktick_data();
    void customTextMarksNewCharactersWithABacktick();
    void anInstructionalPresetFlashesItsTextThreeSecondsAfterThePress();
    void theSelectionReadersTakeTheSharedListsInEitherLayout_data();
    void theSelectionReadersTakeTheSharedListsInEitherLayout();
    void theNewCharacterWeightingKeepsTheDifficultCharactersOut();
    void randomCountsStayWithinTheOptionsOfTheirControls();
    void aCheckInConversationModeGradesNothing();
};

void MessageSourcesTest::theNewCharactersAreHiddenOnlyForAutoTrainerMessagesReceived_data() {
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<TrainingModes>("source");
    QTest::addColumn<bool>("hidden");

    // Only this row combines the auto trainer with receive practice. The other two rows each
    // change one of those conditions, so a failure tells which of them is being ignored.
    QTest::newRow("auto trainer, receive practice")
        << GameModes::PRACTICE_RECV << TrainingModes::AUTO_TRAINER << true;
    QTest::newRow("auto trainer, transmit practice")
        << GameModes::PRACTICE_XMIT << TrainingModes::AUTO_TRAINER << false;
    QTest::newRow("instructional, receive practice")
        << GameModes::PRACTICE_RECV << TrainingModes::INSTRUCTIONAL << false;
}

void MessageSourcesTest::theNewCharactersAreHiddenOnlyForAutoTrainerMessagesReceived() {
    QFETCH(GameModes, mode);
    QFETCH(TrainingModes, source);
    QFETCH(bool, hidden);

    ExerciseScene scene;
    scene.boot();
    // Switched on by the student: the switch's save carries it into the record that grading reads.
    scene.ui().hideNewChar->setIsOn(true);
    QVERIFY(scene.game().data.hideNewChar);
    scene.game().gameMode = mode;
    scene.game().trainingMode = source;
    scene.chooseLevel(1);
    scene.chooseGroups(2, 2);
    // Used by the instructional row only. The selection counts from 1, so 1 means the first text
    // of the list, and the text has the same shape as the auto trainer's two groups of two.
    scene.ui().instructonalWordList = {QStringLiteral("KM MK")};
    scene.game().selectedInstructionalText = 1;
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    // Two groups of two letters and one space make 5 characters from either source; the 20%
    // expected below depends on this length.
    QCOMPARE(message.size(), 5);

    // The copy has a backtick wherever a K or M was sent.
    const QString copy = masked(message, QStringLiteral("KM"));
    // In transmit practice the entry is filled by the key decoder and not by typing, so the copy
    // is set on the field directly.
    if (mode == GameModes::PRACTICE_XMIT)
        scene.entry()->setText(copy); // as the key decoder writes it
    else
        QVERIFY(scene.type(copy));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    // Either way the space between the groups is right and shown as a space.
    QCOMPARE(shownCopy(scene.ui().checkLogEntryInput), copy);
    if (hidden) {
        // With hiding on, the message label shows the same backticks as the copy, and a backtick
        // counts as right for a new character.
        QCOMPARE(scene.ui().morseCodeMessage->text(), copy);
        QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    } else {
        QCOMPARE(scene.ui().morseCodeMessage->text(), message);
        // The four backticks are wrong against K and M and only the space matches: 1 of 5
        // characters is 20%.
        QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("20%"));
    }
}

void MessageSourcesTest::customTextMarksNewCharactersWithABacktick_data() {
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("flashed");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("shownMessage");
    QTest::addColumn<QString>("percentage");

    // The backtick in the custom text marks the character after it as new. It is not flashed
    // itself, and after grading the marked character is shown as a backtick.
    QTest::newRow("backtick typed for the new character") << "CQ `X DE"
                                                          << "CQ X DE"
                                                          << "cq ` de"
                                                          << "CQ ` DE"
                                                          << "100%";
    QTest::newRow("the new character itself typed") << "CQ `X DE"
                                                    << "CQ X DE"
                                                    << "cq x de"
                                                    << "CQ ` DE"
                                                    << "100%";
    // The flashed text has 7 characters. The first backtick stands where an unmarked C was sent
    // and is wrong, while the second stands for the marked X and is right: 6 of 7 is 85.7, shown
    // as 86%.
    QTest::newRow("backtick where an unmarked character was sent") << "CQ `X DE"
                                                                   << "CQ X DE"
                                                                   << "`q ` de"
                                                                   << "CQ ` DE"
                                                                   << "86%";
    // Marking one K marks the later plain K as well, though not the K inside the sign. The final k
    // typed as a letter is still graded right.
    QTest::newRow("a procedural sign keeps its letters") << "`K <SK> K"
                                                         << "K <SK> K"
                                                         << "` <sk> k"
                                                         << "` <SK> `"
                                                         << "100%";
    QTest::newRow("a final backtick marks nothing") << "AB`"
                                                    << "AB"
                                                    << "ab"
                                                    << "AB"
                                                    << "100%";
}

void MessageSourcesTest::customTextMarksNewCharactersWithABacktick() {
    QFETCH(QString, customText);
    QFETCH(QString, flashed);
    QFETCH(QString, copy);
    QFETCH(QString, shownMessage);
    QFETCH(QString, percentage);

    ExerciseScene scene;
    scene.boot();
    scene.game().trainingMode = TrainingModes::CUSTOM;
    scene.game().customText = customText;
    // Marked before the request, so that onCountSince takes in every flash the request causes.
    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    QCOMPARE(scene.game().currentMorseCodeMessage, flashed);
    QVERIFY(scene.ui().CheckLogNextBtn->isHidden());
    // The scene is freshly booted and asks for one message only, so the first Done event belongs
    // to it.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 30.0));
    QCOMPARE(scene.trace().onCountSince(sinceRequest), flashesOf(flashed));

    QVERIFY(scene.type(copy));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().morseCodeMessage->text(), shownMessage);
    // The mobile label is checked too, although the exercise was started through the default
    // button: grading writes the message to both layouts.
    QCOMPARE(scene.mobile().morseCodeMessage->text(), shownMessage);
    QCOMPARE(scene.ui().checkLogPercent->text(), percentage);
}

void MessageSourcesTest::anInstructionalPresetFlashesItsTextThreeSecondsAfterThePress() {
    ExerciseScene scene;
    scene.boot();
    scene.ui().instructonalWordList = {QStringLiteral("PARIS"), QStringLiteral("CQ DE K")};
    scene.game().trainingMode = TrainingModes::INSTRUCTIONAL;
    // Counted from 1, so 2 picks the second text, "CQ DE K". With two texts in the list, a
    // selection read from 0 could not pass.
    scene.game().selectedInstructionalText = 2;

    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("transmit")));
    const double waited = scene.secondsUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); });
    // The tolerance covers only floating-point rounding in the summed time; a composition one
    // frame early or late fails.
    QVERIFY2(qAbs(waited - 3.0) < 1e-6, qPrintable(QStringLiteral("composed after %1 s").arg(waited)));
    QCOMPARE(scene.game().currentMorseCodeMessage, QStringLiteral("CQ DE K"));
    QVERIFY(scene.ui().CheckLogNextBtn->isHidden());
    // The entry takes typing and the transmitter is not listening: the student copies this message
    // and does not key it.
    QVERIFY(scene.ui().checkLogEntryInput->isInteractive());
    QVERIFY(!Transmitter::instance->Listen);
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 30.0));
    QCOMPARE(scene.trace().onCountSince(sincePress), flashesOf(QStringLiteral("CQ DE K")));
    QVERIFY(scene.trace().lampFollowedEvents());
}

void MessageSourcesTest::theSelectionReadersTakeTheSharedListsInEitherLayout_data() {
    QTest::addColumn<platform::PlatformKind>("platform");
    QTest::addColumn<QString>("transmitButton");

    QTest::newRow("standard layout") << platform::PlatformKind::LinuxDesktop << "transmit";
    QTest::newRow("mobile layout") << platform::PlatformKind::Android << "transmitBtn";
}

void MessageSourcesTest::theSelectionReadersTakeTheSharedListsInEitherLayout() {
    QFETCH(platform::PlatformKind, platform);
    QFETCH(QString, transmitButton);

    ProgramFixture::Setup setup;
    setup.platformKind = platform;
    ExerciseScene scene(setup);
    scene.boot();
    // The settings as an earlier run stored them; the phone's menu offers no controls for them.
    PlayerData record = RecordSamples::storedDefaults();
    record.numOfWords = 3;
    record.numOfWordsIndex = 3;
    record.numOfCharsWord = 4;
    record.numOfCharsWordIndex = 4;
    // At 100 every character comes from the difficult list. With Q as its only usable entry, the
    // message is fixed at three groups of four Qs, which also proves the stored counts were used.
    record.difficultCharFrequency = 100;
    QVERIFY(writeRecord(scene.dataFilePath(), record));
    scene.restart();
    QCOMPARE(scene.game().numOfWords, 3);
    // What the switches of either layout's panels write; an empty name is no selection.
    scene.ui().ProSignsToInitialize = {QStringLiteral("AR"), QString(), QStringLiteral("SK")};
    scene.ui().DifficultCharList = {QStringLiteral("Q"), QString()};

    QVERIFY(scene.requestMessage(transmitButton));
    QVERIFY(scene.game().selectedProSigns.has_value());
    // The readers drop the empty names and put each procedural sign in angle brackets, keeping the
    // order of the list.
    QCOMPARE(*scene.game().selectedProSigns, QStringList({QStringLiteral("<AR>"), QStringLiteral("<SK>")}));
    QVERIFY(scene.game().selectedDiffChars.has_value());
    QCOMPARE(*scene.game().selectedDiffChars, QStringList{QStringLiteral("Q")});
    QCOMPARE(scene.game().currentMorseCodeMessage, QStringLiteral("QQQQ QQQQ QQQQ"));
}

void MessageSourcesTest::theNewCharacterWeightingKeepsTheDifficultCharactersOut() {
    ExerciseScene scene;
    scene.boot();
    scene.ui().DifficultCharList = {QStringLiteral("Q")};
    // Both weightings ask for every character, so the test shows which one wins.
    scene.game().newCharFrequency = 100;
    scene.game().difficultCharFrequency = 100;
    scene.chooseLevel(5);
    scene.chooseGroups(2, 3);

    QVERIFY(scene.requestMessage());
    // No value at all, although Q is in the list: the difficult characters are left out of the
    // selection, not merely outweighed.
    QVERIFY(!scene.game().selectedDiffChars.has_value());
    QVERIFY(!scene.game().selectedProSigns.has_value());
    // Level 5 brings in A.
    QCOMPARE(scene.game().currentMorseCodeMessage, QStringLiteral("AAA AAA"));
}

void MessageSourcesTest::randomCountsStayWithinTheOptionsOfTheirControls() {
    ExerciseScene scene;
    scene.boot();
    // Transmit practice composes a Next message after half a second and flashes nothing.
    scene.game().gameMode = GameModes::PRACTICE_XMIT;
    // -1 asks for a random number of groups and a random group length, drawn anew for each
    // message.
    scene.chooseGroups(-1, -1);
    // The limits come from the length of each option list less two, so a list of 12 entries would
    // allow up to 10. They follow the controls if options are added.
    const int mostGroups = scene.ui().numOfWords->count() - 2;
    const int longestGroup = scene.ui().numOfCharsWord->count() - 2;

    QVERIFY(scene.requestMessage());
    QSet<qsizetype> groupCounts;
    for (int message = 0; message < 40; ++message) {
        const QStringList groups = scene.game().currentMorseCodeMessage.split(QLatin1Char(' '));
        // Splitting an empty message still yields one empty group, so an empty message is caught
        // by the size check on each group below, as is a doubled space.
        QVERIFY2(!groups.isEmpty() && groups.size() <= mostGroups,
                 qPrintable(scene.game().currentMorseCodeMessage));
        for (const QString& group : groups)
            QVERIFY2(group.size() >= 1 && group.size() <= longestGroup,
                     qPrintable(scene.game().currentMorseCodeMessage));
        groupCounts.insert(groups.size());
        // Cleared before Next is pressed, since the wait below ends as soon as the message is not
        // empty and would otherwise accept the old one.
        scene.game().currentMorseCodeMessage.clear();
        QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
        QVERIFY(scene.runUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); }, 2.0));
    }
    // A fixed count would pass every check in the loop, so at least two different group counts
    // must turn up among the 40 messages.
    QVERIFY(groupCounts.size() > 1);
}

void MessageSourcesTest::aCheckInConversationModeGradesNothing() {
    ExerciseScene scene;
    scene.boot();
    scene.game().gameMode = GameModes::CONVERSATION;
    QVERIFY(scene.requestMessage());
    QVERIFY(Transmitter::instance->Listen);
    QVERIFY(!scene.ui().checkLogEntryInput->isInteractive());
    // Raised directly in place of keying, this stands for one finished word reaching the
    // listeners.
    Transmitter::NewWordTransimittedEvent.raise(QStringLiteral("CQ"));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QString());
    // No graded copy: the check log lists the words keyed so far in its exchange instead.
    QCOMPARE(scene.ui().checkLogEntryInput->text(), QString());
    QVERIFY(scene.ui().exchangeLog->isVisible());
    QVERIFY2(scene.ui().exchangeLog->textLabel()->text().contains(QStringLiteral("CQ")),
             qPrintable(scene.ui().exchangeLog->textLabel()->text()));
}

// QTEST_MAIN supplies main and the application object the widgets need. As the Q_OBJECT class is
// defined in a source file, its generated moc code has to be included after it, or the link fails.
QTEST_MAIN(MessageSourcesTest)
#include "MessageSourcesTest.moc"
