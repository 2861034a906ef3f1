/*
 * Holds the calibrated decoder to its timing rules by pressing a simulated key for counted frames
 * and reading what the Transmitter makes of it. A released press is queued, then decoded into dots
 * and dashes; silence closes first the character and then the word, which is announced through an
 * event. The message, the check log, the announced words and the lamps are compared with what the
 * frame counts call for. Each data row gets a freshly booted scene with the calibrated decoder
 * stored beforehand, and keying counts only once the game mode and the Listen flag allow it.
 */
#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "exercise/GameManager.h"
#include "keying/KeyDecoderChoice.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QtTest>

// Both types are columns of the data tables below, which keep their cells as QVariant.
Q_DECLARE_METATYPE(GameModes)
Q_DECLARE_METATYPE(Strokes)

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The sign the decoder gives for a pattern that is no character, such as six dots.
const QString kUnknown = QString(QChar(0x2261));

// Every word the decoder announced, with the frame time of the announcement.
class WordRecorder {
public:
    // The handler keeps `this` and a reference to the loop, so the loop must outlive the recorder
    // and the recorder must not be copied; the destructor unsubscribes before the lists go away.
    explicit WordRecorder(platform::FrameLoop& loop)
        : m_handle(Transmitter::NewWordTransimittedEvent.subscribe([this, &loop](const QString& word) {
            words.append(word);
            times.append(loop.time());
        })) {}
    ~WordRecorder() { Transmitter::NewWordTransimittedEvent.unsubscribe(m_handle); }
    WordRecorder(const WordRecorder&) = delete;
    WordRecorder& operator=(const WordRecorder&) = delete;

    QStringList words;
    QList<double> times;

private:
    // Declared after the lists because members are built in order of declaration: the lists exist
    // before the handler can be called.
    platform::Event<QString>::Handle m_handle;
};

// Only the last stroke gets `finalRest`: {6, 6} six times with 120 gives five rests of 6 and one
// of 120. `times` must be at least 1, since last() needs a stroke.
Strokes repeated(Stroke stroke, int times, int finalRest) {
    Strokes strokes(times, stroke);
    strokes.last().rest = finalRest;
    return strokes;
}

} // namespace

// Ten words per minute with unstretched gaps and the default calibration: a gap longer than
// 0.24 s (14.4 frames, midway between the 0.12 s element gap and the 0.36 s character gap) starts
// a new character, one longer than 0.6 s (36 frames, midway between the character gap and the
// 0.84 s word gap) a new word, and a press up to 0.24 s (14.4 frames) is a dot.
class KeyDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyedPressesDecodeIntoTheMessageAndTheWords_data();
    void keyedPressesDecodeIntoTheMessageAndTheWords();
    void aCharacterAndThenItsWordCompleteAfterTheirThresholdsOfSilence_data();
    void aCharacterAndThenItsWordCompleteAfterTheirThresholdsOfSilence();
    void keyingIsIgnoredOutsideTransmitPracticeAndConversationOrWhenNotListening_data();
    void keyingIsIgnoredOutsideTransmitPracticeAndConversationOrWhenNotListening();
    void aPressQueuedBeforeKeyingStopsIsStillDecoded_data();
    void aPressQueuedBeforeKeyingStopsIsStillDecoded();
    void afterAResetTheFirstPressStartsTheMessageWithoutAWordSpace_data();
    void afterAResetTheFirstPressStartsTheMessageWithoutAWordSpace();
    void withTheSwitchOnTheLampOfTheExerciseLightsExactlyWhileTheKeyIsHeld_data();
    void withTheSwitchOnTheLampOfTheExerciseLightsExactlyWhileTheKeyIsHeld();
    void aStudentWhoKeysTheShownMessageIsGradedOnTheDecodedCopy_data();
    void aStudentWhoKeysTheShownMessageIsGradedOnTheDecodedCopy();

private:
    void keyInTransmitPractice();

    std::unique_ptr<ExerciseScene> m_scene;
};

