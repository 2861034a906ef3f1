/*
 * Works the touch layout's screens through a chain of steps: each one checks what the last one
 * brought about, saves a picture, taps the next control and hands the following step to moveTo or
 * settleThen. A step that returns early arranges no successor, so the chain goes on only from a
 * success. Calibration and transmit practice share one keying plan, a list of timed presses that
 * must be filled, with its key area chosen, before keyPlannedPresses plays it frame by frame. The
 * calibration has to come first, and the text typed after it has to be confirmed before the
 * transmit screen is opened.
 */
#include "scenes/TouchKeyingScreenshotTour.h"

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/TouchKeyArea.h"
#include "ui/widgets/WordTimingRow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Seconds of the program's clock. Besides letting a screen settle, it serves as the lead before
// the first planned press and as the rest after the calibration's last one.
constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the message to key.
constexpr double kMessageAllowance = 12.0;
// Has to cover the lead, all presses and the final rest. "CQ DE K" in standard Morse takes 11.7 s
// in all: 1.0 of lead, 8.7 of keying with its gaps and 2.0 of rest.
constexpr double kKeyingAllowance = 60.0;

// A student's steady hand, in seconds: the dot, the dash and the three gaps.
constexpr double kDot = 0.1;
constexpr double kDash = 0.3;
constexpr double kElementGap = 0.1;
constexpr double kCharacterGap = 0.5;
// Each gap is the whole silence between two presses, not an addition to the shorter gap;
// planPresses subtracts what has already been counted.
constexpr double kWordGap = 1.2;
// Long enough after the last press for the decoder to close the last word.
constexpr double kFinalRest = 2.0;

// This and the next constant are positions in dropdown lists, so they must follow the order of the
// entries there.
constexpr int kTransmitPractice = 1;
constexpr int kCustomMessages = 2;
const QString kOwnText = QStringLiteral("CQ DE K");
const QString kInterfaceScene = QStringLiteral("UI");

// May be null while the interface loads: waitForInterface tests it, and the later steps rely on
// that test.
MobileManager* touch() {
    return MobileManager::instance;
}

} // namespace

TouchKeyingScreenshotTour::TouchKeyingScreenshotTour(Program& program, QSize windowSize, QString folder,
                                                     QObject* parent)
    : TourSteps(program, windowSize, std::move(folder),
                QStringLiteral("touch-") + sizeName(windowSize) + QStringLiteral("-keying-"),
                QStringLiteral("touch layout keying ") + sizeName(windowSize) + QStringLiteral(": "),
                parent) {}

void TouchKeyingScreenshotTour::begin(double) {
    moveTo(QStringLiteral("the interface to load"), kInterfaceAllowance,
           [this](double) { waitForInterface(); });
}

bool TouchKeyingScreenshotTour::tap(QWidget* control, const QString& what) {
    // The cast gives null for a missing control or one that is not a button, so both are left to
    // the usable check.
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!usable(button)) {
        fail(QStringLiteral("%1 cannot be tapped").arg(what));
        return false;
    }
    // click() runs directly connected slots before it returns, so their effects are already in
    // place for the caller's next line.
    button->click();
    return true;
}

bool TouchKeyingScreenshotTour::tapNamed(const QString& name, const QString& what) {
    // Searches the whole tree under the canvas by object name; an unknown name gives null, which
    // goes on to tap.
    return tap(LayoutManager::instance->mobileCanvas->findChild<QAbstractButton*>(name), what);
}

void TouchKeyingScreenshotTour::waitForInterface() {
    const GameManager* game = GameManager::instance;
    // The pointers are tested before the members behind them are read, so the order of these
    // conditions matters.
    const bool ready = program().scenes().isLoaded(kInterfaceScene) && touch() && game &&
                       !game->isInitializing && game->currentLightSource &&
                       program().stage().size() == windowSize();
    // Returning without a new step keeps this one in place, and it looks again at the end of the
    // next frame until the allowance runs out.
    if (!ready)
        return;
    if (!tapNamed(QStringLiteral("modePanelBtn"), QStringLiteral("the menu's mode button")))
        return;
    touch()->exerciseKindDropdown->setCurrentIndex(kTransmitPractice);
    settleThen(QStringLiteral("the mode screen to settle"), kSettling,
               [this](double) { chooseTransmitPractice(); });
}

void TouchKeyingScreenshotTour::chooseTransmitPractice() {
    // A widget counts as visible only if its ancestors are too, so this also shows that the mode
    // screen itself is open.
    if (!touch()->keyingRow->isVisible()) {
        fail(QStringLiteral("the mode screen does not offer the calibration with transmit practice chosen"));
        return;
    }
    if (!save(takePicture(), QStringLiteral("1-mode")))
        return;
    if (!tap(touch()->calibrateDotBtn, QStringLiteral("the mode screen's Calibrate dot")))
        return;
    settleThen(QStringLiteral("the calibration screen to open"), kSettling,
               [this](double) { openCalibration(); });
}

