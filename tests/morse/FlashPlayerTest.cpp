#include "PlayerScene.h"
#include "TokenNotation.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseEncoder.h"
#include "platform/Light.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/Fader.h"
#include "ui/widgets/TextEntryField.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

using Kind = LightEdge::Kind;

Q_DECLARE_METATYPE(LayoutModes)

namespace {

// A light change may be this much farther than half a frame from its moment: the frame clock
// and the timing values are sums of doubles and floats.
constexpr double kTimeSlack = 1e-5;

double unitsOf(const QString& token) {
    static const QHash<QString, double> units{{QStringLiteral("dot"), 1.0},
                                              {QStringLiteral("dash"), 3.0},
                                              {QStringLiteral("flash_space"), 1.0},
                                              {QStringLiteral("character_space"), 3.0},
                                              {QStringLiteral("word_space"), 7.0}};
    return units.value(token, 0.0);
}

double unitAt(int wpm) {
    return 1.2 / wpm;
}

// Speed and the stretching factors of the two longer gaps.
struct Pace {
    int wpm = 10;
    double characterSpace = 1.0;
    double wordSpace = 1.0;
};

double secondsOf(const QString& token, const Pace& pace) {
    double stretch = 1.0;
    if (token == QStringLiteral("character_space"))
        stretch = pace.characterSpace;
    else if (token == QStringLiteral("word_space"))
        stretch = pace.wordSpace;
    return unitsOf(token) * stretch * unitAt(pace.wpm);
}

// Seconds each token lasts when the tokens before `switchAt` play at `pace` and the rest at
// `laterPace`.
QList<double> idealDurations(const QStringList& list, const Pace& pace, const Pace& laterPace = {},
                             qsizetype switchAt = -1) {
    QList<double> durations;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const bool later = switchAt >= 0 && i >= switchAt;
        durations.append(secondsOf(list[i], later ? laterPace : pace));
    }
    return durations;
}

// Empty when the play's light changes (one per token, then the end) keep to its timeline: the
// first at the start, every later one within half a frame of the moment when the durations
// before it have passed. Otherwise it tells the first change that does not.
QString offTimeline(const QList<LightEdge>& changes, const QList<double>& durations, double frame) {
    if (changes.size() != durations.size() + 1)
        return QStringLiteral("%1 light changes for %2 tokens").arg(changes.size()).arg(durations.size());
    const double start = changes.first().time;
    double ideal = start;
    for (qsizetype k = 1; k < changes.size(); ++k) {
        ideal += durations[k - 1];
        const double error = changes[k].time - ideal;
        if (std::abs(error) > frame / 2 + kTimeSlack)
            return QStringLiteral("change %1 came %2 s from its moment %3 s after the start")
                .arg(k)
                .arg(error)
                .arg(ideal - start);
    }
    return {};
}

qint64 frameNow(PlayerScene& scene) {
    return scene.fixture.loop().frameCount();
}

bool isEnabledEntry() {
    return LayoutManager::instance->CurLogEntryInput()->isEnabled();
}

// The two ways to play word by word: the aid in the standard layout, and the mobile layout,
// which always does.
void addWordByWordRows() {
    QTest::addColumn<LayoutModes>("layout");
    QTest::addColumn<bool>("aid");
    QTest::newRow("standard layout with the aid") << LayoutModes::STANDARD << true;
    QTest::newRow("mobile layout") << LayoutModes::MOBILE << false;
}

void prepareAidControlsHidden() {
    currentAidButton()->hide();
    if (MobileManager::instance)
        MobileManager::instance->checkLogInput->hide();
}

} // namespace

class FlashPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void aSinglePlayShowsEachTokenOnTheFrameNearestItsMoment_data();
    void aSinglePlayShowsEachTokenOnTheFrameNearestItsMoment();
    void lightChangesKeepToTheTimelineWithoutDrift_data();
    void lightChangesKeepToTheTimelineWithoutDrift();
    void aTokenShorterThanHalfAFrameStillShowsForOneFrame_data();
    void aTokenShorterThanHalfAFrameStillShowsForOneFrame();
    void aSpeedChangeDuringAPlayRetimesTheTokensNotYetReached_data();
    void aSpeedChangeDuringAPlayRetimesTheTokensNotYetReached();
    void aLateFrameDoesNotShiftTheRestOfTheMessage_data();
    void aLateFrameDoesNotShiftTheRestOfTheMessage();

    void sendingWhileRunningStartsNoPlayAndKeepsTheStopSignal_data();
    void sendingWhileRunningStartsNoPlayAndKeepsTheStopSignal();
    void sendingDuringAPlaySwapsTheListUnderIt();
    void aStopEndsThePlayAtOnceSoTheNextSendPlays_data();
    void aStopEndsThePlayAtOnceSoTheNextSendPlays();
    void aStopCancelsASendStillWaitingForItsDelay();

    void continuousPlayStaysDarkForTheTransmitDelayThenRestarts_data();
    void continuousPlayStaysDarkForTheTransmitDelayThenRestarts();
    void theAidRepeatsEachWordUntilItIsPressedTwice_data();
    void theAidRepeatsEachWordUntilItIsPressedTwice();
    void assessmentHaltsAfterEachWordAndEachPressPlaysTheNextOnce_data();
    void assessmentHaltsAfterEachWordAndEachPressPlaysTheNextOnce();
    void aFirstPressInTheLastWordHidesTheAidAndLetsTheMessageFinish_data();
    void aFirstPressInTheLastWordHidesTheAidAndLetsTheMessageFinish();
    void theEndOfMessagePauseHoldsUntilClearedThenRestartsAfterTheDelay_data();
    void theEndOfMessagePauseHoldsUntilClearedThenRestartsAfterTheDelay();

    void theEndOfASinglePlayRestoresTheStandardCheckLog_data();
    void theEndOfASinglePlayRestoresTheStandardCheckLog();
    void theEndOfASinglePlayRestoresTheMobileCheckLog_data();
    void theEndOfASinglePlayRestoresTheMobileCheckLog();
    void resettingTheAidEmptiesTheSendersListAndEndsThePlay_data();
    void resettingTheAidEmptiesTheSendersListAndEndsThePlay();
    void twoCoexistingPlaysBothEndAndLeaveThePlayerUsable_data();
    void twoCoexistingPlaysBothEndAndLeaveThePlayerUsable();

    void thePlayersOwnLightFollowsEveryLightEvent_data();
    void thePlayersOwnLightFollowsEveryLightEvent();
    void aPlayerWithoutALightStillRaisesItsEvents();
};

// --- Timing -------------------------------------------------------------------------------

void FlashPlayerTest::aSinglePlayShowsEachTokenOnTheFrameNearestItsMoment_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<double>("delay");
    QTest::addColumn<QString>("expected");

    // Frames count from the one that ran before the send; a delay of 0 starts at the next.
    // E at 10 WPM: the dot ends 0.12 s in (7.2 frames at 60 fps), the message 0.24 s in (14.4).
    QTest::newRow("E at 10 WPM, 60 fps")
        << tokens(u"._") << 10 << 1.0 / 60 << 0.0 << "on@1 off@8 off@15 done@15";
    // 0.36 s is 21.6 frames, 0.48 s is 28.8.
    QTest::newRow("T at 10 WPM, 60 fps")
        << tokens(u"-_") << 10 << 1.0 / 60 << 0.0 << "on@1 off@23 off@30 done@30";
    // 0.06 s is 1.8 frames, 0.12 s is 3.6.
    QTest::newRow("E at 20 WPM, 30 fps")
        << tokens(u"._") << 20 << 1.0 / 30 << 0.0 << "on@1 off@3 off@5 done@5";
    QTest::newRow("E after half a second")
        << tokens(u"._") << 10 << 1.0 / 60 << 0.5 << "on@30 off@37 off@44 done@44";
    // Half a second is 3.5 frames of 1/7 s: the start waits for the fourth. At 5 WPM the dot
    // ends 1.68 frames in and the message 3.36 frames in.
    QTest::newRow("delay ending between frames")
        << tokens(u"._") << 5 << 1.0 / 7 << 0.5 << "on@4 off@6 off@7 done@7";
    QTest::newRow("empty list") << QStringList() << 10 << 1.0 / 60 << 0.0 << "off@1 done@1";
    QTest::newRow("unknown token skipped without a wait")
        << QStringList{"dot", "beep", "flash_space"} << 10 << 1.0 / 60 << 0.0 << "on@1 off@8 off@15 done@15";
    // Without the aid a word gap is one long dark token: 0.84 s, the second dot at 0.96 s.
    QTest::newRow("word gap without the aid")
        << tokens(u".w._") << 10 << 1.0 / 60 << 0.0 << "on@1 off@8 on@59 off@66 off@73 done@73";
}

void FlashPlayerTest::aSinglePlayShowsEachTokenOnTheFrameNearestItsMoment() {
    QFETCH(QStringList, list);
    QFETCH(int, wpm);
    QFETCH(double, frameDuration);
    QFETCH(double, delay);
    QFETCH(QString, expected);
    PlayerScene scene(LayoutModes::STANDARD, frameDuration);
    MorseCharacter::setUnit(wpm);

    scene.send(shared(list), float(delay));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.fixture.stepSeconds(1.0);

    QCOMPARE(scene.trace().notation(), expected);
    QVERIFY(!scene.trace().edges().last().running);
    QVERIFY(!scene.player().Running());
}