// These cases hold the calibrated decoder to its rules; the decoder that follows the student has
// tests of its own.
void KeyDecoderTest::init() {
    m_scene = std::make_unique<ExerciseScene>();
    QSettings(m_scene->fixture.settingsFile(), QSettings::IniFormat)
        .setValue(KeyDecoderChoice::kKey, KeyDecoderChoice::nameOf(KeyDecoderChoice::Decoder::Calibrated));
    m_scene->boot();
    QCOMPARE(Transmitter::instance->decoder(), KeyDecoderChoice::Decoder::Calibrated);
    // The frame counts in the tables rest on these values: a unit is 1.2 s / 10 = 0.12 s, or 7.2
    // frames, and the dot's limit lies midway between 0.12 and 0.36 s. If a default changes, this
    // fails first and the row is not run.
    QCOMPARE(MorseCharacter::_unit, 0.12f);
    QCOMPARE(MorseCharacter::_userDot, 0.12f);
    QCOMPARE(MorseCharacter::_userDash, 0.36f);
    QCOMPARE(MorseCharacter::_userOff, 0.11f);
}

void KeyDecoderTest::cleanup() {
    m_scene.reset();
}

// Sets the two conditions for keying directly, without a visit to the menu or a requested message.
// Call it after init has booted the scene.
void KeyDecoderTest::keyInTransmitPractice() {
    m_scene->game().gameMode = GameModes::PRACTICE_XMIT;
    Transmitter::instance->Listen = true;
}

void KeyDecoderTest::keyedPressesDecodeIntoTheMessageAndTheWords_data() {
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("words");

    // Two seconds, well beyond the 0.24 s and then 0.6 s of silence that end a character and its
    // word, so the last word is announced before play returns.
    const int silence = 120;
    QTest::newRow("E") << Strokes{{6, silence}} << "E" << QStringList{"E"};
    QTest::newRow("A: dot, short gap, dash") << Strokes{{6, 12}, {18, silence}} << "A" << QStringList{"A"};
    // 30 frames lie between the two thresholds, 14.4 and 36: a new character, but the same word.
    QTest::newRow("two E's half a second apart")
        << Strokes{{6, 30}, {6, silence}} << "EE" << QStringList{"EE"};
    QTest::newRow("six dots are no character")
        << repeated({6, 6}, 6, silence) << kUnknown << QStringList{kUnknown};
    // A second of silence is more than a word gap: the first word ends before the next press.
    QTest::newRow("E, a second of silence, E")
        << Strokes{{6, 60}, {6, silence}} << "E E" << (QStringList{"E", "E"});
    // The keyed rhythm of the flashed message: element gap 1, character gap 3, word gap 7 units.
    QTest::newRow("E E keyed at the flashed word gap")
        << Strokes{{6, 50}, {6, silence}} << "E E" << (QStringList{"E", "E"});
    // Three units are 21.6 frames, keyed as 22; the word gap above is 50.4, keyed as 50, and the
    // element gap below 7.2, keyed as 7.
    QTest::newRow("EE keyed at the flashed character gap")
        << Strokes{{6, 22}, {6, silence}} << "EE" << QStringList{"EE"};
    QTest::newRow("I keyed at the flashed element gap")
        << Strokes{{6, 7}, {6, silence}} << "I" << QStringList{"I"};
    QTest::newRow("two words two seconds apart")
        << Strokes{{6, silence}, {18, silence}} << "E T" << QStringList{"E", "T"};
    // Key-down and release arrive with no frame between them; the press must still count, as the
    // shortest possible dot.
    QTest::newRow("press and release within one frame") << Strokes{{0, silence}} << "E" << QStringList{"E"};
    QTest::newRow("a press of one frame") << Strokes{{1, silence}} << "E" << QStringList{"E"};
    // The limit is 14.4 frames, so 14 is the longest dot in whole frames and 15 the shortest dash.
    QTest::newRow("a press just short of the dot's limit")
        << Strokes{{14, silence}} << "E" << QStringList{"E"};
    QTest::newRow("a press just past the dot's limit") << Strokes{{15, silence}} << "T" << QStringList{"T"};
    QTest::newRow("a gap just inside the character threshold")
        << Strokes{{6, 14}, {6, silence}} << "I" << QStringList{"I"};
    // The silence timer starts a frame after the release and has not completed the first
    // character when the next press comes: that character reaches the message only.
    QTest::newRow("a gap one frame past the character threshold")
        << Strokes{{6, 15}, {6, silence}} << "EE" << QStringList{"E"};
    // One frame more than in the row above lets the silence timer complete the first character, so
    // it joins the announced word too.
    QTest::newRow("a gap two frames past the character threshold")
        << Strokes{{6, 16}, {6, silence}} << "EE" << QStringList{"EE"};
    QTest::newRow("a gap just inside the word threshold")
        << Strokes{{6, 35}, {6, silence}} << "EE" << QStringList{"EE"};
    // The message and the announcements part here. The message gets its space because 37 frames
    // exceed 36, but a word is announced only after both waits in turn, 14.4 and then 36 frames,
    // about 50 in all. The first E is therefore still waiting and both are announced as one word.
    QTest::newRow("a gap just past the word threshold")
        << Strokes{{6, 37}, {6, silence}} << "E E" << QStringList{"EE"};
}

