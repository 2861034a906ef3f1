/*
 * Drives a running program as a student would and saves pictures of it on the way. At the end of
 * each frame onFrameFinished() checks the step's deadline and calls advance(), which runs the
 * handler of the current step; a handler returns until its condition holds, then acts and calls
 * moveTo(). Once the graded copy is pictured, the rest is the gallery, a list of small actions
 * with a pause after each. A failed check goes through fail(), which keeps the reason and emits
 * finished(). runAll() makes a fresh program and tour for each window size.
 */
#include "scenes/ScreenshotTour.h"

#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/FlashlightView.h"
#include "scenes/GradingScreenshotTour.h"
#include "scenes/KeyingStripScreenshotTour.h"
#include "scenes/OceanView.h"
#include "scenes/Program.h"
#include "scenes/ProgressTourHistory.h"
#include "scenes/SignalLampView.h"
#include "scenes/TouchScreenshotTour.h"
#include "ui/layout/BackgroundOptionNames.h"
#include "ui/layout/LayoutFindings.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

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
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// How long each step may take, in seconds of the program's clock.
constexpr double kInterfaceAllowance = 20.0;
// The fades of the menu's panels take a fraction of a second.
constexpr double kMenuSettling = 1.0;
// The request delay of 3 seconds, then the first flash.
constexpr double kLightAllowance = 12.0;
constexpr double kMessageAllowance = 90.0;
constexpr double kGradeSettling = 0.5;
// A new background is loaded after the frame that chose it; the sea needs a frame to place its ship.
constexpr double kBackgroundSettling = 1.5;
// The view paints a switch of the light at the end of the frame that made it.
constexpr double kLightSettling = 0.2;
// The binocular overlay and the camera move at once; a little longer for the overlay to show.
constexpr double kBinocularSettling = 0.5;
// A lit lens in a background stands out from the dark one by at least this much lightness.
constexpr int kLitOverDarkLightness = 60;
// Wall-clock limit of one tour, for a clock that stops.
constexpr int kWallClockLimitMs = 300000;

// What the tour chooses in the menu: a message of two groups of four characters at level 5,
// flashed at 15 words per minute; long enough to show a graded copy, short enough to wait for.
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 4;
// These options are positions in the menu's lists, counted from zero: position 4 is level 5, which
// is why runAll() passes kLevelOption + 1 to the practice history.
constexpr int kLevelOption = 4;
// Kept as text because it is typed into the field key by key.
const QString kSpeed = QStringLiteral("15");

// A lit lens is white; a dark one is near black.
constexpr int kLitLensLightness = 230;
// A lens between the two limits passes neither check: 180 is too bright for the picture of the
// menu and too dim for the flashing one.
constexpr int kDarkLensLightness = 128;

const QString kInterfaceScene = QStringLiteral("UI");

QString sizeName(QSize size) {
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

// One key press and release, as the keyboard delivers them to a field.
void pressKey(QWidget* target, int key, const QString& text) {
    // sendEvent() delivers at once and leaves the event with the caller, so events on the stack
    // are right here, and the field has handled the key when this returns. postEvent() would need
    // them on the heap.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// Types `text` key by key; letters, digits and blanks, which is all a copy holds.
void typeInto(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        // Qt's codes for letters and digits equal their upper-case characters, so "e" is sent as
        // Qt::Key_E, while the event's text keeps the character as written.
        const int key = upper == QLatin1Char(' ') ? int(Qt::Key_Space) : int(upper.unicode());
        pressKey(target, key, QString(character));
    }
}

// The message as a student might copy it: in lower case, with every fourth character from the
// third on misread, so that the grade shows right and wrong characters side by side.
QString partlyWrongCopyOf(const QString& message) {
    QString copy;
    int characterIndex = 0;
    for (const QChar character : message) {
        if (character == QLatin1Char(' ')) {
            copy += character;
            continue;
        }
        // Blanks do not advance the index, so the spacing of the groups has no effect on which
        // characters are misread. In "ABCD EFGH" they are those at 2 and 6, and the copy is "abed
        // efeh".
        const bool misread = characterIndex % 4 == 2;
        ++characterIndex;
        if (!misread) {
            copy += character.toLower();
            continue;
        }
        // The wrong letter has to differ from the right one, so an E becomes "t" and anything else
        // "e".
        copy += character.toUpper() == QLatin1Char('E') ? QLatin1Char('t') : QLatin1Char('e');
    }
    return copy;
}

// Asked before a button is pressed, because click() does nothing on a disabled button and the tour
// would then wait for an effect that cannot come.
bool usable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

} // namespace

