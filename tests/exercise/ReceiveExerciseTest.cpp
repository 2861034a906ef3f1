/*
 * Plays whole exercises in a booted program and compares what the lamp did and what the screen
 * shows with the message the program composed. A test usually notes the scene's time and a mark in
 * the light trace just before the press it studies, then steps frames until a condition holds, so
 * that counts and delays cover only what followed that press. Group messages are drawn by the
 * program, so expected flashes and graded text are derived from currentMorseCodeMessage after it
 * has been composed. Grading is checked by typing a copy, pressing the check button and reading
 * the tagged text and the percentage back from the widgets.
 */
#include "ExerciseScene.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// The data tables below carry these enums through addColumn and QFETCH, which need types known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(GameModes)
Q_DECLARE_METATYPE(TrainingModes)

namespace {

// The start slack and the upper limit in the test of Next are counted in frames of this length, so
// it has to match the step of the fixture's clock.
constexpr double kFrame = 1.0 / 60.0;
// A message handed to the flash player starts one frame later, and its first flash one more.
constexpr double kStartSlack = 3 * kFrame;
// Frame times are sums of frame durations.
constexpr double kTimeTolerance = 1e-9;

// Each graded character is expected in a pair of tags of its own, so two right characters side by
// side give two pairs and not one shared pair.
QString green(const QString& character) {
    return QStringLiteral("<color=green>") + character + QStringLiteral("</color>");
}

QString red(const QString& character) {
    return QStringLiteral("<color=red>") + character + QStringLiteral("</color>");
}

// A black square takes the place of a character that the copy lacks, and it is tagged red like a
// wrong one.
const QString kFiller = QString(QChar(0x25A0));

} // namespace

// Qt Test calls every private slot as a test, in the order of declaration. A slot whose name ends
// in _data fills the table for the slot of the same name without that ending, which then runs once
// for each row. Each test builds its own ExerciseScene, so none depends on what another one left
// behind.
class ReceiveExerciseTest : public QObject {
    Q_OBJECT

private slots:
    void aTransmitPressFlashesTheMessageAfterThreeSecondsAndTheCheckGradesTheCopy();
    void aCopyOneCharacterShortIsFilledAndCountedWrong();
    void thePercentageIsRoundedHalfToEven_data();
    void thePercentageIsRoundedHalfToEven();
    void replayFlashesTheSameMessageAfterOneAndAHalfSeconds();
    void nextComposesANewMessageAfterItsDelay_data();
    void nextComposesANewMessageAfterItsDelay();
    void afterNextTheNextCopyIsTypedAtOnceAndReturnChecksIt_data();
    void afterNextTheNextCopyIsTypedAtOnceAndReturnChecksIt();
    void theMenuButtonWhileFlashingStopsTheLightAndOpensTheMenuWithoutReplay();
    void continuousTransmitAfterTheMenuButtonPlaysAndRepeats();
    void singleTransmitAfterTheMenuButtonPlays();
    void aRequestWhoseMessageNeverComesOffersNoCheck();
    void anEmptyCopyIsGradedWithEveryPositionMissed();
    void nextInTheRepeatDelayOfAContinuousPlayLightsTheLampAfterTheRequestDelay();
    void checkThenReplayInOneFrameMidMessagePlaysTheReplay();
    void aRequestWithoutItsTextStartsNothingAndLeavesTheMenuOpen_data();
    void aRequestWithoutItsTextStartsNothingAndLeavesTheMenuOpen();
    void transmitPracticeShowsTheMessageForKeyingAndFlashesNothing();
    void onAPhoneTheTransmitScreenCarriesTheExerciseWordByWord();
};

