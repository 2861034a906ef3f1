/*
 * Runs conversation exercises in the whole program, where the station flashes its lines one by one
 * and the student's keyed words answer them. A transmit request in the menu composes a message and
 * builds an exchange; many tests then replace it with one around a known message. Keyed words come
 * either straight from the decoder's event or through the space bar in simulated frames. The
 * outcome is read from the ConversationManager's lists, counter and running texts, from the trace
 * of light edges and from the check log. Marks in the trace separate the flashes of one step from
 * earlier ones, so a mark has to be taken before the frames it is meant to count.
 */
#include "ConversationScene.h"
#include "StudentInput.h"
#include "content/ConversationManager.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/UnitCharacterName.h"
#include "platform/Awaitables.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(GameModes)

namespace {

// The length of one simulated frame, used as the tolerance where a moment can fall on a
// neighbouring frame.
constexpr double kFrame = 1.0 / 60.0;

ConversationManager& manager() {
    return *ConversationManager::instance;
}

// What the key decoder announces when the student has keyed a word.
void announceKeyedWord(const QString& word) {
    // The listeners run inside raise(), so a test can check the counter and the running texts
    // right away, without stepping a frame.
    Transmitter::NewWordTransimittedEvent.raise(word);
}

// Conversation mode chosen in the menu and a transmit request: the auto trainer composes the
// message after its request delay and hands it to the conversation.
bool requestConversation(ExerciseScene& scene, const QString& kind) {
    // Clicked only while it is off, since a click on a switch that is on would turn conversation
    // mode off again.
    if (!scene.ui().conversationMode->isOn() && !student::click(scene.ui().conversationMode))
        return false;
    // findText gives -1 for a kind that is not in the list, and the request then fails here
    // instead of running with another kind.
    const int type = scene.ui().conversationModeType->findText(kind);
    if (type < 0 || !student::choose(scene.ui().conversationModeType, type))
        return false;
    return scene.requestMessage();
}

// A directional conversation requested in the menu, with its exchange then built around
// `message` in place of the random auto-trainer message.
void startDirectionalExchange(ExerciseScene& scene, const QString& message) {
    if (!requestConversation(scene, QStringLiteral("Directional")))
        QTest::qFail("could not request a conversation in the menu", __FILE__, __LINE__);
    // The request above has already built an exchange around the random message; this call
    // replaces it, so script warnings appear twice.
    manager().GenerateDirectionalMessage(message);
}

// Runs until the flash player announces the end of the next play; the frame time is then the
// moment it ended.
bool untilFlashingEnds(ExerciseScene& scene, double maxSeconds = 30.0) {
    // The count is taken on entry, so an end already in the trace does not satisfy the wait. Call
    // this before the awaited play is over, or it waits for the one after it.
    const int done = scene.trace().count(LightEdge::Kind::Done);
    return scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > done; }, maxSeconds);
}

// The check log's exchange as the student reads it, one turn a line.
QStringList linesOf(const ExchangeLog& log) {
    QTextDocument document;
    // The label holds rich text, so it is parsed as a document first; comparing the markup itself
    // would tie the tests to its tags.
    document.setHtml(log.textLabel()->text());
    QStringList lines;
    for (const QString& line : document.toPlainText().split(
             QRegularExpression(QStringLiteral("[\\n\\x{2028}]")), Qt::SkipEmptyParts))
        lines.append(line.simplified());
    // simplified() has folded runs of white space into single blanks, so the spacing used for
    // layout does not matter in comparisons.
    return lines;
}

// Walks the fragments of each block, which are runs of text in one format, so a marked character
// comes out as an entry of its own when its neighbours are not underlined.
QStringList underlined(const ExchangeLog& log) {
    QTextDocument document;
    document.setHtml(log.textLabel()->text());
    QStringList marked;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().fontUnderline())
                marked.append(fragment.fragment().text());
        }
    }
    return marked;
}

// Whether the student sees the whole widget: inside the window, cut off by no panel.
bool seenWhole(ProgramFixture& fixture, QWidget* widget) {
    QWidget& window = fixture.window();
    // The rectangle is moved into the window's coordinates, because a widget's own rectangle
    // starts at 0, 0 wherever it lies.
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    // Lying inside the window is not enough: a scroll area or panel can still clip the widget. Its
    // visible region equals its full rectangle only when nothing is cut away.
    return widget->isVisible() && window.rect().contains(place) &&
           widget->visibleRegion() == QRegion(widget->rect());
}

bool resendPending() {
    // Asks the scheduler whether the delayed repetition is queued, which tells a stopped
    // repetition from one whose time has not come.
    return platform::currentScheduler().isInvoking(&manager(), ConversationManager::kResendCall);
}

// Counts on single blanks between groups; two in a row would give an empty group.
QStringList groupsOf(const QString& message) {
    return message.split(QLatin1Char(' '));
}