ScreenshotTour::ScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_windowSize(windowSize)
    , m_folder(std::move(folder)) {
    // Keeps the frame in which the light went on, and only the first while it stays on, so that
    // takeFlashingPicture() can wait for a later one.
    m_lightOn = MorseCodeProcessor::LightOnEvent.subscribe([this] {
        if (m_lightOnFrame < 0)
            m_lightOnFrame = m_program.loop().frameCount();
    });
    // -1 means dark. A flash that ends before a later frame is thereby passed over, and the next
    // one is waited for.
    m_lightOff = MorseCodeProcessor::LightOffEvent.subscribe([this] { m_lightOnFrame = -1; });
    m_done = MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { ++m_messagesDone; });
}

// The events are static and outlive the tour, and their handlers hold a plain pointer to it, so
// they must be unsubscribed here. The program is still used at this point: it has to be destroyed
// after the tour, as the order of declaration in runAll() ensures.
ScreenshotTour::~ScreenshotTour() {
    m_program.loop().releaseEveryFrame(this);
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_lightOn);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_lightOff);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(m_done);
}

void ScreenshotTour::start() {
    platform::Stage& stage = m_program.stage();
    stage.move(0, 0);
    // The window system may grant another size than the one asked for, so waitForInterface()
    // compares the two before anything is pictured.
    stage.resize(m_windowSize);
    stage.show();
    connect(&m_program.loop(), &platform::FrameLoop::frameFinished, this, &ScreenshotTour::onFrameFinished);
    // The tour looks at the program at the end of frames: it keeps them coming while it runs.
    m_program.loop().holdEveryFrame(this);
    moveTo(Step::WaitingForInterface, m_program.loop().time(), kInterfaceAllowance);
}

void ScreenshotTour::onFrameFinished() {
    // Frames may go on after the tour has ended, and they must not start it again.
    if (m_step == Step::NotStarted || m_step == Step::Finished)
        return;
    const double now = m_program.loop().time();
    if (now > m_deadline) {
        const QSize windowSize = m_program.stage().size();
        // The window's size is one of the conditions of this first step, so a wrong size is named
        // as the reason in place of an interface that did not load.
        if (m_step == Step::WaitingForInterface && windowSize != m_windowSize) {
            fail(QStringLiteral("the window is %1, not %2; is the screen smaller?")
                     .arg(sizeName(windowSize), sizeName(m_windowSize)));
            return;
        }
        // Indexed by the step's number, so the texts must stand in the order of the Step values.
        // Finished needs none, as it has returned above.
        const char* const steps[] = {"",
                                     "the interface to load",
                                     "the menu to settle",
                                     "the lamp to light",
                                     "the message to end",
                                     "the grade to show",
                                     "the backgrounds to show"};
        fail(QStringLiteral("gave up waiting for %1 after %2 s")
                 .arg(QLatin1String(steps[int(m_step)]))
                 .arg(now - m_stepBegan, 0, 'f', 1));
        return;
    }
    advance(now);
}

void ScreenshotTour::advance(double now) {
    switch (m_step) {
    case Step::WaitingForInterface:
        waitForInterface(now);
        break;
    case Step::SettlingMenu:
        // The settling steps let a fixed time pass before they act; the waiting steps look at
        // their condition again at each frame.
        if (now - m_stepBegan >= kMenuSettling)
            pressTransmit(now);
        break;
    case Step::WaitingForLight:
        takeFlashingPicture(now);
        break;
    case Step::WaitingForCopy:
        typeCopyAndCheck(now);
        break;
    case Step::SettlingGrade:
        if (now - m_stepBegan >= kGradeSettling)
            takeGradedPicture(now);
        break;
    case Step::ShowingBackgrounds:
        runGallery(now);
        break;
    case Step::NotStarted:
    case Step::Finished:
        break;
    }
}

