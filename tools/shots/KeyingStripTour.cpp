/*
 * Takes the desktop layout through transmit practice of one fixed word, keys it with the space bar
 * while holding one dash too long, and checks that the timing strip marks that dash and that the
 * copy gets a grade. The tour is a list of steps whose lambdas look up widgets and game state when
 * they run, not when the list is built. A check gives an empty text to pass and a message to fail.
 * Order matters: later steps use widgets and state that earlier ones brought about.
 */
#include "Tours.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/WordTimingRow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QWindow>

namespace shots {

namespace {

// Serves both as the pause of the settle steps and as the lead before the first key press.
constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the message to key.
constexpr double kMessageAllowance = 12.0;
constexpr double kKeyingAllowance = 60.0;
// Long enough after the last press for the decoder to close the word.
constexpr double kFinalRest = 2.0;

// A hand near the speed set, 10 words per minute, that holds the dash of the A five units, which
// no reading takes for anything but a dash.
constexpr Hand kHand{.dot = 0.12,
                     .dash = 0.37,
                     .elementGap = 0.12,
                     .characterGap = 0.40,
                     .wordGap = 1.0,
                     .longPress = 5,
                     .longHold = 0.6};

const QSize kWindow(1280, 720);
// PARIS takes 4 + 2 + 3 + 2 + 3 = 14 presses, so press 5, counted from 0, is the dash of the A.
// Another text needs another longPress in kHand.
const QString kOwnText = QStringLiteral("PARIS");

UIManager* desktop() {
    return UIManager::instance;
}

// The space bar as the window system delivers it: to the window, which hands it to the widget
// with the focus, past the program's filters of the keys.
QString spaceBar(Program& program, bool down) {
    // Qt gives no window handle until the native window exists, so the failure is reported instead
    // of sending an event to null.
    QWindow* window = program.stage().windowHandle();
    if (!window)
        return QStringLiteral("the window has no handle to send the space bar to");
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                    QStringLiteral(" "));
    // sendEvent delivers before it returns, which is why the event can live on the stack.
    QCoreApplication::sendEvent(window, &event);
    return {};
}

} // namespace

Tour keyingStripTour(Program& program) {
    // Planned with start and rest at zero because only the number of presses is wanted, 14 for
    // PARIS. The picture check captures it by value, as it runs after this function has returned.
    const qsizetype pressCount = keyedBy(kHand, kOwnText, 0.0, 0.0).presses.size();
    Tour tour;
    tour.window = kWindow;
    tour.picturePrefix = sizeName(kWindow) + QStringLiteral("-keying-");
    tour.failurePrefix = QStringLiteral("desktop keying ") + sizeName(kWindow) + QStringLiteral(": ");
    tour.steps = {
        frames(1),
        interfaceLoaded(program, Layout::Desktop, kWindow),
        doing(QStringLiteral("transmit practice of a text of one's own"),
              [] {
                  UIManager* ui = desktop();
                  if (!usable(ui->practiceXmitMode))
                      return QStringLiteral("the menu's transmit practice switch cannot be pressed");
                  // The switch comes before the dropdown, and the text field is looked for only
                  // after a pause, since the choice of custom text is what makes it show.
                  ui->practiceXmitMode->setIsOn(true);
                  ui->trainingModeDropdown->setCurrentIndex(int(TrainingModes::CUSTOM));
                  return QString();
              }),
        settle(QStringLiteral("the custom text's field to show"), kSettling),
        doing(QStringLiteral("the text of one's own"),
              [] {
                  QLineEdit* text = desktop()->customTextInput;
                  if (!usable(text))
                      return QStringLiteral("the menu shows no field for a text of one's own");
                  text->setFocus();
                  typeInto(text, kOwnText);
                  pressKey(text, Qt::Key_Return, QString());
                  return QString();
              }),
        settle(QStringLiteral("the menu to settle"), kSettling),
        doing(
            QStringLiteral("the choice of transmit practice"),
            [] {
                // Asks the game rather than the widgets, so a menu that shows the choice without
                // passing it on fails here, before any keying.
                if (GameManager::instance->gameMode != GameModes::PRACTICE_XMIT ||
                    GameManager::instance->customText != kOwnText)
                    return QStringLiteral("the menu did not take transmit practice of \"%1\"").arg(kOwnText);
                return QString();
            }),
        click(QStringLiteral("the menu's Transmit button"), [] { return desktop()->transmit; }),
        waitFor(QStringLiteral("the message to key"), kMessageAllowance,
                [] { return Transmitter::instance && Transmitter::instance->Listen; }),
        settle(QStringLiteral("the check log to settle"), kSettling),
        pressing(
            QStringLiteral("the word to be keyed"), kKeyingAllowance,
            [](double began) { return keyedBy(kHand, kOwnText, began + kSettling, kFinalRest); },
            [&program](bool down) { return spaceBar(program, down); }),
        picture(QStringLiteral("1-timing-strip"),
                [pressCount](const QImage&) {
                    const TimingStrip* list = desktop()->timingStrip;
                    // A hidden strip counts as none, and then the message below reports 0 presses.
                    const WordTimingRow* strip = list && list->isVisible() ? list->latest() : nullptr;
                    if (!strip || strip->keyedBars().size() != pressCount) {
                        return QStringLiteral("after keying \"%1\" the timing strip shows %2 presses, not %3")
                            .arg(desktop()->checkLogEntryInput->text())
                            .arg(strip ? strip->keyedBars().size() : 0)
                            .arg(pressCount);
                    }
                    // The count check above has already returned unless there are 14 bars, so
                    // index 5 is within range.
                    if (!strip->keyedBars().at(kHand.longPress).strayed)
                        return QStringLiteral(
                            "the dash held far too long does not stand out in the timing strip");
                    return QString();
                }),
        doing(QStringLiteral("the figures of the keying"),
              [] {
                  // Prints the figures for a reader of the log; nothing is checked here, and the
                  // strip's latest row is known from the picture step before.
                  QTextStream(stdout)
                      << "  keyed \"" << desktop()->checkLogEntryInput->text()
                      << "\": " << desktop()->timingStrip->latest()->figuresLabel()->text() << '\n';
                  return QString();
              }),
        click(QStringLiteral("the check-log button after the keying"), [] { return desktop()->CheckLogBtn; }),
        settle(QStringLiteral("the grade to show"), kSettling),
        picture(QStringLiteral("2-graded"),
                [](const QImage&) {
                    // The closing percent sign is taken as the mark of a grade; the number itself
                    // is not checked, as the long dash is there to test the strip and not the
                    // score.
                    const QString percent = desktop()->checkLogPercent->text();
                    if (!percent.endsWith(QLatin1Char('%')))
                        return QStringLiteral("the keyed copy was not graded (the percentage reads \"%1\")")
                            .arg(percent);
                    if (!desktop()->timingStrip->isVisible())
                        return QStringLiteral("the check took the timing strip away");
                    return QString();
                }),
    };
    return tour;
}

} // namespace shots