// --- Keying with the space bar, at 10 WPM with the default calibration (dot 0.12 s), in frames
// of 1/60 s: the rhythm the light flashes, with each character gap a little over three units,
// so that the decoder, which counts the silence from the frame after the release, has the
// character complete before the next press.
constexpr int kDotFrames = 7;           // 0.117 s
constexpr int kDashFrames = 22;         // 0.367 s
constexpr int kElementGapFrames = 7;    // one unit, within the character
constexpr int kCharacterGapFrames = 25; // 0.417 s
constexpr int kWordEndFrames = 90;      // 1.5 s: more than the character and word gaps together

// Presses and releases the key through the fixture, so the whole path from key event to decoder
// takes part. Each wait is the rest of a longer gap: after an element 7 frames have passed, 18
// more make the character gap of 25, and 65 more the word end of 90. A "T" thus takes 22 + 7 + 18
// + 65 = 112 frames, about 1.9 s.
void keyWithSpaceBar(ProgramFixture& fixture, const QString& word) {
    for (const QChar character : word) {
        // The character's pattern also lists the silences between its elements. Those entries are
        // skipped, because the step after each release already provides the gap.
        for (const QString& element : MorseCharacter::getCharacter(QString(character))) {
            if (element == UnitCharacterName::FLASH_SPACE)
                continue;
            fixture.keyPress(Qt::Key_Space);
            fixture.step(element == UnitCharacterName::DOT ? kDotFrames : kDashFrames);
            fixture.keyRelease(Qt::Key_Space);
            fixture.step(kElementGapFrames);
        }
        fixture.step(kCharacterGapFrames - kElementGapFrames);
    }
    fixture.step(kWordEndFrames - kCharacterGapFrames);
}

} // namespace

class ConversationTest : public QObject {
    Q_OBJECT

private slots:
    void anExchangeIsTheScriptWithTheTrafficLineExpandedIntoItsGroups_data();
    void anExchangeIsTheScriptWithTheTrafficLineExpandedIntoItsGroups();
    void aScriptLineWithoutAReplyIsLeftOutAndNamedInTheLog_data();
    void aScriptLineWithoutAReplyIsLeftOutAndNamedInTheLog();
    void anEmptyScriptGivesAnExchangeWithoutLinesThatFlashesNothing();
    void anUnansweredLineIsFlashedAgainThreeSecondsAfterEachRepetitionUntilTheMenu_data();
    void anUnansweredLineIsFlashedAgainThreeSecondsAfterEachRepetitionUntilTheMenu();
    void onlyTheExpectedReplyAdvancesAndEveryKeyedWordIsRecorded_data();
    void onlyTheExpectedReplyAdvancesAndEveryKeyedWordIsRecorded();
    void aLineTIsFlashedOnlyOnce_data();
    void aLineTIsFlashedOnlyOnce();
    void checkShowsEachLineOnceWithTheRepliesKeyedToItUntilTheNextReset();
    void theCheckLogOfALongExchangeFitsItsPanelAndScrolls_data();
    void theCheckLogOfALongExchangeFitsItsPanelAndScrolls();
    void completionsAndWordsOutsideConversationModeOrWithTheMenuOpenAreIgnored_data();
    void completionsAndWordsOutsideConversationModeOrWithTheMenuOpenAreIgnored();
    void replayStartsTheSameExchangeAgainFromItsFirstLine_data();
    void replayStartsTheSameExchangeAgainFromItsFirstLine();
    void nextBuildsANewExchangeFromANewMessage();
    void theProjectScriptsRunToTheirEndWhenEveryReplyIsRight_data();
    void theProjectScriptsRunToTheirEndWhenEveryReplyIsRight();
    void aStudentKeysTheWholeDirectionalExchangeWithTheSpaceBar();
};

void ConversationTest::anExchangeIsTheScriptWithTheTrafficLineExpandedIntoItsGroups_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("replies");

    // "KM MRK K" has three groups, so the script line GR becomes "GR 3" and the groups follow as
    // lines of their own, each answered with T. Lines and replies stay the same length, six here,
    // since they are matched by index.
    QTest::newRow("directional, traffic second, three groups")
        << "Directional"
        << "KM MRK K" << QStringList{"CQ CQ", "GR 3", "KM", "MRK", "K", "VA"}
        << QStringList{"K", "R", "T", "T", "T", "SK"};
    // The two kinds read different scripts: here the traffic line comes first and takes its reply,
    // OK, from the second script handed to the scene.
    QTest::newRow("unknown station, traffic first, one group")
        << "Unknown Station"
        << "MMKR" << QStringList{"GR 1", "MMKR", "<AA>", "DE KTMU"} << QStringList{"OK", "T", "<AA>", "KTMU"};
}

