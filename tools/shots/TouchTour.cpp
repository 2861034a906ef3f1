/*
 * Takes the phone layout through reading a flashed message: set the menu, start, halt after each
 * word, write it down, go on, check the copy, and open the progress screen at the end. The steps
 * share one Seen object, which holds the flash watch, the words of the message and the copy
 * written so far. Early steps fill it, and the later ones depend on that: the words are split
 * before addWord()'s steps use them, and the flash count is reset before the next word begins. The
 * last word is copied with an error on purpose, so that the grade shows both right and wrong
 * characters.
 */
#include "FlashWatch.h"
#include "Tours.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <memory>

namespace shots {

namespace {

constexpr double kSettling = 1.0;
// The request delay of 3 seconds, then the first flash.
constexpr double kLightAllowance = 12.0;
// Each word is halted after a few flashes; the whole message with its end sign is short.
constexpr double kCopyAllowance = 120.0;
constexpr double kGradeSettling = 0.5;
// A word is halted once this many of its flashes have been seen, as a student halts it once read.
constexpr int kFlashesBeforeHalt = 3;

// Two groups of four characters, flashed at 15 words per minute.
constexpr int kGroupsOption = 2;
// The number of words the message must split into, and of the rounds of addWord() steps.
// kGroupsOption is the choice made in the dropdown, so the two have to change together.
constexpr int kGroups = 2;
constexpr int kCharactersOption = 4;
const QString kSpeed = QStringLiteral("15");
const QSize kPhone(412, 915);

// Held by a shared_ptr because the steps outlive touchTour() and FlashWatch cannot be copied. It
// refers to the program's frame loop, so the steps must go before the program does.
struct Seen {
    explicit Seen(const platform::FrameLoop& loop)
        : flashes(loop) {}
    FlashWatch flashes;
    QStringList words;
    QString copy;
};

MobileManager* touch() {
    return MobileManager::instance;
}

bool flashing() {
    // Without a game manager or a player the answer is false, the same as for a player at rest.
    // Both waits for the flashing to stop therefore also ask for a usable widget.
    const MorseCodeProcessor* player = GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
    return player && player->Running();
}

QWidget* onCanvas(const QString& name) {
    return LayoutManager::instance->mobileCanvas->findChild<QPushButton*>(name);
}

// The word as a student might write it down, its second character misread.
QString misreadCopyOf(const QString& word) {
    QString copy = word;
    // KMRS becomes KERS, and KERS becomes KTRS, so the second character always differs. A word of
    // one character comes back unchanged and would leave the grade with nothing wrong to show.
    if (copy.size() > 1)
        copy[1] = copy.at(1).toUpper() == QLatin1Char('E') ? QLatin1Char('T') : QLatin1Char('E');
    return copy;
}

// Halts the word once a few of its flashes are seen, writes it down once the light has stopped,
// and goes on with the next; after the last word the end sign plays.
void addWord(std::vector<Step>& steps, const std::shared_ptr<Seen>& seen, int word) {
    // Words count from 0 in the code and from 1 in the step names.
    const QString ordinal = QString::number(word + 1);
    steps.push_back(waitFor(QStringLiteral("a few flashes of word %1").arg(ordinal), kCopyAllowance, [seen] {
        // The count alone would not do, as it stays when the player stops; the word must still be
        // flashing for the halt to mean something.
        return flashing() && seen->flashes.flashesCounted() >= kFlashesBeforeHalt;
    }));
    steps.push_back(click(QStringLiteral("the double-flash button"), [] { return touch()->doubleFlashBtn; }));
    steps.push_back(waitFor(QStringLiteral("word %1 to halt").arg(ordinal), kCopyAllowance, [] {
        const TextEntryField* entry = touch()->checkLogEntryInput;
        // The light stopping is not enough: the entry must also take input, or the typing in the
        // next step would be lost.
        return !flashing() && usable(entry) && entry->isInteractive();
    }));
    steps.push_back(doing(QStringLiteral("word %1 written down").arg(ordinal), [seen, word] {
        const bool last = word == kGroups - 1;
        // For the words KMRS and UEAT the entry ends up as "KMRS UTAT": the first word brings its
        // own separating space, the last none, and only the last is misread.
        const QString copy =
            last ? misreadCopyOf(seen->words.at(word)) : seen->words.at(word) + QLatin1Char(' ');
        TextEntryField* entry = touch()->checkLogEntryInput;
        entry->setFocus();
        typeInto(entry, copy);
        // Keeps what was typed, to be compared with the entry's whole text before the check.
        seen->copy += copy;
        // Has to come before the click that goes on; otherwise the old count would satisfy the
        // next word's wait at once.
        seen->flashes.countFlashesFrom(0);
        return QString();
    }));
    steps.push_back(
        click(QStringLiteral("the double-flash button, to go on"), [] { return touch()->doubleFlashBtn; }));
}

} // namespace

Tour touchTour(Program& program) {
    auto seen = std::make_shared<Seen>(program.loop());
    Tour tour;
    tour.window = kPhone;
    tour.picturePrefix = QStringLiteral("touch-") + sizeName(kPhone) + QLatin1Char('-');
    tour.failurePrefix = QStringLiteral("touch layout ") + sizeName(kPhone) + QStringLiteral(": ");
    std::vector<Step>& steps = tour.steps;
    steps = {
        frames(1),
        interfaceLoaded(program, Layout::Touch, kPhone),
        choose([] { return touch()->kochLvlDropdown; }, kTourLevel - 1),
        choose([] { return touch()->numWordsDropdown; }, kGroupsOption),
        choose([] { return touch()->charWordDropdown; }, kCharactersOption),
        enter([] { return touch()->wpmInput; }, kSpeed),
        settle(QStringLiteral("the menu to settle"), kSettling),
        picture(QStringLiteral("1-menu")),
        click(QStringLiteral("the level screen's button"),
              [] { return onCanvas(QStringLiteral("lvlCharPanelBtn")); }),
        settle(QStringLiteral("the settings screen to settle"), kSettling),
        picture(QStringLiteral("2-settings")),
        click(QStringLiteral("the level screen's Back"),
              [] { return onCanvas(QStringLiteral("lvlCharPanelBackBtn")); }),
        doing(QStringLiteral("the count of flashes"),
              [seen] {
                  // Comes before the press of Transmit, so that the wait for the lamp can only be
                  // met by light from the new play.
                  seen->flashes.forget();
                  return QString();
              }),
        click(QStringLiteral("the menu's Transmit button"), [] { return touch()->transmitBtn; }),
        waitFor(QStringLiteral("the lamp to light"), kLightAllowance,
                [seen] {
                    const GameManager* game = GameManager::instance;
                    // The watch asks for light from an earlier frame, and the active light source
                    // confirms that the lamp is still on now, so the picture that follows shows it
                    // lit.
                    return seen->flashes.litSinceAnEarlierFrame() && game->currentLightSource &&
                           game->currentLightSource->isActiveSelf();
                }),
        picture(QStringLiteral("3-flashing")),
        doing(
            QStringLiteral("the words of the message"),
            [seen] {
                const QString message = GameManager::instance->currentMorseCodeMessage;
                // Two spaces in a row would give an empty word and a wrong size. The check also
                // keeps the at(word) calls in addWord() within range.
                seen->words = message.split(QLatin1Char(' '));
                if (seen->words.size() != kGroups)
                    return QStringLiteral("the message \"%1\" is not of %2 words").arg(message).arg(kGroups);
                // The flash that lit the lamp is the word's first.
                seen->flashes.countFlashesFrom(1);
                return QString();
            }),
    };
    for (int word = 0; word < kGroups; ++word)
        addWord(steps, seen, word);
    // The player may also pause between words; together with a usable check button, its silence
    // means the message is over.
    steps.push_back(waitFor(QStringLiteral("the end sign to play"), kCopyAllowance,
                            [] { return usable(touch()->CheckLogBtn) && !flashing(); }));
    steps.push_back(doing(QStringLiteral("the copy written down"), [seen] {
        const QString shown = touch()->checkLogEntryInput->text();
        // An exact comparison: input lost or added by the entry during the halts is caught here,
        // before it could pass for a grading error.
        if (shown != seen->copy)
            return QStringLiteral("the check log shows \"%1\" after writing \"%2\"").arg(shown, seen->copy);
        return QString();
    }));
    steps.push_back(click(QStringLiteral("the check button"), [] { return touch()->CheckLogBtn; }));
    steps.push_back(settle(QStringLiteral("the grade to show"), kGradeSettling));
    steps.push_back(picture(QStringLiteral("4-graded"), [seen](const QImage&) {
        const MobileManager* mobile = touch();
        bool right = false;
        bool wrong = false;
        // A run with a valid colour is graded: right without an underline, wrong with one. Runs
        // without a colour count for neither, so an entry that was not graded fails.
        for (const TextEntryField::Run& run : mobile->checkLogEntryInput->shownRuns()) {
            right = right || (run.colour.isValid() && !run.underlined);
            wrong = wrong || (run.colour.isValid() && run.underlined);
        }
        const QString percent = mobile->checkLogPercent ? mobile->checkLogPercent->text() : QString();
        // All four are needed, and the answer box must be visible as well as the percentage filled
        // in.
        if (right && wrong && percent.endsWith(QLatin1Char('%')) && mobile->checkLogAnswerBox->isVisible())
            return QString();
        return QStringLiteral("the copy \"%1\" was not shown graded with right and wrong characters and a "
                              "percentage (the percentage reads \"%2\")")
            .arg(seen->copy, percent);
    }));
    steps.push_back(doing(QStringLiteral("the grade"), [seen] {
        QTextStream(stdout) << "  message \"" << GameManager::instance->currentMorseCodeMessage
                            << "\", copy \"" << seen->copy << "\", graded "
                            << touch()->checkLogPercent->text() << '\n';
        return QString();
    }));
    steps.push_back(
        click(QStringLiteral("the transmit screen's menu button"), [] { return touch()->xmitMenuBtn; }));
    steps.push_back(settle(QStringLiteral("the menu to come back"), kSettling));
    // Looked for by object name within the menu panel when the step runs, after the menu has come
    // back.
    steps.push_back(click(QStringLiteral("the menu's progress button"), [] {
        return touch()->mobileMenuPanel->findChild<QPushButton*>(QStringLiteral("progressBtn"));
    }));
    steps.push_back(settle(QStringLiteral("the progress screen to settle"), kSettling));
    // The progress screen, over the practice history written before the tour.
    steps.push_back(picture(QStringLiteral("5-progress"), [](const QImage&) {
        const ProgressScreen* progress = ProgressScreen::instance;
        // A screen object alone does not pass; it must also be open, or the picture would show the
        // menu.
        if (!progress || !progress->isOpen())
            return QStringLiteral("the progress screen did not open from the menu");
        return QString();
    }));
    return tour;
}

} // namespace shots
