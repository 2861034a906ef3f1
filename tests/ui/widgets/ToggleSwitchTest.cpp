/*
 * Drives a ToggleSwitch through assignments, presses, showing and hiding, and checks its
 * notifications, tweens, click sound and drawn pixels. Each test creates a FrameLoop before its
 * switch, so the switch is destroyed first. Tests that follow a tween also put a ManualDriver on
 * the loop and step its frames themselves, so no real waiting is involved. All tests share
 * g_sound, which is replaced around every run, so counts of played sounds start afresh.
 */
#include "ui/widgets/ToggleSwitch.h"

#include "FakeAudioOutput.h"
#include "WidgetTests.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <memory>

using platform::FrameLoop;
using platform::ManualDriver;

namespace {

// Colours that tell every end of every tween apart.
const QColor kTrackOn(0, 0, 255);
const QColor kTrackOff(128, 128, 128);
const QColor kKnobWhileOff(255, 255, 0);
const QColor kKnobWhileOn(0, 255, 255);

void paintDistinctly(ToggleSwitch& toggle) {
    toggle.onColor = kTrackOn;
    toggle.offColor = kTrackOff;
    // The constants are named after the state in which the knob shows them, not after the fields,
    // so these two assignments look crossed on purpose.
    toggle.onColorToggleIndicator = kKnobWhileOff;
    toggle.offColorToggleIndicator = kKnobWhileOn;
}

QColor trackColour(const ToggleSwitch& toggle) {
    return toggle.backgroundImage->color();
}

QColor knobColour(const ToggleSwitch& toggle) {
    return toggle.toggleIndicator->color();
}

int knobX(const ToggleSwitch& toggle) {
    return toggle.toggleIndicator->x();
}

// The ends don't count, and their order doesn't matter, so one check serves slides in both
// directions: 5 lies between 10 and 0, but 10 does not.
bool isStrictlyBetween(int value, int a, int b) {
    return value > std::min(a, b) && value < std::max(a, b);
}

QString describe(const QColor& colour) {
    return colour.name(QColor::HexArgb);
}

// A tween's colour on its way: neither where it started nor where it goes.
bool isOnTheWay(const QColor& colour, const QColor& from, const QColor& to) {
    return colour != from && colour != to;
}

// The switch turned into `on` and every tween settled there.
void settle(ToggleSwitch& toggle, ManualDriver& clock, bool on) {
    toggle.setIsOn(on);
    // The extra 0.1 s carries the clock past the last frame of the tween, whatever the frame
    // length rounds to. It uses the current tweenTime, so set that before calling this.
    clock.stepSeconds(double(toggle.tweenTime) + 0.1);
}

QPoint centre(const ToggleSwitch& toggle) {
    return toggle.rect().center();
}

void press(ToggleSwitch& toggle) {
    QTest::mousePress(&toggle, Qt::LeftButton, {}, centre(toggle));
    QTest::mouseRelease(&toggle, Qt::LeftButton, {}, centre(toggle));
}

// The sound output of each test, which no switch has asked anything yet.
std::unique_ptr<FakeAudioOutput> g_sound;

// The switch reaches the sound output only once it has clicked.
bool isClicking(const ToggleSwitch& toggle) {
    // Stays true after a click, because it looks at the recorded sounds and not at whether one is
    // still playing. The record belongs to all switches of the test, and g_sound must exist, so
    // call this only between init and cleanup.
    return toggle.audioSource == g_sound.get() && !g_sound->soundsPlayed().isEmpty();
}

// Blue has to lead by a clear margin, so shades and edge blending pass but grey does not: (40,
// 120, 200) passes, while (128, 128, 128) fails since 128 is not above 208.
bool isBlue(QRgb pixel) {
    return qBlue(pixel) > qRed(pixel) + 80 && qBlue(pixel) > qGreen(pixel) + 40;
}

// Green and blue are each compared with red only. The bounds on red keep out both near-black and
// near-white, so a white knob can't pass for the track.
bool isNeutralGrey(QRgb pixel) {
    return std::abs(qRed(pixel) - qBlue(pixel)) < 30 && std::abs(qRed(pixel) - qGreen(pixel)) < 30 &&
           qRed(pixel) > 90 && qRed(pixel) < 200;
}

bool isNearWhite(QRgb pixel) {
    return qRed(pixel) > 225 && qGreen(pixel) > 225 && qBlue(pixel) > 225;
}

enum class Way { Press, ToggleWithSound, ToggleSilently, Assignment };

} // namespace