// Follows one receive exercise from the press of the transmit button to the graded copy, and
// checks the delay, the message, the flashes and the result in turn.
void ReceiveExerciseTest::aTransmitPressFlashesTheMessageAfterThreeSecondsAndTheCheckGradesTheCopy() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(2, 2);
    QVERIFY(scene.ui().isMenuOn);

    // Time and mark are taken before the press, so the delay is measured from the press itself and
    // no earlier light change is counted.
    const double pressed = scene.now();
    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("transmit")));
    QVERIFY(!scene.ui().checkLogPanel->isHidden());
    QVERIFY(scene.ui().menuPanel->isHidden());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > 0; }, 5.0));
    const double firstFlash = scene.trace().firstOnSince(sincePress);
    // The accepted window runs from 3.0 to 3.05 s after the press: three frames of slack are 3/60
    // s. The lower end gives way only by the rounding tolerance, so a flash one frame early fails.
    QVERIFY2(firstFlash >= pressed + 3.0 - kTimeTolerance && firstFlash <= pressed + 3.0 + kStartSlack,
             qPrintable(QStringLiteral("first flash %1 s after the press").arg(firstFlash - pressed)));

    // The message is read only now because a press of the button composes it after the delay; by
    // the first flash it must exist.
    const QString message = scene.game().currentMorseCodeMessage;
    // Two groups of two characters and the space between them: 2 + 1 + 2 = 5.
    QCOMPARE(message.size(), 5);
    QVERIFY(QRegularExpression(QStringLiteral("^[KM]{2} [KM]{2}$")).match(message).hasMatch());
    // The flashes can be compared with the whole message only once the play is done; before that
    // the count is still growing.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 20.0));
    QCOMPARE(scene.trace().onCountSince(sincePress), flashesOf(message));
    QVERIFY(scene.trace().lampFollowedEvents());
    QVERIFY(!scene.game().currentLightSource->isActiveSelf());

    // The copy goes in as small letters while the result is expected in the capitals of the
    // message, so grading must not depend on case.
    QVERIFY(scene.type(message.toLower()));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    // The space at index 2 is a graded position of its own, which is why five tagged pieces are
    // expected for two groups of two letters.
    const QString expected = green(message.mid(0, 1)) + green(message.mid(1, 1)) +
                             green(QStringLiteral(" ")) + green(message.mid(3, 1)) + green(message.mid(4, 1));
    QCOMPARE(scene.ui().checkLogEntryInput->text(), expected);
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    QCOMPARE(scene.ui().morseCodeMessage->text(), message);
    // A finished check locks both the copy and the check button, so the same copy cannot be
    // changed and graded a second time.
    QVERIFY(!scene.ui().checkLogEntryInput->isInteractive());
    QVERIFY(!scene.ui().CheckLogBtn->isEnabled());
    // The mobile layout shows the same result.
    QCOMPARE(scene.mobile().checkLogEntryInput->text(), expected);
    QCOMPARE(scene.mobile().checkLogPercent->text(), QStringLiteral("100%"));
}

// With the message KM KM the copy is KM K: four of five positions are right, which gives 80%, and
// the fifth is filled with the square.
void ReceiveExerciseTest::aCopyOneCharacterShortIsFilledAndCountedWrong() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(2, 2);
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;

    QVERIFY(scene.type(message.left(4).toLower()));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogEntryInput->text(), green(message.mid(0, 1)) + green(message.mid(1, 1)) +
                                                        green(QStringLiteral(" ")) +
                                                        green(message.mid(3, 1)) + red(kFiller));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("80%"));
    // The first run holds a right character and the last a wrong one, so the two checks together
    // show that the underline marks errors and not the whole field.
    const QList<TextEntryField::Run> shown = scene.ui().checkLogEntryInput->shownRuns();
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.last().underlined, "a wrong character has a cue besides its colour");
    QVERIFY(!shown.first().underlined);
}

// Eighths give exact halves of a percent, where the rounding rules differ. 12.5 goes down to the
// even 12, which rounding half up would make 13; 37.5 and 87.5 go up to the even 38 and 88, which
// cutting off the fraction would make 37 and 87.
void ReceiveExerciseTest::thePercentageIsRoundedHalfToEven_data() {
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("percentage");

    QTest::newRow("1 of 8 is 12.5") << "ABCDEFGH"
                                    << "AXXXXXXX"
                                    << "12%";
    QTest::newRow("3 of 8 is 37.5") << "ABCDEFGH"
                                    << "ABCXXXXX"
                                    << "38%";
    QTest::newRow("7 of 8 is 87.5") << "ABCDEFGH"
                                    << "ABCDEFGX"
                                    << "88%";
    // 66.67 is no tie, so this row shows ordinary rounding to the nearest whole number.
    QTest::newRow("2 of 3") << "ABC"
                            << "ABX"
                            << "67%";
    QTest::newRow("none right") << "AB"
                                << "XY"
                                << "0%";
}