void FlashPlayerTest::lightChangesKeepToTheTimelineWithoutDrift_data() {
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<double>("characterSpace");
    QTest::addColumn<double>("wordSpace");

    QTest::newRow("30 fps, 10 WPM") << 1.0 / 30 << 10 << 1.0 << 1.0;
    QTest::newRow("60 fps, 20 WPM") << 1.0 / 60 << 20 << 1.0 << 1.0;
    QTest::newRow("144 fps, 25 WPM") << 1.0 / 144 << 25 << 1.0 << 1.0;
    QTest::newRow("50 fps, 13 WPM") << 1.0 / 50 << 13 << 1.0 << 1.0;
    QTest::newRow("50 fps, 12 WPM, units of whole frames") << 1.0 / 50 << 12 << 1.0 << 1.0;
    QTest::newRow("7 fps, 5 WPM") << 1.0 / 7 << 5 << 1.0 << 1.0;
    QTest::newRow("7 fps, 8 WPM") << 1.0 / 7 << 8 << 1.0 << 1.0;
    QTest::newRow("60 fps, 18 WPM, stretched gaps") << 1.0 / 60 << 18 << 2.0 << 1.5;
}

void FlashPlayerTest::lightChangesKeepToTheTimelineWithoutDrift() {
    QFETCH(double, frameDuration);
    QFETCH(int, wpm);
    QFETCH(double, characterSpace);
    QFETCH(double, wordSpace);
    PlayerScene scene(LayoutModes::STANDARD, frameDuration);
    MorseCharacter::setUnit(wpm);
    MorseCharacter::setCharacterSpace(float(characterSpace));
    MorseCharacter::setWordSpace(float(wordSpace));
    currentAidButton()->show();
    const QStringList list = MorseEncoder::encode(QStringLiteral("PARIS PARIS"));

    scene.send(shared(list));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1, 60.0));

    const QList<LightEdge> changes = scene.trace().lightChanges();
    const QList<double> durations = idealDurations(list, {wpm, characterSpace, wordSpace});
    const QString problem = offTimeline(changes, durations, frameDuration);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    double total = 0.0;
    for (double duration : durations)
        total += duration;
    const double shown = changes.last().time - changes.first().time;
    QVERIFY2(std::abs(shown - total) <= frameDuration / 2 + kTimeSlack,
             qPrintable(QStringLiteral("shown for %1 s, the message lasts %2 s").arg(shown).arg(total)));
    // A word gap without the aid takes the aid button away.
    QVERIFY(currentAidButton()->isHidden());
}

void FlashPlayerTest::aTokenShorterThanHalfAFrameStillShowsForOneFrame_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<QString>("expected");

    // 0.03 s is a fifth of a frame of 1/7 s: nearest to the start frame, so shown one frame late.
    QTest::newRow("dot at 40 WPM, 7 fps") << tokens(u"._") << 40 << 1.0 / 7 << "on@1 off@2 off@3 done@3";
    // 6 ms against frames of 16.7 ms.
    QTest::newRow("dot at 200 WPM, 60 fps") << tokens(u"._") << 200 << 1.0 / 60 << "on@1 off@2 off@3 done@3";
    // E E at 30 WPM and 7 fps: the first three changes (0, 0.04, 0.16 s) are pushed a frame
    // apart, but the second E (0.56 s, 3.92 frames) is back on the frame nearest its moment.
    QTest::newRow("timeline holds after pushed changes")
        << tokens(u".cwc._") << 30 << 1.0 / 7 << "on@1 off@2 off@3 off@4 on@5 off@6 off@7 done@7";
}

void FlashPlayerTest::aTokenShorterThanHalfAFrameStillShowsForOneFrame() {
    QFETCH(QStringList, list);
    QFETCH(int, wpm);
    QFETCH(double, frameDuration);
    QFETCH(QString, expected);
    PlayerScene scene(LayoutModes::STANDARD, frameDuration);
    MorseCharacter::setUnit(wpm);

    scene.send(shared(list));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));

    QCOMPARE(scene.trace().notation(), expected);
}

void FlashPlayerTest::aSpeedChangeDuringAPlayRetimesTheTokensNotYetReached_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromWpm");
    QTest::addColumn<int>("toWpm");
    QTest::addColumn<int>("afterChanges");

    QTest::newRow("faster during the first character gap") << "EEEE" << 10 << 20 << 2;
    QTest::newRow("slower within a letter") << "PARIS" << 20 << 10 << 5;
    QTest::newRow("faster after the second letter") << "PARIS" << 13 << 24 << 9;
}

void FlashPlayerTest::aSpeedChangeDuringAPlayRetimesTheTokensNotYetReached() {
    QFETCH(QString, text);
    QFETCH(int, fromWpm);
    QFETCH(int, toWpm);
    QFETCH(int, afterChanges);
    PlayerScene scene;
    MorseCharacter::setUnit(fromWpm);
    const QStringList list = MorseEncoder::encode(text);

    scene.send(shared(list));
    QVERIFY(scene.runUntil([&] { return scene.trace().lightChanges().size() >= afterChanges; }));
    MorseCharacter::setUnit(toWpm);
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));

    // The token reached last before the change keeps the duration it was reached with.
    const QString problem =
        offTimeline(scene.trace().lightChanges(), idealDurations(list, {fromWpm}, {toWpm}, afterChanges),
                    scene.frameDuration());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void FlashPlayerTest::aLateFrameDoesNotShiftTheRestOfTheMessage_data() {
    QTest::addColumn<double>("lateFrame");
    QTest::addColumn<int>("afterChanges");

    // PARIS at 10 WPM and 60 fps; the late frame follows the frame of the given change.
    QTest::newRow("a third of a second over a change") << 0.3 << 4;
    QTest::newRow("a second over four changes") << 1.0 << 7;
    // The dash of P begins 0.24 s in and ends 0.6 s in, 0.07 s after the late frame: the
    // frames that follow are nearer that moment than the late frame is.
    QTest::newRow("a third of a second ending just before a change") << 0.3 << 3;
}

