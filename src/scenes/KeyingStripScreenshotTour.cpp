/*
 * Drives the program through one keying exercise, step by step, saving a picture of the timing
 * strip and another of the graded copy. Each step is a callback handed to moveTo or settleThen,
 * and it either checks its condition and hands over to the next step, returns to be tried again,
 * or ends the tour through fail. The presses are planned in one go as times on the program's
 * clock, then sent one key event at a time as frames pass. The planned list is kept afterwards, as
 * the strip must show as many presses as were planned.
 */
#include "scenes/KeyingStripScreenshotTour.h"

#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/WordTimingRow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

namespace {

constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the message to key.
constexpr double kMessageAllowance = 12.0;
// Ample for the plan: PARIS has 14 presses and takes about 6.6 s with its gaps, to which come the
// second before the first press and the final rest, together about 9.6 s.
constexpr double kKeyingAllowance = 60.0;

// A hand near the speed set, 10 words per minute, in seconds: the dot, the dash and the gaps.
constexpr double kDot = 0.12;
constexpr double kDash = 0.37;
constexpr double kElementGap = 0.12;
constexpr double kCharacterGap = 0.40;
constexpr double kWordGap = 1.0;
// The one press held far too long: the dash of the A, held five units, which no reading takes
// for anything but a dash.
constexpr qsizetype kLongPress = 5;
constexpr double kLongDash = 0.6;
// Long enough after the last press for the decoder to close the word.
constexpr double kFinalRest = 2.0;

const QString kOwnText = QStringLiteral("PARIS");
const QString kInterfaceScene = QStringLiteral("UI");

// Null until the interface exists. Only waitForInterface tests it; the later steps use the pointer
// directly, so none of them may run before that step has passed.
UIManager* desktop() {
    return UIManager::instance;
}

} // namespace

KeyingStripScreenshotTour::KeyingStripScreenshotTour(Program& program, QSize windowSize, QString folder,
                                                     QObject* parent)
    : TourSteps(program, windowSize, std::move(folder), sizeName(windowSize) + QStringLiteral("-keying-"),
                QStringLiteral("desktop keying ") + sizeName(windowSize) + QStringLiteral(": "), parent) {}

void KeyingStripScreenshotTour::begin(double) {
    moveTo(QStringLiteral("the interface to load"), kInterfaceAllowance,
           [this](double) { waitForInterface(); });
}

// Returns without failing while anything is not there yet, so the step goes on waiting within its
// allowance. The stage must have exactly the tour's window size, or the pictures would be of
// another layout size.
void KeyingStripScreenshotTour::waitForInterface() {
    UIManager* ui = desktop();
    const GameManager* game = GameManager::instance;
    const bool ready = program().scenes().isLoaded(kInterfaceScene) && ui && ui->isMenuOn && game &&
                       !game->isInitializing && game->currentLightSource &&
                       program().stage().size() == windowSize();
    if (!ready)
        return;
    if (!usable(ui->practiceXmitMode)) {
        fail(QStringLiteral("the menu's transmit practice switch cannot be pressed"));
        return;
    }
    ui->practiceXmitMode->setIsOn(true);
    // The field for the custom text belongs to this training mode, so the mode is chosen first and
    // the field is looked up only after the menu has settled.
    ui->trainingModeDropdown->setCurrentIndex(int(TrainingModes::CUSTOM));
    settleThen(QStringLiteral("the custom text's field to show"), kSettling, [this](double) {
        QLineEdit* text = desktop()->customTextInput;
        if (!usable(text)) {
            fail(QStringLiteral("the menu shows no field for a text of one's own"));
            return;
        }
        text->setFocus();
        typeInto(text, kOwnText);
        // The Return key ends the entry. pressTransmit later compares the game's own text with
        // kOwnText to learn whether it arrived.
        pressKey(text, Qt::Key_Return, QString());
        settleThen(QStringLiteral("the menu to settle"), kSettling, [this](double) { pressTransmit(); });
    });
}

// Checks the game's state and not the menu's controls: a switch may look pressed while the game
// still has another mode or text, and every later picture would then show the wrong exercise.
void KeyingStripScreenshotTour::pressTransmit() {
    if (GameManager::instance->gameMode != GameModes::PRACTICE_XMIT ||
        GameManager::instance->customText != kOwnText) {
        fail(QStringLiteral("the menu did not take transmit practice of \"%1\"").arg(kOwnText));
        return;
    }
    QPushButton* transmit = desktop()->transmit;
    if (!usable(transmit)) {
        fail(QStringLiteral("the menu's Transmit button cannot be pressed"));
        return;
    }
    transmit->click();
    moveTo(QStringLiteral("the message to key"), kMessageAllowance,
           [this](double) { waitForMessageToKey(); });
}

// The transmitter may not exist yet, and until it listens a press would not count as keying, so
// both cases just wait for a later frame.
void KeyingStripScreenshotTour::waitForMessageToKey() {
    if (!Transmitter::instance || !Transmitter::instance->Listen)
        return;
    settleThen(QStringLiteral("the check log to settle"), kSettling, [this](double now) {
        // The plan is made once, from this frame's time, with the first press a second ahead. The
        // step that follows only reads the clock against it, so planning must not move into that
        // repeated callback, where it would start the word anew.
        planPresses(kOwnText, now + kSettling);
        moveTo(QStringLiteral("the word to be keyed"), kKeyingAllowance, [this](double at) {
            if (keyPlannedPresses(at))
                pictureTheStrip();
        });
    });
}

