// The release program in a real X server, used as a student uses it: clicks at the places the
// program reports for its controls, keys and typing through the X server, the space bar held
// for real time. What happened is read from the program's own log.
#include "MorseHand.h"
#include "RealWindowSession.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

// Slow enough that a dot, a dash and each gap lie hundreds of milliseconds from the limits
// that tell them apart: the delays of a loaded machine are far smaller.
constexpr int kKeyingSpeed = 5;
constexpr int kStepDeadlineMs = RealWindowSession::kStepDeadlineMs;
// A conversation line at the keying speed takes long to flash; the answer is awaited for as
// long as the line and its repetition take.
constexpr int kConversationDeadlineMs = 120'000;

QRegularExpression literalLine(const QString& prefix, const QString& text) {
    return QRegularExpression(QRegularExpression::escape(prefix + text) + QStringLiteral("(?:\\n|$)"));
}

QRegularExpression decodedWord(const QString& word) {
    return literalLine(QStringLiteral("********New Word******* ("), word + QLatin1Char(')'));
}

// The first exchange of the directional script: what the station flashes, what it expects back.
QStringList firstDirectionalExchange() {
    QFile script(QStringLiteral(MORSELIGHT_CONTENT_DIR "/Conversation_Directional.txt"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(script.readLine()).trimmed().split(QLatin1Char(','));
}

// The window class under which the launcher entry expects the program's window.
QString launcherWindowClass() {
    QFile entry(QStringLiteral(MORSELIGHT_DESKTOP_FILE));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString key = QStringLiteral("StartupWMClass=");
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealWindowSession> m_session;

    RealWindowSession& student() { return *m_session; }

    // Transmit practice at the keying speed, calibrated, on custom text.
    bool prepareKeying(const MorseHand& hand, const QString& customText) {
        RealWindowSession& s = student();
        if (!s.setSpeed(kKeyingSpeed) || !s.click(QStringLiteral("practiceXmitMode")) ||
            !s.calibrateFor(hand))
            return false;
        if (customText.isEmpty())
            return true;
        const qsizetype chosen = s.log().mark();
        return s.chooseLastOption(QStringLiteral("trainingModeDropdown")) &&
               s.log().waitForPlace(QStringLiteral("customTextInput"), kStepDeadlineMs, chosen) &&
               s.replaceText(QStringLiteral("customTextInput"), customText);
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xauth", "xdotool", "xprop"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed (./dev test installs it)").arg(tool)));
        }
    }

    void init() {
        m_session = std::make_unique<RealWindowSession>();
        QVERIFY2(student().open(), qPrintable(student().failure()));
    }

    void cleanup() { m_session.reset(); }

    // A dock ties the running window to its launcher, and shows the launcher's icon for it, when
    // the window's class is the one the launcher entry names.
    void theWindowCarriesTheClassItsLauncherEntryNames() {
        const QString windowClass = launcherWindowClass();
        QVERIFY2(!windowClass.isEmpty(), "the launcher entry names no window class");
        const QStringList classes = student().input().windowClassesLike(windowClass);
        QVERIFY2(classes.contains(windowClass),
                 qPrintable(QStringLiteral("windows of the classes [%1] %2")
                                .arg(classes.join(QStringLiteral(", ")), student().input().error())));
    }

    void aReceivedMessageIsCopiedIntoTheCheckLogAndGraded() {
        RealWindowSession& s = student();
        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        const std::optional<QString> message = s.practiceMessage(started);
        QVERIFY2(message && !message->isEmpty(), qPrintable(s.failure()));

        QVERIFY2(s.click(QStringLiteral("checkLogEntryInput")), qPrintable(s.failure()));
        QVERIFY2(s.input().type(*message), qPrintable(s.input().error()));
        QVERIFY2(s.click(QStringLiteral("CheckLogBtn")), qPrintable(s.failure()));
        const std::optional<RealWindowSession::GradedCopy> graded = s.gradedCopy(started);
        QVERIFY2(graded, qPrintable(s.failure()));
        QCOMPARE(graded->message, *message);
        QCOMPARE(graded->copy, *message);
        QCOMPARE(graded->percent, 100);
    }

    // A student reads the grade for a while, clicks Next and copies while the lamp flashes: the
    // start delay counts from the click however long the program sat waiting for it, the letters
    // typed go into the copy and the space between them is part of it rather than a press of Next.
    void afterNextTheDelayCountsFromTheClickAndTheCopyIsTypedWhileTheLampFlashes() {
        RealWindowSession& s = student();
        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        const std::optional<QString> first = s.practiceMessage(started);
        QVERIFY2(first, qPrintable(s.failure()));
        QVERIFY2(s.click(QStringLiteral("checkLogEntryInput")), qPrintable(s.failure()));
        QVERIFY2(s.input().type(*first), qPrintable(s.input().error()));
        QVERIFY2(s.click(QStringLiteral("CheckLogBtn")), qPrintable(s.failure()));
        QVERIFY2(s.gradedCopy(started), qPrintable(s.failure()));
        // Reading the grade: the program runs no frame meanwhile.
        QTest::qSleep(4500);

        const qsizetype next = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("CheckLogNextBtn")), qPrintable(s.failure()));
        static const QRegularExpression copyFocused(
            QStringLiteral("^\\s*([0-9.]+) morselight\\.platform: Focus on \"checkLogEntryInput\""),
            QRegularExpression::MultilineOption);
        const auto focused = s.log().waitFor(copyFocused, next, kStepDeadlineMs);
        QVERIFY2(focused, "the copy did not take the focus at the click on Next");
        const std::optional<QString> message = s.practiceMessage(next);
        QVERIFY2(message, qPrintable(s.failure()));
        static const QRegularExpression firstLight(
            QStringLiteral("^\\s*([0-9.]+) morselight\\.morse: Num: \\d+ Index: (dot|dash)"),
            QRegularExpression::MultilineOption);
        const auto lit = s.log().waitFor(firstLight, next, kStepDeadlineMs);
        QVERIFY2(lit, "no light after Next");
        const double delay = lit->captured(1).toDouble() - focused->captured(1).toDouble();
        // Three seconds and a frame or two; a program that counted from the last frame lit at once.
        QVERIFY2(delay >= 2.95 && delay <= 3.5,
                 qPrintable(QStringLiteral("the first light came %1 s after the click").arg(delay)));

        QVERIFY2(s.input().type(message->toLower() + QLatin1Char(' ')), qPrintable(s.input().error()));
        QVERIFY2(s.input().key({QStringLiteral("Return")}), qPrintable(s.input().error()));
        const std::optional<RealWindowSession::GradedCopy> graded = s.gradedCopy(next);
        QVERIFY2(graded, qPrintable(s.failure()));
        QCOMPARE(graded->copy, *message);
        QCOMPARE(graded->percent, 100);
        static const QRegularExpression anotherMessage(QStringLiteral("AutoTrainerMessage"));
        QVERIFY2(s.log().text().mid(next).count(anotherMessage) == 1, "a space pressed Next again");
    }

    // On a small screen the menu scrolls under the wheel, and a dropdown the wheel passes over
    // keeps its level: no setting changes, so nothing is stored.
    void theWheelOverTheMenuScrollsItAndChangesNoSetting() {
        m_session = std::make_unique<RealWindowSession>();
        RealWindowSession& s = student();
        RealWindowSession::Launch small;
        small.screenSize = QStringLiteral("1024x600");
        QVERIFY2(s.open(small), qPrintable(s.failure()));
        const std::optional<QPoint> level =
            s.log().waitForPlace(QStringLiteral("autoTrainerLevel"), kStepDeadlineMs);
        QVERIFY2(level, "the level's dropdown is not in reach");

        const qsizetype wheeled = s.log().mark();
        QVERIFY2(s.input().wheel(*level, 3), qPrintable(s.input().error()));
        const QRegularExpression moved(
            QStringLiteral("Control \"autoTrainerLevel\" (clickable at (\\d+),(\\d+)|not clickable)"));
        const auto after = s.log().waitFor(moved, wheeled, kStepDeadlineMs);
        QVERIFY2(after, "the menu did not scroll under the wheel");
        QTest::qSleep(500);
        QVERIFY2(!QFile::exists(s.dataFolder() + QStringLiteral("/MCPlayerData.dat")),
                 "the wheel changed a setting, which was stored");
    }

    // On a touch screen the message halts word by word: the student taps the double-flash button
    // to stop each word, writes it down and taps again for the next; after the last word comes
    // the end-of-message sign, and then the check.
    void aReceivedMessageIsCopiedWordByWordInTheTouchLayoutAndGraded() {
        m_session = std::make_unique<RealWindowSession>();
        RealWindowSession& s = student();
        QVERIFY2(s.open(RealWindowSession::touchLayout()), qPrintable(s.failure()));
        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmitBtn")), qPrintable(s.failure()));
        const std::optional<QString> message = s.practiceMessage(started);
        QVERIFY2(message && !message->isEmpty(), qPrintable(s.failure()));

        const QStringList words = message->split(QLatin1Char(' '));
        // The student taps once the word's light has begun: a tap before the play starts would
        // halt at the end of a word never flashed.
        static const QRegularExpression flashing(QStringLiteral("Num: \\d+ Index: (dot|dash)"));
        qsizetype playing = started;
        for (qsizetype i = 0; i < words.size(); ++i) {
            QVERIFY2(s.expect(flashing, playing, QStringLiteral("word %1 flashing").arg(i + 1)),
                     qPrintable(s.failure()));
            const qsizetype halting = s.log().mark();
            QVERIFY2(s.click(QStringLiteral("doubleFlashBtn")), qPrintable(s.failure()));
            QVERIFY2(s.expect(QRegularExpression(QStringLiteral("Stopped MCP")), halting,
                              QStringLiteral("word %1 halted").arg(i + 1)),
                     qPrintable(s.failure()));
            QVERIFY2(s.click(QStringLiteral("checkLogEntryInput"), halting), qPrintable(s.failure()));
            const bool last = i == words.size() - 1;
            QVERIFY2(s.input().type(last ? words.at(i) : words.at(i) + QLatin1Char(' ')),
                     qPrintable(s.input().error()));
            playing = s.log().mark();
            QVERIFY2(s.click(QStringLiteral("doubleFlashBtn")), qPrintable(s.failure()));
        }
        const qsizetype finishing = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("CheckLogBtn"), finishing), qPrintable(s.failure()));
        const std::optional<RealWindowSession::GradedCopy> graded = s.gradedCopy(started);
        QVERIFY2(graded, qPrintable(s.failure()));
        QCOMPARE(graded->message, *message);
        QCOMPARE(graded->copy, *message);
        QCOMPARE(graded->percent, 100);
    }

    void keyingInTransmitPracticeIsDecodedAndGraded_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one character") << QStringLiteral("K");
        QTest::newRow("a word") << QStringLiteral("PARIS");
    }
    void keyingInTransmitPracticeIsDecodedAndGraded() {
        QFETCH(QString, text);
        RealWindowSession& s = student();
        const MorseHand hand(kKeyingSpeed);
        QVERIFY2(prepareKeying(hand, text), qPrintable(s.failure()));

        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        QCOMPARE(s.practiceMessage(started), std::optional<QString>(text));
        QVERIFY2(s.key(hand, text), qPrintable(s.failure()));
        QVERIFY2(s.expect(decodedWord(text), started, QStringLiteral("the keyed \"%1\" decoded").arg(text)),
                 qPrintable(s.failure()));

        QVERIFY2(s.click(QStringLiteral("CheckLogBtn")), qPrintable(s.failure()));
        const std::optional<RealWindowSession::GradedCopy> graded = s.gradedCopy(started);
        QVERIFY2(graded, qPrintable(s.failure()));
        QCOMPARE(graded->copy, text);
        QCOMPARE(graded->message, text);
        QCOMPARE(graded->percent, 100);
    }

    // Each of the check-log buttons takes the focus in turn while the student keys one
    // character; the space bar keys and presses none of them, so the copy keeps every character.
    void theSpaceBarKeysAndPressesNoFocusedCheckLogButton() {
        RealWindowSession& s = student();
        const MorseHand hand(kKeyingSpeed);
        // The auto trainer's messages, the one source that offers Next.
        QVERIFY2(prepareKeying(hand, QString()), qPrintable(s.failure()));
        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        const std::optional<QString> message = s.practiceMessage(started);
        QVERIFY2(message, qPrintable(s.failure()));

        const QList<QPair<QString, QString>> buttonsAndKeying = {
            {QStringLiteral("CheckLogBtn"), QStringLiteral("T")},
            {QStringLiteral("CheckLogReplayBtn"), QStringLiteral("E")},
            {QStringLiteral("CheckLogNextBtn"), QStringLiteral("S")},
            {QStringLiteral("ShowKeyboardBtn"), QStringLiteral("T")},
        };
        QStringList keyed;
        for (const auto& [button, character] : buttonsAndKeying) {
            QVERIFY2(s.tabTo(button), qPrintable(s.failure()));
            const qsizetype keying = s.log().mark();
            QVERIFY2(s.key(hand, character), qPrintable(s.failure()));
            // The word ends before the focus moves on, so each character is a word of its own.
            QVERIFY2(
                s.expect(decodedWord(character), keying,
                         QStringLiteral("\"%1\" keyed with the focus on %2, decoded").arg(character, button)),
                qPrintable(s.failure()));
            keyed << character;
            QVERIFY2(
                s.expectNo(QRegularExpression(QStringLiteral("Graded copy")), keying,
                           QStringLiteral("the space bar pressed Check with the focus on %1").arg(button)),
                qPrintable(s.failure()));
            QVERIFY2(
                s.expectNo(
                    QRegularExpression(QStringLiteral("AutoTrainerMessage")), keying,
                    QStringLiteral("the space bar asked for a message with the focus on %1").arg(button)),
                qPrintable(s.failure()));
            QVERIFY2(
                s.expectNo(
                    QRegularExpression(QStringLiteral("Control \"letterBtn\" clickable")), keying,
                    QStringLiteral("the space bar opened the keyboard with the focus on %1").arg(button)),
                qPrintable(s.failure()));
            QCOMPARE(s.log().focus(), button);
        }

        QVERIFY2(s.click(QStringLiteral("CheckLogBtn")), qPrintable(s.failure()));
        const std::optional<RealWindowSession::GradedCopy> graded = s.gradedCopy(started);
        QVERIFY2(graded, qPrintable(s.failure()));
        QCOMPARE(graded->copy, keyed.join(QLatin1Char(' ')));
        QCOMPARE(graded->message, *message);
    }

    void aConversationLineIsAnsweredAndTheStationGoesOn() {
        const QStringList exchange = firstDirectionalExchange();
        QCOMPARE(exchange.size(), 2);
        RealWindowSession& s = student();
        const MorseHand hand(kKeyingSpeed);
        QVERIFY2(s.setSpeed(kKeyingSpeed) && s.click(QStringLiteral("conversationMode")) &&
                     s.calibrateFor(hand),
                 qPrintable(s.failure()));

        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        const QString stationLine = QStringLiteral("**** Conversation Message ****:");
        QVERIFY2(s.expect(literalLine(stationLine, exchange.at(0)), started,
                          QStringLiteral("the station's first line")),
                 qPrintable(s.failure()));
        const qsizetype answering = s.log().mark();
        QVERIFY2(s.key(hand, exchange.at(1)), qPrintable(s.failure()));
        QVERIFY2(s.expect(literalLine(QStringLiteral("Conversation reply accepted: \""),
                                      exchange.at(1) + QLatin1Char('"')),
                          answering, QStringLiteral("the reply \"%1\" accepted").arg(exchange.at(1)),
                          kConversationDeadlineMs),
                 qPrintable(s.failure()));
        const QRegularExpression nextLine(
            QRegularExpression::escape(stationLine) +
            QStringLiteral("(?!%1\\n)").arg(QRegularExpression::escape(exchange.at(0))));
        QVERIFY2(
            s.expect(nextLine, answering, QStringLiteral("the station's next line"), kConversationDeadlineMs),
            qPrintable(s.failure()));
    }
};

QTEST_GUILESS_MAIN(RealWindowTest)
#include "RealWindowTest.moc"