void KeyDecoderTest::keyedPressesDecodeIntoTheMessageAndTheWords() {
    QFETCH(Strokes, strokes);
    QFETCH(QString, message);
    QFETCH(QStringList, words);

    keyInTransmitPractice();
    // Has to subscribe before the first stroke, or early words would be missed.
    WordRecorder recorder(m_scene->fixture.loop());
    SpaceBar(m_scene->fixture).play(strokes);

    QCOMPARE(Transmitter::instance->usersMessage, message);
    QCOMPARE(m_scene->ui().checkLogEntryInput->text(), message);
    QCOMPARE(recorder.words, words);
    // After the closing silence nothing may be left over: a remaining word, character or queued
    // press would run into the next keying.
    QVERIFY(Transmitter::instance->currentWord.isEmpty());
    QVERIFY(Transmitter::instance->currentCharacterString.isEmpty());
    QVERIFY(Transmitter::instance->charQueue.empty());
}

void KeyDecoderTest::aCharacterAndThenItsWordCompleteAfterTheirThresholdsOfSilence_data() {
    QTest::addColumn<int>("wpm");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<int>("wpmAfterRelease");
    QTest::addColumn<double>("characterGap");
    QTest::addColumn<double>("wordGap");

    // Each threshold lies midway between two neighbouring gaps of the flashed rhythm.
    QTest::newRow("10 wpm") << 10 << 1.0f << 10 << 0.24 << 0.6;
    // A unit is 0.06 s here, so the gaps are 0.06, 0.18 and 0.42 s, with midpoints 0.12 and 0.3.
    QTest::newRow("20 wpm") << 20 << 1.0f << 20 << 0.12 << 0.3;
    // Stretching leaves the element gap at 0.12 s and doubles the others to 0.72 and 1.68 s: the
    // midpoints are 0.42 and 1.2.
    QTest::newRow("10 wpm, both gaps doubled") << 10 << 2.0f << 10 << 0.42 << 1.2;
    // The gaps are taken at the moment of each comparison, not when the key was pressed.
    QTest::newRow("speed raised to 20 wpm after the release") << 10 << 1.0f << 20 << 0.12 << 0.3;
}

void KeyDecoderTest::aCharacterAndThenItsWordCompleteAfterTheirThresholdsOfSilence() {
    QFETCH(int, wpm);
    QFETCH(float, spacing);
    QFETCH(int, wpmAfterRelease);
    QFETCH(double, characterGap);
    QFETCH(double, wordGap);

    GameManager& game = m_scene->game();
    game.setWPM(wpm);
    game.setCharSpaceIncrease(spacing);
    game.setWordSpaceIncrease(spacing);
    keyInTransmitPractice();
    WordRecorder recorder(m_scene->fixture.loop());
    SpaceBar key(m_scene->fixture);

    // Three frames, 0.05 s, are short enough for a dot at both speeds, so the expected character
    // is E in each row.
    key.hold(3);
    // Changed before the next frame runs, so the whole silence is measured at the new speed. In
    // the other rows this sets the same speed again.
    game.setWPM(wpmAfterRelease);
    m_scene->fixture.step();
    const double released = m_scene->now();
    const double untilCharacter =
        m_scene->secondsUntil([] { return Transmitter::instance->usersMessage == QStringLiteral("E"); }, 5.0);
    // The character is complete at this point, but its word must wait for a further silence.
    QVERIFY(recorder.words.isEmpty());
    QVERIFY(m_scene->runUntil([&] { return !recorder.words.isEmpty(); }, 5.0));
    const double untilWord = recorder.times.first() - released;

    // Timed from the frame after the release, over whole frames.
    QVERIFY2(untilCharacter > characterGap && untilCharacter <= characterGap + 3 * kFrame,
             qPrintable(QString::number(untilCharacter)));
    QVERIFY2(untilWord > characterGap + wordGap && untilWord <= characterGap + wordGap + 4 * kFrame,
             qPrintable(QString::number(untilWord)));
    QCOMPARE(recorder.words, QStringList{QStringLiteral("E")});
}