// Custom text fixes the message and with it the number of positions: 8, 3 or 2, as the rows need.
// Groups drawn at random could not give a known share of right characters.
void ReceiveExerciseTest::thePercentageIsRoundedHalfToEven() {
    QFETCH(QString, customText);
    QFETCH(QString, copy);
    QFETCH(QString, percentage);

    ExerciseScene scene;
    scene.boot();
    scene.game().trainingMode = TrainingModes::CUSTOM;
    scene.game().customText = customText;
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.type(copy));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), percentage);
}

// A replay must bring back the same message after its own shorter delay and open the copy for a
// second attempt.
void ReceiveExerciseTest::replayFlashesTheSameMessageAfterOneAndAHalfSeconds() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(1, 3);
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 10.0));
    // A wrong copy is checked first so that the field and the percentage hold something the replay
    // has to clear.
    QVERIFY(scene.type(QStringLiteral("x")));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    // A second passes between the check and the replay, so a delay wrongly counted from the check
    // would show in the time of the first flash.
    scene.fixture.stepSeconds(1.0);

    const double pressed = scene.now();
    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
    // The old result goes away and the field opens at the press itself, before any light is seen.
    QCOMPARE(scene.ui().checkLogEntryInput->text(), QString());
    QCOMPARE(scene.ui().checkLogPercent->text(), QString());
    QVERIFY(scene.ui().checkLogEntryInput->isInteractive());
    // The count runs over the whole trace: the first play gave one Done, so a second one marks the
    // end of the replay.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 1; }, 10.0));
    const double firstFlash = scene.trace().firstOnSince(sincePress);
    QVERIFY2(firstFlash >= pressed + 1.5 - kTimeTolerance && firstFlash <= pressed + 1.5 + kStartSlack,
             qPrintable(QStringLiteral("replay began %1 s after the press").arg(firstFlash - pressed)));
    QCOMPARE(scene.game().currentMorseCodeMessage, message);
    QCOMPARE(scene.trace().onCountSince(sincePress), flashesOf(message));
    // The end of the replay lets the student check again.
    QVERIFY(!scene.ui().CheckLogBtn->isHidden());
    QVERIFY(scene.ui().CheckLogBtn->isEnabled());
}

// The delay before a new message depends on the kind of practice, so each row pairs a mode with
// its own wait.
void ReceiveExerciseTest::nextComposesANewMessageAfterItsDelay_data() {
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<double>("delay");

    QTest::newRow("receive practice") << GameModes::PRACTICE_RECV << 3.0;
    QTest::newRow("transmit practice") << GameModes::PRACTICE_XMIT << 0.5;
}

void ReceiveExerciseTest::nextComposesANewMessageAfterItsDelay() {
    QFETCH(GameModes, mode);
    QFETCH(double, delay);

    ExerciseScene scene;
    scene.boot();
    scene.game().gameMode = mode;
    scene.chooseGroups(2, 3);
    QVERIFY(scene.requestMessage());
    QVERIFY(!scene.ui().CheckLogNextBtn->isHidden());

    // Two messages may read the same; the source writes one afresh either way.
    scene.game().currentMorseCodeMessage.clear();
    QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    // The condition is looked at once per frame, so the message may be noticed up to one frame
    // late: for receive practice between 3.0 and about 3.017 s.
    const double waited =
        scene.secondsUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); }, 10.0);
    QVERIFY2(waited >= delay - kTimeTolerance && waited <= delay + kFrame + kTimeTolerance,
             qPrintable(QStringLiteral("the next message came after %1 s").arg(waited)));
}

// The student's hands stay on the keyboard: when a message has ended, the keys typed go into the
// copy, whichever button brought the message, and Return checks it rather than pressing that
// button again.
void ReceiveExerciseTest::afterNextTheNextCopyIsTypedAtOnceAndReturnChecksIt_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("next") << QStringLiteral("CheckLogNextBtn");
    QTest::newRow("replay") << QStringLiteral("CheckLogReplayBtn");
}