void FlashPlayerTest::aLateFrameDoesNotShiftTheRestOfTheMessage() {
    QFETCH(double, lateFrame);
    QFETCH(int, afterChanges);
    PlayerScene scene;
    const double frame = scene.frameDuration();
    const QStringList list = MorseEncoder::encode(QStringLiteral("PARIS"));

    scene.send(shared(list));
    QVERIFY(scene.runUntil([&] { return scene.trace().lightChanges().size() >= afterChanges; }));
    scene.fixture.clock().step(1, lateFrame);
    const double lateFrameTime = scene.fixture.loop().time();
    const qint64 lateFrameIndex = frameNow(scene);
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));

    const QList<LightEdge> changes = scene.trace().lightChanges();
    const QList<double> durations = idealDurations(list, {10});
    QCOMPARE(changes.size(), durations.size() + 1);
    double ideal = changes.first().time;
    int overdue = 0;
    for (qsizetype k = 1; k < changes.size(); ++k) {
        ideal += durations[k - 1];
        const bool shownBefore = changes[k].frame < lateFrameIndex;
        if (!shownBefore && ideal <= lateFrameTime + kTimeSlack) {
            // Changes whose moments passed during the late frame follow one a frame.
            QCOMPARE(changes[k].frame, lateFrameIndex + overdue);
            ++overdue;
        } else if (shownBefore || ideal >= lateFrameTime + (overdue + 1) * frame) {
            const double error = changes[k].time - ideal;
            QVERIFY2(std::abs(error) <= frame / 2 + kTimeSlack,
                     qPrintable(QStringLiteral("change %1 came %2 s from its moment").arg(k).arg(error)));
        }
    }
}

// --- Sending and stopping -----------------------------------------------------------------

void FlashPlayerTest::sendingWhileRunningStartsNoPlayAndKeepsTheStopSignal_data() {
    QTest::addColumn<bool>("stopSignal");
    QTest::newRow("stop signal clear") << false;
    QTest::newRow("stop signal set") << true;
}

void FlashPlayerTest::sendingWhileRunningStartsNoPlayAndKeepsTheStopSignal() {
    QFETCH(bool, stopSignal);
    PlayerScene scene;
    MorseCodeProcessor& player = scene.player();
    // What the exercise controller does when it blocks the player.
    player.setRunning(true);
    player.stopSignal = stopSignal;

    scene.send(shared(tokens(u"._")));
    scene.fixture.stepSeconds(2.0);
    QCOMPARE(scene.trace().notation(), QString());
    QCOMPARE(player.stopSignal, stopSignal);

    // The flag is the only guard: once it is cleared the same send plays.
    player.setRunning(false);
    scene.send(shared(tokens(u"._")));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@8 off@15 done@15"));
}

void FlashPlayerTest::sendingDuringAPlaySwapsTheListUnderIt() {
    PlayerScene scene;
    scene.send(shared(tokens(u".c.c.c._")));
    QVERIFY(scene.runUntil([&] { return scene.trace().lightChanges().size() >= 2; }));

    // The play is in the character gap after the first dot, at index 1.
    scene.player().send(shared(tokens(u"-c-c-c-_")));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.fixture.stepSeconds(2.0);

    QCOMPARE(scene.trace().diagram(unitAt(10)), QStringLiteral("=...===...===...===.|"));
    QCOMPARE(scene.trace().count(Kind::Done), 1);
}

void FlashPlayerTest::aStopEndsThePlayAtOnceSoTheNextSendPlays_data() {
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<int>("stopFrame");
    QTest::addColumn<QString>("expected");

    // E E: dots at 0 and 28.8 frames (0.48 s), the end 43.2 frames in.
    // Stopped after frame 30, in the second dot: dark and ended at once, and the T sent right
    // after lights on the next frame.
    QTest::newRow("in a dot of a single play")
        << false << 30 << "on@1 off@8 on@30 off@30 done@30 on@31 off@53 off@60 done@60";
    // Continuous play waits 8 s after the end, dark, before it repeats: stopped 2 s into that
    // wait, the T does not wait for the rest of it.
    QTest::newRow("in the repeat delay of a continuous play")
        << true << 164 << "on@1 off@8 on@30 off@37 off@164 done@164 on@165 off@187 off@194 done@194";
}