void KeyDecoderTest::keyingIsIgnoredOutsideTransmitPracticeAndConversationOrWhenNotListening_data() {
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<bool>("listen");

    QTest::newRow("receive practice, listening") << GameModes::PRACTICE_RECV << true;
    QTest::newRow("transmit practice, not listening") << GameModes::PRACTICE_XMIT << false;
    QTest::newRow("conversation, not listening") << GameModes::CONVERSATION << false;
}

void KeyDecoderTest::keyingIsIgnoredOutsideTransmitPracticeAndConversationOrWhenNotListening() {
    QFETCH(GameModes, mode);
    QFETCH(bool, listen);

    m_scene->game().gameMode = mode;
    Transmitter::instance->Listen = listen;
    // With the lamp switch on, a press that got through would light a lamp, so the dark lamps
    // checked below mean something.
    m_scene->ui().ShowXmitLight->setIsOn(true);
    WordRecorder recorder(m_scene->fixture.loop());
    SpaceBar(m_scene->fixture).play({{6, 12}, {18, 120}});

    const Transmitter& decoder = *Transmitter::instance;
    QVERIFY(decoder.usersMessage.isEmpty());
    QVERIFY(decoder.charQueue.empty());
    QVERIFY(decoder.currentCharacterString.isEmpty());
    // Not even the length of the press may be measured, or it could count towards a later one.
    QCOMPARE(decoder.downTime, 0.0f);
    QVERIFY(recorder.words.isEmpty());
    QCOMPARE(m_scene->trace().lightChanges().size(), qsizetype(0));
    QVERIFY(m_scene->ui().conversationLamp->isHidden());
}

void KeyDecoderTest::aPressQueuedBeforeKeyingStopsIsStillDecoded_data() {
    QTest::addColumn<bool>("toReceivePractice");
    QTest::addColumn<QString>("checkLogShows");

    QTest::newRow("listening stops") << false << "E";
    // Only transmit practice writes the decoded message into the check log.
    QTest::newRow("switched to receive practice") << true << "";
}

void KeyDecoderTest::aPressQueuedBeforeKeyingStopsIsStillDecoded() {
    QFETCH(bool, toReceivePractice);
    QFETCH(QString, checkLogShows);

    keyInTransmitPractice();
    WordRecorder recorder(m_scene->fixture.loop());
    SpaceBar key(m_scene->fixture);
    key.hold(6);
    m_scene->fixture.step();
    // The press has been released and queued but not yet decoded. The test needs this very moment:
    // the mode or the flag changes between the two steps.
    QCOMPARE(Transmitter::instance->charQueue.size(), size_t(1));

    if (toReceivePractice)
        m_scene->game().gameMode = GameModes::PRACTICE_RECV;
    else
        Transmitter::instance->Listen = false;
    key.rest(120);

    // The queue is worked off whatever the mode and the flag say; they decide only whether new
    // presses are taken in.
    QCOMPARE(Transmitter::instance->usersMessage, QStringLiteral("E"));
    QCOMPARE(recorder.words, QStringList{QStringLiteral("E")});
    QCOMPARE(m_scene->ui().checkLogEntryInput->text(), checkLogShows);
}

void KeyDecoderTest::afterAResetTheFirstPressStartsTheMessageWithoutAWordSpace_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("message");

    QTest::newRow("reset between the words") << true << "T";
    QTest::newRow("no reset") << false << "E T";
}

// The first press after a reset counts as following its own release, whatever the silence.
void KeyDecoderTest::afterAResetTheFirstPressStartsTheMessageWithoutAWordSpace() {
    QFETCH(bool, reset);
    QFETCH(QString, message);

    keyInTransmitPractice();
    SpaceBar key(m_scene->fixture);
    key.play({{6, 120}});
    QCOMPARE(Transmitter::instance->usersMessage, QStringLiteral("E"));
    // The reset also empties the message, which is why the expected text is T and not ET.
    if (reset)
        Transmitter::instance->ResetTransmitter();
    key.play({{18, 120}});

    QCOMPARE(Transmitter::instance->usersMessage, message);
}

