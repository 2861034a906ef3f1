/*
 * Plays short scripted conversations through the real window and reads the result back from the
 * labels, as the student would see it. Each test builds a ConversationScene from a script of line
 * and reply pairs, starts the conversation, waits until the flashing ends and keys words with the
 * space bar. Helpers turn the labels' rich text into plain lines and struck-through pieces for the
 * comparisons. The switch for the expected reply is followed from the menu to the settings store,
 * across a restart and through a reset. A word must be keyed only after the flashing has ended.
 */
#include "ConversationScene.h"
#include "SpaceBar.h"
#include "StudentInput.h"
#include "content/ConversationManager.h"
#include "exercise/GameManager.h"
#include "ui/standard/ExpectedReplySetting.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// CQ waits for K, the count of the traffic for R, each group for T, and VA for SK.
const QStringList kScript = {"CQ,K", "GR,R", "VA,SK"};

// Searches the whole window by object name and type and gives null when either does not match, so
// a renamed widget shows up here as a null pointer.
template <typename T> T* control(ExerciseScene& scene, const QString& name) {
    return scene.fixture.window().findChild<T*>(name);
}

QWidget* conversationPanel(ExerciseScene& scene) {
    return control<QWidget>(scene, QStringLiteral("conversationPanel"));
}

// Whether the student sees the widget: it and every parent up to the window are shown.
bool shown(QWidget* widget) {
    // A missing widget counts as not shown. A test that expects something hidden should therefore
    // check first that it exists.
    return widget && widget->isVisible();
}

// The label holds HTML. Parsing it into a document lets the tests compare words and formats
// without depending on how the markup is written.
std::unique_ptr<QTextDocument> documentOf(const QLabel* label) {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(label->text());
    return document;
}

// The exchange as the student reads it, one turn a line.
QStringList exchangeLines(ExerciseScene& scene) {
    const QString plain =
        documentOf(control<QLabel>(scene, QStringLiteral("conversationExchange")))->toPlainText();
    // Turns may be parted as paragraphs or as line breaks, so both the newline and U+2028 split
    // them. Empty parts are dropped, which makes an exchange without turns an empty list.
    return plain.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")), Qt::SkipEmptyParts);
}

// The pieces of the exchange drawn struck through.
QStringList struckThrough(ExerciseScene& scene) {
    // The document is kept in a local for the whole loop, because its blocks and fragments are
    // only views into it.
    const auto document = documentOf(control<QLabel>(scene, QStringLiteral("conversationExchange")));
    QStringList struck;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment is a run of text in one format, so a refused "TE" drawn in a single style
            // comes back as one piece and not as two letters.
            if (fragment.fragment().charFormat().fontStrikeOut())
                struck.append(fragment.fragment().text());
        }
    }
    return struck;
}

// The reply shown as expected; empty when the student cannot see it.
QString shownExpectedReply(ExerciseScene& scene) {
    auto* reply = control<QLabel>(scene, QStringLiteral("conversationExpectedReply"));
    return shown(reply) ? reply->text() : QString();
}

ToggleSwitch* expectedReplySwitch(ExerciseScene& scene) {
    return control<ToggleSwitch>(scene, QStringLiteral("showExpectedReply"));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one, so callers must
    // rule that out before they compare.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keys one word with the space bar and leaves the key up until the decoder has announced it.
void keyWord(ExerciseScene& scene, const QString& word) {
    // The last argument is how many frames the key stays up after the word; with a shorter rest
    // the word might not be complete when the test looks at the screen.
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(word, Rhythm{}, 90));
}

} // namespace

class ConversationScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The exchange's lines are information, which a run logs only when asked.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("morselight.content.info=true")); }
    void cleanupTestCase() { QLoggingCategory::setFilterRules(QString()); }
    void theScreenShowsTheExchangeFromItsFirstLineWhileTheConversationRuns();
    void theSwitchHidesTheExpectedReplyAndIsKeptInTheSettingsStoreAlone();
    // QTest runs the slot ending in _data first and then calls its namesake once for each row, so
    // the two names must stay in step.
    void theStoredChoiceDecidesWhetherTheReplyIsShownAtStart_data();
    void theStoredChoiceDecidesWhetherTheReplyIsShownAtStart();
    void aKeyedWordIsMarkedAcceptedOrNotAndOnlyTheReplyAdvances_data();
    void aKeyedWordIsMarkedAcceptedOrNotAndOnlyTheReplyAdvances();
    void afterTheLastReplyTheScreenSaysTheExchangeIsCompleteAndTakesNoMoreWords();
    void theSwitchIsNamedDescribedAndFollowsTheConversationTypeInTheTabOrder();
    void resetToDefaultsShowsTheExpectedReplyAgain();
};

