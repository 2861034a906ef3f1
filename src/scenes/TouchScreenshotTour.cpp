/*
 * Plays one copying exercise on the touch layout: it sets up a short message, starts the lamp,
 * halts and writes down each word, has the copy graded and ends on the progress screen. The steps
 * are chained through moveTo and settleThen, and a handler whose condition does not hold yet
 * returns and waits for a later frame. The light events run beside this chain: their subscriptions
 * keep m_lightOnFrame and m_flashesSinceResume, which the handlers read to choose when to picture
 * and when to halt. m_copy gathers the typed text, to be compared with the entry before the check.
 */
#include "scenes/TouchScreenshotTour.h"

#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/Program.h"
#include "scenes/ProgressTourHistory.h"
#include "scenes/TouchKeyingScreenshotTour.h"
#include "ui/layout/LayoutFindings.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/widgets/TextEntryField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the first flash.
constexpr double kLightAllowance = 12.0;
// Each word is halted after a few flashes; the whole message with its end sign is short.
constexpr double kCopyAllowance = 120.0;
constexpr double kGradeSettling = 0.5;
// A word is halted once this many of its flashes have been seen, as a student halts it once read.
constexpr int kFlashesBeforeHalt = 3;

// Two groups of four characters at level 5, flashed at 15 words per minute.
constexpr int kLevelOption = 4;
// These are dropdown positions counted from 0, like kLevelOption, to which run adds 1 to get level
// 5.
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 4;
const QString kSpeed = QStringLiteral("15");

const QString kInterfaceScene = QStringLiteral("UI");
const QString kSettingsScreenButton = QStringLiteral("lvlCharPanelBtn");
const QString kSettingsScreenBackButton = QStringLiteral("lvlCharPanelBackBtn");

// The word as a student might write it down, its second character misread.
QString misreadCopyOf(const QString& word) {
    // KMRS becomes KERS and KEAS becomes KTAS, so the second character is wrong whatever it was. A
    // word of one character comes back unchanged.
    QString copy = word;
    if (copy.size() > 1)
        copy[1] = copy.at(1).toUpper() == QLatin1Char('E') ? QLatin1Char('T') : QLatin1Char('E');
    return copy;
}

MobileManager* touch() {
    return MobileManager::instance;
}

// Null while there is no game manager; the steps that use it run after waitForInterface has seen
// one.
MorseCodeProcessor* player() {
    return GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
}

} // namespace

TouchScreenshotTour::TouchScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent)
    : TourSteps(program, windowSize, std::move(folder),
                QStringLiteral("touch-") + sizeName(windowSize) + QLatin1Char('-'),
                QStringLiteral("touch layout ") + sizeName(windowSize) + QStringLiteral(": "), parent) {
    // Every lighting counts as a flash, but the frame is noted only for the first one since the
    // light was last off. A value of -1 means that the light is off.
    m_lightOn = MorseCodeProcessor::LightOnEvent.subscribe([this] {
        ++m_flashesSinceResume;
        if (m_lightOnFrame < 0)
            m_lightOnFrame = this->program().loop().frameCount();
    });
    m_lightOff = MorseCodeProcessor::LightOffEvent.subscribe([this] { m_lightOnFrame = -1; });
}

// The events are static and outlive the tour. Their handlers hold its this pointer, so they must
// be removed before it goes.
TouchScreenshotTour::~TouchScreenshotTour() {
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_lightOn);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_lightOff);
}

void TouchScreenshotTour::begin(double) {
    moveTo(QStringLiteral("the interface to load"), kInterfaceAllowance,
           [this](double now) { waitForInterface(now); });
}

void TouchScreenshotTour::waitForInterface(double) {
    const GameManager* game = GameManager::instance;
    // The game is tested for null before its fields are read. The stage must have the window size
    // asked for, or the pictures would be of another size.
    const bool ready = program().scenes().isLoaded(kInterfaceScene) && touch() && game &&
                       !game->isInitializing && game->currentLightSource &&
                       program().stage().size() == windowSize();
    if (!ready)
        return;
    chooseExercise();
    settleThen(QStringLiteral("the menu to settle"), kSettling,
               [this](double at) { openSettingsScreen(at); });
}

void TouchScreenshotTour::chooseExercise() {
    MobileManager* mobile = touch();
    // A dropdown that is not there is skipped, and the exercise keeps its present choice for it.
    if (mobile->kochLvlDropdown)
        mobile->kochLvlDropdown->setCurrentIndex(kLevelOption);
    if (mobile->numWordsDropdown)
        mobile->numWordsDropdown->setCurrentIndex(kGroupsOption);
    if (mobile->charWordDropdown)
        mobile->charWordDropdown->setCurrentIndex(kCharactersOption);
    if (QLineEdit* speed = mobile->wpmInput) {
        // With the old speed selected, the first key typed replaces it instead of adding to it.
        speed->selectAll();
        typeInto(speed, kSpeed);
        // Return makes a line edit report that its editing is finished, so the speed is entered
        // and not just left standing in the field.
        pressKey(speed, Qt::Key_Return, QString());
    }
}

