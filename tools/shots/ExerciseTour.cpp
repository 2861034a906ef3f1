#include "FlashWatch.h"
#include "Tours.h"
#include "exercise/GameManager.h"
#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/FlashlightView.h"
#include "scenes/OceanView.h"
#include "scenes/SignalLampView.h"
#include "ui/layout/BackgroundOptionNames.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <memory>
#include <optional>

namespace shots {

namespace {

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
// A lit lens is white; a dark one is near black.
constexpr int kLitLensLightness = 230;
constexpr int kDarkLensLightness = 128;

// A message of two groups of four characters, flashed at 15 words per minute; long enough to show
// a graded copy, short enough to wait for.
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 4;
const QString kSpeed = QStringLiteral("15");

// What the steps of one tour learn and hand on to later steps.
struct Seen {
    explicit Seen(const platform::FrameLoop& loop)
        : flashes(loop) {}
    FlashWatch flashes;
    double transmitPressed = 0.0;
    int darkLensLightness = -1;
    int galleryDarkLightness = -1;
    QString copy;
};

UIManager* desktop() {
    return UIManager::instance;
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
        const bool misread = characterIndex % 4 == 2;
        ++characterIndex;
        if (!misread) {
            copy += character.toLower();
            continue;
        }
        copy += character.toUpper() == QLatin1Char('E') ? QLatin1Char('t') : QLatin1Char('e');
    }
    return copy;
}

// Lightness (0-255) of the lamp's lens centre in a picture of the whole window; -1 when the
// signal lamp is not the background.
int lampLensLightness(const platform::Stage& stage, const QImage& picture) {
    const auto* view = stage.findChild<SignalLampView*>();
    if (!view || !view->isVisible())
        return -1;
    const QPoint centre = view->mapTo(&stage, view->lensRect().center().toPoint());
    if (!picture.rect().contains(centre))
        return -1;
    return picture.pixelColor(centre).lightness();
}

// Lightness (0-255) of the lens centre of whichever view shows the light; -1 when no view shows
// a lens.
int lensLightnessInAnyView(const platform::Stage& stage, const QImage& picture) {
    std::optional<QRectF> lens;
    if (const auto* view = stage.findChild<SignalLampView*>(); view && view->isVisible())
        lens = QRectF(view->mapTo(&stage, view->lensRect().topLeft().toPoint()), view->lensRect().size());
    else if (const auto* sea = stage.findChild<OceanView*>(); sea && sea->isVisible())
        lens = QRectF(sea->mapTo(&stage, sea->lensRect().topLeft().toPoint()), sea->lensRect().size());
    else if (const auto* hand = stage.findChild<FlashlightView*>(); hand && hand->isVisible())
        lens = QRectF(hand->mapTo(&stage, hand->lensRect().topLeft().toPoint()), hand->lensRect().size());
    if (!lens || lens->isEmpty())
        return -1;
    const QPoint centre = lens->center().toPoint();
    if (!picture.rect().contains(centre))
        return -1;
    return picture.pixelColor(centre).lightness();
}

bool lampIsLit() {
    const GameManager* game = GameManager::instance;
    return game && game->currentLightSource && game->currentLightSource->isActiveSelf();
}

Step lightSwitch(bool on) {
    return doing(on ? QStringLiteral("the light on") : QStringLiteral("the light off"), [on] {
        GameManager* game = GameManager::instance;
        if (!game->currentLightSource)
            return QStringLiteral("the background handed over no light");
        game->currentLightSource->setActive(on);
        return QString();
    });
}

// Chooses the background in the menu's list where the menu offers it, else as the layout that
// offers it would.
Step chooseBackground(Background background) {
    return doing(BackgroundOptionNames::nameOf(background), [background] {
        GameManager* game = GameManager::instance;
        QComboBox* list = desktop()->backgroundSelection;
        const int offered = list ? list->findText(BackgroundOptionNames::nameOf(background)) : -1;
        if (offered >= 0)
            list->setCurrentIndex(offered);
        else
            game->setBackgroundEnvironment(background);
        if (game->BackgroundEnvironment() != background)
            return QStringLiteral("the background %1 was not taken")
                .arg(BackgroundOptionNames::nameOf(background));
        return QString();
    });
}

Step binocularButton() {
    return click(QStringLiteral("the binocular button over the sea"), [] { return desktop()->binoBtn; });
}

// The dark picture keeps the lens's lightness, and the lit one must stand out from it.
Step lightPicture(Program& program, const std::shared_ptr<Seen>& seen, const QString& name, bool lit) {
    const QString pictureName =
        QStringLiteral("4-%1-%2").arg(name, lit ? QStringLiteral("lit") : QStringLiteral("dark"));
    return picture(pictureName, [&program, seen, name, lit](const QImage& shot) {
        const int lightness = lensLightnessInAnyView(program.stage(), shot);
        if (lightness < 0)
            return QStringLiteral("no view shows the light of the background %1").arg(name);
        if (!lit) {
            seen->galleryDarkLightness = lightness;
        } else if (lightness - seen->galleryDarkLightness < kLitOverDarkLightness) {
            return QStringLiteral(
                       "the lit light of %1 shows lightness %2, hardly more than the dark one's %3")
                .arg(name)
                .arg(lightness)
                .arg(seen->galleryDarkLightness);
        }
        return QString();
    });
}

// A background dark and lit; the light is off again at the end.
void addBackground(std::vector<Step>& steps, Program& program, const std::shared_ptr<Seen>& seen,
                   Background background, const QString& name) {
    steps.push_back(chooseBackground(background));
    steps.push_back(settle(QStringLiteral("the background %1 to load").arg(name), kBackgroundSettling));
    steps.push_back(lightPicture(program, seen, name, false));
    steps.push_back(frames(1));
    steps.push_back(lightSwitch(true));
    steps.push_back(settle(QStringLiteral("the light to show"), kLightSettling));
    steps.push_back(lightPicture(program, seen, name, true));
    steps.push_back(frames(1));
    steps.push_back(lightSwitch(false));
    steps.push_back(settle(QStringLiteral("the light to go out"), kLightSettling));
}

// The settings a student would pick for a short exercise, made through the menu's controls.
void addExercise(std::vector<Step>& steps, Program& program, const std::shared_ptr<Seen>& seen) {
    steps.push_back(choose([] { return desktop()->autoTrainerLevel; }, kTourLevel - 1));
    steps.push_back(choose([] { return desktop()->numOfWords; }, kGroupsOption));
    steps.push_back(choose([] { return desktop()->numOfCharsWord; }, kCharactersOption));
    steps.push_back(enter([] { return desktop()->WPM; }, kSpeed));
    steps.push_back(settle(QStringLiteral("the menu to settle"), kMenuSettling));
    steps.push_back(picture(QStringLiteral("1-menu"), [&program, seen](const QImage& shot) {
        seen->darkLensLightness = lampLensLightness(program.stage(), shot);
        if (seen->darkLensLightness < 0)
            return QStringLiteral("the signal lamp is not the background, so there is no lamp to picture");
        if (seen->darkLensLightness >= kDarkLensLightness)
            return QStringLiteral("the lamp's lens looks lit (lightness %1) before any message")
                .arg(seen->darkLensLightness);
        return QString();
    }));
    steps.push_back(doing(QStringLiteral("the count of flashes"), [&program, seen] {
        seen->flashes.forget();
        seen->transmitPressed = program.loop().time();
        return QString();
    }));
    steps.push_back(click(QStringLiteral("the menu's Transmit button"), [] { return desktop()->transmit; }));
    steps.push_back(waitFor(QStringLiteral("the lamp to light"), kLightAllowance,
                            [seen] { return seen->flashes.litSinceAnEarlierFrame() && lampIsLit(); }));
    steps.push_back(picture(QStringLiteral("2-flashing"), [&program, seen](const QImage& shot) {
        const int lit = lampLensLightness(program.stage(), shot);
        if (lit >= kLitLensLightness)
            return QString();
        return QStringLiteral("with the lamp on, its lens shows lightness %1 (dark it showed %2): something "
                              "covers the lamp, or the view did not paint it lit")
            .arg(lit)
            .arg(seen->darkLensLightness);
    }));
    steps.push_back(doing(QStringLiteral("the time to the first flash"), [&program, seen] {
        QTextStream(stdout) << "  the lamp lit "
                            << QString::number(program.loop().time() - seen->transmitPressed, 'f', 2)
                            << " s after the Transmit press\n";
        return QString();
    }));
    steps.push_back(waitFor(QStringLiteral("the message to end"), kMessageAllowance, [seen] {
        const TextEntryField* entry = desktop()->checkLogEntryInput;
        return seen->flashes.messagesDone() > 0 && entry && entry->isInteractive();
    }));
    steps.push_back(doing(QStringLiteral("the copy"), [seen] {
        TextEntryField* entry = desktop()->checkLogEntryInput;
        const QString message = GameManager::instance->currentMorseCodeMessage;
        if (message.trimmed().size() < 3)
            return QStringLiteral("the message \"%1\" is too short to show a graded copy").arg(message);
        seen->copy = partlyWrongCopyOf(message);
        entry->setFocus();
        typeInto(entry, seen->copy);
        if (entry->text() != seen->copy.toUpper())
            return QStringLiteral("the check log shows \"%1\" after typing \"%2\"")
                .arg(entry->text(), seen->copy);
        return QString();
    }));
    steps.push_back(click(QStringLiteral("the check-log button after the message"),
                          [] { return desktop()->CheckLogBtn; }));
    steps.push_back(settle(QStringLiteral("the grade to show"), kGradeSettling));
    steps.push_back(picture(QStringLiteral("3-graded"), [seen](const QImage&) {
        const UIManager* ui = desktop();
        const TextEntryField* entry = ui->checkLogEntryInput;
        bool right = false;
        bool wrong = false;
        for (const TextEntryField::Run& run : entry->shownRuns()) {
            right = right || (run.colour.isValid() && !run.underlined);
            wrong = wrong || (run.colour.isValid() && run.underlined);
        }
        const QString percent = ui->checkLogPercent ? ui->checkLogPercent->text() : QString();
        if (right && wrong && percent.endsWith(QLatin1Char('%')))
            return QString();
        return QStringLiteral(
                   "the copy \"%1\" was not graded with right and wrong characters and a percentage "
                   "(the field holds \"%2\", the percentage reads \"%3\")")
            .arg(seen->copy, entry->text(), percent);
    }));
    steps.push_back(doing(QStringLiteral("the grade"), [seen] {
        QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage
                            << "\", copy \"" << seen->copy.toUpper() << "\", graded "
                            << desktop()->checkLogPercent->text() << '\n';
        return QString();
    }));
}

// Back to the menu from wherever the backgrounds ended, then the progress screen opened from it
// over the practice history written before the tour, and back to the menu again.
void addProgressScreen(std::vector<Step>& steps) {
    steps.push_back(doing(QStringLiteral("the way back to the menu"), [] {
        UIManager* ui = desktop();
        if (ui->isMenuOn)
            return QString();
        // The check log's menu button, or the menu's own shortcut when the check log is out of sight.
        if (usable(ui->MenuBtn))
            ui->MenuBtn->click();
        else
            ui->ToggleMenu();
        return QString();
    }));
    steps.push_back(settle(QStringLiteral("the menu to come back"), kMenuSettling));
    steps.push_back(click(QStringLiteral("the menu's progress button"), [] {
        return desktop()->menuPanel->findChild<QPushButton*>(QStringLiteral("progressBtn"));
    }));
    steps.push_back(settle(QStringLiteral("the progress screen to settle"), kMenuSettling));
    steps.push_back(picture(QStringLiteral("3-progress"), [](const QImage&) {
        const ProgressScreen* progress = ProgressScreen::instance;
        if (!progress || !progress->isOpen())
            return QStringLiteral("the progress screen did not open from the menu");
        return QString();
    }));
    steps.push_back(frames(1));
    steps.push_back(click(QStringLiteral("the progress screen's way back"),
                          [] { return ProgressScreen::instance->shown().backButton; }));
    steps.push_back(settle(QStringLiteral("the menu to settle"), kMenuSettling));
}

} // namespace