void ScreenshotTour::waitForInterface(double now) {
    const UIManager* ui = UIManager::instance;
    const GameManager* game = GameManager::instance;
    // The order of the tests matters: each instance is checked for null before it is used, since
    // the objects appear only as their scenes are built.
    const bool ready = m_program.scenes().isLoaded(kInterfaceScene) && ui && ui->isMenuOn && game &&
                       !game->isInitializing && game->currentLightSource &&
                       m_program.stage().size() == m_windowSize;
    if (!ready)
        return;
    chooseExercise();
    // The deadline counts from now, so the settling time is added to the allowance: 1 + 20 = 21
    // seconds.
    moveTo(Step::SettlingMenu, now, kMenuSettling + kInterfaceAllowance);
}

// The settings a student would pick for a short exercise, made through the menu's controls.
void ScreenshotTour::chooseExercise() {
    UIManager* ui = UIManager::instance;
    // A control that is missing is passed over, and its setting stays as it was.
    if (ui->autoTrainerLevel)
        ui->autoTrainerLevel->setCurrentIndex(kLevelOption);
    if (ui->numOfWords)
        ui->numOfWords->setCurrentIndex(kGroupsOption);
    if (ui->numOfCharsWord)
        ui->numOfCharsWord->setCurrentIndex(kCharactersOption);
    if (QLineEdit* speed = ui->WPM) {
        // With the old value selected, the first key replaces it instead of adding to it. The
        // Return at the end makes the line edit report that editing is finished.
        speed->selectAll();
        typeInto(speed, kSpeed);
        pressKey(speed, Qt::Key_Return, QString());
    }
}

void ScreenshotTour::pressTransmit(double now) {
    // The same picture is measured and saved, so the check holds for exactly what the file shows.
    const QImage menu = takePicture();
    m_darkLensLightness = lensLightness(menu);
    // A negative lightness means that no visible signal lamp view was found, or that its lens lies
    // outside the picture.
    if (m_darkLensLightness < 0) {
        fail(QStringLiteral("the signal lamp is not the background, so there is no lamp to picture"));
        return;
    }
    if (m_darkLensLightness >= kDarkLensLightness) {
        fail(QStringLiteral("the lamp's lens looks lit (lightness %1) before any message")
                 .arg(m_darkLensLightness));
        return;
    }
    // save() has already called fail() when it gives false, so a plain return is enough here and
    // in the later steps.
    if (!save(menu, QStringLiteral("1-menu")))
        return;
    QPushButton* transmit = UIManager::instance->transmit;
    if (!usable(transmit)) {
        fail(QStringLiteral("the menu's Transmit button cannot be pressed"));
        return;
    }
    // Cleared before the click, not after it, so that an event raised within click() is not lost.
    // Messages counted earlier must not pass for this one.
    m_lightOnFrame = -1;
    m_messagesDone = 0;
    m_transmitPressed = now;
    transmit->click();
    moveTo(Step::WaitingForLight, now, kLightAllowance);
}

// The view paints the lamp at the end of the frame that switched it; the picture is taken at
// the end of a later frame in which the lamp is still lit.
void ScreenshotTour::takeFlashingPicture(double now) {
    // The events and the light's own state must agree: the light went on in an earlier frame and
    // is still on now.
    if (m_lightOnFrame < 0 || m_program.loop().frameCount() <= m_lightOnFrame || !lampIsLit())
        return;
    const QImage flashing = takePicture();
    const int lit = lensLightness(flashing);
    if (lit < kLitLensLightness) {
        fail(QStringLiteral(
                 "with the lamp on, its lens shows lightness %1 (dark it showed %2): something covers "
                 "the lamp, or the view did not paint it lit")
                 .arg(lit)
                 .arg(m_darkLensLightness));
        return;
    }
    if (!save(flashing, QStringLiteral("2-flashing")))
        return;
    QTextStream(stdout) << "  the lamp lit " << QString::number(now - m_transmitPressed, 'f', 2)
                        << " s after the Transmit press\n";
    moveTo(Step::WaitingForCopy, now, kMessageAllowance);
}