// Lets a Way travel through a QTest data column and QFETCH. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class ToggleSwitchTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, once per data row. The
    // switches are locals of the test, so they are gone before cleanup frees the output they may
    // point to.
    void init() { g_sound = std::make_unique<FakeAudioOutput>(); }
    void cleanup() { g_sound.reset(); }
    // QtTest runs a slot ending in _data first, to fill the table for the test of the same name,
    // and doesn't count it as a test.
    void everyAssignmentOfTheStateNotifiesTheSubscribers_data();
    void everyAssignmentOfTheStateNotifiesTheSubscribers();
    void theTrackAndTheKnobReachTheStateWhenTheTweenTimeHasPassed_data();
    void theTrackAndTheKnobReachTheStateWhenTheTweenTimeHasPassed();
    void aChangeOfMindMidwaySlidesBackFromWhereTheKnobIs();
    void onlyAPressOrAToggleAskingForItPlaysTheClick_data();
    void onlyAPressOrAToggleAskingForItPlaysTheClick();
    void aSwitchWithoutASoundFlipsSilentlyAndNotifiesNormally();
    void theClickIsOurOwnSoundEmbeddedInTheProgram();
    void switchesAskNothingOfTheSoundUntilTheFirstClickAndThenShareOneSound();
    void aSwitchNotifiesNobodyWhenFirstShownButItsSubscribersWhenShownAgain();
    void theSwitchShowsItsStateByColourAndByTheKnobsSide_data();
    void theSwitchShowsItsStateByColourAndByTheKnobsSide();
};

// The rows with repeated values matter most: assigning the state the switch already has must still
// notify.
void ToggleSwitchTest::everyAssignmentOfTheStateNotifiesTheSubscribers_data() {
    QTest::addColumn<QList<bool>>("assignments");
    QTest::newRow("on") << QList<bool>{true};
    QTest::newRow("off while already off") << QList<bool>{false};
    QTest::newRow("on twice") << QList<bool>{true, true};
    QTest::newRow("on, off, off again") << QList<bool>{true, false, false};
}

// Comparing whole lists checks the number and order of notifications as well as their values, for
// two subscribers independently. For "on, off, off again" each must hear exactly three values.
void ToggleSwitchTest::everyAssignmentOfTheStateNotifiesTheSubscribers() {
    QFETCH(QList<bool>, assignments);
    FrameLoop loop;
    ManualDriver clock(loop);
    ToggleSwitch toggle;
    QList<bool> heard;
    QList<bool> heardBySecond;
    toggle.valueChanged.subscribe([&](bool value) { heard << value; });
    toggle.valueChanged.subscribe([&](bool value) { heardBySecond << value; });

    for (bool value : assignments) {
        toggle.setIsOn(value);
        QCOMPARE(toggle.isOn(), value);
        clock.step();
    }

    QCOMPARE(heard, assignments);
    QCOMPARE(heardBySecond, assignments);
    QVERIFY2(!isClicking(toggle), "an assignment is silent");
}

// Here frames is tweenTime times fps, the frame on which the tween has to arrive: 0.25 s at 60 Hz
// gives 15, and 0.5 s at 144 Hz gives 72. Keep the three columns consistent when adding a row.
void ToggleSwitchTest::theTrackAndTheKnobReachTheStateWhenTheTweenTimeHasPassed_data() {
    QTest::addColumn<bool>("turnOn");
    QTest::addColumn<float>("tweenTime");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("frames");

    QTest::newRow("on, the usual 0.25 s at 60 Hz") << true << 0.25f << 60 << 15;
    QTest::newRow("off, the usual 0.25 s at 60 Hz") << false << 0.25f << 60 << 15;
    QTest::newRow("on, 0.5 s at 144 Hz") << true << 0.5f << 144 << 72;
    QTest::newRow("off, 0.1 s at 50 Hz") << false << 0.1f << 50 << 5;
    QTest::newRow("on, no tween time: at once") << true << 0.0f << 60 << 0;
}