// Fails the tour itself when the button cannot be used. The result tells the caller whether the
// click was made, which copyWordByWord keeps as its halting state.
bool TouchScreenshotTour::tap(QWidget* control, const QString& what) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!usable(button)) {
        fail(QStringLiteral("%1 cannot be tapped").arg(what));
        return false;
    }
    button->click();
    return true;
}

void TouchScreenshotTour::openSettingsScreen(double) {
    if (!save(takePicture(), QStringLiteral("1-menu")))
        return;
    QWidget* canvas = LayoutManager::instance->mobileCanvas;
    if (!tap(canvas->findChild<QPushButton*>(kSettingsScreenButton),
             QStringLiteral("the level screen's button")))
        return;
    settleThen(QStringLiteral("the settings screen to settle"), kSettling,
               [this](double at) { pressTransmit(at); });
}

void TouchScreenshotTour::pressTransmit(double) {
    if (!save(takePicture(), QStringLiteral("2-settings")))
        return;
    QWidget* canvas = LayoutManager::instance->mobileCanvas;
    if (!tap(canvas->findChild<QPushButton*>(kSettingsScreenBackButton),
             QStringLiteral("the level screen's Back")))
        return;
    // Cleared before the tap, so that only a lighting that comes after it can satisfy
    // takeFlashingPicture.
    m_lightOnFrame = -1;
    if (!tap(touch()->transmitBtn, QStringLiteral("the menu's Transmit button")))
        return;
    moveTo(QStringLiteral("the lamp to light"), kLightAllowance,
           [this](double at) { takeFlashingPicture(at); });
}

void TouchScreenshotTour::takeFlashingPicture(double) {
    const GameManager* game = GameManager::instance;
    const bool lit = game->currentLightSource && game->currentLightSource->isActiveSelf();
    // The frame count must have moved past the one in which the light came on: lit in frame 100,
    // the lamp is pictured at 101 at the earliest. A light that has gone off again sets the frame
    // to -1, and the step waits for the next flash.
    if (m_lightOnFrame < 0 || program().loop().frameCount() <= m_lightOnFrame || !lit)
        return;
    if (!save(takePicture(), QStringLiteral("3-flashing")))
        return;
    m_words = game->currentMorseCodeMessage.split(QLatin1Char(' '));
    m_wordsCopied = 0;
    m_halting = false;
    // The flash just pictured counts as the first of this word, so two more bring it to the halt.
    m_flashesSinceResume = 1;
    moveTo(QStringLiteral("the message to be copied word by word"), kCopyAllowance,
           [this](double at) { copyWordByWord(at); });
}

// Halts the word under way once a few of its flashes are seen, writes it down once the light has
// stopped, and goes on with the next; after the last word the end sign plays and the check comes.
void TouchScreenshotTour::copyWordByWord(double now) {
    MobileManager* mobile = touch();
    const MorseCodeProcessor* flashes = player();
    // Once all words are written, each frame comes here until checkCopy finds the player stopped
    // and the check button usable, and moves to the next step.
    if (m_wordsCopied == m_words.size()) {
        checkCopy(now);
        return;
    }
    // Each word takes two phases. In this one the light plays and the halt is awaited; m_halting
    // turns true only if the tap worked.
    if (!m_halting) {
        if (flashes->Running() && m_flashesSinceResume >= kFlashesBeforeHalt) {
            m_halting = tap(mobile->doubleFlashBtn, QStringLiteral("the double-flash button"));
        }
        return;
    }
    TextEntryField* entry = mobile->checkLogEntryInput;
    // In the second phase nothing is typed until the player has stopped and the entry accepts
    // typing, since keys sent earlier could be lost.
    if (flashes->Running() || !usable(entry) || !entry->isInteractive())
        return;
    const bool last = m_wordsCopied == m_words.size() - 1;
    const QString word = m_words.at(m_wordsCopied);
    // Words before the last get a space to part them from the next. A message KMRS UREK is thus
    // copied as KMRS UEEK, with the one error in the last word.
    const QString copy = last ? misreadCopyOf(word) : word + QLatin1Char(' ');
    entry->setFocus();
    typeInto(entry, copy);
    m_copy += copy;
    ++m_wordsCopied;
    m_halting = false;
    // Cleared before the tap that resumes the light, so that a flash starting during the click
    // already counts for the next word.
    m_flashesSinceResume = 0;
    tap(mobile->doubleFlashBtn, QStringLiteral("the double-flash button, to go on"));
}