void ScreenshotTour::typeCopyAndCheck(double now) {
    UIManager* ui = UIManager::instance;
    TextEntryField* entry = ui->checkLogEntryInput;
    // Both are needed: the message has ended, and the entry field accepts input. Until then the
    // step tries again at the next frame.
    if (m_messagesDone == 0 || !entry || !entry->isInteractive())
        return;
    const QString message = GameManager::instance->currentMorseCodeMessage;
    // The first character to be misread is the third, so a shorter message would give a copy with
    // nothing wrong in it.
    if (message.trimmed().size() < 3) {
        fail(QStringLiteral("the message \"%1\" is too short to show a graded copy").arg(message));
        return;
    }
    m_copy = partlyWrongCopyOf(message);
    entry->setFocus();
    typeInto(entry, m_copy);
    // The copy is typed in lower case and the field is expected to show it in capitals. Any
    // difference means that the keys did not arrive as sent, and a grade would then say nothing
    // about the copy.
    if (entry->text() != m_copy.toUpper()) {
        fail(QStringLiteral("the check log shows \"%1\" after typing \"%2\"").arg(entry->text(), m_copy));
        return;
    }
    QPushButton* check = ui->CheckLogBtn;
    if (!usable(check)) {
        fail(QStringLiteral("the check-log button cannot be pressed after the message"));
        return;
    }
    check->click();
    moveTo(Step::SettlingGrade, now, kGradeSettling + kInterfaceAllowance);
}

void ScreenshotTour::takeGradedPicture(double now) {
    const UIManager* ui = UIManager::instance;
    const TextEntryField* entry = ui->checkLogEntryInput;
    bool right = false;
    bool wrong = false;
    for (const TextEntryField::Run& run : entry->shownRuns()) {
        // A run with a valid colour counts as graded, and its underline tells wrong from right; a
        // run without one counts as neither. Both kinds must turn up, because the copy was made
        // with both.
        right = right || (run.colour.isValid() && !run.underlined);
        wrong = wrong || (run.colour.isValid() && run.underlined);
    }
    const QString percent = ui->checkLogPercent ? ui->checkLogPercent->text() : QString();
    if (!right || !wrong || !percent.endsWith(QLatin1Char('%'))) {
        fail(QStringLiteral("the copy \"%1\" was not graded with right and wrong characters and a percentage "
                            "(the field holds \"%2\", the percentage reads \"%3\")")
                 .arg(m_copy, entry->text(), percent));
        return;
    }
    if (!save(takePicture(), QStringLiteral("3-graded")))
        return;
    QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage << "\", copy \""
                        << m_copy.toUpper() << "\", graded " << percent << '\n';
    planGallery();
    moveTo(Step::ShowingBackgrounds, now, kInterfaceAllowance);
}

// The menu goes out of the way first, as when a message flashes; then each background in turn,
// dark and lit, and the sea by day through the binoculars.
void ScreenshotTour::planGallery() {
    // Each entry holds an action, which gives an empty text on success or else the reason of its
    // failure, and the seconds to wait before the next action.
    m_gallery.clear();
    m_nextGalleryStep = 0;
    // ToggleMenu() turns the menu over, so it is called only while the menu is on; otherwise it
    // would bring the menu back.
    m_gallery.push_back({[] {
                             UIManager* ui = UIManager::instance;
                             if (ui->isMenuOn)
                                 ui->ToggleMenu();
                             return QString();
                         },
                         kMenuSettling});
    addBackgroundToGallery(Background::SIGNAL_LAMP_ONLY, QStringLiteral("signal-lamp"));
    addBackgroundToGallery(Background::LAWRENCE, QStringLiteral("ship-lawrence"));
    // addBackgroundToGallery() leaves the light off, so it is lit again for the view through the
    // binoculars.
    m_gallery.push_back({[this] { return lightSwitch(true); }, kLightSettling});
    m_gallery.push_back({[] { return pressBinocularButton(); }, kBinocularSettling});
    // Taking a picture changes nothing on the stage, so no pause follows it and the next action
    // may run in the next frame.
    m_gallery.push_back(
        {[this] { return save(takePicture(), QStringLiteral("5-binoculars-lit")) ? QString() : m_failure; },
         0.0});
    m_gallery.push_back({[] { return pressBinocularButton(); }, kBinocularSettling});
    m_gallery.push_back({[this] { return lightSwitch(false); }, kLightSettling});
    addBackgroundToGallery(Background::NIMITZ, QStringLiteral("ship-nimitz"));
    addBackgroundToGallery(Background::LCS_FREEDOM, QStringLiteral("ship-lcs-freedom"));
    addBackgroundToGallery(Background::NIGHT, QStringLiteral("night"));
    addBackgroundToGallery(Background::FLASHLIGHT1, QStringLiteral("flashlight1"));
    addBackgroundToGallery(Background::FLASHLIGHT2, QStringLiteral("flashlight2"));
    addProgressScreenToGallery();
}

