/*
 * Drives the whole program through one graded exercise and saves a picture of the result. run
 * prepares a temporary user folder with earlier exercises and the grading setting, boots the
 * program and waits in an event loop. From then on each finished frame calls onFrameFinished,
 * which checks the step's deadline and lets advance do the current step: set the menu, transmit,
 * type a faulty copy, then check and photograph the grade. Every step moves on through moveTo, and
 * the tour ends either in takeGradedPicture or in fail, both of which emit finished.
 */
#include "scenes/GradingScreenshotTour.h"

#include "exercise/GameManager.h"
#include "exercise/GradeBySetting.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/LocalFileSystem.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "progress/ExerciseHistory.h"
#include "progress/KochRule.h"
#include "scenes/Program.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

// The allowances and settling times are seconds of the frame loop's time; only the last limit is
// wall-clock time.
constexpr double kInterfaceAllowance = 20.0;
constexpr double kSettling = 1.0;
constexpr double kMessageAllowance = 90.0;
constexpr double kGradeSettling = 0.5;
constexpr int kWallClockLimitMs = 300000;

// Two groups of five characters at level 5, flashed at 20 words per minute.
constexpr int kLevel = 5;
// These two are positions in the menu's combo boxes, so reordering the entries there changes the
// exercise, whereas kLevel is the level itself.
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 5;
const QString kSpeed = QStringLiteral("20");
const QSize kWindow(1280, 720);
const QString kPictureName = QStringLiteral("1280x720-7-aligned-check-log-and-next-level");

const QString kInterfaceScene = QStringLiteral("UI");
constexpr QChar kFiller = u'\u25A0';

void pressKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void typeInto(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        // Qt's key codes for letters and digits equal their upper-case character codes, so 'k' is
        // sent as Key_K while the event's text keeps the lower case.
        const int key = upper == QLatin1Char(' ') ? int(Qt::Key_Space) : int(upper.unicode());
        pressKey(target, key, QString(character));
    }
}

// The message as a student might copy it: the last character of the first group left out, and
// a T typed too many at the end, a letter whose strike-through stands out from its own strokes.
QString copyWithSlipsOf(const QString& message) {
    QString copy = message;
    // "KMRSU RUSMK" has its gap at 5, so index 4 is removed and the result is "kmrs rusmkt". A
    // message without a space loses nothing and only gains the T.
    const qsizetype gap = copy.indexOf(QLatin1Char(' '));
    if (gap > 0)
        copy.remove(gap - 1, 1);
    return (copy + QLatin1Char('T')).toLower();
}

bool usable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

// Nine right copies at the level: one more good one makes ten that average over 90 %.
bool seedEarlierExercises(const QString& dataFolder) {
    if (!QDir().mkpath(dataFolder))
        return false;
    platform::LocalFileSystem files;
    ExerciseHistory history(ExerciseHistory::pathIn(dataFolder), files);
    for (int i = 0; i < KochRule::kExercisesConsidered - 1; ++i) {
        ExerciseRecord earlier;
        // Dates the records a minute apart, oldest first: i = 0 lies ten minutes back and i = 8
        // two minutes, so all of them precede the exercise the tour is about to do.
        earlier.gradedAt = QDateTime::currentDateTimeUtc().addSecs(-60 * qint64(10 - i));
        earlier.level = kLevel;
        earlier.characterWpm = 20;
        earlier.effectiveWpm = 20.0;
        earlier.message = QStringLiteral("KMRSU");
        earlier.copy = earlier.message;
        earlier.score = 100.0;
        if (!history.record(earlier))
            return false;
    }
    return true;
}

} // namespace

GradingScreenshotTour::GradingScreenshotTour(Program& program, QSize windowSize, QString folder,
                                             QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_windowSize(windowSize)
    , m_folder(std::move(folder)) {
    // The handler captures this, so the destructor has to unsubscribe it before the tour is gone.
    m_done = MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { ++m_messagesDone; });
}

GradingScreenshotTour::~GradingScreenshotTour() {
    m_program.loop().releaseEveryFrame(this);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(m_done);
}