void KeyDecoderTest::withTheSwitchOnTheLampOfTheExerciseLightsExactlyWhileTheKeyIsHeld_data() {
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("exerciseLamp");
    QTest::addColumn<bool>("conversationLamp");

    QTest::newRow("transmit practice, switch on") << GameModes::PRACTICE_XMIT << true << true << false;
    QTest::newRow("transmit practice, switch off") << GameModes::PRACTICE_XMIT << false << false << false;
    QTest::newRow("conversation, switch on") << GameModes::CONVERSATION << true << false << true;
    QTest::newRow("conversation, switch off") << GameModes::CONVERSATION << false << false << false;
}

void KeyDecoderTest::withTheSwitchOnTheLampOfTheExerciseLightsExactlyWhileTheKeyIsHeld() {
    QFETCH(GameModes, mode);
    QFETCH(bool, switchOn);
    QFETCH(bool, exerciseLamp);
    QFETCH(bool, conversationLamp);

    m_scene->game().gameMode = mode;
    Transmitter::instance->Listen = true;
    m_scene->ui().ShowXmitLight->setIsOn(switchOn);
    QVERIFY(m_scene->ui().conversationLamp->isHidden());
    // Transmit practice lights this scene object, conversation a widget of its own; the rows check
    // that one never lights in place of the other.
    const platform::SceneObject* lamp = m_scene->game().currentLightSource;
    const QWidget* conversation = m_scene->ui().conversationLamp;
    platform::Keyboard& keyboard = m_scene->fixture.keyboard();

    m_scene->fixture.step(5);
    QVERIFY(!lamp->isActiveSelf());
    // The key is pressed directly rather than through SpaceBar, so that both lamps can be checked
    // after every frame of the press.
    keyboard.press(Qt::Key_Space);
    for (int frame = 0; frame < 20; ++frame) {
        m_scene->fixture.step();
        QCOMPARE(lamp->isActiveSelf(), exerciseLamp);
        QCOMPARE(!conversation->isHidden(), conversationLamp);
    }
    keyboard.release(Qt::Key_Space);
    m_scene->fixture.step();
    QVERIFY(!lamp->isActiveSelf());
    QVERIFY(conversation->isHidden());

    // Exactly the frames of the press: on with the key-down, off with the release.
    const QList<LightEdge> edges = m_scene->trace().lightChanges();
    // The trace records the exercise lamp alone, so the conversation rows expect no edges although
    // their own lamp was lit. Two edges also rule out a flicker during the press.
    QCOMPARE(edges.size(), qsizetype(exerciseLamp ? 2 : 0));
    if (exerciseLamp) {
        QVERIFY(edges.at(0).kind == LightEdge::Kind::On && edges.at(1).kind == LightEdge::Kind::Off);
        // 20 frames are a third of a second; the tolerance covers only floating-point rounding.
        QVERIFY(qAbs(edges.at(1).time - edges.at(0).time - 20 * kFrame) < 1e-9);
    }
}

void KeyDecoderTest::aStudentWhoKeysTheShownMessageIsGradedOnTheDecodedCopy_data() {
    QTest::addColumn<bool>("firstCharacterWrong");
    QTest::addColumn<QString>("percent");

    QTest::newRow("keyed exactly") << false << "100%";
    // One of the seven positions of two groups of three.
    QTest::newRow("first character keyed as the other one") << true << "86%";
}

void KeyDecoderTest::aStudentWhoKeysTheShownMessageIsGradedOnTheDecodedCopy() {
    QFETCH(bool, firstCharacterWrong);
    QFETCH(QString, percent);

    ExerciseScene& scene = *m_scene;
    // Unlike the tests above, this one goes through the menu and leaves Listen to the program, so
    // it is checked before keying starts.
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    scene.chooseLevel(1);
    scene.chooseGroups(2, 3);
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    QCOMPARE(message.size(), 7);
    QCOMPARE(scene.ui().morseCodeMessage->text(), message);
    QVERIFY(Transmitter::instance->Listen);

    QString keyed = message;
    // K becomes M and anything else becomes K, so the first character is sure to differ while the
    // length stays the same.
    if (firstCharacterWrong)
        keyed[0] = keyed.at(0) == QLatin1Char('K') ? QLatin1Char('M') : QLatin1Char('K');
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(keyed, Rhythm{}, 60));
    // Shows that the copy matches the keying, mistake included, so the percentage below judges the
    // grading and not a decoding error.
    QCOMPARE(scene.entry()->text(), keyed);

    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), percent);
}

QTEST_MAIN(KeyDecoderTest)
#include "KeyDecoderTest.moc"