void TouchScreenshotTour::checkCopy(double) {
    QPushButton* check = touch()->CheckLogBtn;
    if (!usable(check) || player()->Running())
        return;
    // The entry must hold exactly what was typed over all the words; a lost key would otherwise
    // pass for a misread character in the grade.
    if (touch()->checkLogEntryInput->text() != m_copy) {
        fail(QStringLiteral("the check log shows \"%1\" after writing \"%2\"")
                 .arg(touch()->checkLogEntryInput->text(), m_copy));
        return;
    }
    check->click();
    settleThen(QStringLiteral("the grade to show"), kGradeSettling,
               [this](double at) { takeGradedPicture(at); });
}

void TouchScreenshotTour::takeGradedPicture(double) {
    const MobileManager* mobile = touch();
    bool right = false;
    bool wrong = false;
    for (const TextEntryField::Run& run : mobile->checkLogEntryInput->shownRuns()) {
        // A coloured run without an underline counts as right and one with an underline as wrong;
        // runs without a valid colour count as neither.
        right = right || (run.colour.isValid() && !run.underlined);
        wrong = wrong || (run.colour.isValid() && run.underlined);
    }
    const QString percent = mobile->checkLogPercent ? mobile->checkLogPercent->text() : QString();
    // Both kinds must show, because the copy holds correct characters and one misread on purpose.
    // A missing percentage label gives an empty text and fails here too.
    if (!right || !wrong || !percent.endsWith(QLatin1Char('%')) || !mobile->checkLogAnswerBox->isVisible()) {
        fail(QStringLiteral("the copy \"%1\" was not shown graded with right and wrong characters and a "
                            "percentage (the percentage reads \"%2\")")
                 .arg(m_copy, percent));
        return;
    }
    if (!save(takePicture(), QStringLiteral("4-graded")))
        return;
    QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage << "\", copy \""
                        << m_copy << "\", graded " << percent << '\n';
    if (!tap(mobile->xmitMenuBtn, QStringLiteral("the transmit screen's menu button")))
        return;
    settleThen(QStringLiteral("the menu to come back"), kSettling,
               [this](double at) { openProgressScreen(at); });
}

void TouchScreenshotTour::openProgressScreen(double) {
    QWidget* menu = touch()->mobileMenuPanel;
    if (!tap(menu->findChild<QPushButton*>(QStringLiteral("progressBtn")),
             QStringLiteral("the menu's progress button")))
        return;
    settleThen(QStringLiteral("the progress screen to settle"), kSettling,
               [this](double) { takeProgressPicture(); });
}

// The progress screen, over the fortnight of practice that a run of the tours writes first.
void TouchScreenshotTour::takeProgressPicture() {
    const ProgressScreen* progress = ProgressScreen::instance;
    // The screen must exist and be open, as the tap alone does not prove that the menu led to it.
    if (!progress || !progress->isOpen()) {
        fail(QStringLiteral("the progress screen did not open from the menu"));
        return;
    }
    if (!save(takePicture(), QStringLiteral("5-progress")))
        return;
    finish();
}

int TouchScreenshotTour::run(const QString& folder) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QSize phone(412, 915);
    QTemporaryDir userFolder;
    if (!userFolder.isValid()) {
        err << "Cannot make a temporary per-user folder: " << userFolder.errorString() << '\n';
        return 1;
    }
    out << "Tour of the touch layout at " << sizeName(phone) << '\n';
    // takeGradedPicture writes to standard output through a stream of its own, so without the
    // flush this heading could come out after its line.
    out.flush();
    Program::Options options = freshProgram(userFolder);
    options.layout = LayoutModes::MOBILE;
    // A fortnight of practice, for the picture of the progress screen.
    if (const QString failure = ProgressTourHistory::writeInto(options.platform.dataFolder, kLevelOption + 1);
        !failure.isEmpty()) {
        // writeInto reports a failure as a text that is not empty. The history is written before
        // the program boots on that folder.
        err << "Cannot write the practice history of the tour: " << failure << '\n';
        return 1;
    }
    {
        Program program(options);
        program.boot();
        TouchScreenshotTour tour(program, phone, QDir(folder).absolutePath());
        // A failure ends the whole run with 1, so the keying tour starts only after this one has
        // succeeded. Leaving the block destroys the tour first and then its program.
        if (!runToEnd(tour))
            return 1;
    }
    // The keying tour's program starts once this one has gone: the program's parts are one of a
    // kind, and a second program beside the first would picture a window that nothing drives.
    return TouchKeyingScreenshotTour::run(folder);
}