void GradingScreenshotTour::start() {
    platform::Stage& stage = m_program.stage();
    stage.move(0, 0);
    stage.resize(m_windowSize);
    stage.show();
    connect(&m_program.loop(), &platform::FrameLoop::frameFinished, this,
            &GradingScreenshotTour::onFrameFinished);
    // The hold is registered under this object and lasts until the destructor releases it.
    m_program.loop().holdEveryFrame(this);
    moveTo(Step::WaitingForInterface, m_program.loop().time(), kInterfaceAllowance);
}

void GradingScreenshotTour::onFrameFinished() {
    if (m_step == Step::NotStarted || m_step == Step::Finished)
        return;
    const double now = m_program.loop().time();
    // The deadline is checked before the step, so a condition that comes true only in a frame past
    // the deadline still counts as a failure.
    if (now > m_deadline) {
        // Indexed by the numeric value of Step, so a new step needs its text at the matching
        // position. NotStarted and Finished have returned above.
        const char* const steps[] = {"", "the interface to load", "the menu to settle", "the message to end",
                                     "the grade to show"};
        fail(QStringLiteral("gave up waiting for %1 after %2 s")
                 .arg(QLatin1String(steps[int(m_step)]))
                 .arg(now - m_stepBegan, 0, 'f', 1));
        return;
    }
    advance(now);
}

void GradingScreenshotTour::advance(double now) {
    switch (m_step) {
    case Step::WaitingForInterface:
        waitForInterface(now);
        break;
    case Step::SettlingMenu:
        if (now - m_stepBegan >= kSettling)
            pressTransmit(now);
        break;
    case Step::WaitingForMessage:
        copyWithSlipsAndCheck(now);
        break;
    case Step::SettlingGrade:
        if (now - m_stepBegan >= kGradeSettling)
            takeGradedPicture();
        break;
    case Step::NotStarted:
    case Step::Finished:
        break;
    }
}

void GradingScreenshotTour::waitForInterface(double now) {
    UIManager* ui = UIManager::instance;
    const GameManager* game = GameManager::instance;
    // The pointers are tested before they are followed, and the window must have reached its size,
    // since the picture is taken of the whole stage.
    const bool ready = m_program.scenes().isLoaded(kInterfaceScene) && ui && ui->isMenuOn && game &&
                       !game->isInitializing && m_program.stage().size() == m_windowSize;
    if (!ready)
        return;
    // The list counts from zero, so level 5 is entry 4.
    ui->autoTrainerLevel->setCurrentIndex(kLevel - 1);
    ui->numOfWords->setCurrentIndex(kGroupsOption);
    ui->numOfCharsWord->setCurrentIndex(kCharactersOption);
    // With the old text selected, the typed speed replaces it instead of being added to it.
    ui->WPM->selectAll();
    typeInto(ui->WPM, kSpeed);
    pressKey(ui->WPM, Qt::Key_Return, QString());
    // The allowance includes the settling time: the step acts after 1 s and is given up only after
    // 21 s.
    moveTo(Step::SettlingMenu, now, kSettling + kInterfaceAllowance);
}

void GradingScreenshotTour::pressTransmit(double now) {
    QPushButton* transmit = UIManager::instance->transmit;
    if (!usable(transmit)) {
        fail(QStringLiteral("the menu's Transmit button cannot be pressed"));
        return;
    }
    // Reset before the click, so that only a message ending after it can satisfy the next step.
    m_messagesDone = 0;
    transmit->click();
    moveTo(Step::WaitingForMessage, now, kMessageAllowance);
}

void GradingScreenshotTour::copyWithSlipsAndCheck(double now) {
    UIManager* ui = UIManager::instance;
    TextEntryField* entry = ui->checkLogEntryInput;
    // Both conditions are needed: the message must have ended and the field must accept input, or
    // the typed keys could be lost. Until then each frame tries again.
    if (m_messagesDone == 0 || !entry || !entry->isInteractive())
        return;
    // Kept in a member because the next step quotes it in its report.
    m_copy = copyWithSlipsOf(GameManager::instance->currentMorseCodeMessage);
    entry->setFocus();
    typeInto(entry, m_copy);
    if (!usable(ui->CheckLogBtn)) {
        fail(QStringLiteral("the check-log button cannot be pressed after the message"));
        return;
    }
    ui->CheckLogBtn->click();
    moveTo(Step::SettlingGrade, now, kGradeSettling + kInterfaceAllowance);
}