void ToggleSwitchTest::theTrackAndTheKnobReachTheStateWhenTheTweenTimeHasPassed() {
    QFETCH(bool, turnOn);
    QFETCH(float, tweenTime);
    QFETCH(int, fps);
    QFETCH(int, frames);

    FrameLoop loop;
    ManualDriver clock(loop, 1.0 / fps);
    ToggleSwitch toggle;
    paintDistinctly(toggle);
    toggle.tweenTime = tweenTime;
    // Starts from the opposite state, fully settled, so that the assignment under test has a whole
    // tween to run. The new tweenTime must be in place by now.
    settle(toggle, clock, !turnOn);

    const QColor trackFrom = turnOn ? kTrackOff : kTrackOn;
    const QColor trackTo = turnOn ? kTrackOn : kTrackOff;
    // On, the knob takes the colour named after "off", and the other way round.
    const QColor knobFrom = turnOn ? kKnobWhileOff : kKnobWhileOn;
    const QColor knobTo = turnOn ? kKnobWhileOn : kKnobWhileOff;
    const int xFrom = int(turnOn ? toggle.offX : toggle.onX);
    const int xTo = int(turnOn ? toggle.onX : toggle.offX);
    QCOMPARE(trackColour(toggle), trackFrom);
    QCOMPARE(knobColour(toggle), knobFrom);
    QCOMPARE(knobX(toggle), xFrom);

    toggle.setIsOn(turnOn);
    // With no tween time there is no midpoint to look at. The block is skipped, and the final
    // checks then run without a single step after the assignment.
    if (frames >= 2) {
        clock.step(frames / 2);
        QVERIFY2(isStrictlyBetween(knobX(toggle), xFrom, xTo), qPrintable(QString::number(knobX(toggle))));
        QVERIFY2(isOnTheWay(trackColour(toggle), trackFrom, trackTo),
                 qPrintable(describe(trackColour(toggle))));
        QVERIFY2(isOnTheWay(knobColour(toggle), knobFrom, knobTo), qPrintable(describe(knobColour(toggle))));
        // Stops one frame short of the end. For 15 frames the steps are 7, 7 and 1; for 5 they are
        // 2, 2 and 1. The knob's position is not checked here, as whole pixels could round to the
        // end early.
        clock.step(frames - 1 - frames / 2);
        QVERIFY2(trackColour(toggle) != trackTo, "the track is there a frame early");
        QVERIFY2(knobColour(toggle) != knobTo, "the knob's colour is there a frame early");
        clock.step();
    }

    QCOMPARE(trackColour(toggle), trackTo);
    QCOMPARE(knobColour(toggle), knobTo);
    QCOMPARE(toggle.toggleIndicator->pos(), QPoint(xTo, 0));
}

void ToggleSwitchTest::aChangeOfMindMidwaySlidesBackFromWhereTheKnobIs() {
    FrameLoop loop;
    ManualDriver clock(loop);
    ToggleSwitch toggle;
    settle(toggle, clock, false);

    toggle.setIsOn(true);
    clock.step(7);
    // Taken while the knob is still moving, as the reference for the reversal below. The next
    // check makes sure the tween was really under way.
    const int midway = knobX(toggle);
    QVERIFY(isStrictlyBetween(midway, int(toggle.offX), int(toggle.onX)));
    toggle.setIsOn(false);
    clock.step();
    const int aFrameBack = knobX(toggle);
    clock.step(14);

    // Guards against a jump to the far end before sliding back. From a midway of 10 the knob may
    // be at 8, 9 or 10 a frame later; staying put is allowed because a small move can vanish in
    // whole pixels. This relies on offX lying left of onX.
    QVERIFY2(aFrameBack <= midway && aFrameBack >= midway - 2,
             qPrintable(QStringLiteral("from %1 to %2 in one frame").arg(midway).arg(aFrameBack)));
    QCOMPARE(knobX(toggle), int(toggle.offX));
}

void ToggleSwitchTest::onlyAPressOrAToggleAskingForItPlaysTheClick_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("a press") << Way::Press << true;
    QTest::newRow("Toggle with its sound") << Way::ToggleWithSound << true;
    QTest::newRow("Toggle without its sound") << Way::ToggleSilently << false;
    QTest::newRow("an assignment of isOn") << Way::Assignment << false;
}

// Every way has to turn the switch on and notify exactly once; only the sound differs. No clock is
// stepped, so state, notification and click must all happen within the call itself.
void ToggleSwitchTest::onlyAPressOrAToggleAskingForItPlaysTheClick() {
    QFETCH(Way, way);
    QFETCH(bool, clicks);
    FrameLoop loop;
    ToggleSwitch toggle;
    QList<bool> heard;
    toggle.valueChanged.subscribe([&](bool value) { heard << value; });
    QVERIFY(!isClicking(toggle));

    switch (way) {
    case Way::Press:
        press(toggle);
        break;
    case Way::ToggleWithSound:
        toggle.Toggle(true);
        break;
    case Way::ToggleSilently:
        toggle.Toggle(true, false);
        break;
    case Way::Assignment:
        toggle.setIsOn(true);
        break;
    }

    QVERIFY(toggle.isOn());
    QCOMPARE(heard, QList<bool>{true});
    QCOMPARE(isClicking(toggle), clicks);
}

void ToggleSwitchTest::aSwitchWithoutASoundFlipsSilentlyAndNotifiesNormally() {
    FrameLoop loop;
    ToggleSwitch toggle(nullptr, ToggleSwitch::Sound::None);
    QList<bool> heard;
    toggle.valueChanged.subscribe([&](bool value) { heard << value; });

    press(toggle);
    QVERIFY(toggle.isOn());
    press(toggle);

    QVERIFY(!toggle.isOn());
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    QCOMPARE(heard, (QList<bool>{true, false}));
    QVERIFY(toggle.audioSource == nullptr);
    QVERIFY(g_sound->soundsPlayed().isEmpty());
}