void ConversationTest::anExchangeIsTheScriptWithTheTrafficLineExpandedIntoItsGroups() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, replies);

    // Fields after the second are not part of the reply.
    ConversationScene conversation({"CQ CQ,K", "GR,R", "VA,SK,EXTRA"},
                                   {"GR,OK", "<AA>,<AA>", "DE KTMU,KTMU"});
    ExerciseScene& scene = conversation.scene();
    // This builds an exchange from a random message; the call that follows replaces it with the
    // row's message, so that the expected lists are known.
    QVERIFY(requestConversation(scene, kind));
    if (kind == QStringLiteral("Directional"))
        manager().GenerateDirectionalMessage(message);
    else
        manager().GenerateUnknowStationMessage(message);

    QCOMPARE(manager().generatedSoftwareMessgaeList, lines);
    QCOMPARE(manager().generatedStudentMessgaeList, replies);
    QCOMPARE(manager().currentWordCounter, 0);
    // The first line goes to the flash player at once.
    QCOMPARE(manager().runningSoftwareXmit, lines.first() + QLatin1Char(' '));
    // Marked before a frame is stepped, so the count below covers the first line from its first
    // flash.
    const qsizetype sinceBuilt = scene.trace().mark();
    QVERIFY(untilFlashingEnds(scene));
    QCOMPARE(scene.trace().onCountSince(sinceBuilt), flashesOf(lines.first()));
}

void ConversationTest::aScriptLineWithoutAReplyIsLeftOutAndNamedInTheLog_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("replies");

    // QRL has no comma and therefore no reply. If it were kept, the exchange would stop there with
    // nothing the student could key.
    QTest::newRow("a line in the middle")
        << QStringList{"CQ,K", "QRL", "GR,R"} << "QRL" << QStringList{"CQ", "GR 2", "KM", "MK"}
        << QStringList{"K", "R", "T", "T"};
    // The groups hang on the traffic line: when GR is dropped, KM and MK go with it, and VA
    // follows CQ directly.
    QTest::newRow("a traffic line without its reply leaves the groups out too")
        << QStringList{"CQ,K", "GR", "VA,SK"} << "GR" << QStringList{"CQ", "VA"} << QStringList{"K", "SK"};
    // A script file that ends with a line break yields one empty last entry, which is left out and
    // logged like other lines without a reply.
    QTest::newRow("the empty entry of a line break after the last line")
        << QStringList{"CQ,K", "VA,SK", ""} << "" << QStringList{"CQ", "VA"} << QStringList{"K", "SK"};
}

void ConversationTest::aScriptLineWithoutAReplyIsLeftOutAndNamedInTheLog() {
    QFETCH(QStringList, script);
    QFETCH(QString, skipped);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, replies);

    ConversationScene conversation(script);
    // Once for the exchange the transmit request builds, once for the test's own.
    const QRegularExpression warning(
        QStringLiteral("without a reply.*\"%1\"$").arg(QRegularExpression::escape(skipped)));
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::ignoreMessage(QtWarningMsg, warning);
    startDirectionalExchange(conversation.scene(), QStringLiteral("KM MK"));

    QCOMPARE(manager().generatedSoftwareMessgaeList, lines);
    QCOMPARE(manager().generatedStudentMessgaeList, replies);
    // The exchange still runs past the place of the skipped line.
    for (const QString& reply : replies)
        announceKeyedWord(reply);
    // A counter equal to the number of lines means that the exchange is over.
    QCOMPARE(manager().currentWordCounter, lines.size());
}

void ConversationTest::anEmptyScriptGivesAnExchangeWithoutLinesThatFlashesNothing() {
    ConversationScene conversation({});
    ExerciseScene& scene = conversation.scene();
    const qsizetype sinceStart = scene.trace().mark();
    startDirectionalExchange(scene, QStringLiteral("KM"));
    QCOMPARE(manager().generatedSoftwareMessgaeList, QStringList());
    // Longer than the 3 s pause before a repetition, so a flash that was merely put off would show
    // up too.
    scene.fixture.stepSeconds(8.0);
    QCOMPARE(scene.trace().onCountSince(sinceStart), 0);
    QCOMPARE(manager().runningSoftwareXmit, QString());

    announceKeyedWord(QStringLiteral("K"));
    QCOMPARE(manager().runningUserXmit, QStringLiteral("K "));
    // The word was recorded above, but with no line there is no reply to match, so the counter
    // must not move.
    QCOMPARE(manager().currentWordCounter, 0);
}

void ConversationTest::anUnansweredLineIsFlashedAgainThreeSecondsAfterEachRepetitionUntilTheMenu_data() {
    QTest::addColumn<bool>("menuWhileFlashing");

    QTest::newRow("menu pressed while waiting for the next repetition") << false;
    QTest::newRow("menu pressed while the line is flashing") << true;
}