void FlashPlayerTest::aStopEndsThePlayAtOnceSoTheNextSendPlays() {
    QFETCH(bool, continuous);
    QFETCH(int, stopFrame);
    QFETCH(QString, expected);
    PlayerScene scene;
    MorseCodeProcessor& player = scene.player();
    MorseCharacter::setTCDelay(8);
    player.repeat = continuous;
    scene.send(shared(tokens(u".c._")));
    const qint64 origin = frameNow(scene);
    QVERIFY(scene.runUntil([&] { return frameNow(scene) == origin + stopFrame; }));

    player.stop();
    QVERIFY(!player.Running());
    player.repeat = false;
    player.send(shared(tokens(u"-_")));
    scene.fixture.stepSeconds(3.0);

    QCOMPARE(scene.trace().notation(), expected);
    QVERIFY(!player.Running());
}

void FlashPlayerTest::aStopCancelsASendStillWaitingForItsDelay() {
    PlayerScene scene;
    MorseCodeProcessor& player = scene.player();
    scene.send(shared(tokens(u".c._")), 1.5f);
    scene.fixture.stepSeconds(0.5);
    player.stop();
    scene.fixture.stepSeconds(3.0);
    QCOMPARE(scene.trace().notation(), QString());

    // The player is not blocked by the cancelled request.
    scene.send(shared(tokens(u"._")));
    scene.fixture.stepSeconds(1.0);
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@8 off@15 done@15"));
}

// --- Continuous play and the double-flash aid ----------------------------------------------

void FlashPlayerTest::continuousPlayStaysDarkForTheTransmitDelayThenRestarts_data() {
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<int>("tcDelay");
    QTest::addColumn<int>("restartFrame");
    QTest::addColumn<QString>("expected");

    // T E at 10 WPM ends 0.96 s in; the delay is a plain wait from the frame of the end.
    // 60 fps: changes at 0, 21.6, 43.2, 50.4 and the end at 57.6 frames; two seconds later
    // the dash of T again.
    QTest::newRow("60 fps, 2 s") << 1.0 / 60 << 2 << 179 << "on@1 off@23 on@44 off@51 on@179 off@201";
    // 50 fps: every change on a whole frame (18, 36, 42, 48).
    QTest::newRow("50 fps, 1 s") << 1.0 / 50 << 1 << 99 << "on@1 off@19 on@37 off@43 on@99 off@117";
    // 7 fps: 2.52, 5.04, 5.88 and the end at 6.72 frames.
    QTest::newRow("7 fps, 1 s") << 1.0 / 7 << 1 << 15 << "on@1 off@4 on@6 off@7 on@15 off@18";
    // Frames of 0.07 s: 5.14, 10.29, 12 and the end at 13.71 frames; the second of delay is
    // 14.29 frames, so the wait takes 15.
    QTest::newRow("0.07 s frames, 1 s") << 0.07 << 1 << 30 << "on@1 off@6 on@11 off@13 on@30 off@35";
}

void FlashPlayerTest::continuousPlayStaysDarkForTheTransmitDelayThenRestarts() {
    QFETCH(double, frameDuration);
    QFETCH(int, tcDelay);
    QFETCH(int, restartFrame);
    QFETCH(QString, expected);
    PlayerScene scene(LayoutModes::STANDARD, frameDuration);
    MorseCharacter::setTCDelay(tcDelay);
    scene.player().repeat = true;
    currentAidButton()->show();
    UIManager::instance->EnableCheckLogInputBox();

    scene.send(shared(tokens(u"-c._")));
    const qint64 origin = frameNow(scene);
    QVERIFY(scene.runUntil([&] { return frameNow(scene) == origin + restartFrame - 1; }));
    QVERIFY(!currentAidButton()->isHidden());
    QVERIFY(isEnabledEntry());

    QVERIFY(scene.runUntilEvents(Kind::Off, 3));
    QCOMPARE(scene.trace().notation(), expected);
    QVERIFY(currentAidButton()->isHidden());
    QVERIFY(!isEnabledEntry());
    QCOMPARE(scene.trace().count(Kind::Done), 0);
}

void FlashPlayerTest::theAidRepeatsEachWordUntilItIsPressedTwice_data() {
    addWordByWordRows();
}

void FlashPlayerTest::theAidRepeatsEachWordUntilItIsPressedTwice() {
    QFETCH(LayoutModes, layout);
    QFETCH(bool, aid);
    PlayerScene scene(layout);
    scene.setAid(aid);
    TextEntryField* standardEntry = UIManager::instance->checkLogEntryInput;
    standardEntry->setText(QStringLiteral("E"));
    prepareAidControlsHidden();

    scene.send(scene.player().convertToMorseCode(QStringLiteral("E T")));
    QVERIFY(scene.runUntilEvents(Kind::On, 3));
    scene.pressAid();
    QVERIFY(!currentAidButton()->isHidden());
    QVERIFY(isEnabledEntry());
    QVERIFY(!MobileManager::instance->checkLogInput->isHidden());

    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.fixture.stepSeconds(2.0);
    QCOMPARE(scene.trace().count(Kind::Done), 1);

    scene.pressAid();
    QCOMPARE(standardEntry->text(), QStringLiteral("E "));
    QVERIFY(!currentAidButton()->isHidden());
    QVERIFY(!isEnabledEntry());
    QVERIFY(MobileManager::instance->checkLogInput->isHidden());
    QVERIFY(scene.runUntilEvents(Kind::On, 6));

    // E three times with its gaps (3 + 7 units), halted when its dot ends; after the resume
    // T, each time from the character gap after the word gap (3 + 7 + 3 units).
    QCOMPARE(scene.trace().diagram(unitAt(10)),
             QStringLiteral("=..........=..........=| ...===.............===............."));
    QCOMPARE(scene.trace().count(Kind::Done), 1);
}