// The keys are sent without naming a field, so they reach the copy only if the end of the message
// has moved the focus there from the button pressed last.
void ReceiveExerciseTest::afterNextTheNextCopyIsTypedAtOnceAndReturnChecksIt() {
    QFETCH(QString, button);

    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(1, 2);
    QVERIFY(scene.press(QStringLiteral("transmit")));
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 20.0));
    QVERIFY(scene.type(scene.game().currentMorseCodeMessage));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    QVERIFY(scene.press(button));
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 1; }, 20.0));
    scene.fixture.step(2);
    // Next brings a new message, so the text to type has to be read after the second play; for the
    // replay it is the text from before.
    const QString message = scene.game().currentMorseCodeMessage;
    scene.fixture.typeText(message.toLower());
    scene.fixture.keyClick(Qt::Key_Return);
    scene.fixture.step(2);

    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    QCOMPARE(scene.game().currentMorseCodeMessage, message);
}

// Three groups of five characters make at least 15 flashes, so the menu button comes well inside
// the message after the third one.
void ReceiveExerciseTest::theMenuButtonWhileFlashingStopsTheLightAndOpensTheMenuWithoutReplay() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(3, 5);
    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceRequest) >= 3; }, 5.0));
    QVERIFY(scene.type(QStringLiteral("ab")));

    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    QVERIFY(scene.ui().checkLogPanel->isHidden());
    QVERIFY(scene.ui().MenuBtn->isHidden());
    QCOMPARE(scene.ui().checkLogEntryInput->text(), QString());
    QVERIFY(!Transmitter::instance->Listen);

    // Six seconds is longer than the 3 s before a new message and the 1.5 s before a replay, so a
    // start still pending would show up as a flash.
    scene.fixture.stepSeconds(6.0);
    QCOMPARE(scene.trace().onCountSince(sincePress), 0);
    // The count sees only flashes that begin after the press. The last edge and the lamp itself
    // are checked too, since a flash already burning at the press could otherwise stay on
    // unnoticed.
    QVERIFY(scene.trace().lightChanges().last().kind != LightEdge::Kind::On);
    QVERIFY(!scene.game().currentLightSource->isActiveSelf());
    QVERIFY(!scene.game().MCP->Running());
}

// A stop asked for while nothing plays must not linger and end the next continuous play as soon as
// it begins.
void ReceiveExerciseTest::continuousTransmitAfterTheMenuButtonPlaysAndRepeats() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 10.0));
    // Nothing is flashing now, so nothing clears the running flag the menu button sets.
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    scene.fixture.stepSeconds(0.5);

    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.requestMessage(QStringLiteral("transmitContinous")));
    // One more flash than the message holds can only come from a second repetition, so passing
    // this number proves the repeat.
    const int flashes = flashesOf(scene.game().currentMorseCodeMessage);
    QVERIFY2(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > 0; }, 1.0),
             "the continuous message did not start");
    QVERIFY2(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > flashes; }, 10.0),
             "the continuous message did not repeat");
}

// The same leftover stop must not swallow a single transmit either; one flash within a second is
// enough to show that it plays.
void ReceiveExerciseTest::singleTransmitAfterTheMenuButtonPlays() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 10.0));
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    scene.fixture.stepSeconds(0.5);

    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > 0; }, 1.0));
}

void ReceiveExerciseTest::aRequestWhoseMessageNeverComesOffersNoCheck() {
    ExerciseScene scene;
    scene.boot();
    // Custom text chosen but none typed: the check log opens, and no message ever comes.
    scene.game().trainingMode = TrainingModes::CUSTOM;
    QVERIFY(scene.press(QStringLiteral("transmit")));
    // Four seconds outlasts the 3 s request delay, so a message that was going to be composed
    // would be there by now.
    scene.fixture.stepSeconds(4.0);
    QVERIFY(scene.game().currentMorseCodeMessage.isEmpty());

    // There is nothing to grade a copy against, so the check is not offered.
    QVERIFY(!scene.ui().CheckLogBtn->isEnabled());
    // The helper answers false when the student could not click the button, which is what this
    // line expects of a disabled one.
    QVERIFY(!scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QString());
}