// Lets one line go unanswered through four repetitions, measures the pause before each, and then
// opens the menu at one of two moments. Both have to end the repetition: while the 3 s wait is
// running, and while the light is flashing.
void ConversationTest::anUnansweredLineIsFlashedAgainThreeSecondsAfterEachRepetitionUntilTheMenu() {
    QFETCH(bool, menuWhileFlashing);

    ConversationScene conversation({"CQ,K", "GR,R"});
    ExerciseScene& scene = conversation.scene();
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    QVERIFY(untilFlashingEnds(scene));

    constexpr int repetitions = 4;
    for (int repetition = 1; repetition <= repetitions; ++repetition) {
        // The run stopped on the frame that ended the flashing, so the current time is the start
        // of the pause.
        const double ended = scene.now();
        const qsizetype sinceEnd = scene.trace().mark();
        QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceEnd) > 0; }, 10.0));
        // Scheduled 3 s after the end; the flash player begins on the frame after the hand-over.
        const double pause = scene.trace().firstOnSince(sinceEnd) - ended;
        // Accepts 3 s up to two frames more, about 3.033 s; the 1e-6 allows for rounding in the
        // summed frame times.
        QVERIFY2(
            pause >= 3.0 - 1e-6 && pause <= 3.0 + 2 * kFrame,
            qPrintable(QStringLiteral("repetition %1 began %2 s after the end").arg(repetition).arg(pause)));
        QVERIFY(untilFlashingEnds(scene));
        QCOMPARE(scene.trace().onCountSince(sinceEnd), flashesOf(QStringLiteral("CQ")));
    }
    QCOMPARE(manager().currentWordCounter, 0);
    // The first play and four repetitions make five. The running text grows with each play, while
    // the counter stays on the same line.
    QCOMPARE(manager().runningSoftwareXmit, QStringLiteral("CQ CQ CQ CQ CQ "));

    if (menuWhileFlashing) {
        const qsizetype sinceEnd = scene.trace().mark();
        // Stops as soon as the light comes on, so the menu is pressed in the middle of a play.
        QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceEnd) > 0; }, 10.0));
    } else {
        // One second into the 3 s pause, so a repetition is still waiting when the menu is
        // pressed.
        scene.fixture.stepSeconds(1.0);
    }
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(scene.ui().isMenuOn);
    const qsizetype sinceMenu = scene.trace().mark();
    // Time enough for several repetitions, had one survived the menu.
    scene.fixture.stepSeconds(12.0);
    QCOMPARE(scene.trace().onCountSince(sinceMenu), 0);
    QVERIFY(!resendPending());
    QVERIFY(!manager().invokeRunning);
    QCOMPARE(manager().runningSoftwareXmit, QString());
}

void ConversationTest::onlyTheExpectedReplyAdvancesAndEveryKeyedWordIsRecorded_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("flashed");

    // The script: CQ (reply K), then DE W1AW (reply W1AW), then VA (reply SK).
    QTest::newRow("a wrong reply, then the right one") << QStringList{"R", "K"} << 1 << "CQ DE W1AW ";
    // The comparison is exact: neither a different case nor a longer word with the right beginning
    // is accepted.
    QTest::newRow("the reply in lower case is not the reply") << QStringList{"k"} << 0 << "CQ ";
    QTest::newRow("a word that merely starts with the reply") << QStringList{"KK"} << 0 << "CQ ";
    QTest::newRow("the reply of a later line") << QStringList{"W1AW"} << 0 << "CQ ";
    QTest::newRow("two right replies in turn") << QStringList{"K", "W1AW"} << 2 << "CQ DE W1AW VA ";
    // The third reply brings the counter to 3, the number of lines. The words after it are added
    // to the student's text, but nothing more is flashed.
    QTest::newRow("words after the last reply are only recorded")
        << QStringList{"K", "W1AW", "SK", "SK", "K"} << 3 << "CQ DE W1AW VA ";
}