Tour exerciseTour(Program& program, QSize window) {
    auto seen = std::make_shared<Seen>(program.loop());
    Tour tour;
    tour.window = window;
    tour.picturePrefix = sizeName(window) + QLatin1Char('-');
    tour.failurePrefix = sizeName(window) + QStringLiteral(": ");
    std::vector<Step>& steps = tour.steps;
    steps.push_back(interfaceLoaded(program, Layout::Desktop, window));
    addExercise(steps, program, seen);
    // The menu goes out of the way first, as when a message flashes; then each background in
    // turn, dark and lit, and the sea by day through the binoculars.
    steps.push_back(frames(1));
    steps.push_back(doing(QStringLiteral("the menu out of the way"), [] {
        UIManager* ui = desktop();
        if (ui->isMenuOn)
            ui->ToggleMenu();
        return QString();
    }));
    steps.push_back(settle(QStringLiteral("the menu to go"), kMenuSettling));
    addBackground(steps, program, seen, Background::SIGNAL_LAMP_ONLY, QStringLiteral("signal-lamp"));
    addBackground(steps, program, seen, Background::LAWRENCE, QStringLiteral("ship-lawrence"));
    steps.push_back(lightSwitch(true));
    steps.push_back(settle(QStringLiteral("the light to show"), kLightSettling));
    steps.push_back(binocularButton());
    steps.push_back(settle(QStringLiteral("the binoculars to show"), kBinocularSettling));
    steps.push_back(picture(QStringLiteral("5-binoculars-lit")));
    steps.push_back(frames(1));
    steps.push_back(binocularButton());
    steps.push_back(settle(QStringLiteral("the binoculars to go"), kBinocularSettling));
    steps.push_back(lightSwitch(false));
    steps.push_back(settle(QStringLiteral("the light to go out"), kLightSettling));
    addBackground(steps, program, seen, Background::NIMITZ, QStringLiteral("ship-nimitz"));
    addBackground(steps, program, seen, Background::LCS_FREEDOM, QStringLiteral("ship-lcs-freedom"));
    addBackground(steps, program, seen, Background::NIGHT, QStringLiteral("night"));
    addBackground(steps, program, seen, Background::FLASHLIGHT1, QStringLiteral("flashlight1"));
    addBackground(steps, program, seen, Background::FLASHLIGHT2, QStringLiteral("flashlight2"));
    addProgressScreen(steps);
    return tour;
}

} // namespace shots