void TouchKeyingScreenshotTour::openCalibration() {
    CalibrateScreen* calibration = touch()->calibrateScreen;
    if (!calibration || !tap(calibration->calibrateBtn, QStringLiteral("the calibration's Calibrate button")))
        return;
    // Three dots held with a finger, as the screen asks.
    const double now = program().loop().time();
    m_keyArea = touch()->calibrationKeyArea;
    m_presses.clear();
    for (int press = 0; press < 3; ++press) {
        // Presses start 0.6 s apart: with now at 10.0 they go down at 11.0, 11.6 and 12.2, each
        // lasting 0.1 s, and the plan ends at 13.3.
        const double down = now + kSettling + press * (kDot + kCharacterGap);
        m_presses.append({down, down + kDot});
    }
    // m_keyDown needs no reset here, since no press has been played before the calibration.
    m_nextPress = 0;
    m_keyingEnds = m_presses.last().up + kSettling;
    moveTo(QStringLiteral("the three presses of the calibration"), kKeyingAllowance, [this](double now) {
        if (keyPlannedPresses(now))
            calibrated();
    });
}

void TouchKeyingScreenshotTour::calibrated() {
    CalibrateScreen* calibration = touch()->calibrateScreen;
    // Both must hold: the measuring has ended and the third step is ticked.
    if (calibration->inCalibration || !calibration->step3->isChecked()) {
        fail(QStringLiteral("three presses on the calibration's key area did not calibrate the dot"));
        return;
    }
    if (!save(takePicture(), QStringLiteral("2-calibration")))
        return;
    if (!tap(calibration->closeButton, QStringLiteral("the calibration's Back")))
        return;
    touch()->trainingModeMobileDropdown->setCurrentIndex(kCustomMessages);
    for (const QChar character : kOwnText) {
        // "CQ DE K" becomes seven taps, from customTextKey_C to customTextKey_K, with
        // customTextSpaceKey for each blank.
        const QString name = character == QLatin1Char(' ') ? QStringLiteral("customTextSpaceKey")
                                                           : QStringLiteral("customTextKey_") + character;
        if (!tapNamed(name, QStringLiteral("the key %1").arg(name)))
            return;
    }
    settleThen(QStringLiteral("the typed text to settle"), kSettling, [this](double) { typeOwnText(); });
}

void TouchKeyingScreenshotTour::typeOwnText() {
    if (touch()->customTextInput->text() != kOwnText) {
        fail(QStringLiteral("the keys typed \"%1\", not \"%2\"")
                 .arg(touch()->customTextInput->text(), kOwnText));
        return;
    }
    if (!save(takePicture(), QStringLiteral("3-own-text")))
        return;
    if (!tapNamed(QStringLiteral("modePanelBackBtn"), QStringLiteral("the mode screen's Back")))
        return;
    settleThen(QStringLiteral("the menu to settle"), kSettling, [this](double) { pressTransmit(); });
}

void TouchKeyingScreenshotTour::pressTransmit() {
    if (!save(takePicture(), QStringLiteral("4-menu")))
        return;
    if (!tap(touch()->transmitBtn, QStringLiteral("the menu's Transmit button")))
        return;
    moveTo(QStringLiteral("the message to key"), kMessageAllowance,
           [this](double) { waitForMessageToKey(); });
}

void TouchKeyingScreenshotTour::waitForMessageToKey() {
    if (!Transmitter::instance || !Transmitter::instance->Listen)
        return;
    // Replaces the waiting step, so the listening check does not run again and the keying is
    // planned once.
    settleThen(QStringLiteral("the transmit screen to settle"), kSettling, [this](double now) {
        if (!save(takePicture(), QStringLiteral("5-to-key")))
            return;
        // The plan is played on whichever area is set here, so it must move from the calibration's
        // area to the transmit screen's before the first press.
        m_keyArea = touch()->xmitKeyArea;
        planPresses(GameManager::instance->currentMorseCodeMessage, now + kSettling);
        moveTo(QStringLiteral("the message to be keyed"), kKeyingAllowance, [this](double at) {
            if (keyPlannedPresses(at))
                checkKeyedCopy();
        });
    });
}