// An empty copy is a valid one to grade. For two groups of three, all 3 + 1 + 3 = 7 positions are
// filled in red, the space among them, and the score is 0%.
void ReceiveExerciseTest::anEmptyCopyIsGradedWithEveryPositionMissed() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(2, 3);
    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceRequest) >= 2; }, 5.0));
    const QString message = scene.game().currentMorseCodeMessage;

    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QString allMissed;
    for (qsizetype i = 0; i < message.size(); ++i)
        allMissed += red(kFiller);
    QCOMPARE(scene.ui().checkLogEntryInput->text(), allMissed);
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("0%"));
    QCOMPARE(scene.ui().morseCodeMessage->text(), message);
    QVERIFY(!scene.ui().CheckLogBtn->isEnabled());
    // The check ended the flashing, as it does for any copy.
    const qsizetype sinceCheck = scene.trace().mark();
    scene.fixture.stepSeconds(5.0);
    QCOMPARE(scene.trace().onCountSince(sinceCheck), 0);
    QVERIFY(!scene.game().currentLightSource->isActiveSelf());
}

// The pause is set to 8 s to keep the old play and the new message apart. Next is pressed about 2
// s into it, so a repetition that was not cancelled would come some 6 s later, well after the 3 s
// at which the new message is due.
void ReceiveExerciseTest::nextInTheRepeatDelayOfAContinuousPlayLightsTheLampAfterTheRequestDelay() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(student::replaceText(scene.ui().tcDelay, QStringLiteral("8")));
    QCOMPARE(scene.game().TCDelay(), 8);
    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.requestMessage(QStringLiteral("transmitContinous")));
    const int flashes = flashesOf(scene.game().currentMorseCodeMessage);
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceRequest) == flashes; }, 10.0));
    // Into the dark pause between two repetitions.
    scene.fixture.stepSeconds(2.0);
    QCOMPARE(scene.trace().onCountSince(sinceRequest), flashes);

    const double pressed = scene.now();
    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    QVERIFY(!scene.game().currentLightSource->isActiveSelf());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > 0; }, 10.0));
    const double firstFlash = scene.trace().firstOnSince(sincePress);
    QVERIFY2(firstFlash >= pressed + 3.0 - kTimeTolerance && firstFlash <= pressed + 3.0 + kStartSlack,
             qPrintable(
                 QStringLiteral("the next message lit the lamp %1 s after Next").arg(firstFlash - pressed)));
}

// The check ends the running play and the replay asks for a new one before a frame has passed. The
// stop must hit the old play only; if it also hit the new one, the replay would never be seen.
void ReceiveExerciseTest::checkThenReplayInOneFrameMidMessagePlaysTheReplay() {
    ExerciseScene scene;
    scene.boot();
    scene.chooseGroups(3, 4);
    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceRequest) >= 3; }, 5.0));
    QVERIFY(scene.type(QStringLiteral("k")));

    const double pressed = scene.now();
    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
    // The play cut short by the check counts as one Done, so the second one is the end of the
    // replay.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 1; }, 30.0));
    const double firstFlash = scene.trace().firstOnSince(sincePress);
    QVERIFY2(firstFlash >= pressed + 1.5 - kTimeTolerance && firstFlash <= pressed + 1.5 + kStartSlack,
             qPrintable(QStringLiteral("the replay began %1 s after the press").arg(firstFlash - pressed)));
    QCOMPARE(scene.trace().onCountSince(sincePress), flashesOf(message));
}

void ReceiveExerciseTest::aRequestWithoutItsTextStartsNothingAndLeavesTheMenuOpen_data() {
    QTest::addColumn<TrainingModes>("source");
    QTest::newRow("custom text left empty") << TrainingModes::CUSTOM;
    QTest::newRow("no instructional text chosen") << TrainingModes::INSTRUCTIONAL;
}

