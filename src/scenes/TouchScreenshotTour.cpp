#include "scenes/TouchScreenshotTour.h"

#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/Program.h"
#include "scenes/ProgressTourHistory.h"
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

constexpr double kInterfaceAllowance = 20.0;
constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the first flash.
constexpr double kLightAllowance = 12.0;
// Each word is halted after a few flashes; the whole message with its end sign is short.
constexpr double kCopyAllowance = 120.0;
constexpr double kGradeSettling = 0.5;
constexpr int kWallClockLimitMs = 300000;
// A word is halted once this many of its flashes have been seen, as a student halts it once read.
constexpr int kFlashesBeforeHalt = 3;

// Two groups of four characters at level 5, flashed at 15 words per minute.
constexpr int kLevelOption = 4;
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 4;
const QString kSpeed = QStringLiteral("15");

const QString kInterfaceScene = QStringLiteral("UI");
const QString kSettingsScreenButton = QStringLiteral("lvlCharPanelBtn");
const QString kSettingsScreenBackButton = QStringLiteral("lvlCharPanelBackBtn");

QString sizeName(QSize size) {
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

void pressKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void typeInto(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        const int key = upper == QLatin1Char(' ') ? int(Qt::Key_Space) : int(upper.unicode());
        pressKey(target, key, QString(character));
    }
}

// The word as a student might write it down, its second character misread.
QString misreadCopyOf(const QString& word) {
    QString copy = word;
    if (copy.size() > 1)
        copy[1] = copy.at(1).toUpper() == QLatin1Char('E') ? QLatin1Char('T') : QLatin1Char('E');
    return copy;
}

bool usable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

MobileManager* touch() {
    return MobileManager::instance;
}

MorseCodeProcessor* player() {
    return GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
}

} // namespace

TouchScreenshotTour::TouchScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_windowSize(windowSize)
    , m_folder(std::move(folder)) {
    m_lightOn = MorseCodeProcessor::LightOnEvent.subscribe([this] {
        ++m_flashesSinceResume;
        if (m_lightOnFrame < 0)
            m_lightOnFrame = m_program.loop().frameCount();
    });
    m_lightOff = MorseCodeProcessor::LightOffEvent.subscribe([this] { m_lightOnFrame = -1; });
}

TouchScreenshotTour::~TouchScreenshotTour() {
    m_program.loop().releaseEveryFrame(this);
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_lightOn);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_lightOff);
}

void TouchScreenshotTour::start() {
    platform::Stage& stage = m_program.stage();
    stage.move(0, 0);
    stage.resize(m_windowSize);
    stage.show();
    connect(&m_program.loop(), &platform::FrameLoop::frameFinished, this,
            &TouchScreenshotTour::onFrameFinished);
    m_program.loop().holdEveryFrame(this);
    moveTo(Step::WaitingForInterface, m_program.loop().time(), kInterfaceAllowance);
}

void TouchScreenshotTour::onFrameFinished() {
    if (m_step == Step::NotStarted || m_step == Step::Finished)
        return;
    const double now = m_program.loop().time();
    if (now > m_deadline) {
        const char* const steps[] = {"",
                                     "the interface to load",
                                     "the menu to settle",
                                     "the settings screen to settle",
                                     "the lamp to light",
                                     "the message to be copied word by word",
                                     "the grade to show"};
        fail(QStringLiteral("gave up waiting for %1 after %2 s")
                 .arg(QLatin1String(steps[int(m_step)]))
                 .arg(now - m_stepBegan, 0, 'f', 1));
        return;
    }
    advance(now);
}

void TouchScreenshotTour::advance(double now) {
    switch (m_step) {
    case Step::WaitingForInterface:
        waitForInterface(now);
        break;
    case Step::SettlingMenu:
        if (now - m_stepBegan >= kSettling)
            openSettingsScreen(now);
        break;
    case Step::SettlingSettingsScreen:
        if (now - m_stepBegan >= kSettling)
            pressTransmit(now);
        break;
    case Step::WaitingForLight:
        takeFlashingPicture(now);
        break;
    case Step::CopyingWords:
        copyWordByWord(now);
        break;
    case Step::SettlingGrade:
        if (now - m_stepBegan >= kGradeSettling)
            takeGradedPicture(now);
        break;
    case Step::ReturningToMenu:
        if (now - m_stepBegan >= kSettling)
            openProgressScreen(now);
        break;
    case Step::SettlingProgress:
        if (now - m_stepBegan >= kSettling)
            takeProgressPicture();
        break;
    case Step::NotStarted:
    case Step::Finished:
        break;
    }
}