// Back to the menu from wherever the gallery ended, then the progress screen opened from it over the
// fortnight of practice written before the tour, and back to the menu again.
void ScreenshotTour::addProgressScreenToGallery() {
    m_gallery.push_back({[] {
                             UIManager* ui = UIManager::instance;
                             if (ui->isMenuOn)
                                 return QString();
                             // The check log's menu button, or the menu's own shortcut when the
                             // check log is out of sight.
                             if (usable(ui->MenuBtn))
                                 ui->MenuBtn->click();
                             else
                                 ui->ToggleMenu();
                             return QString();
                         },
                         kMenuSettling});
    m_gallery.push_back({[] {
                             auto* open = UIManager::instance->menuPanel->findChild<QPushButton*>(
                                 QStringLiteral("progressBtn"));
                             if (!usable(open))
                                 return QStringLiteral("the menu's progress button cannot be pressed");
                             open->click();
                             return QString();
                         },
                         kMenuSettling});
    // The check waits for the pause after the click, so the screen has had time to open. Its
    // picture is numbered with the graded one, although it is taken last.
    m_gallery.push_back({[this] {
                             const ProgressScreen* progress = ProgressScreen::instance;
                             if (!progress || !progress->isOpen())
                                 return QStringLiteral("the progress screen did not open from the menu");
                             return save(takePicture(), QStringLiteral("3-progress")) ? QString() : m_failure;
                         },
                         0.0});
    m_gallery.push_back({[] {
                             QPushButton* back = ProgressScreen::instance->shown().backButton;
                             if (!usable(back))
                                 return QStringLiteral("the progress screen's way back cannot be pressed");
                             back->click();
                             return QString();
                         },
                         kMenuSettling});
}

void ScreenshotTour::addBackgroundToGallery(Background background, const QString& name) {
    m_gallery.push_back({[this, background] { return chooseBackground(background); }, kBackgroundSettling});
    // The dark picture has to come before the lit one, because pictureLight() compares the lit
    // lens with the lightness kept from the dark one.
    m_gallery.push_back({[this, name] { return pictureLight(name, false); }, 0.0});
    m_gallery.push_back({[this] { return lightSwitch(true); }, kLightSettling});
    m_gallery.push_back({[this, name] { return pictureLight(name, true); }, 0.0});
    m_gallery.push_back({[this] { return lightSwitch(false); }, kLightSettling});
}

void ScreenshotTour::runGallery(double now) {
    // m_nextGalleryStep is the action still to come, so the pause is that of the one before it.
    // The first action has none before it and runs at once.
    if (m_nextGalleryStep > 0 && now - m_stepBegan < m_gallery[m_nextGalleryStep - 1].settleSeconds)
        return;
    // Reached only when the last action's pause is over as well. The failure text is left
    // untouched, unlike in fail().
    if (m_nextGalleryStep == m_gallery.size()) {
        m_step = Step::Finished;
        emit finished();
        return;
    }
    // The reference is still read after the action has run, so an action must not add or remove
    // gallery entries.
    const GalleryStep& step = m_gallery[m_nextGalleryStep++];
    const QString failure = step.act();
    if (!failure.isEmpty()) {
        fail(failure);
        return;
    }
    // moveTo() would set a finished tour going again. Otherwise it restarts the time for each
    // action, so that every one has an allowance of its own.
    if (m_step != Step::Finished)
        moveTo(Step::ShowingBackgrounds, now, step.settleSeconds + kInterfaceAllowance);
}

QString ScreenshotTour::chooseBackground(Background background) {
    GameManager* game = GameManager::instance;
    QComboBox* list = UIManager::instance->backgroundSelection;
    // findText() gives -1 when the list does not offer the background; it is then set on the game
    // directly. The check below covers both ways.
    const int offered = list ? list->findText(BackgroundOptionNames::nameOf(background)) : -1;
    if (offered >= 0)
        list->setCurrentIndex(offered);
    else
        game->setBackgroundEnvironment(background);
    if (game->BackgroundEnvironment() != background)
        return QStringLiteral("the background %1 was not taken")
            .arg(BackgroundOptionNames::nameOf(background));
    return {};
}