void FlashPlayerTest::assessmentHaltsAfterEachWordAndEachPressPlaysTheNextOnce_data() {
    addWordByWordRows();
}

void FlashPlayerTest::assessmentHaltsAfterEachWordAndEachPressPlaysTheNextOnce() {
    QFETCH(LayoutModes, layout);
    QFETCH(bool, aid);
    PlayerScene scene(layout);
    scene.setAid(aid, true);
    TextEntryField* standardEntry = UIManager::instance->checkLogEntryInput;
    standardEntry->clear();
    prepareAidControlsHidden();

    scene.send(scene.player().convertToMorseCode(QStringLiteral("E T")));
    for (int word = 1; word <= 2; ++word) {
        QVERIFY(scene.runUntilEvents(Kind::Done, word));
        QVERIFY(!currentAidButton()->isHidden());
        const qsizetype eventsAtHalt = scene.trace().edges().size();
        scene.fixture.stepSeconds(3.0);
        QCOMPARE(scene.trace().edges().size(), eventsAtHalt);
        scene.pressAid();
    }
    QVERIFY(scene.runUntilEvents(Kind::Done, 3));
    scene.fixture.stepSeconds(3.0);

    // E, then T, then the end-of-message sign B T run together as -...-.
    QCOMPARE(scene.trace().diagram(unitAt(10)), QStringLiteral("=...| ...===...| ....===.=.=.=.===..|"));
    QCOMPARE(standardEntry->text(), QStringLiteral("  "));
}

void FlashPlayerTest::aFirstPressInTheLastWordHidesTheAidAndLetsTheMessageFinish_data() {
    addWordByWordRows();
}

void FlashPlayerTest::aFirstPressInTheLastWordHidesTheAidAndLetsTheMessageFinish() {
    QFETCH(LayoutModes, layout);
    QFETCH(bool, aid);
    PlayerScene scene(layout);
    scene.setAid(aid);
    const ElementList list = scene.player().convertToMorseCode(QStringLiteral("E"));

    scene.send(list);
    QVERIFY(scene.runUntilEvents(Kind::On, 1));
    scene.pressAid();
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    const qsizetype resumedAt = scene.trace().edges().size();
    scene.pressAid();
    QVERIFY(scene.runUntilEvents(Kind::On, 2));

    // In the first dash of the end-of-message sign, the last word.
    scene.pressAid();
    QVERIFY(currentAidButton()->isHidden());
    // The play begun by the press starts past the end and ends at once.
    const QList<LightEdge>& edges = scene.trace().edges();
    QCOMPARE(edges.size(), resumedAt + 5);
    QCOMPARE(edges[edges.size() - 2].kind, Kind::Off);
    QCOMPARE(edges.last().kind, Kind::Done);
    QCOMPARE(edges.last().frame, frameNow(scene));

    QVERIFY(scene.runUntilEvents(Kind::Done, 3));
    scene.fixture.stepSeconds(2.0);
    QCOMPARE(scene.trace().count(Kind::Done), 3);
    // The dot of E and all five elements of -...-.
    QCOMPARE(scene.trace().count(Kind::On), 6);
    // From the resume at the character gap, 19 units to the end of the message.
    QCOMPARE(edges[edges.size() - 2].kind, Kind::Off);
    const double played = edges[edges.size() - 2].time - edges[resumedAt].time;
    QVERIFY2(std::abs(played - 19 * unitAt(10)) <= scene.frameDuration() / 2 + kTimeSlack,
             qPrintable(QStringLiteral("the last word took %1 s").arg(played)));
}

void FlashPlayerTest::theEndOfMessagePauseHoldsUntilClearedThenRestartsAfterTheDelay_data() {
    addWordByWordRows();
}