// The presses of the text's dots and dashes from `start` on, one of them held far too long.
void KeyingStripScreenshotTour::planPresses(const QString& text, double start) {
    // Clears the earlier plan and its progress together, since m_nextPress is an index into
    // m_presses.
    m_presses.clear();
    m_nextPress = 0;
    m_keyDown = false;
    double at = start;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QChar character : word) {
            for (const QString& element : MorseCharacter::getCharacter(QString(character))) {
                // The character's list may hold entries other than dots and dashes; they make no
                // press, and the gaps are added here instead.
                if (element != UnitCharacterName::DOT && element != UnitCharacterName::DASH)
                    continue;
                double held = element == UnitCharacterName::DOT ? kDot : kDash;
                // The size before appending is the index of the press being made, counted through
                // the whole text. In PARIS the P takes 0 to 3 and the A's dot 4, so 5 is the A's
                // dash. Another text would put the long press elsewhere.
                if (m_presses.size() == kLongPress)
                    held = kLongDash;
                m_presses.append({at, at + held});
                at += held + kElementGap;
            }
            // The last element has already added its own gap of 0.12 s, so only the remaining 0.28
            // s is added to reach 0.40 s between characters. The word gap below works the same
            // way: 0.60 s more makes 1.0 s.
            at += kCharacterGap - kElementGap;
        }
        at += kWordGap - kCharacterGap;
    }
    m_keyingEnds = at + kFinalRest;
}

// Holds and lets go of the space bar as planned; true once the last press is over and its rest
// has passed.
bool KeyingStripScreenshotTour::keyPlannedPresses(double now) {
    // At most one event goes out per call, so even after a slow frame a press and its release fall
    // in different frames. A late frame delays an event but never drops it, and the index moves on
    // only at the release.
    if (m_nextPress < m_presses.size()) {
        const Press& press = m_presses.at(m_nextPress);
        if (!m_keyDown && now >= press.down) {
            sendSpaceBar(true);
        } else if (m_keyDown && now >= press.up) {
            sendSpaceBar(false);
            ++m_nextPress;
        }
        return false;
    }
    return now >= m_keyingEnds;
}

// The space bar as the window system delivers it: to the window, which hands it to the widget with
// the focus, past the program's filters of the keys.
void KeyingStripScreenshotTour::sendSpaceBar(bool down) {
    QWindow* window = program().stage().windowHandle();
    if (!window) {
        fail(QStringLiteral("the window has no handle to send the space bar to"));
        return;
    }
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                    QStringLiteral(" "));
    // sendEvent delivers before it returns, so the event can live on the stack, and the key's
    // state is noted only once the window has had it.
    QCoreApplication::sendEvent(window, &event);
    m_keyDown = down;
}

void KeyingStripScreenshotTour::pictureTheStrip() {
    const TimingStrip* list = desktop()->timingStrip;
    // A hidden strip counts as no strip, which the failure below reports as 0 presses.
    const WordTimingRow* strip = list && list->isVisible() ? list->latest() : nullptr;
    const QString keyed = desktop()->checkLogEntryInput->text();
    // The counts must match before the long press is looked up by its index: a lost or split press
    // would shift the bars, and a shorter list would not hold that index at all.
    if (!strip || strip->keyedBars().size() != m_presses.size()) {
        fail(QStringLiteral("after keying \"%1\" the timing strip shows %2 presses, not %3")
                 .arg(keyed)
                 .arg(strip ? strip->keyedBars().size() : 0)
                 .arg(m_presses.size()));
        return;
    }
    if (!strip->keyedBars().at(kLongPress).strayed) {
        fail(QStringLiteral("the dash held far too long does not stand out in the timing strip"));
        return;
    }
    // The strip is pictured before the check is pressed, so that the first picture shows it
    // without a grade.
    if (!save(takePicture(), QStringLiteral("1-timing-strip")))
        return;
    QTextStream(stdout) << "  keyed \"" << keyed << "\": " << strip->figuresLabel()->text() << '\n';
    QPushButton* check = desktop()->CheckLogBtn;
    if (!usable(check)) {
        fail(QStringLiteral("the check-log button cannot be pressed after the keying"));
        return;
    }
    check->click();
    settleThen(QStringLiteral("the grade to show"), kSettling, [this](double) { takeGradedPicture(); });
}

void KeyingStripScreenshotTour::takeGradedPicture() {
    const QString percent = desktop()->checkLogPercent->text();
    // The percent sign at the end is the mark of a grade; any other text in the label is quoted in
    // the failure.
    if (!percent.endsWith(QLatin1Char('%'))) {
        fail(QStringLiteral("the keyed copy was not graded (the percentage reads \"%1\")").arg(percent));
        return;
    }
    // The second picture is meant to show the grade and the strip together, so a strip hidden by
    // the check ends the tour.
    if (!desktop()->timingStrip->isVisible()) {
        fail(QStringLiteral("the check took the timing strip away"));
        return;
    }
    if (!save(takePicture(), QStringLiteral("2-graded")))
        return;
    finish();
}

// The declaration order matters: the tour goes first, then the program it refers to, and the
// temporary folder last, after the program that uses it. A failed tour or a missing folder gives
// exit code 1.
int KeyingStripScreenshotTour::run(const QString& folder) {
    const QSize desktopWindow(1280, 720);
    QTemporaryDir userFolder;
    if (!userFolder.isValid()) {
        QTextStream(stderr) << "Cannot make a temporary per-user folder: " << userFolder.errorString()
                            << '\n';
        return 1;
    }
    QTextStream(stdout) << "Tour of the timing strip at " << sizeName(desktopWindow) << '\n';
    Program program(freshProgram(userFolder));
    program.boot();
    KeyingStripScreenshotTour tour(program, desktopWindow, QDir(folder).absolutePath());
    return runToEnd(tour) ? 0 : 1;
}