QString ScreenshotTour::lightSwitch(bool on) {
    GameManager* game = GameManager::instance;
    if (!game->currentLightSource)
        return QStringLiteral("the background handed over no light");
    // Switches the light itself, with no message sent, so it stays on or off for as long as a
    // picture needs.
    game->currentLightSource->setActive(on);
    return {};
}

QString ScreenshotTour::pressBinocularButton() {
    QPushButton* binoculars = UIManager::instance->binoBtn;
    if (!usable(binoculars))
        return QStringLiteral("the binocular button cannot be pressed over the sea");
    binoculars->click();
    return {};
}

// The dark picture keeps the lens's lightness, and the lit one must stand out from it.
QString ScreenshotTour::pictureLight(const QString& name, bool lit) {
    const QImage picture = takePicture();
    const int lightness = lensLightnessInAnyView(picture);
    if (lightness < 0)
        return QStringLiteral("no view shows the light of the background %1").arg(name);
    // Only the difference counts here, as the backgrounds vary in brightness: after a dark lens of
    // 40, a lit one of 99 fails and one of 100 passes.
    if (!lit) {
        m_galleryDarkLightness = lightness;
    } else if (lightness - m_galleryDarkLightness < kLitOverDarkLightness) {
        return QStringLiteral("the lit light of %1 shows lightness %2, hardly more than the dark one's %3")
            .arg(name)
            .arg(lightness)
            .arg(m_galleryDarkLightness);
    }
    // The name for the night scene unlit is "4-night-dark", which save() turns into
    // "1280x720-4-night-dark.png" for the smaller window.
    const QString pictureName =
        QStringLiteral("4-%1-%2").arg(name, lit ? QStringLiteral("lit") : QStringLiteral("dark"));
    return save(picture, pictureName) ? QString() : m_failure;
}

// The three are set together because the settling times and the deadline both count from the
// moment the step began.
void ScreenshotTour::moveTo(Step step, double now, double allowedSeconds) {
    m_step = step;
    m_stepBegan = now;
    m_deadline = now + allowedSeconds;
}

// The first failure wins. A failed save() inside the gallery comes here twice, once by itself and
// once through runGallery(); the early return keeps finished() from being emitted again and the
// window size from being put before the text a second time.
void ScreenshotTour::fail(const QString& why) {
    if (m_step == Step::Finished)
        return;
    m_failure = sizeName(m_windowSize) + QStringLiteral(": ") + why;
    // Set before the signal, so that whatever it calls already finds the tour finished.
    m_step = Step::Finished;
    emit finished();
}

QImage ScreenshotTour::takePicture() const {
    // grab() has the stage and its child widgets paint themselves into a picture, so another
    // window lying over it does not show.
    return m_program.stage().grab().toImage();
}