void FlashPlayerTest::theEndOfMessagePauseHoldsUntilClearedThenRestartsAfterTheDelay() {
    QFETCH(LayoutModes, layout);
    QFETCH(bool, aid);
    PlayerScene scene(layout);
    scene.setAid(aid);
    MorseCharacter::setTCDelay(1);
    MorseCodeProcessor& player = scene.player();
    player.repeat = true;

    scene.send(shared(tokens(u"._")));
    QVERIFY(scene.runUntilEvents(Kind::Off, 1));
    scene.fixture.stepSeconds(4.0);
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@8"));
    QVERIFY(player.isPaused);
    QVERIFY(player.Running());

    // While paused the player puts the controls back every frame.
    currentAidButton()->hide();
    UIManager::instance->DisableCheckLogInputBox();
    MobileManager::instance->checkLogBtnGO->hide();
    scene.fixture.step();
    QVERIFY(!currentAidButton()->isHidden());
    QVERIFY(isEnabledEntry());
    QVERIFY(!MobileManager::instance->checkLogBtnGO->isHidden());

    scene.trace().setOrigin();
    player.isPaused = false;
    QVERIFY(scene.runUntilEvents(Kind::On, 2));
    // The pause ends at the next frame; the delay of 60 frames runs from there.
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@61"));
    QVERIFY(currentAidButton()->isHidden());
    QVERIFY(!isEnabledEntry());
}

// --- The check-log controls and the reset --------------------------------------------------

void FlashPlayerTest::theEndOfASinglePlayRestoresTheStandardCheckLog_data() {
    QTest::addColumn<bool>("resetDuringPlay");
    QTest::newRow("plain single play") << false;
    QTest::newRow("reset and sent again during the play") << true;
}

void FlashPlayerTest::theEndOfASinglePlayRestoresTheStandardCheckLog() {
    QFETCH(bool, resetDuringPlay);
    PlayerScene scene;
    UIManager& ui = *UIManager::instance;
    // The controls as they stand while a message flashes.
    ui.CheckLogBtn->setEnabled(false);
    ui.CheckLogBtn->hide();
    Fader::setOpacity(checkLogCaption(), 0.02);
    currentAidButton()->show();
    ui.DisableCheckLogInputBox();

    scene.send(shared(tokens(u"._")));
    if (resetDuringPlay) {
        QVERIFY(scene.runUntilEvents(Kind::On, 1));
        scene.player().ResetDoubleFlash();
        scene.player().send(shared(tokens(u"._")));
    }
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.fixture.step(2);

    const bool restored = !resetDuringPlay;
    QCOMPARE(ui.CheckLogBtn->isEnabled(), restored);
    QCOMPARE(ui.CheckLogBtn->isHidden(), !restored);
    QCOMPARE(Fader::opacity(checkLogCaption()), restored ? 1.0 : 0.02);
    QCOMPARE(currentAidButton()->isHidden(), restored);
    QCOMPARE(isEnabledEntry(), restored);
}

void FlashPlayerTest::theEndOfASinglePlayRestoresTheMobileCheckLog_data() {
    QTest::addColumn<bool>("resetDuringPlay");
    QTest::newRow("plain single play") << false;
    QTest::newRow("reset and sent again during the play") << true;
}

void FlashPlayerTest::theEndOfASinglePlayRestoresTheMobileCheckLog() {
    QFETCH(bool, resetDuringPlay);
    PlayerScene scene(LayoutModes::MOBILE);
    MobileManager& mobile = *MobileManager::instance;
    // The reset leaves the mobile controls as they stand while a message flashes.
    scene.player().ResetDoubleFlash();

    scene.send(shared(tokens(u"._")));
    if (resetDuringPlay) {
        QVERIFY(scene.runUntilEvents(Kind::On, 1));
        scene.player().ResetDoubleFlash();
        scene.player().send(shared(tokens(u"._")));
    }
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));

    const bool restored = !resetDuringPlay;
    for (QWidget* shownAtTheEnd : {mobile.checkLogBtnGO.data(), mobile.checkLogInput.data(),
                                   mobile.replayXmitBtnGO.data(), mobile.nextXmitBtnGO.data()})
        QCOMPARE(shownAtTheEnd->isHidden(), !restored);
    QCOMPARE(mobile.doubleFlashBtn->isHidden(), restored);
    QCOMPARE(isEnabledEntry(), restored);
}

void FlashPlayerTest::resettingTheAidEmptiesTheSendersListAndEndsThePlay_data() {
    QTest::addColumn<LayoutModes>("layout");
    QTest::newRow("standard layout") << LayoutModes::STANDARD;
    QTest::newRow("mobile layout") << LayoutModes::MOBILE;
}

void FlashPlayerTest::resettingTheAidEmptiesTheSendersListAndEndsThePlay() {
    QFETCH(LayoutModes, layout);
    PlayerScene scene(layout);
    MorseCodeProcessor& player = scene.player();
    MobileManager& mobile = *MobileManager::instance;
    UIManager::instance->CheckLogBtn->setEnabled(false);
    const QList<QWidget*> hiddenByTheReset{mobile.checkLogInput, mobile.checkLogBtnGO, mobile.replayXmitBtnGO,
                                           mobile.nextXmitBtnGO, mobile.checkLogAnswerBox};
    for (QWidget* widget : hiddenByTheReset)
        widget->show();
    mobile.doubleFlashBtn->hide();
    UIManager::instance->EnableCheckLogInputBox();
    const ElementList list = shared(tokens(u".c.c._"));

    scene.send(list);
    QVERIFY(scene.runUntil([&] { return scene.trace().lightChanges().size() >= 3; }));
    player.ResetDoubleFlash();
    QVERIFY(list->isEmpty());
    QVERIFY(player.onStartup);
    for (QWidget* widget : hiddenByTheReset)
        QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));
    QVERIFY(!mobile.doubleFlashBtn->isHidden());
    QVERIFY(!isEnabledEntry());

    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.fixture.stepSeconds(2.0);
    // The second dot (0.48 to 0.6 s) is completed, then the play ends on the emptied list.
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@8 on@30 off@37 done@37"));
    // Ended by the reset, the play leaves the check-log controls alone.
    QVERIFY(!UIManager::instance->CheckLogBtn->isEnabled());
    for (QWidget* widget : hiddenByTheReset)
        QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));
    QVERIFY(!isEnabledEntry());
}

