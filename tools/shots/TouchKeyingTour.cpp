/*
 * Takes the phone layout through the calibration of the dot, the typing of a custom message on the
 * screen's own keys, and the keying of that message with a finger on the key area, up to the
 * grade. Hand timings become lists of presses, which the pressing steps play through finger() as
 * mouse events. The step list is put together in three parts: the steps up to the choice of custom
 * messages, one tap per character of the text, and the rest. Widgets are looked up when a step
 * runs, because the screens come and go during the tour, and a check passes by returning an empty
 * text.
 */
#include "Tours.h"
#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextStream>
#include <functional>

namespace shots {

namespace {

constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the message to key.
constexpr double kMessageAllowance = 12.0;
constexpr double kKeyingAllowance = 60.0;
// Long enough after the last press for the decoder to close the last word.
constexpr double kFinalRest = 2.0;

// A student's steady hand, in seconds.
constexpr Hand kHand{.dot = 0.1, .dash = 0.3, .elementGap = 0.1, .characterGap = 0.5, .wordGap = 1.2};
// The calibration asks for three dots.
constexpr int kCalibrationDots = 3;

constexpr int kTransmitPractice = 1;
constexpr int kCustomMessages = 2;
// Typed with the screen's keys, so apart from spaces it may hold only characters that have a key
// there, in the case the key names use.
const QString kOwnText = QStringLiteral("CQ DE K");
const QSize kPhone(412, 915);

MobileManager* touch() {
    return MobileManager::instance;
}

// Gives null when no button on the canvas has that object name. The base class QAbstractButton
// lets it find more than push buttons.
QWidget* onCanvas(const QString& name) {
    return LayoutManager::instance->mobileCanvas->findChild<QAbstractButton*>(name);
}

// A finger on the key area, as the window system hands a touch to it.
QString finger(TouchKeyArea* area, bool down) {
    if (!area)
        return QStringLiteral("the screen shows no key area");
    // The centre is taken anew for press and release, so a layout that moves the area between the
    // two is still hit inside its bounds.
    const QPointF centre = QRectF(area->rect()).center();
    // The last button argument is the state after the event, as Qt expects: left held after a
    // press, none after a release.
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre,
                      area->mapToGlobal(centre), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(area, &event);
    return {};
}

// Three dots held with a finger, as the calibration asks, from a second after `began` on.
Presses calibrationDots(double began) {
    // With began at 10, the dots run from 11.0 to 11.1, 11.6 to 11.7 and 12.2 to 12.3, and the
    // rest lasts until 13.3. The spacing is one dot plus a character gap, 0.6 seconds, so the
    // presses stay clearly apart.
    Presses dots;
    for (int press = 0; press < kCalibrationDots; ++press) {
        const double down = began + kSettling + press * (kHand.dot + kHand.characterGap);
        dots.presses.append({down, down + kHand.dot});
    }
    // last() needs a press in the list, so kCalibrationDots must not be zero.
    dots.restUntil = dots.presses.last().up + kSettling;
    return dots;
}

// The keys of the screen's keyboard for a text of one's own, one tap each.
std::vector<Step> typedOnScreen(const QString& text) {
    // "CQ DE K" gives seven taps: customTextKey_C, customTextKey_Q, customTextSpaceKey and so on.
    std::vector<Step> taps;
    for (const QChar character : text) {
        const QString name = character == QLatin1Char(' ') ? QStringLiteral("customTextSpaceKey")
                                                           : QStringLiteral("customTextKey_") + character;
        // The name is captured by value, as the loop's variable is gone by the time the tap looks
        // for its button.
        taps.push_back(click(QStringLiteral("the key %1").arg(name), [name] { return onCanvas(name); }));
    }
    return taps;
}

} // namespace

Tour touchKeyingTour(Program& program) {
    Tour tour;
    tour.window = kPhone;
    tour.picturePrefix = QStringLiteral("touch-") + sizeName(kPhone) + QStringLiteral("-keying-");
    tour.failurePrefix = QStringLiteral("touch layout keying ") + sizeName(kPhone) + QStringLiteral(": ");
    // An alias for the tour's own list, so what is appended below lands in the tour that is
    // returned.
    std::vector<Step>& steps = tour.steps;
    steps = {
        frames(1),
        interfaceLoaded(program, Layout::Touch, kPhone),
        click(QStringLiteral("the menu's mode button"),
              [] { return onCanvas(QStringLiteral("modePanelBtn")); }),
        choose([] { return touch()->exerciseKindDropdown; }, kTransmitPractice),
        settle(QStringLiteral("the mode screen to settle"), kSettling),
        picture(QStringLiteral("1-mode"),
                [](const QImage&) {
                    // The row with the calibration has to show once transmit practice is chosen;
                    // the click that follows needs its button.
                    if (touch()->keyingRow->isVisible())
                        return QString();
                    return QStringLiteral(
                        "the mode screen does not offer the calibration with transmit practice "
                        "chosen");
                }),
        click(QStringLiteral("the mode screen's Calibrate dot"), [] { return touch()->calibrateDotBtn; }),
        settle(QStringLiteral("the calibration screen to open"), kSettling),
        click(QStringLiteral("the calibration's Calibrate button"),
              [] {
                  // The screen may not exist yet, and then the click gets null instead of a crash
                  // here.
                  return touch()->calibrateScreen ? touch()->calibrateScreen->calibrateBtn.data() : nullptr;
              }),
        pressing(QStringLiteral("the three presses of the calibration"), kKeyingAllowance, calibrationDots,
                 [](bool down) { return finger(touch()->calibrationKeyArea, down); }),
        picture(QStringLiteral("2-calibration"),
                [](const QImage&) {
                    const CalibrateScreen* screen = touch()->calibrateScreen;
                    // Both are needed: the calibration has ended, and it has ticked its third
                    // step.
                    if (!screen->inCalibration && screen->step3->isChecked())
                        return QString();
                    return QStringLiteral(
                        "three presses on the calibration's key area did not calibrate the dot");
                }),
        click(QStringLiteral("the calibration's Back"),
              [] { return touch()->calibrateScreen->closeButton.data(); }),
        choose([] { return touch()->trainingModeMobileDropdown; }, kCustomMessages),
    };
    // typedOnScreen() gives a temporary vector that the loop keeps alive, so its steps can be
    // moved out.
    for (Step& tap : typedOnScreen(kOwnText))
        steps.push_back(std::move(tap));
    // Kept apart from the first list because the taps, whose number depends on the text, have to
    // come between the two.
    const std::vector<Step> rest = {
        settle(QStringLiteral("the typed text to settle"), kSettling),
        picture(QStringLiteral("3-own-text"),
                [](const QImage&) {
                    const QString typed = touch()->customTextInput->text();
                    // Compared exactly, spaces included, so a missed or doubled tap shows here and
                    // not later as a wrong message.
                    if (typed == kOwnText)
                        return QString();
                    return QStringLiteral("the keys typed \"%1\", not \"%2\"").arg(typed, kOwnText);
                }),
        click(QStringLiteral("the mode screen's Back"),
              [] { return onCanvas(QStringLiteral("modePanelBackBtn")); }),
        settle(QStringLiteral("the menu to settle"), kSettling),
        picture(QStringLiteral("4-menu")),
        click(QStringLiteral("the menu's Transmit button"), [] { return touch()->transmitBtn; }),
        waitFor(QStringLiteral("the message to key"), kMessageAllowance,
                [] { return Transmitter::instance && Transmitter::instance->Listen; }),
        settle(QStringLiteral("the transmit screen to settle"), kSettling),
        picture(QStringLiteral("5-to-key")),
        // The message's dots and dashes with a steady hand, from a second after the step began on.
        pressing(
            QStringLiteral("the message to be keyed"), kKeyingAllowance,
            [](double began) {
                // The message is read inside the lambda because it is set only after Transmit;
                // read while the tour is being built, it would not be this one.
                return keyedBy(kHand, GameManager::instance->currentMorseCodeMessage, began + kSettling,
                               kFinalRest);
            },
            [](bool down) { return finger(touch()->xmitKeyArea, down); }),
        // The timing of the last word keyed shows below the copy before the check.
        picture(QStringLiteral("6-keyed-timing"),
                [](const QImage&) {
                    // The copy is compared with the game's message and not with kOwnText, since
                    // that message is what the presses were made from.
                    const QString keyed = touch()->checkLogEntryInput->text();
                    const QString shown = GameManager::instance->currentMorseCodeMessage;
                    // Spaces at the ends are ignored, while those between the words must match, so
                    // word gaps the decoder missed still fail.
                    if (keyed.trimmed() != shown.trimmed())
                        return QStringLiteral("the key area keyed \"%1\" for the message \"%2\"")
                            .arg(keyed, shown);
                    const TimingStrip* strip = touch()->timingStrip;
                    // The order guards the calls: strip, then its visibility, then its latest row,
                    // and only then that row's bars.
                    if (!strip || !strip->isVisible() || !strip->latest() ||
                        strip->latest()->keyedBars().isEmpty())
                        return QStringLiteral("the transmit screen shows no timing strip after the keying");
                    return QString();
                }),
        click(QStringLiteral("the check button after the keying"), [] { return touch()->CheckLogBtn; }),
        settle(QStringLiteral("the grade to show"), kSettling),
        picture(QStringLiteral("7-keyed-graded"),
                [](const QImage&) {
                    const QString percent = touch()->checkLogPercent->text();
                    // The percent sign at the end marks a grade; how high it is does not matter
                    // here.
                    if (percent.endsWith(QLatin1Char('%')))
                        return QString();
                    return QStringLiteral("the keyed copy was not graded (the percentage reads \"%1\")")
                        .arg(percent);
                }),
        doing(QStringLiteral("the grade"),
              [] {
                  // Only reports the copy and its grade on the console; it returns an empty text
                  // and cannot fail the tour.
                  QTextStream(stdout) << "  keyed \"" << touch()->checkLogEntryInput->text() << "\", graded "
                                      << touch()->checkLogPercent->text() << '\n';
                  return QString();
              }),
    };
    // Appended last, after the taps, so that the check of the typed text follows the typing.
    steps.insert(steps.end(), rest.begin(), rest.end());
    return tour;
}

} // namespace shots