// The word list is filled, so in the instructional row only the missing choice stands between the
// request and a message.
void ReceiveExerciseTest::aRequestWithoutItsTextStartsNothingAndLeavesTheMenuOpen() {
    QFETCH(TrainingModes, source);

    ExerciseScene scene;
    scene.boot();
    scene.game().trainingMode = source;
    scene.ui().instructonalWordList = {QStringLiteral("PARIS")};
    QVERIFY(scene.press(QStringLiteral("transmit")));
    scene.fixture.stepSeconds(6.0);
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(!scene.ui().menuPanel->isHidden());
    QVERIFY(!scene.ui().checkLogPanel->isHidden());
    // Counting from position 0 covers the whole trace, so no flash at all may have happened since
    // the start.
    QCOMPARE(scene.trace().onCountSince(0), 0);
    QVERIFY(scene.game().currentMorseCodeMessage.isEmpty());
}

// Here the student keys what the screen shows, so the message is visible from the start, the copy
// is locked and the Transmitter listens until the menu button is pressed.
void ReceiveExerciseTest::transmitPracticeShowsTheMessageForKeyingAndFlashesNothing() {
    ExerciseScene scene;
    scene.boot();
    scene.game().gameMode = GameModes::PRACTICE_XMIT;
    scene.chooseGroups(2, 3);
    QVERIFY(scene.requestMessage());
    QCOMPARE(scene.ui().morseCodeMessage->text(), scene.game().currentMorseCodeMessage);
    QVERIFY(!scene.ui().checkLogEntryInput->isInteractive());
    QVERIFY(Transmitter::instance->Listen);
    scene.fixture.stepSeconds(5.0);
    QCOMPARE(scene.trace().onCountSince(0), 0);

    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(!Transmitter::instance->Listen);
}

// The phone has buttons and panels of its own, and one button, doubleFlashBtn, serves twice: the
// first press halts the repeating word, the second lets the exercise go on to its end.
void ReceiveExerciseTest::onAPhoneTheTransmitScreenCarriesTheExerciseWordByWord() {
    ProgramFixture::Setup setup;
    setup.platformKind = platform::PlatformKind::Android;
    ExerciseScene scene(setup);
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(!mobile.mobileMenuPanel->isHidden());

    const qsizetype sincePress = scene.trace().mark();
    QVERIFY(scene.requestMessage(QStringLiteral("transmitBtn")));
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(!mobile.transScreenGO->isHidden());
    QCOMPARE(mobile.xmitHeaderText->text(), QStringLiteral("Auto Trainer"));
    QVERIFY(mobile.mobileMenuPanel->isHidden());
    QVERIFY(!mobile.checkLogPanel->isHidden());
    QVERIFY(mobile.checkLogBtnGO->isHidden());
    QVERIFY(mobile.checkLogAnswerBox->isHidden());

    // The phone repeats the word until the student halts it, writes it down and goes on.
    const int flashes = flashesOf(message);
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sincePress) > flashes; }, 10.0));
    QVERIFY(scene.press(QStringLiteral("doubleFlashBtn")));
    // Typing starts only once the player has halted, so the copy is written while no light is
    // flashing.
    QVERIFY(scene.runUntil([&] { return !scene.game().MCP->Running(); }, 2.0));
    QVERIFY(scene.type(message.toLower()));
    QVERIFY(scene.press(QStringLiteral("doubleFlashBtn")));
    // The press is tried again on each step until it succeeds, because the check button appears
    // only when the message has come to its end.
    QVERIFY(scene.runUntil([&] { return scene.press(QStringLiteral("CheckLogBtn")); }, 10.0));

    // The whole message fits in one pair of tags because an unchanged first run sends one group of
    // one character.
    QCOMPARE(mobile.checkLogEntryInput->text(), green(message));
    QCOMPARE(mobile.checkLogPercent->text(), QStringLiteral("100%"));
    QCOMPARE(mobile.morseCodeMessage->text(), message);
    QVERIFY(!mobile.checkLogAnswerBox->isHidden());

    QVERIFY(scene.press(QStringLiteral("xmitMenuBtn")));
    QVERIFY(mobile.transScreenGO->isHidden());
    QVERIFY(!mobile.mobileMenuPanel->isHidden());
    QVERIFY(scene.ui().isMenuOn);
}

// The test class has its Q_OBJECT macro in a source file, so the moc output has to be included
// after it.
QTEST_MAIN(ReceiveExerciseTest)
#include "ReceiveExerciseTest.moc"