void ToggleSwitchTest::theClickIsOurOwnSoundEmbeddedInTheProgram() {
    FrameLoop loop;
    ToggleSwitch toggle;
    press(toggle);
    QCOMPARE(g_sound->soundsPlayed().size(), 1);
    QCOMPARE(g_sound->soundsPlayed().first().first, QUrl(ToggleSwitch::clickSoundUrl()));
    QCOMPARE(g_sound->soundsPlayed().first().second, ToggleSwitch::kClickVolume);

    // Turns the resource URL into the path QFile understands: qrc:/a.wav has the path /a.wav,
    // which becomes :/a.wav. Opening it proves the sound is built into the program.
    QFile sound(QLatin1Char(':') + QUrl(ToggleSwitch::clickSoundUrl()).path());
    QVERIFY2(sound.open(QIODevice::ReadOnly), qPrintable(sound.fileName()));
    // Twelve bytes cover the start of a WAV file: "RIFF", a four-byte size that is skipped, then
    // "WAVE". A shorter file fails the comparisons.
    const QByteArray header = sound.read(12);
    QCOMPARE(header.left(4), QByteArray("RIFF"));
    QCOMPARE(header.mid(8, 4), QByteArray("WAVE"));
    // A click: some tens of milliseconds of 16-bit sound, not a tune.
    QVERIFY2(sound.size() > 1000 && sound.size() < 20000, qPrintable(QString::number(sound.size())));
}

// Asking about a device loads the sound system and its threads; a panel of switches that
// nobody clicks must not pay for that, and the switches that click play one shared sound.
void ToggleSwitchTest::switchesAskNothingOfTheSoundUntilTheFirstClickAndThenShareOneSound() {
    FrameLoop loop;
    QWidget panel;
    // The panel is the parent and deletes both switches, so they need no delete here.
    auto* first = new ToggleSwitch(&panel);
    auto* second = new ToggleSwitch(&panel);
    QVERIFY(first->audioSource == nullptr);
    QCOMPARE(g_sound->deviceQuestions(), 0);

    press(*first);
    press(*second);

    QCOMPARE(first->audioSource, g_sound.get());
    QCOMPARE(second->audioSource, g_sound.get());
    QCOMPARE(g_sound->soundsPlayed().size(), 2);
    QCOMPARE(g_sound->soundsPlayed().at(1).first, g_sound->soundsPlayed().at(0).first);
}

// Follows one list through the steps: the first show adds nothing, the assignment adds one value,
// and hiding adds none. Showing the panel again, or the switch alone, then sends the current state
// once more.
void ToggleSwitchTest::aSwitchNotifiesNobodyWhenFirstShownButItsSubscribersWhenShownAgain() {
    FrameLoop loop;
    QWidget panel;
    auto* toggle = new ToggleSwitch(&panel);
    QList<bool> heard;
    toggle->valueChanged.subscribe([&](bool value) { heard << value; });

    panel.show();
    QVERIFY2(heard.isEmpty(), "a switch is enabled as it is created, before anyone listens");
    toggle->setIsOn(true);
    panel.hide();
    QCOMPARE(heard, QList<bool>{true});
    panel.show();
    QCOMPARE(heard, (QList<bool>{true, true}));
    toggle->hide();
    toggle->show();
    QCOMPARE(heard, (QList<bool>{true, true, true}));
    QVERIFY2(!isClicking(*toggle), "enabling is silent");
}

void ToggleSwitchTest::theSwitchShowsItsStateByColourAndByTheKnobsSide_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void ToggleSwitchTest::theSwitchShowsItsStateByColourAndByTheKnobsSide() {
    QFETCH(bool, on);
    FrameLoop loop;
    ManualDriver clock(loop);
    ToggleSwitch toggle;
    settle(toggle, clock, on);

    const QImage image = toggle.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Samples one point half the height in from either end, at mid-height. In a 60 by 30 image
    // these are x 15 and x 45; when on, the knob is expected at 45 and bare track at 15. Measuring
    // the image itself keeps this right on scaled displays.
    const int middle = image.height() / 2;
    const int knobSide = on ? image.width() - middle : middle;
    const int otherSide = on ? middle : image.width() - middle;
    const QRgb knob = image.pixel(knobSide, middle);
    const QRgb track = image.pixel(otherSide, middle);

    QVERIFY2(isNearWhite(knob), qPrintable(QColor(knob).name()));
    if (on)
        QVERIFY2(isBlue(track), qPrintable(QColor(track).name()));
    else
        QVERIFY2(isNeutralGrey(track), qPrintable(QColor(track).name()));
}

// Gives main a way to run a class that is defined only in this source file. The result is zero
// when everything passed.
int runToggleSwitchTests(int argc, char** argv) {
    ToggleSwitchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToggleSwitchTest.moc"
