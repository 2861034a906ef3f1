/*
 * Builds a tour that sends a message, types a copy with one character missing and one too many,
 * and checks that grading by alignment shows both slips and offers the next level.
 * prepareAlignedGrading() first writes the practice history and the setting this depends on.
 * alignedGradingTour() then lists the steps, whose lambdas run later and hand results on through
 * one shared Seen. A step's check returns an empty string when satisfied and otherwise the text of
 * the complaint.
 */
#include "FlashWatch.h"
#include "Tours.h"
#include "exercise/GameManager.h"
#include "exercise/GradeBySetting.h"
#include "platform/LocalFileSystem.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "progress/ExerciseHistory.h"
#include "progress/KochRule.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextStream>
#include <memory>

namespace shots {

namespace {

constexpr double kSettling = 1.0;
constexpr double kMessageAllowance = 90.0;
constexpr double kGradeSettling = 0.5;

// Two groups of five characters at the tour's level, flashed at 20 words per minute.
constexpr int kGroupsOption = 2;
constexpr int kCharactersOption = 5;
const QString kSpeed = QStringLiteral("20");
const QSize kWindow(1280, 720);

// The picture step takes an underlined run holding this square as the sign of a missed character,
// so it must be the same one the entry field shows.
constexpr QChar kFiller = u'\u25A0';

// Held by shared_ptr in the step lambdas, so it outlives the function that builds the tour. The
// copy is empty until the typing step fills it.
struct Seen {
    explicit Seen(const platform::FrameLoop& loop)
        : flashes(loop) {}
    FlashWatch flashes;
    QString copy;
};

// Steps call this when they run instead of keeping a pointer from when the tour is built, which is
// before the step for the loaded interface.
UIManager* desktop() {
    return UIManager::instance;
}

// The message as a student might copy it: the last character of the first group left out, and
// a T typed too many at the end, a letter whose strike-through stands out from its own strokes.
QString copyWithSlipsOf(const QString& message) {
    QString copy = message;
    // For "KMRSU AESTO" the gap is at 5, so the character at 4 goes and the result is "kmrs
    // aestot". A message without a space gives -1 and loses nothing; it only gains the T.
    const qsizetype gap = copy.indexOf(QLatin1Char(' '));
    if (gap > 0)
        copy.remove(gap - 1, 1);
    return (copy + QLatin1Char('T')).toLower();
}

} // namespace

// Nine right copies at the level: one more good one makes ten that average over 90 %.
QString prepareAlignedGrading(const Program::Options& options) {
    const QString& dataFolder = options.platform.dataFolder;
    // Returned when the folder or a record cannot be written; an empty string means success.
    QString unstored = QStringLiteral("cannot store the earlier exercises in %1").arg(dataFolder);
    if (!QDir().mkpath(dataFolder))
        return unstored;
    platform::LocalFileSystem files;
    ExerciseHistory history(ExerciseHistory::pathIn(dataFolder), files);
    for (int i = 0; i < KochRule::kExercisesConsidered - 1; ++i) {
        ExerciseRecord earlier;
        // Oldest first and in the past: the first record is 10 minutes old, the ninth 2 minutes.
        // The tour's own exercise is therefore the newest.
        earlier.gradedAt = QDateTime::currentDateTimeUtc().addSecs(-60 * qint64(10 - i));
        earlier.level = kTourLevel;
        earlier.characterWpm = 20;
        earlier.effectiveWpm = 20.0;
        earlier.message = QStringLiteral("KMRSU");
        earlier.copy = earlier.message;
        // Nine of these sum to 900, so if the tour's copy were graded 80, the ten would average
        // 98. The slips leave the offer within reach.
        earlier.score = 100.0;
        if (!history.record(earlier))
            return unstored;
    }
    // The destructor of this local object writes pending changes out, so the setting is in the
    // file once the function returns.
    QSettings settings(options.platform.settingsFile, QSettings::IniFormat);
    settings.setValue(GradeBySetting::kKey, GradeBySetting::kByAlignment);
    return {};
}

// Needs what prepareAlignedGrading() stored: without the earlier exercises there is no offer to
// find, and without the setting the copy may not be graded by alignment.
Tour alignedGradingTour(Program& program) {
    auto seen = std::make_shared<Seen>(program.loop());
    Tour tour;
    tour.window = kWindow;
    tour.picturePrefix = sizeName(kWindow) + QLatin1Char('-');
    tour.failurePrefix = QStringLiteral("grading by alignment: ");
    tour.steps = {
        interfaceLoaded(program, Layout::Desktop, kWindow),
        choose([] { return desktop()->autoTrainerLevel; }, kTourLevel - 1),
        choose([] { return desktop()->numOfWords; }, kGroupsOption),
        choose([] { return desktop()->numOfCharsWord; }, kCharactersOption),
        enter([] { return desktop()->WPM; }, kSpeed),
        settle(QStringLiteral("the menu to settle"), kSettling),
        doing(QStringLiteral("the count of plays"),
              [seen] {
                  // Must come before the Transmit press, so that a count above zero later means
                  // this message and not an earlier one.
                  seen->flashes.forget();
                  return QString();
              }),
        click(QStringLiteral("the menu's Transmit button"), [] { return desktop()->transmit; }),
        waitFor(QStringLiteral("the message to end"), kMessageAllowance,
                [seen] {
                    // A finished message alone is not enough: the field must also exist and accept
                    // input, or the typed copy would be lost.
                    const TextEntryField* entry = desktop()->checkLogEntryInput;
                    return seen->flashes.messagesDone() > 0 && entry && entry->isInteractive();
                }),
        doing(QStringLiteral("the copy with its slips"),
              [seen] {
                  TextEntryField* entry = desktop()->checkLogEntryInput;
                  // The message is known only after Transmit, so the slips are made from the one
                  // actually sent.
                  seen->copy = copyWithSlipsOf(GameManager::instance->currentMorseCodeMessage);
                  entry->setFocus();
                  typeInto(entry, seen->copy);
                  return QString();
              }),
        click(QStringLiteral("the check-log button after the message"),
              [] { return desktop()->CheckLogBtn; }),
        settle(QStringLiteral("the grade to show"), kGradeSettling),
        picture(QStringLiteral("7-aligned-check-log-and-next-level"),
                [seen](const QImage&) {
                    // The check reads the widgets' state and ignores the image itself. The two
                    // slips may show in different runs, so each flag is gathered over the whole
                    // list.
                    const UIManager* ui = desktop();
                    bool struck = false;
                    bool missed = false;
                    for (const TextEntryField::Run& run : ui->checkLogEntryInput->shownRuns()) {
                        struck = struck || run.struckThrough;
                        // An underline alone does not prove a missed character, as wrong ones are
                        // underlined too; the filler tells them apart.
                        missed = missed || (run.underlined && run.text.contains(kFiller));
                    }
                    // findChild() gives null when the panel holds no offer, hence the test before
                    // isVisible().
                    const auto* offer = ui->checkLogPanel->findChild<NextLevelOffer*>();
                    if (struck && missed && offer && offer->isVisible())
                        return QString();
                    return QStringLiteral(
                               "the copy \"%1\" of \"%2\" was not shown lined up with its missed and "
                               "extra characters and the next level's offer (graded \"%3\")")
                        .arg(seen->copy, GameManager::instance->currentMorseCodeMessage,
                             ui->checkLogPercent->text());
                }),
        doing(QStringLiteral("the grade"),
              [seen] {
                  // Uses the offer without a null test, relying on the picture step before it
                  // having found one, so keep this order. The copy is printed in upper case to
                  // compare easily with the message.
                  const UIManager* ui = desktop();
                  const auto* offer = ui->checkLogPanel->findChild<NextLevelOffer*>();
                  QTextStream(stdout)
                      << "  message \"" << GameManager::instance->currentMorseCodeMessage << "\", copy \""
                      << seen->copy.toUpper() << "\", graded by alignment " << ui->checkLogPercent->text()
                      << "; offered: " << offer->notice()->text() << '\n';
                  return QString();
              }),
    };
    return tour;
}

} // namespace shots