void FlashPlayerTest::twoCoexistingPlaysBothEndAndLeaveThePlayerUsable_data() {
    QTest::addColumn<QStringList>("secondList");
    QTest::addColumn<int>("lightOns");

    // Both plays walk the new list: the first from past its dot (index 3, a gap), the second
    // from the start: two dots before, then the two dashes.
    QTest::newRow("Running cleared by hand, then a send") << tokens(u"-c-_") << 4;
    // The first play goes on from index 3 of its list, the second plays all of it: 2 + 1 + 3.
    QTest::newRow("ResumePlay during a play") << QStringList() << 6;
}

void FlashPlayerTest::twoCoexistingPlaysBothEndAndLeaveThePlayerUsable() {
    QFETCH(QStringList, secondList);
    QFETCH(int, lightOns);
    PlayerScene scene;
    MorseCodeProcessor& player = scene.player();
    scene.send(shared(tokens(u".c.c._")));
    QVERIFY(scene.runUntil([&] { return scene.trace().lightChanges().size() >= 3; }));

    if (secondList.isEmpty()) {
        player.ResumePlay();
    } else {
        player.setRunning(false);
        player.send(shared(secondList));
    }
    QVERIFY(scene.runUntilEvents(Kind::Done, 2));
    scene.fixture.stepSeconds(3.0);

    const QList<LightEdge>& edges = scene.trace().edges();
    QCOMPARE(scene.trace().count(Kind::Done), 2);
    QCOMPARE(scene.trace().count(Kind::On), lightOns);
    QCOMPARE(edges.last().kind, Kind::Done);
    for (qsizetype i = 0; i < edges.size(); ++i) {
        if (edges[i].kind != Kind::Done)
            continue;
        QVERIFY(i > 0);
        QCOMPARE(edges[i - 1].kind, Kind::Off);
        QCOMPARE(edges[i - 1].frame, edges[i].frame);
    }
    const QString lamp = scene.trace().lampMismatch();
    QVERIFY2(lamp.isEmpty(), qPrintable(lamp));
    QVERIFY(!player.light->isEnabled());
    QVERIFY(!player.Running());

    scene.send(shared(tokens(u"._")));
    QVERIFY(scene.runUntilEvents(Kind::Done, 3));
    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@8 off@15 done@15"));
}

// --- The player's light ----------------------------------------------------------------------

void FlashPlayerTest::thePlayersOwnLightFollowsEveryLightEvent_data() {
    QTest::addColumn<bool>("keyed");
    QTest::newRow("a message") << false;
    QTest::newRow("the key's light on and off") << true;
}

void FlashPlayerTest::thePlayersOwnLightFollowsEveryLightEvent() {
    QFETCH(bool, keyed);
    PlayerScene scene;
    MorseCodeProcessor& player = scene.player();
    if (keyed) {
        scene.trace().setOrigin();
        for (int press = 0; press < 3; ++press) {
            player.LightOn();
            QVERIFY(player.light->isEnabled());
            scene.fixture.step(5);
            player.LightOff();
            QVERIFY(!player.light->isEnabled());
            scene.fixture.step(5);
        }
        QCOMPARE(scene.trace().notation(), QStringLiteral("on@0 off@5 on@10 off@15 on@20 off@25"));
    } else {
        scene.send(shared(MorseEncoder::encode(QStringLiteral("PARIS PARIS"))));
        QVERIFY(scene.runUntilEvents(Kind::Done, 1));
        QVERIFY(scene.trace().lightChanges().size() > 20);
    }
    const QString lamp = scene.trace().lampMismatch();
    QVERIFY2(lamp.isEmpty(), qPrintable(lamp));
    QVERIFY(!player.light->isEnabled());
}

void FlashPlayerTest::aPlayerWithoutALightStillRaisesItsEvents() {
    PlayerScene scene;
    scene.player().light = nullptr;

    scene.send(shared(tokens(u"-_")));
    QVERIFY(scene.runUntilEvents(Kind::Done, 1));
    scene.player().LightOn();
    scene.player().LightOff();

    QCOMPARE(scene.trace().notation(), QStringLiteral("on@1 off@23 off@30 done@30 on@30 off@30"));
}

QTEST_MAIN(FlashPlayerTest)
#include "FlashPlayerTest.moc"