void GradingScreenshotTour::takeGradedPicture() {
    const UIManager* ui = UIManager::instance;
    bool struck = false;
    bool missed = false;
    // The extra T should appear as a struck-through run and the omitted character as an underlined
    // filler; the two may be in different runs, so the flags add up over all of them.
    for (const TextEntryField::Run& run : ui->checkLogEntryInput->shownRuns()) {
        struck = struck || run.struckThrough;
        missed = missed || (run.underlined && run.text.contains(kFiller));
    }
    const auto* offer = ui->checkLogPanel->findChild<NextLevelOffer*>();
    if (!struck || !missed || !offer || !offer->isVisible()) {
        fail(QStringLiteral("the copy \"%1\" of \"%2\" was not shown lined up with its missed and extra "
                            "characters and the next level's offer (graded \"%3\")")
                 .arg(m_copy, GameManager::instance->currentMorseCodeMessage, ui->checkLogPercent->text()));
        return;
    }
    const QString path = QDir(m_folder).filePath(kPictureName + QStringLiteral(".png"));
    // The folder is not created here; if it does not exist, saving fails and so does the tour.
    if (!m_program.stage().grab().toImage().save(path, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return;
    }
    m_saved.append(path);
    QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage << "\", copy \""
                        << m_copy.toUpper() << "\", graded by alignment " << ui->checkLogPercent->text()
                        << "; offered: " << offer->notice()->text() << '\n';
    m_step = Step::Finished;
    emit finished();
}

void GradingScreenshotTour::moveTo(Step step, double now, double allowedSeconds) {
    m_step = step;
    m_stepBegan = now;
    m_deadline = now + allowedSeconds;
}

void GradingScreenshotTour::fail(const QString& why) {
    // The first outcome stands: a watchdog firing late can neither replace the result nor emit
    // finished twice.
    if (m_step == Step::Finished)
        return;
    m_failure = QStringLiteral("grading by alignment: ") + why;
    m_step = Step::Finished;
    emit finished();
}

int GradingScreenshotTour::run(const QString& folder) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTemporaryDir userFolder;
    if (!userFolder.isValid()) {
        err << "Cannot make a temporary per-user folder: " << userFolder.errorString() << '\n';
        return 1;
    }
    out << "Tour of grading by alignment\n";
    out.flush();
    Program::Options options;
    options.platform.dataFolder = userFolder.filePath(QStringLiteral("user"));
    options.platform.settingsFile = userFolder.filePath(QStringLiteral("settings.ini"));
    // History and settings are written before the program is constructed, so it finds them when it
    // starts.
    if (!seedEarlierExercises(options.platform.dataFolder)) {
        err << "Cannot store the earlier exercises in " << options.platform.dataFolder << '\n';
        return 1;
    }
    {
        // The inner scope matters: destroying the QSettings object writes its changes to the file
        // before the program opens it.
        QSettings settings(options.platform.settingsFile, QSettings::IniFormat);
        settings.setValue(GradeBySetting::kKey, GradeBySetting::kByAlignment);
    }
    Program program(options);
    program.boot();
    // Declared after the program so that it is destroyed first, since its destructor still uses
    // the program's frame loop.
    GradingScreenshotTour tour(program, kWindow, folder);
    QEventLoop wait;
    connect(&tour, &GradingScreenshotTour::finished, &wait, &QEventLoop::quit);
    // The step deadlines are looked at only when a frame finishes, so they cannot end a tour whose
    // frames have stopped; this timer can.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &tour, [&tour] {
        tour.fail(QStringLiteral("the tour did not end within %1 s of wall-clock time")
                      .arg(kWallClockLimitMs / 1000));
    });
    watchdog.start(kWallClockLimitMs);
    tour.start();
    // A quit sent before exec has no effect, so waiting after the tour has already finished would
    // never return.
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