void ConversationTest::onlyTheExpectedReplyAdvancesAndEveryKeyedWordIsRecorded() {
    QFETCH(QStringList, words);
    QFETCH(int, line);
    QFETCH(QString, flashed);

    ConversationScene conversation({"CQ,K", "DE W1AW,W1AW", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    startDirectionalExchange(scene, QStringLiteral("KM"));
    // The repetition is scheduled when the play ends, so the test has to wait for that to have one
    // pending.
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(resendPending());

    const qsizetype sinceWords = scene.trace().mark();
    // The words arrive one after another with no frame between them, so with two right replies the
    // second line is overtaken before it can flash.
    for (const QString& word : words)
        announceKeyedWord(word);
    QCOMPARE(manager().currentWordCounter, line);
    QCOMPARE(manager().runningUserXmit, words.join(QLatin1Char(' ')) + QLatin1Char(' '));
    QCOMPARE(manager().runningSoftwareXmit, flashed);
    if (line == 0) {
        // A wrong reply leaves the scheduled repetition in place, so the student gets the same
        // line again.
        QVERIFY(resendPending());
        return;
    }
    // The right reply drops the pending repetition and flashes the next line on the next frame.
    QVERIFY(!resendPending());
    scene.fixture.step();
    // A single flash has begun after one frame, which shows that the next line did not wait for
    // the 3 s pause.
    QCOMPARE(scene.trace().onCountSince(sinceWords), 1);
    // Once the exchange is over, the last line is the one that was flashed.
    const QString flashedNow = manager().generatedSoftwareMessgaeList.at(qMin(line, 2));
    QVERIFY(untilFlashingEnds(scene));
    // The mark lies before the words, yet the sum matches one line alone, so a line overtaken
    // within the frame has added no flash.
    QCOMPARE(scene.trace().onCountSince(sinceWords), flashesOf(flashedNow));
}

void ConversationTest::aLineTIsFlashedOnlyOnce_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("repliesBefore");
    QTest::addColumn<QString>("replyToT");

    // The two rows reach a line T by different ways, once from the script and once as a group of
    // the message, and neither may be repeated.
    QTest::newRow("a script line T") << QStringList{"CQ,K", "T,R", "VA,SK"} << "KM" << QStringList{"K"}
                                     << "R";
    QTest::newRow("a traffic group T") << QStringList{"GR,K", "VA,SK"} << "T" << QStringList{"K"} << "T";
}

void ConversationTest::aLineTIsFlashedOnlyOnce() {
    QFETCH(QStringList, script);
    QFETCH(QString, message);
    QFETCH(QStringList, repliesBefore);
    QFETCH(QString, replyToT);

    ConversationScene conversation(script);
    ExerciseScene& scene = conversation.scene();
    startDirectionalExchange(scene, message);
    QVERIFY(untilFlashingEnds(scene));
    for (const QString& reply : repliesBefore)
        announceKeyedWord(reply);
    // Makes sure that the replies before it really led to the line T; otherwise the silence
    // checked below would prove nothing.
    QCOMPARE(manager().generatedSoftwareMessgaeList.at(manager().currentWordCounter), QStringLiteral("T"));
    QVERIFY(untilFlashingEnds(scene));

    const qsizetype sinceT = scene.trace().mark();
    // More than three times the pause after which another line would have come again.
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(scene.trace().onCountSince(sinceT), 0);
    QVERIFY(!manager().invokeRunning);
    QVERIFY(!resendPending());

    // It still waits for its reply, and then the next line is flashed and repeated again.
    announceKeyedWord(replyToT);
    QVERIFY(untilFlashingEnds(scene));
    QCOMPARE(manager().runningSoftwareXmit.split(QLatin1Char(' '), Qt::SkipEmptyParts).last(),
             QStringLiteral("VA"));
    // The repetition is left out for the line T itself; the line after it is scheduled again as
    // usual.
    QVERIFY(resendPending());
}

// Follows the check log from hidden to opened to reset. The student keys a wrong reply before
// Check is pressed and the right one after it, so the log has to show what was recorded earlier as
// well as take up new entries.
void ConversationTest::checkShowsEachLineOnceWithTheRepliesKeyedToItUntilTheNextReset() {
    ConversationScene conversation({"CQ,QRV", "GR,R", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    // The message is random here, so the number in the traffic line is worked out from its groups.
    const QString traffic =
        QStringLiteral("GR ") + QString::number(groupsOf(scene.game().currentMorseCodeMessage).size());
    ExchangeLog& log = *scene.ui().exchangeLog;

    // Before Check the check log shows nothing of the exchange.
    QVERIFY(untilFlashingEnds(scene));
    // QRU and the expected QRV share two characters, so the log must name the third as the place
    // where they part.
    keyWithSpaceBar(scene.fixture, QStringLiteral("QRU"));
    QVERIFY(!log.isVisible());

    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    scene.fixture.step();
    QVERIFY(log.isVisible());
    const QString refused =
        QString::fromUtf8("You: QRU \u2717 not accepted: expected QRV, keyed QRU \u2014 the third character");
    QCOMPARE(linesOf(log), (QStringList{QStringLiteral("Station: CQ"), refused}));
    // The character that parted is marked in what was expected and in what was keyed.
    QCOMPARE(underlined(log), (QStringList{QStringLiteral("V"), QStringLiteral("U")}));

    // The unanswered line comes again, and is still listed once; the right reply follows it.
    QVERIFY(untilFlashingEnds(scene, 10.0));
    keyWithSpaceBar(scene.fixture, QStringLiteral("QRV"));
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(untilFlashingEnds(scene, 10.0)); // the unanswered count line, flashed again
    // These two checks prove that both lines were flashed more than once; without them, a log
    // listing each line once would show nothing special.
    QVERIFY(manager().runningSoftwareXmit.count(QStringLiteral("CQ ")) >= 2);
    QVERIFY(manager().runningSoftwareXmit.count(traffic) >= 2);
    const QStringList once = {QStringLiteral("Station: CQ"), refused,
                              QString::fromUtf8("You: QRV \u2713 accepted"),
                              QStringLiteral("Station: ") + traffic};
    QCOMPARE(linesOf(log), once);
    // The running texts, repetitions and all, go into neither the message nor the copy.
    QCOMPARE(scene.ui().morseCodeMessage->text(), QString());
    QCOMPARE(scene.ui().checkLogEntryInput->text(), QString());

    // A reset ends it: the replayed exchange starts with the log put away.
    manager().ReplayMessage();
    QVERIFY(!manager().checkLogClicked);
    QVERIFY(!log.isVisible());
    // Waits for the replayed first line to end, then keys a reply, so the log has had reason to
    // show something and must still stay hidden.
    QVERIFY(untilFlashingEnds(scene));
    keyWithSpaceBar(scene.fixture, QStringLiteral("QRV"));
    QVERIFY(!log.isVisible());
    QCOMPARE(scene.ui().morseCodeMessage->text(), QString());
}

void ConversationTest::theCheckLogOfALongExchangeFitsItsPanelAndScrolls_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("800 x 600") << QSize(800, 600);
}

void ConversationTest::theCheckLogOfALongExchangeFitsItsPanelAndScrolls() {
    QFETCH(QSize, window);
    ConversationScene conversation({"CQ,K", "GR,R", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    scene.fixture.window().resize(window);
    // The frame lets the new window size reach the layout before positions are checked.
    scene.fixture.step();
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    ExchangeLog& log = *scene.ui().exchangeLog;
    // More wrong replies than the panel has room for, then the right one.
    const QStringList keyed = {"E", "I", "S", "H", "T", "M", "O", "N", "K"};
    for (const QString& word : keyed) {
        // Checked after every word, because the log grows line by line and could push the button
        // out of the panel at one length and not at another.
        keyWithSpaceBar(scene.fixture, word);
        scene.fixture.step();
        QVERIFY2(seenWhole(scene.fixture, &log), qPrintable(word));
        QVERIFY2(seenWhole(scene.fixture, scene.ui().CheckLogBtn), qPrintable(word));
        // The newest line stays in sight.
        QScrollBar* bar = log.scrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
    }
    // The station's CQ and nine replies make ten lines; the line that K brings on is not listed
    // yet.
    QCOMPARE(linesOf(log).size(), keyed.size() + 1);
    QCOMPARE(linesOf(log).first(), QStringLiteral("Station: CQ"));
    QCOMPARE(linesOf(log).last(), QString::fromUtf8("You: K \u2713 accepted"));
    // Proves that the text outgrew the panel. With a maximum of 0, the earlier checks that the bar
    // stands at its end would hold even without scrolling.
    QVERIFY(log.scrollArea()->verticalScrollBar()->maximum() > 0);
}

void ConversationTest::completionsAndWordsOutsideConversationModeOrWithTheMenuOpenAreIgnored_data() {
    QTest::addColumn<QString>("kindSwitch");
    QTest::addColumn<bool>("wordsCount");

    // The exchange is left through the menu, another kind chosen and a message requested: its
    // flashing and a word the decoder announces meanwhile leave the exchange as it was.
    QTest::newRow("receive practice") << "practiceRecvMode" << false;
    // Transmit practice flashes nothing by itself, so this row expects a dark light where receive
    // practice expects its own message.
    QTest::newRow("transmit practice") << "practiceXmitMode" << false;
    // The menu stops only the repetition: a word keyed meanwhile still answers.
    QTest::newRow("conversation with the menu open") << QString() << true;
}

void ConversationTest::completionsAndWordsOutsideConversationModeOrWithTheMenuOpenAreIgnored() {
    QFETCH(QString, kindSwitch);
    QFETCH(bool, wordsCount);

    ConversationScene conversation({"CQ,K", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    startDirectionalExchange(scene, QStringLiteral("KM"));
    // The menu is opened before a frame is stepped, so the exchange is left while its first line
    // is still waiting to flash.
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(scene.ui().isMenuOn);
    if (!kindSwitch.isEmpty()) {
        QVERIFY(student::click(scene.fixture.window().findChild<ToggleSwitch*>(kindSwitch)));
        QVERIFY(scene.game().gameMode != GameModes::CONVERSATION);
        QVERIFY(scene.requestMessage());
    }

    const qsizetype sinceRequest = scene.trace().mark();
    // Long enough for the play of a receive exercise to end; its completion must not make the
    // manager schedule a repetition.
    scene.fixture.stepSeconds(12.0);
    QVERIFY(!manager().invokeRunning);
    QVERIFY(!resendPending());
    QCOMPARE(manager().runningSoftwareXmit, QString());
    // Only a receive exercise flashes, and only its own message.
    if (scene.game().gameMode == GameModes::PRACTICE_RECV)
        QCOMPARE(scene.trace().onCountSince(sinceRequest), flashesOf(scene.game().currentMorseCodeMessage));
    else
        QCOMPARE(scene.trace().onCountSince(sinceRequest), 0);

    // Announced directly, so the word arrives whatever the key and the decoder do in this mode.
    announceKeyedWord(QStringLiteral("K"));
    QCOMPARE(manager().currentWordCounter, wordsCount ? 1 : 0);
    QCOMPARE(manager().runningUserXmit, wordsCount ? QStringLiteral("K ") : QString());
}

void ConversationTest::replayStartsTheSameExchangeAgainFromItsFirstLine_data() {
    QTest::addColumn<bool>("throughTheButton");

    QTest::newRow("the check log's replay button") << true;
    QTest::newRow("ReplayMessage") << false;
}

void ConversationTest::replayStartsTheSameExchangeAgainFromItsFirstLine() {
    QFETCH(bool, throughTheButton);

    ConversationScene conversation({"CQ,K", "GR,R", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    scene.chooseGroups(3, 2);
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    const QStringList lines = manager().generatedSoftwareMessgaeList;
    const QStringList replies = manager().generatedStudentMessgaeList;
    // The lines before the groups are CQ and "GR 3", so the three groups begin at index 2.
    QCOMPARE(lines.mid(2, 3), groupsOf(scene.game().currentMorseCodeMessage));
    QVERIFY(untilFlashingEnds(scene));
    announceKeyedWord(QStringLiteral("K"));
    QVERIFY(untilFlashingEnds(scene));
    announceKeyedWord(QStringLiteral("R"));
    // The replay starts from the third line, with text in both running fields, so the checks for 0
    // and fresh texts below mean something.
    QCOMPARE(manager().currentWordCounter, 2);

    if (throughTheButton)
        QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
    else
        manager().ReplayMessage();
    // Taken after the replay and before a frame, so the flashes counted are those of the replayed
    // first line.
    const qsizetype sinceReplay = scene.trace().mark();

    QCOMPARE(manager().currentWordCounter, 0);
    QCOMPARE(manager().generatedSoftwareMessgaeList, lines);
    QCOMPARE(manager().generatedStudentMessgaeList, replies);
    QCOMPARE(manager().runningSoftwareXmit, QStringLiteral("CQ "));
    QCOMPARE(manager().runningUserXmit, QString());
    QVERIFY(untilFlashingEnds(scene));
    QCOMPARE(scene.trace().onCountSince(sinceReplay), flashesOf(QStringLiteral("CQ")));
    announceKeyedWord(QStringLiteral("K"));
    // The right reply still moves the exchange on, so the replayed one is live and not merely
    // shown again.
    QCOMPARE(manager().currentWordCounter, 1);
}

void ConversationTest::nextBuildsANewExchangeFromANewMessage() {
    ConversationScene conversation({"CQ,K", "GR,R", "VA,SK"});
    ExerciseScene& scene = conversation.scene();
    scene.chooseGroups(3, 2);
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    QCOMPARE(manager().generatedSoftwareMessgaeList.at(1), QStringLiteral("GR 3"));
    QVERIFY(untilFlashingEnds(scene));
    announceKeyedWord(QStringLiteral("K"));
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(resendPending());

    // Emptied so that the wait below ends when a new message is composed and not at once on the
    // old one.
    scene.game().currentMorseCodeMessage.clear();
    QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    QCOMPARE(manager().currentWordCounter, 0);
    QCOMPARE(manager().runningSoftwareXmit, QString());
    QCOMPARE(manager().runningUserXmit, QString());
    // The old exchange had a repetition pending; left in place, it would flash the old line into
    // the pause before the new message.
    QVERIFY(!resendPending());

    const double waited = scene.secondsUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); });
    // The trainer composes after its 3 s request delay, counted here from the press on the next
    // button.
    QVERIFY2(qAbs(waited - 3.0) < 1e-6, qPrintable(QStringLiteral("composed after %1 s").arg(waited)));
    const QString message = scene.game().currentMorseCodeMessage;
    // The expected lines are built from the new message itself, which is random; the group count
    // of 3 stays as chosen.
    QCOMPARE(manager().generatedSoftwareMessgaeList,
             (QStringList{"CQ", "GR 3"} + groupsOf(message) + QStringList{"VA"}));
    QCOMPARE(manager().generatedStudentMessgaeList, (QStringList{"K", "R", "T", "T", "T", "SK"}));

    QCOMPARE(manager().runningSoftwareXmit, QStringLiteral("CQ "));
}

void ConversationTest::theProjectScriptsRunToTheirEndWhenEveryReplyIsRight_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("repliesBefore");
    QTest::addColumn<QString>("trafficReply");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("repliesAfter");

    // The entries before and after the traffic are the script's own lines. The test puts "GR 2"
    // and the two groups between them, which makes 4 + 1 + 2 + 1 = 8 lines.
    QTest::newRow("directional") << "Directional" << QStringList{"WTSA WTSA WTSA", "DE MKRP", "OK", "WTSA"}
                                 << QStringList{"TTTT", "MKRP", "WTSA", "OK"} << "T" << QStringList{"<AR>"}
                                 << QStringList{"R"};
    QTest::newRow("unknown station") << "Unknown Station" << QStringList{"<AA> <AA> <AA> <AA>", "DE KTMU"}
                                     << QStringList{"TTTT", "KTMU"} << "T" << QStringList{"<AR>"}
                                     << QStringList{"R"};
}

void ConversationTest::theProjectScriptsRunToTheirEndWhenEveryReplyIsRight() {
    QFETCH(QString, kind);
    QFETCH(QStringList, before);
    QFETCH(QStringList, repliesBefore);
    QFETCH(QString, trafficReply);
    QFETCH(QStringList, after);
    QFETCH(QStringList, repliesAfter);

    // No scripts are passed in, so this scene reads the project's own content files, and a change
    // to them has to be carried over to the table above.
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(2, 3);
    QVERIFY(requestConversation(scene, kind));
    const QStringList groups = groupsOf(scene.game().currentMorseCodeMessage);
    QCOMPARE(groups.size(), 2);
    const QStringList lines = before + QStringList{QStringLiteral("GR 2")} + groups + after;
    const QStringList replies = repliesBefore + QStringList{trafficReply, "T", "T"} + repliesAfter;
    QCOMPARE(manager().generatedSoftwareMessgaeList, lines);
    QCOMPARE(manager().generatedStudentMessgaeList, replies);

    for (qsizetype line = 0; line < lines.size(); ++line) {
        // Marked right after the previous reply, before the next line has begun, so each count
        // belongs to one line.
        const qsizetype sinceLine = scene.trace().mark();
        QVERIFY2(untilFlashingEnds(scene), qPrintable(lines.at(line)));
        QCOMPARE(scene.trace().onCountSince(sinceLine), flashesOf(lines.at(line)));
        // Announced without a frame since the play ended, well before the 3 s pause is up, so no
        // line is repeated and the running text holds each line once.
        announceKeyedWord(replies.at(line));
    }
    QCOMPARE(manager().currentWordCounter, lines.size());
    QCOMPARE(manager().runningSoftwareXmit, lines.join(QLatin1Char(' ')) + QLatin1Char(' '));
    const qsizetype sinceOver = scene.trace().mark();
    // The last line must not be repeated once its reply is in; 10 s would leave room for that.
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(scene.trace().onCountSince(sinceOver), 0);
    QVERIFY(!resendPending());
}

// Takes the path a student takes, from the space bar through the decoder to the exchange, with no
// word announced by the test itself. One reply is first keyed wrong, to show that the line is
// repeated and the log keeps both attempts.
void ConversationTest::aStudentKeysTheWholeDirectionalExchangeWithTheSpaceBar() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseLevel(1);
    scene.chooseGroups(2, 2);
    QVERIFY(requestConversation(scene, QStringLiteral("Directional")));
    // Keying counts only while the transmitter listens, so this is checked before nine words are
    // spent on it.
    QVERIFY(Transmitter::instance->Listen);
    const int lines = int(manager().generatedSoftwareMessgaeList.size());
    // Four script lines, the traffic line, two groups and the closing line.
    QCOMPARE(lines, 8);
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    // The student reads each line to its end, then keys; the second reply is first keyed
    // short of its last letter, and the line comes again before the right reply is keyed.
    struct Keyed {
        QString word;
        // The counter expected once the word is decoded; it stays the same after a wrong reply.
        int lineAfter;
    };
    // Nine words answer eight lines. MKR leaves the counter at 1, where TTTT had put it, and MKRP
    // then moves it to 2.
    const QList<Keyed> keyed = {{"TTTT", 1}, {"MKR", 1}, {"MKRP", 2}, {"WTSA", 3}, {"OK", 4},
                                {"T", 5},    {"T", 6},   {"T", 7},    {"R", 8}};
    QString allKeyed;
    for (const Keyed& step : keyed) {
        keyWithSpaceBar(scene.fixture, step.word);
        // Wrong words are recorded along with right ones, so MKR belongs in the expected text.
        allKeyed += step.word + QLatin1Char(' ');
        QCOMPARE(manager().runningUserXmit, allKeyed);
        QCOMPARE(manager().currentWordCounter, step.lineAfter);
        // After the last reply no line follows, and waiting for one would run into the time limit.
        // After MKR the wait covers the repetition of the same line.
        if (step.lineAfter < lines)
            QVERIFY2(untilFlashingEnds(scene), qPrintable(step.word));
    }

    // The wrong reply left the line waiting, so it was flashed again; the check log lists the
    // line once, with the reply keyed short and then the right one.
    QVERIFY(manager().runningSoftwareXmit.count(QStringLiteral("DE MKRP ")) >= 2);
    const QStringList log = linesOf(*scene.ui().exchangeLog);
    QCOMPARE(log.count(QStringLiteral("Station: DE MKRP")), 1);
    // Counts the station's entries: one for each line of the exchange, whatever was repeated.
    QCOMPARE(log.filter(QStringLiteral("Station: ")).size(), lines);
    const qsizetype shortReply = log.indexOf(QString::fromUtf8(
        "You: MKR \u2717 not accepted: expected MKRP, keyed MKR \u2014 the fourth character is missing"));
    // indexOf gives -1 when the line is absent, and the station's first line comes before any
    // reply, so the place has to be above 0.
    QVERIFY2(shortReply > 0, qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log.at(shortReply + 1), QString::fromUtf8("You: MKRP \u2713 accepted"));
    const qsizetype sinceOver = scene.trace().mark();
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(scene.trace().onCountSince(sinceOver), 0);
    QVERIFY(!resendPending());
}

QTEST_MAIN(ConversationTest)
#include "ConversationTest.moc"