void ConversationScreenTest::theScreenShowsTheExchangeFromItsFirstLineWhileTheConversationRuns() {
    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    // Asked first because the next check would also hold for a panel that does not exist.
    QVERIFY(conversationPanel(scene));
    QVERIFY(!shown(conversationPanel(scene)));

    QVERIFY(conversation.startConversation());
    // The panel follows the start of the conversation one step later.
    scene.fixture.step();
    QVERIFY(shown(conversationPanel(scene)));
    // While the first line flashes the student already knows what the station waits for.
    QCOMPARE(shownExpectedReply(scene), QStringLiteral("K"));
    QVERIFY(conversation.untilFlashingEnds());
    QCOMPARE(exchangeLines(scene), QStringList{QStringLiteral("Station: CQ")});
    // Without Check: the check log's mirror stays empty, the screen does not.
    QCOMPARE(scene.ui().morseCodeMessage->text(), QString());

    // A line flashed again is not entered twice.
    QVERIFY(conversation.untilFlashingEnds(10.0));
    QCOMPARE(exchangeLines(scene), QStringList{QStringLiteral("Station: CQ")});

    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    scene.fixture.step();
    QVERIFY(!shown(conversationPanel(scene)));
}

// The choice may touch the settings store but not the student's data file, which is compared byte
// for byte around the click.
void ConversationScreenTest::theSwitchHidesTheExpectedReplyAndIsKeptInTheSettingsStoreAlone() {
    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    QVERIFY(student::click(scene.ui().conversationMode));
    ToggleSwitch* toggle = expectedReplySwitch(scene);
    QVERIFY(toggle);
    QVERIFY(toggle->isOn());
    const QByteArray recordBefore = fileBytes(scene.dataFilePath());
    // Guards the comparison below: two failed reads would both be empty and look like an unchanged
    // file.
    QVERIFY(!recordBefore.isEmpty());

    QVERIFY(student::click(toggle));
    QVERIFY(!toggle->isOn());
    QCOMPARE(fileBytes(scene.dataFilePath()), recordBefore);
    // Opens the INI file through a QSettings of its own, so the value is checked as stored and not
    // as the switch remembers it. It is compared as text because that is how the INI format keeps
    // a boolean.
    QCOMPARE(QSettings(scene.fixture.settingsFile(), QSettings::IniFormat)
                 .value(ExpectedReplySetting::kKey)
                 .toString(),
             QStringLiteral("false"));

    QVERIFY(conversation.startConversation());
    QVERIFY(conversation.untilFlashingEnds());
    // Hiding the reply must leave the rest of the screen alone, so the station's line is still
    // expected right after.
    QCOMPARE(shownExpectedReply(scene), QString());
    QCOMPARE(exchangeLines(scene), QStringList{QStringLiteral("Station: CQ")});

    scene.restart();
    // Looked up afresh, since the pointer taken before the restart belongs to the earlier window.
    toggle = expectedReplySwitch(scene);
    QVERIFY(!toggle->isOn());
    QVERIFY(conversation.startConversation());
    QCOMPARE(shownExpectedReply(scene), QString());

    // Switched on again in the menu, the reply shows in the next conversation.
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(student::click(toggle));
    QVERIFY(toggle->isOn());
    QVERIFY(conversation.startConversation());
    scene.fixture.step();
    QCOMPARE(shownExpectedReply(scene), QStringLiteral("K"));
}

void ConversationScreenTest::theStoredChoiceDecidesWhetherTheReplyIsShownAtStart_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("replyShown");

    // A null string stands for a store in which the key was never written; the test then skips the
    // write altogether.
    QTest::newRow("nothing stored") << QString() << true;
    QTest::newRow("hidden") << "false" << false;
    QTest::newRow("shown") << "true" << true;
    // Neither "true" nor "false", so the reply stays shown as it does with nothing stored.
    QTest::newRow("an unreadable value keeps the default") << "maybe" << true;
}

void ConversationScreenTest::theStoredChoiceDecidesWhetherTheReplyIsShownAtStart() {
    QFETCH(QString, stored);
    QFETCH(bool, replyShown);

    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    if (!stored.isEmpty()) {
        // Lives only in this block: its destructor writes the file, so the value is on disk before
        // the restart reads it.
        QSettings store(scene.fixture.settingsFile(), QSettings::IniFormat);
        store.setValue(ExpectedReplySetting::kKey, stored);
    }
    // Must be announced before the restart, during which the value is read. QTest also fails the
    // test if the warning never comes, so this checks the warning as well as silencing it.
    if (stored == QStringLiteral("maybe"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"maybe\".*not readable")));
    scene.restart();

    // The switch and the conversation screen are checked separately, as either could miss the
    // stored value.
    QCOMPARE(expectedReplySwitch(scene)->isOn(), replyShown);
    QVERIFY(conversation.startConversation());
    scene.fixture.step();
    QCOMPARE(shownExpectedReply(scene), replyShown ? QStringLiteral("K") : QString());
}