// The presses of the message's dots and dashes with a steady hand, from `start` on.
void TouchKeyingScreenshotTour::planPresses(const QString& message, double start) {
    m_presses.clear();
    m_nextPress = 0;
    // The plan must start with the finger up; otherwise the first event would be a lift and the
    // first press would be lost.
    m_keyDown = false;
    double at = start;
    // Skipping empty parts keeps doubled or outer blanks from lengthening the pause.
    for (const QString& word : message.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QChar character : word) {
            for (const QString& element : MorseCharacter::getCharacter(QString(character))) {
                // Only dots and dashes become presses; the silences come from the gaps of the
                // steady hand.
                if (element != UnitCharacterName::DOT && element != UnitCharacterName::DASH)
                    continue;
                const double held = element == UnitCharacterName::DOT ? kDot : kDash;
                m_presses.append({at, at + held});
                at += held + kElementGap;
            }
            // The last element has already added 0.1 s, so 0.4 more makes the 0.5 s gap; after a
            // word another 0.7 makes 1.2. A "K" from 0 is held 0 to 0.3, 0.4 to 0.5 and 0.6 to
            // 0.9, and a next word would start at 2.1.
            at += kCharacterGap - kElementGap;
        }
        at += kWordGap - kCharacterGap;
    }
    m_keyingEnds = at + kFinalRest;
}

// Presses and lifts the finger as planned; true once the last press is over and its rest has passed.
bool TouchKeyingScreenshotTour::keyPlannedPresses(double now) {
    // At most one event goes out per call, so even when a slow frame passes both times of a press,
    // it goes down in one frame and comes up in a later one.
    if (m_nextPress < m_presses.size()) {
        const Press& press = m_presses.at(m_nextPress);
        if (!m_keyDown && now >= press.down) {
            touchKeyArea(true);
        } else if (m_keyDown && now >= press.up) {
            touchKeyArea(false);
            ++m_nextPress;
        }
        return false;
    }
    return now >= m_keyingEnds;
}

// A finger on the key area, as the window system hands a touch to it.
void TouchKeyingScreenshotTour::touchKeyArea(bool down) {
    const QPointF centre = QRectF(m_keyArea->rect()).center();
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre,
                      m_keyArea->mapToGlobal(centre), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the key area has handled the touch before m_keyDown changes.
    QCoreApplication::sendEvent(m_keyArea, &event);
    m_keyDown = down;
}

void TouchKeyingScreenshotTour::checkKeyedCopy() {
    const QString message = GameManager::instance->currentMorseCodeMessage;
    const QString keyed = touch()->checkLogEntryInput->text();
    // Blanks at the ends are forgiven, but any difference within the text fails the tour.
    if (keyed.trimmed() != message.trimmed()) {
        fail(QStringLiteral("the key area keyed \"%1\" for the message \"%2\"").arg(keyed, message));
        return;
    }
    // The timing of the last word keyed shows below the copy before the check.
    const TimingStrip* strip = touch()->timingStrip;
    if (!strip || !strip->isVisible() || !strip->latest() || strip->latest()->keyedBars().isEmpty()) {
        fail(QStringLiteral("the transmit screen shows no timing strip after the keying"));
        return;
    }
    if (!save(takePicture(), QStringLiteral("6-keyed-timing")))
        return;
    if (!tap(touch()->CheckLogBtn, QStringLiteral("the check button after the keying")))
        return;
    settleThen(QStringLiteral("the grade to show"), kSettling, [this](double) { takeGradedPicture(); });
}

void TouchKeyingScreenshotTour::takeGradedPicture() {
    const QString percent = touch()->checkLogPercent->text();
    // Any percentage passes, for the step asks only whether a grade was shown, not how high it is.
    if (!percent.endsWith(QLatin1Char('%'))) {
        fail(QStringLiteral("the keyed copy was not graded (the percentage reads \"%1\")").arg(percent));
        return;
    }
    if (!save(takePicture(), QStringLiteral("7-keyed-graded")))
        return;
    QTextStream(stdout) << "  keyed \"" << touch()->checkLogEntryInput->text() << "\", graded " << percent
                        << '\n';
    finish();
}

int TouchKeyingScreenshotTour::run(const QString& folder) {
    const QSize phone(412, 915);
    // Declared before the program so that it is destroyed after it: the folder is removed only
    // once the program using it is gone.
    QTemporaryDir userFolder;
    if (!userFolder.isValid()) {
        QTextStream(stderr) << "Cannot make a temporary per-user folder: " << userFolder.errorString()
                            << '\n';
        return 1;
    }
    QTextStream(stdout) << "Tour of the touch layout's keying at " << sizeName(phone) << '\n';
    Program::Options options = freshProgram(userFolder);
    options.layout = LayoutModes::MOBILE;
    Program program(options);
    program.boot();
    // Created after boot and destroyed before the program, to which it holds a reference.
    TouchKeyingScreenshotTour tour(program, phone, QDir(folder).absolutePath());
    return runToEnd(tour) ? 0 : 1;
}