void TouchScreenshotTour::waitForInterface(double now) {
    const GameManager* game = GameManager::instance;
    const bool ready = m_program.scenes().isLoaded(kInterfaceScene) && touch() && game &&
                       !game->isInitializing && game->currentLightSource &&
                       m_program.stage().size() == m_windowSize;
    if (!ready)
        return;
    chooseExercise();
    moveTo(Step::SettlingMenu, now, kSettling + kInterfaceAllowance);
}

void TouchScreenshotTour::chooseExercise() {
    MobileManager* mobile = touch();
    if (mobile->kochLvlDropdown)
        mobile->kochLvlDropdown->setCurrentIndex(kLevelOption);
    if (mobile->numWordsDropdown)
        mobile->numWordsDropdown->setCurrentIndex(kGroupsOption);
    if (mobile->charWordDropdown)
        mobile->charWordDropdown->setCurrentIndex(kCharactersOption);
    if (QLineEdit* speed = mobile->wpmInput) {
        speed->selectAll();
        typeInto(speed, kSpeed);
        pressKey(speed, Qt::Key_Return, QString());
    }
}

bool TouchScreenshotTour::tap(QWidget* control, const QString& what) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!usable(button)) {
        fail(QStringLiteral("%1 cannot be tapped").arg(what));
        return false;
    }
    button->click();
    return true;
}

void TouchScreenshotTour::openSettingsScreen(double now) {
    if (!save(QStringLiteral("1-menu")))
        return;
    QWidget* canvas = LayoutManager::instance->mobileCanvas;
    if (!tap(canvas->findChild<QPushButton*>(kSettingsScreenButton),
             QStringLiteral("the level screen's button")))
        return;
    moveTo(Step::SettlingSettingsScreen, now, kSettling + kInterfaceAllowance);
}

void TouchScreenshotTour::pressTransmit(double now) {
    if (!save(QStringLiteral("2-settings")))
        return;
    QWidget* canvas = LayoutManager::instance->mobileCanvas;
    if (!tap(canvas->findChild<QPushButton*>(kSettingsScreenBackButton),
             QStringLiteral("the level screen's Back")))
        return;
    m_lightOnFrame = -1;
    if (!tap(touch()->transmitBtn, QStringLiteral("the menu's Transmit button")))
        return;
    moveTo(Step::WaitingForLight, now, kLightAllowance);
}

void TouchScreenshotTour::takeFlashingPicture(double now) {
    const GameManager* game = GameManager::instance;
    const bool lit = game->currentLightSource && game->currentLightSource->isActiveSelf();
    if (m_lightOnFrame < 0 || m_program.loop().frameCount() <= m_lightOnFrame || !lit)
        return;
    if (!save(QStringLiteral("3-flashing")))
        return;
    m_words = game->currentMorseCodeMessage.split(QLatin1Char(' '));
    m_wordsCopied = 0;
    m_halting = false;
    m_flashesSinceResume = 1;
    moveTo(Step::CopyingWords, now, kCopyAllowance);
}

// Halts the word under way once a few of its flashes are seen, writes it down once the light has
// stopped, and goes on with the next; after the last word the end sign plays and the check comes.
void TouchScreenshotTour::copyWordByWord(double now) {
    MobileManager* mobile = touch();
    const MorseCodeProcessor* flashes = player();
    if (m_wordsCopied == m_words.size()) {
        checkCopy(now);
        return;
    }
    if (!m_halting) {
        if (flashes->Running() && m_flashesSinceResume >= kFlashesBeforeHalt) {
            m_halting = tap(mobile->doubleFlashBtn, QStringLiteral("the double-flash button"));
        }
        return;
    }
    TextEntryField* entry = mobile->checkLogEntryInput;
    if (flashes->Running() || !usable(entry) || !entry->isInteractive())
        return;
    const bool last = m_wordsCopied == m_words.size() - 1;
    const QString word = m_words.at(m_wordsCopied);
    const QString copy = last ? misreadCopyOf(word) : word + QLatin1Char(' ');
    entry->setFocus();
    typeInto(entry, copy);
    m_copy += copy;
    ++m_wordsCopied;
    m_halting = false;
    m_flashesSinceResume = 0;
    tap(mobile->doubleFlashBtn, QStringLiteral("the double-flash button, to go on"));
}

void TouchScreenshotTour::checkCopy(double now) {
    QPushButton* check = touch()->CheckLogBtn;
    if (!usable(check) || player()->Running())
        return;
    if (touch()->checkLogEntryInput->text() != m_copy) {
        fail(QStringLiteral("the check log shows \"%1\" after writing \"%2\"")
                 .arg(touch()->checkLogEntryInput->text(), m_copy));
        return;
    }
    check->click();
    moveTo(Step::SettlingGrade, now, kGradeSettling + kInterfaceAllowance);
}