// Each row gives the words keyed, the turns then shown, the pieces struck through and the reply
// awaited next. With the script's first reply K, a wrong word leaves K awaited, while K moves on
// to the second pair "GR,R" and so to R.
void ConversationScreenTest::aKeyedWordIsMarkedAcceptedOrNotAndOnlyTheReplyAdvances_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("struck");
    QTest::addColumn<QString>("expected");

    // Tick and cross are part of the text, so the verdict can be read without telling colours
    // apart.
    const QString accepted = QString::fromUtf8(" \u2713 accepted");
    const QString refused = QString::fromUtf8(" \u2717 not accepted");
    QTest::newRow("a wrong word") << QStringList{"E"} << QStringList{"Station: CQ", "You: E" + refused}
                                  << QStringList{"E"} << "K";
    QTest::newRow("the reply") << QStringList{"K"} << QStringList{"Station: CQ", "You: K" + accepted}
                               << QStringList{} << "R";
    QTest::newRow("a wrong word, then the reply")
        << QStringList{"TE", "K"} << QStringList{"Station: CQ", "You: TE" + refused, "You: K" + accepted}
        << QStringList{"TE"} << "R";
}

void ConversationScreenTest::aKeyedWordIsMarkedAcceptedOrNotAndOnlyTheReplyAdvances() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, struck);
    QFETCH(QString, expected);

    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    QVERIFY(conversation.startConversation());
    QVERIFY(conversation.untilFlashingEnds());
    for (const QString& word : words) {
        // The log line expected for each word assumes that K is still awaited, so a row may hold
        // wrong words and then K, but nothing after it. For "TE" and "K" the lines are a refusal
        // that names K and then an acceptance.
        const QString line =
            word == QStringLiteral("K")
                ? QStringLiteral("Conversation reply accepted: \"K\"")
                : QStringLiteral("Conversation reply not accepted: \"%1\" (expected \"K\")").arg(word);
        // Registered before the word is keyed, because the line is logged during the keying. It
        // arrives only because initTestCase switched this category's information on.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(line));
        keyWord(scene, word);
    }

    // Refused words are kept too, and each is followed by a space: "TE" and "K" give "TE K ".
    QCOMPARE(ConversationManager::instance->runningUserXmit, words.join(QLatin1Char(' ')) + QLatin1Char(' '));
    // The right reply already brought the next line; the screen shows the turns before it.
    QCOMPARE(exchangeLines(scene).mid(0, lines.size()), lines);
    QCOMPARE(struckThrough(scene), struck);
    QCOMPARE(shownExpectedReply(scene), expected);
}

void ConversationScreenTest::afterTheLastReplyTheScreenSaysTheExchangeIsCompleteAndTakesNoMoreWords() {
    // A script of one pair makes the first right reply the last one.
    ConversationScene conversation({"CQ,K"});
    ExerciseScene& scene = conversation.scene();
    QVERIFY(conversation.startConversation());
    QVERIFY(conversation.untilFlashingEnds());
    keyWord(scene, QStringLiteral("K"));
    QVERIFY(ConversationManager::instance->isExchangeOver());
    // The label is not hidden at the end: it says that nothing more is awaited.
    QCOMPARE(shownExpectedReply(scene), QStringLiteral("nothing more, the exchange is complete"));

    // With no reply left to name, the log gives the end of the exchange as the reason instead of
    // an expected word.
    QTest::ignoreMessage(QtInfoMsg, "Conversation reply not accepted: \"E\" (the exchange is over)");
    keyWord(scene, QStringLiteral("E"));
    // A late word still gets its turn on the screen, marked as refused, so the student sees that
    // it was heard.
    QCOMPARE(exchangeLines(scene).last(), QString::fromUtf8("You: E \u2717 not accepted"));
    QCOMPARE(struckThrough(scene), QStringList{QStringLiteral("E")});
}

void ConversationScreenTest::theSwitchIsNamedDescribedAndFollowsTheConversationTypeInTheTabOrder() {
    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    QVERIFY(student::click(scene.ui().conversationMode));
    ToggleSwitch* toggle = expectedReplySwitch(scene);
    QCOMPARE(toggle->accessibleName(), QStringLiteral("Show the expected reply"));
    QVERIFY(!toggle->accessibleDescription().isEmpty());

    // Focus starts on the conversation type, and a single Tab must land on the switch; a control
    // put between the two would fail this.
    scene.ui().conversationModeType->setFocus(Qt::TabFocusReason);
    scene.fixture.keyClick(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toggle);
}

void ConversationScreenTest::resetToDefaultsShowsTheExpectedReplyAgain() {
    ConversationScene conversation(kScript);
    ExerciseScene& scene = conversation.scene();
    QVERIFY(student::click(scene.ui().conversationMode));
    ToggleSwitch* toggle = expectedReplySwitch(scene);
    // Switched off first, as the switch starts on and a reset that did nothing would otherwise
    // pass.
    QVERIFY(student::click(toggle));
    QVERIFY(!toggle->isOn());

    // The reset takes two presses: the first asks the question and the second confirms it.
    QVERIFY(scene.press(QStringLiteral("resetBtn")));
    QVERIFY(scene.press(QStringLiteral("popupConfirmBtn")));
    QVERIFY(toggle->isOn());
    // Loads the setting anew, so that the stored choice is known to agree with the switch.
    QCOMPARE(ExpectedReplySetting::load(), true);
}

QTEST_MAIN(ConversationScreenTest)
#include "ConversationScreenTest.moc"