bool ScreenshotTour::save(const QImage& picture, const QString& name) {
    // Besides a changed window this catches a scaled screen: at a device pixel ratio of 2, a
    // window of 1280x720 gives a picture of 2560x1440.
    if (picture.size() != m_windowSize) {
        fail(QStringLiteral("the picture \"%1\" is %2, not the window's size")
                 .arg(name, sizeName(picture.size())));
        return false;
    }
    const QString path =
        QDir(m_folder).filePath(sizeName(m_windowSize) + QLatin1Char('-') + name + QStringLiteral(".png"));
    if (!picture.save(path, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    m_saved.append(path);
    // Layout findings are kept and printed under the picture's name, but they do not make the save
    // or the tour fail.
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

// Looks at the signal lamp's view alone. The picture must be of the whole stage, because the lens
// is found in the stage's coordinates; only the one pixel at its centre is read, from 0 for black
// to 255 for white.
int ScreenshotTour::lensLightness(const QImage& picture) const {
    const auto* view = m_program.stage().findChild<SignalLampView*>();
    if (!view || !view->isVisible())
        return -1;
    const QPoint centre = view->mapTo(&m_program.stage(), view->lensRect().center().toPoint());
    if (!picture.rect().contains(centre))
        return -1;
    return picture.pixelColor(centre).lightness();
}

int ScreenshotTour::lensLightnessInAnyView(const QImage& picture) const {
    const platform::Stage& stage = m_program.stage();
    std::optional<QRectF> lens;
    // The first visible view in this order is taken. The lens is moved into the stage's
    // coordinates by its corner, rounded to whole pixels, and keeps its size.
    if (const auto* view = stage.findChild<SignalLampView*>(); view && view->isVisible())
        lens = QRectF(view->mapTo(&stage, view->lensRect().topLeft().toPoint()), view->lensRect().size());
    else if (const auto* sea = stage.findChild<OceanView*>(); sea && sea->isVisible())
        lens = QRectF(sea->mapTo(&stage, sea->lensRect().topLeft().toPoint()), sea->lensRect().size());
    else if (const auto* hand = stage.findChild<FlashlightView*>(); hand && hand->isVisible())
        lens = QRectF(hand->mapTo(&stage, hand->lensRect().topLeft().toPoint()), hand->lensRect().size());
    // The ocean view's lens is empty while no ship is loaded; that counts as no light, and
    // pictureLight() reports it.
    if (!lens || lens->isEmpty())
        return -1;
    const QPoint centre = lens->center().toPoint();
    if (!picture.rect().contains(centre))
        return -1;
    return picture.pixelColor(centre).lightness();
}

bool ScreenshotTour::lampIsLit() const {
    const GameManager* game = GameManager::instance;
    return game && game->currentLightSource && game->currentLightSource->isActiveSelf();
}

// Gives 0 when all the tours succeed, and otherwise stops at the first failure with a result other
// than 0.
int ScreenshotTour::runAll(const QString& folder) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!QDir().mkpath(folder)) {
        err << "Cannot create the folder " << folder << '\n';
        return 1;
    }
    const QString absoluteFolder = QDir(folder).absolutePath();
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        // A new folder for each size keeps the settings and history of one tour out of the next.
        // It is declared before the program, so it is removed only after the program is destroyed.
        QTemporaryDir userFolder;
        if (!userFolder.isValid()) {
            err << "Cannot make a temporary per-user folder: " << userFolder.errorString() << '\n';
            return 1;
        }
        out << "Tour at " << sizeName(size) << '\n';
        // The tour prints through streams of its own, so this one is emptied first to keep the
        // lines in order.
        out.flush();
        Program::Options options;
        options.platform.dataFolder = userFolder.filePath(QStringLiteral("user"));
        options.platform.settingsFile = userFolder.filePath(QStringLiteral("settings.ini"));
        // A fortnight of practice, for the picture of the progress screen.
        if (const QString failure =
                ProgressTourHistory::writeInto(options.platform.dataFolder, kLevelOption + 1);
            !failure.isEmpty()) {
            err << "Cannot write the practice history of the tour: " << failure << '\n';
            return 1;
        }
        Program program(options);
        program.boot();
        ScreenshotTour tour(program, size, absoluteFolder);
        QEventLoop wait;
        connect(&tour, &ScreenshotTour::finished, &wait, &QEventLoop::quit);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // fail() emits finished(), which ends the wait below; after the tour has ended it does
        // nothing. With the tour as context, the connection goes when the tour does.
        connect(&watchdog, &QTimer::timeout, &tour, [&tour] {
            tour.fail(QStringLiteral("the tour did not end within %1 s of wall-clock time")
                          .arg(kWallClockLimitMs / 1000));
        });
        watchdog.start(kWallClockLimitMs);
        tour.start();
        // A tour that ended within start() has already emitted finished(), and a quit() before
        // exec() has no effect, so waiting then would last for ever.
        if (!tour.isFinished())
            wait.exec();
        for (const QString& file : tour.savedFiles())
            out << "  saved " << file << '\n';
        out.flush();
        if (!tour.succeeded()) {
            err << "Screenshot tour failed at " << tour.failure() << '\n';
            return 1;
        }
    }
    // The remaining tours run only when both window sizes succeeded, and each one only after the
    // one before it gave 0.
    if (const int touchTour = TouchScreenshotTour::run(absoluteFolder); touchTour != 0)
        return touchTour;
    if (const int keyingTour = KeyingStripScreenshotTour::run(absoluteFolder); keyingTour != 0)
        return keyingTour;
    return GradingScreenshotTour::run(absoluteFolder);
}