void TouchScreenshotTour::takeGradedPicture(double now) {
    const MobileManager* mobile = touch();
    bool right = false;
    bool wrong = false;
    for (const TextEntryField::Run& run : mobile->checkLogEntryInput->shownRuns()) {
        right = right || (run.colour.isValid() && !run.underlined);
        wrong = wrong || (run.colour.isValid() && run.underlined);
    }
    const QString percent = mobile->checkLogPercent ? mobile->checkLogPercent->text() : QString();
    if (!right || !wrong || !percent.endsWith(QLatin1Char('%')) || !mobile->checkLogAnswerBox->isVisible()) {
        fail(QStringLiteral("the copy \"%1\" was not shown graded with right and wrong characters and a "
                            "percentage (the percentage reads \"%2\")")
                 .arg(m_copy, percent));
        return;
    }
    if (!save(QStringLiteral("4-graded")))
        return;
    QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage << "\", copy \""
                        << m_copy << "\", graded " << percent << '\n';
    if (!tap(mobile->xmitMenuBtn, QStringLiteral("the transmit screen's menu button")))
        return;
    moveTo(Step::ReturningToMenu, now, kSettling + kInterfaceAllowance);
}

void TouchScreenshotTour::openProgressScreen(double now) {
    QWidget* menu = touch()->mobileMenuPanel;
    if (!tap(menu->findChild<QPushButton*>(QStringLiteral("progressBtn")),
             QStringLiteral("the menu's progress button")))
        return;
    moveTo(Step::SettlingProgress, now, kSettling + kInterfaceAllowance);
}

// The progress screen, over the fortnight of practice that a run of the tours writes first.
void TouchScreenshotTour::takeProgressPicture() {
    const ProgressScreen* progress = ProgressScreen::instance;
    if (!progress || !progress->isOpen()) {
        fail(QStringLiteral("the progress screen did not open from the menu"));
        return;
    }
    if (!save(QStringLiteral("5-progress")))
        return;
    m_step = Step::Finished;
    emit finished();
}

void TouchScreenshotTour::moveTo(Step step, double now, double allowedSeconds) {
    m_step = step;
    m_stepBegan = now;
    m_deadline = now + allowedSeconds;
}

void TouchScreenshotTour::fail(const QString& why) {
    if (m_step == Step::Finished)
        return;
    m_failure = QStringLiteral("touch layout ") + sizeName(m_windowSize) + QStringLiteral(": ") + why;
    m_step = Step::Finished;
    emit finished();
}

bool TouchScreenshotTour::save(const QString& name) {
    const QImage picture = m_program.stage().grab().toImage();
    if (picture.size() != m_windowSize) {
        fail(QStringLiteral("the picture \"%1\" is %2, not the window's size")
                 .arg(name, sizeName(picture.size())));
        return false;
    }
    const QString path = QDir(m_folder).filePath(QStringLiteral("touch-") + sizeName(m_windowSize) +
                                                 QLatin1Char('-') + name + QStringLiteral(".png"));
    if (!picture.save(path, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    m_saved.append(path);
    const QStringList findings = LayoutFindings::inWindow(&m_program.stage());
    for (const QString& finding : findings)
        m_layoutFindings.append(name + QStringLiteral(": ") + finding);
    QTextStream out(stdout);
    out << "  " << name << ": "
        << (findings.isEmpty() ? QStringLiteral("no control overlaps another or is cut off")
                               : QString::number(findings.size()) + QStringLiteral(" layout findings"))
        << '\n';
    for (const QString& finding : findings)
        out << "    " << finding << '\n';
    return true;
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
    out.flush();
    Program::Options options;
    options.platform.dataFolder = userFolder.filePath(QStringLiteral("user"));
    options.platform.settingsFile = userFolder.filePath(QStringLiteral("settings.ini"));
    options.layout = LayoutModes::MOBILE;
    // A fortnight of practice, for the picture of the progress screen.
    if (const QString failure = ProgressTourHistory::writeInto(options.platform.dataFolder, kLevelOption + 1);
        !failure.isEmpty()) {
        err << "Cannot write the practice history of the tour: " << failure << '\n';
        return 1;
    }
    Program program(options);
    program.boot();
    TouchScreenshotTour tour(program, phone, QDir(folder).absolutePath());
    QEventLoop wait;
    connect(&tour, &TouchScreenshotTour::finished, &wait, &QEventLoop::quit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &tour, [&tour] {
        tour.fail(QStringLiteral("the tour did not end within %1 s of wall-clock time")
                      .arg(kWallClockLimitMs / 1000));
    });
    watchdog.start(kWallClockLimitMs);
    tour.start();
    if (!tour.isFinished())
        wait.exec();
    for (const QString& file : tour.savedFiles())
        out << "  saved " << file << '\n';
    out.flush();
    if (!tour.succeeded()) {
        err << "Screenshot tour failed at " << tour.failure() << '\n';
        return 1;
    }
    return 0;
}
