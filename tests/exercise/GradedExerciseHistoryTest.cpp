/*
 * Drives the whole trainer offscreen through its controls and checks how a copy is scored, what
 * the check log shows and what reaches the stored history. Most tests set a practice text in the
 * menu, let the lamp send it, type a copy and press Check. They then compare the labels of the
 * running program with the records read back from its history or settings file. Grading by
 * position or by alignment is a stored choice, so a test sets it before the check it should
 * affect. A second copy in the same run starts from the menu again, and a restart within one scene
 * shows what outlives the run.
 */
#include "ExerciseScene.h"
#include "HeldDatabase.h"
#include "HistorySamples.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "exercise/GameManager.h"
#include "exercise/GradeBySetting.h"
#include "exercise/StoreNotices.h"
#include "morse/EffectiveSpeed.h"
#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryWriter.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimeZone>
#include <QtTest>

namespace {

// Stands in the graded copy for a message position that nothing was copied against, so HELLO
// copied as "helo" by alignment is shown as HE, this character, LO.
const QChar kFiller(0x25A0);

// Needs only the fixture's data folder, so a test can use the path before the program has booted,
// to fill the history or to hold its file.
QString historyPathOf(const ProgramFixture& fixture) {
    return ExerciseHistory::pathIn(fixture.dataFolder() + QStringLiteral("/user"));
}

// Copies the list out inside the callback, so the result stays usable after the read has ended.
// Tests call this straight after Check and rely on the read including the exercise just graded.
QList<ExerciseRecord> storedExercises(GameManager& game) {
    QList<ExerciseRecord> exercises;
    game.history()->read([&](const ExerciseHistory& history) { exercises = history.exercises(); });
    return exercises;
}

// Gives the pairs of sent and copied characters kept for one exercise, copied out of the callback
// as in storedExercises().
QList<StoredPosition> storedPositionsOf(GameManager& game, qint64 exerciseId) {
    QList<StoredPosition> positions;
    game.history()->read(
        [&](const ExerciseHistory& history) { positions = history.positionsOf(exerciseId); });
    return positions;
}

// Reads the settings file itself rather than asking the running program, so the tests see what was
// stored. The result is an empty string when no choice is stored.
QString storedGradeChoice(const ProgramFixture& fixture) {
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    return stored.value(GradeBySetting::kKey).toString();
}

// Searches the window on each call, so after a restart the caller gets the present switch and not
// a pointer from the run before. The result is null when the window has no such switch.
ToggleSwitch* standardGradeSwitch(ExerciseScene& scene) {
    return scene.fixture.window().findChild<ToggleSwitch*>(QStringLiteral("gradeByAlignment"));
}

// The spacing sits among the advanced settings, which slide in below their button.
void openAdvancedSettings(ExerciseScene& scene) {
    // QVERIFY in a helper leaves only the helper. The test that called it runs on, although the
    // failure is already recorded.
    QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
    // A second of frame time lets the panel finish sliding before a test clicks a control in it.
    scene.fixture.stepSeconds(1.0);
}

// The text stays in force for later messages of the same run, so a test that sends the same
// message twice calls this once.
void useCustomText(ExerciseScene& scene, const QString& text) {
    QVERIFY(student::choose(scene.ui().trainingModeDropdown, int(TrainingModes::CUSTOM)));
    // These frames give the menu time to react to the chosen source before the text field is typed
    // into.
    scene.fixture.step(30);
    QVERIFY(student::replaceText(scene.ui().customTextInput, text));
}

// Sends the message and checks `copy` against it once the lamp has done.
void copyAndCheck(ExerciseScene& scene, const QString& copy) {
    // The trace goes on counting over the messages of a scene, so the wait below is for one more
    // than this. Waiting for a count above zero would let a second call go on before its own
    // message had ended.
    const int playsBefore = scene.trace().count(LightEdge::Kind::Done);
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > playsBefore; }, 60.0));
    // An empty copy types nothing but still presses Check, which is how the row with nothing
    // copied gets graded.
    if (!copy.isEmpty())
        QVERIFY(scene.type(copy));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
}

// Joins the runs without their marks and colours. Fillers stay in, so the result can be longer
// than what was typed.
QString plainCopy(const TextEntryField* entry) {
    QString plain;
    for (const TextEntryField::Run& run : entry->shownRuns())
        plain += run.text;
    return plain;
}

// The shown positions whose run has the mark `marked` asks for.
QList<qsizetype> positionsWhere(const TextEntryField* entry, bool (*marked)(const TextEntryField::Run&)) {
    // Positions count through all runs of the shown text, fillers and extra characters included,
    // so they are not positions in the message. With the runs KM, X and RS, the X is position 2.
    QList<qsizetype> positions;
    qsizetype at = 0;
    for (const TextEntryField::Run& run : entry->shownRuns()) {
        // Both counters advance together: i starts again with each run while `at` carries on.
        for (qsizetype i = 0; i < run.text.size(); ++i, ++at) {
            if (marked(run))
                positions.append(at);
        }
    }
    return positions;
}

// Whether the field painted a line of `colour` across most of the character's cell, between
// its top and its baseline, as a hand strikes a letter out.
bool paintedStrike(TextEntryField* entry, qsizetype index, const QColor& colour) {
    // The cell's coordinates serve directly as pixel positions below, which needs an image with
    // one pixel for each widget coordinate.
    const QImage image = entry->grab().toImage();
    const QRect cell = entry->shownCharacterRect(index);
    // The search ends at the baseline, so a line drawn below the letter, as an underline is, does
    // not count as a strike.
    const int baseline = cell.top() + QFontMetrics(entry->font()).ascent();
    for (int y = cell.top(); y < baseline && y < image.height(); ++y) {
        int coloured = 0;
        // QRect::right() is the last column inside the cell, hence the <=. Only pixels of exactly
        // this colour count, not blended ones.
        for (int x = cell.left(); x <= cell.right(); ++x)
            coloured += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        // One row must be coloured over at least 80 % of the cell: with a cell 10 pixels wide, 8
        // coloured pixels are enough and 7 are not. A struck letter has the same colour as its
        // line, so a few coloured pixels prove nothing.
        if (coloured * 10 >= cell.width() * 8)
            return true;
    }
    return false;
}

// The line across the top of the window, which both layouts show.
QString shownNotice(ProgramFixture& fixture) {
    // An empty result covers both a missing label and a hidden one, so text left over in a hidden
    // notice is not reported.
    const auto* text = fixture.window().findChild<QLabel*>(QStringLiteral("noticeText"));
    return text && text->isVisible() ? text->text() : QString();
}

// Lists the files that carry the history's name followed by a ".damaged-" ending in the same
// folder. An empty list means that the history was not moved aside.
QStringList keptAsideBeside(const QString& path) {
    const QFileInfo file(path);
    return file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

// Which control asks for the message: the layout's transmit button, or Next in the check log,
// which needs a graded copy first.
enum class Request { Transmit, Next };

// In either layout: asks for a message and presses Check before it has come.
template <typename Scene>
void checkBeforeTheMessageHasCome(Scene& scene, QPushButton* transmit, QPushButton* check, QLabel* percent,
                                  Request request) {
    // With Next an exercise is already stored, so the check at the end compares with this count
    // and not with zero.
    const qsizetype recordedBefore = storedExercises(scene.game()).size();
    // Emptied so that a message found later must be the new one. After a graded copy the earlier
    // message would still stand here and the tests for emptiness below would fail.
    scene.game().currentMorseCodeMessage.clear();
    if (request == Request::Next)
        QVERIFY(scene.press(QStringLiteral("CheckLogNextBtn")));
    else
        QVERIFY(scene.fixture.click(transmit));
    scene.fixture.stepSeconds(0.3);
    // Confirms the premise: after 0.3 seconds the message has still not come, so the checks that
    // follow really fall in the waiting time.
    QVERIFY(scene.game().currentMorseCodeMessage.isEmpty());

    // The button is disabled and a click on it is refused. The direct call after this covers the
    // controller's own guard, which a disabled button would otherwise hide.
    QVERIFY(!check->isEnabled());
    QVERIFY(!scene.fixture.click(check));
    // The layout's click reaches the controller this way; it grades nothing without a message.
    scene.game().CheckLogClicked();
    // No score may be shown. After Next this also means that the percentage of the copy before has
    // gone.
    QCOMPARE(percent->text(), QString());
    QCOMPARE(storedExercises(scene.game()).size(), recordedBefore);

    // The button has to come back once the message is there; otherwise a Check that stayed
    // disabled for good would pass everything above.
    QVERIFY(scene.runUntil([&] { return check->isEnabled(); }, 10.0));
    QVERIFY(!scene.game().currentMorseCodeMessage.isEmpty());
}

} // namespace

// Makes Request known to Qt's type system, through which addColumn and QFETCH pass the values of a
// table. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Request)

class GradedExerciseHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. A slot whose name ends in _data fills the
    // table for the test of the same name, which then runs once for each row. Each test builds its
    // own scene and so does not lean on the one before.
    void aGradedExerciseIsKeptWithItsSettingsAndItsLinedUpPositionsAcrossRuns();
    void theStoredPositionsPairTheCopyAsItsCheckLogGradedIt_data();
    void theStoredPositionsPairTheCopyAsItsCheckLogGradedIt();
    void theGradingChoiceIsPositionByPositionUntilChosenAndIsStoredOutsideTheDataFile();
    void theTouchLayoutsSwitchChoosesTheSameGradingAsTheStandardOne();
    void theScoreSaysHowItWasGradedAndOffersAlignmentWhenThatScoresFarHigher_data();
    void theScoreSaysHowItWasGradedAndOffersAlignmentWhenThatScoresFarHigher();
    void gradedByAlignmentASlipCostsOnlyItsOwnPlace_data();
    void gradedByAlignmentASlipCostsOnlyItsOwnPlace();
    void anExerciseWaitsForAHistoryHeldByAnotherProgramAndIsWrittenOnceItIsFree_data();
    void anExerciseWaitsForAHistoryHeldByAnotherProgramAndIsWrittenOnceItIsFree();
    void aCheckBeforeTheMessageHasComeGradesAndRecordsNothing_data();
    void aCheckBeforeTheMessageHasComeGradesAndRecordsNothing();
    void anEmptyCopyIsShownGradedButKeptInNeitherTheHistoryNorTheAssessment_data();
    void anEmptyCopyIsShownGradedButKeptInNeitherTheHistoryNorTheAssessment();
    void theCheckLogOffersTheNextLevelOnceTheLastTenAverageNinetyPercent_data();
    void theCheckLogOffersTheNextLevelOnceTheLastTenAverageNinetyPercent();
    void theEffectiveSpeedBesideTheSpeedFollowsSpeedAndSpacing();
    void theTouchLayoutsSpeedScreenShowsTheEffectiveSpeedOfTheSpacingChosen();
};

// Sets a speed and a spacing that differ from the defaults, so the stored record shows that it
// took the settings in force.
void GradedExerciseHistoryTest::aGradedExerciseIsKeptWithItsSettingsAndItsLinedUpPositionsAcrossRuns() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(student::replaceText(scene.ui().WPM, QStringLiteral("15")));
    openAdvancedSettings(scene);
    // Option 1 of the dropdown is a spacing of 1.5, which is the value the record is compared with
    // below.
    QVERIFY(student::choose(scene.ui().charSpacingIncrease, 1));
    useCustomText(scene, QStringLiteral("PARIS KM"));
    copyAndCheck(scene, QStringLiteral("pars km"));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("38%"));

    const QList<ExerciseRecord> stored = storedExercises(scene.game());
    QCOMPARE(stored.size(), 1);
    const ExerciseRecord& exercise = stored.first();
    QCOMPARE(exercise.mode, GameModes::PRACTICE_RECV);
    QCOMPARE(exercise.source, TrainingModes::CUSTOM);
    QCOMPARE(exercise.characterWpm, 15);
    QCOMPARE(exercise.characterSpacing, 1.5);
    QCOMPARE(exercise.wordSpacing, 1.0);
    QCOMPARE(exercise.effectiveWpm, EffectiveSpeed::wordsPerMinute(15, 1.5, 1.0));
    QCOMPARE(exercise.message, QStringLiteral("PARIS KM"));
    // The copy was typed in small letters and is kept in capitals, like the message.
    QCOMPARE(exercise.copy, QStringLiteral("PARS KM"));
    // The score is the one the student was shown, by the grading in force.
    QCOMPARE(exercise.score, 37.5);
    // Stamped by the program's calendar when the check was pressed, a frame or so ago.
    const QDateTime now = scene.fixture.now();
    // The stamp may not lie ahead of the program's clock. secsTo() counts whole seconds, so a
    // difference of 999 ms still passes and a full second does not.
    QVERIFY2(exercise.gradedAt <= now && exercise.gradedAt.secsTo(now) < 1,
             qPrintable(exercise.gradedAt.toString(Qt::ISODateWithMs) + QStringLiteral(" against ") +
                        now.toString(Qt::ISODateWithMs)));

    // The next run adds to the same history.
    scene.restart();
    useCustomText(scene, QStringLiteral("EE"));
    copyAndCheck(scene, QStringLiteral("ee"));
    const QList<ExerciseRecord> both = storedExercises(scene.game());
    QCOMPARE(both.size(), 2);
    // The list runs from the oldest exercise to the newest, so the one from before the restart
    // comes first.
    QCOMPARE(both.first().message, QStringLiteral("PARIS KM"));
    QCOMPARE(both.last().message, QStringLiteral("EE"));
    QCOMPARE(both.last().score, 100.0);
}

// Takes the switch from its default through on, a restart and off again, scoring the same slip
// under both gradings.
void GradedExerciseHistoryTest::
    theGradingChoiceIsPositionByPositionUntilChosenAndIsStoredOutsideTheDataFile() {
    ExerciseScene scene;
    scene.boot();
    ToggleSwitch* gradeSwitch = standardGradeSwitch(scene);
    QVERIFY(gradeSwitch);
    QVERIFY(!gradeSwitch->isOn());
    QCOMPARE(gradeSwitch->lblTextField->text(), QStringLiteral("Grade by: alignment"));
    QVERIFY(!GradeBySetting::byAlignment());
    // The bytes before the click are compared with those after it, to show that the choice went
    // into the settings file and left the data file as it was.
    const QByteArray dataFileBefore = [&] {
        QFile file(scene.dataFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QVERIFY(scene.fixture.click(gradeSwitch));
    scene.fixture.step(3);
    QVERIFY(gradeSwitch->isOn());
    QCOMPARE(storedGradeChoice(scene.fixture), GradeBySetting::kByAlignment);
    QFile dataFile(scene.dataFilePath());
    const QByteArray dataFileAfter = dataFile.open(QIODevice::ReadOnly) ? dataFile.readAll() : QByteArray();
    QCOMPARE(dataFileAfter, dataFileBefore);

    scene.restart();
    // The switch is looked up again, because the pointer above belongs to the run before the
    // restart.
    QVERIFY(standardGradeSwitch(scene)->isOn());
    useCustomText(scene, QStringLiteral("HELLO"));
    copyAndCheck(scene, QStringLiteral("helo"));
    // Lined up, H, E, one L and O match: 4 of 5 is 80 %.
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("80%"));

    // Chosen off again, the position-by-position grade is back.
    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    // The menu needs these frames to come back before its switch can be clicked.
    scene.fixture.step(30);
    QVERIFY(scene.fixture.click(standardGradeSwitch(scene)));
    scene.fixture.step(3);
    QCOMPARE(storedGradeChoice(scene.fixture), GradeBySetting::kByPosition);
    copyAndCheck(scene, QStringLiteral("helo"));
    // By position H, E and the first L match, the O falls against the second L and the last place
    // is empty: 3 of 5 is 60 %. The text HELLO is still in force from before.
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("60%"));
}

// Both layouts show one shared choice: a tap on the touch switch must also turn the standard
// switch and must last over a restart.
void GradedExerciseHistoryTest::theTouchLayoutsSwitchChoosesTheSameGradingAsTheStandardOne() {
    TouchScene scene;
    scene.boot();
    auto* touchSwitch = qobject_cast<ToggleSwitch*>(scene.canvasChild(QStringLiteral("gradeByAlignmentTS")));
    QVERIFY(touchSwitch);
    QVERIFY(!touchSwitch->isOn());
    // The panel has to be open before its switch can be tapped.
    QVERIFY(scene.tapNamed(QStringLiteral("settingsPanelBtn")));
    // Sized for a finger, as the switch above it.
    QCOMPARE(touchSwitch->size(),
             qobject_cast<ToggleSwitch*>(scene.canvasChild(QStringLiteral("assessModeTS")))->size());
    QVERIFY(scene.tap(touchSwitch));
    scene.fixture.step(3);
    QVERIFY(touchSwitch->isOn());
    QCOMPARE(storedGradeChoice(scene.fixture), GradeBySetting::kByAlignment);
    // The standard switch has not been touched here, so it can be on only by following the shared
    // choice.
    QVERIFY(standardGradeSwitch(scene)->isOn());

    scene.restart();
    QVERIFY(qobject_cast<ToggleSwitch*>(scene.canvasChild(QStringLiteral("gradeByAlignmentTS")))->isOn());
}

void GradedExerciseHistoryTest::theStoredPositionsPairTheCopyAsItsCheckLogGradedIt_data() {
    QTest::addColumn<bool>("byAlignment");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("copiedForTheI");
    QTest::addColumn<int>("right");
    // Graded place by place, every place from the missed I on is wrong: I against S, S against
    // the space, and so on to the M that nothing was copied against.
    QTest::newRow("by position") << false << "38%"
                                 << "S" << 3;
    QTest::newRow("by alignment") << true << "88%"
                                  << "" << 7;
}

// The per-character figures once counted every copy lined up by alignment, whatever grade the
// student had been shown; a copy graded place by place now counts place by place.
void GradedExerciseHistoryTest::theStoredPositionsPairTheCopyAsItsCheckLogGradedIt() {
    QFETCH(bool, byAlignment);
    QFETCH(QString, percent);
    QFETCH(QString, copiedForTheI);
    QFETCH(int, right);
    ExerciseScene scene;
    scene.boot();
    if (byAlignment)
        QVERIFY(scene.fixture.click(standardGradeSwitch(scene)));
    useCustomText(scene, QStringLiteral("PARIS KM"));
    copyAndCheck(scene, QStringLiteral("pars km"));
    QCOMPARE(scene.ui().checkLogPercent->text(), percent);

    // Exercise 1 is the first one recorded in this scene's new history.
    const QList<StoredPosition> positions = storedPositionsOf(scene.game(), 1);
    // One position is stored for each character of the message, the space included: five letters,
    // the space and two more letters.
    QCOMPARE(positions.size(), 8);
    QCOMPARE(positions.at(3).sent, QStringLiteral("I"));
    QCOMPARE(positions.at(3).copied, copiedForTheI);
    QVERIFY(!positions.at(3).right);
    int rightPlaces = 0;
    for (const StoredPosition& position : positions)
        rightPlaces += position.right ? 1 : 0;
    QCOMPARE(rightPlaces, right);
    // The record also names the grading used, so its positions can be read correctly after the
    // setting has changed.
    QCOMPARE(storedExercises(scene.game()).first().grading,
             byAlignment ? Grading::ByAlignment : Grading::ByPosition);
}

void GradedExerciseHistoryTest::theScoreSaysHowItWasGradedAndOffersAlignmentWhenThatScoresFarHigher_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("percent");
    // Empty when alignment is not offered.
    QTest::addColumn<QString>("aligned");

    // By position the first seven of twelve places match, up to the S: 58.3 %. Lined up, only the
    // H is lost: 11 of 12 is 91.7 %, shown as 92.
    QTest::newRow("one letter missed early: 58 against 92") << "CQ DE SHIP K"
                                                            << "cq de sip k"
                                                            << "58"
                                                            << "92";
    // A letter missed at the end shifts nothing after it, so both gradings give 4 of 5 and there
    // is nothing to offer.
    QTest::newRow("one letter missed at the end: 80 against 80") << "HELLO"
                                                                 << "hell"
                                                                 << "80" << QString();
    QTest::newRow("a letter copied wrong: 75 against 75") << "KMRS"
                                                          << "kmas"
                                                          << "75" << QString();
    // By position A, B and C match, 3 of 5; lined up the E matches too, 4 of 5. A gain of exactly
    // 20 points is enough for the offer.
    QTest::newRow("exactly 20 points more: 60 against 80") << "ABCDE"
                                                           << "abce"
                                                           << "60"
                                                           << "80";
    // By position A to H match, 8 of 10; lined up the J does too, 9 of 10. A gain of 10 points is
    // too small for the offer.
    QTest::newRow("10 points more: 80 against 90") << "ABCDEFGHIJ"
                                                   << "abcdefghj"
                                                   << "80" << QString();
}

// Each row is first graded by position, the default. Rows with an offer then go on to accept it
// and repeat the same copy.
void GradedExerciseHistoryTest::theScoreSaysHowItWasGradedAndOffersAlignmentWhenThatScoresFarHigher() {
    QFETCH(QString, message);
    QFETCH(QString, copy);
    QFETCH(QString, percent);
    QFETCH(QString, aligned);

    ExerciseScene scene;
    scene.boot();
    useCustomText(scene, message);
    copyAndCheck(scene, copy);
    QWidget& window = scene.fixture.window();
    const auto* method = window.findChild<QLabel*>(QStringLiteral("checkLogGradedBy"));
    const auto* offer = window.findChild<QLabel*>(QStringLiteral("gradeByAlignmentOffer"));
    auto* switchButton = window.findChild<QPushButton*>(QStringLiteral("gradeByAlignmentBtn"));
    QVERIFY(method && offer && switchButton);
    QCOMPARE(scene.ui().checkLogPercent->text(), percent + QStringLiteral("%"));
    QCOMPARE(method->text(), QStringLiteral("\u00B7 by position"));
    QVERIFY(method->isVisibleTo(&window));
    // Without an offer both its text and its button must be out of reach, and the rest of the test
    // does not apply.
    if (aligned.isEmpty()) {
        QVERIFY(!offer->isVisibleTo(&window));
        QVERIFY(!student::canClick(switchButton));
        return;
    }
    QCOMPARE(offer->text(), QStringLiteral("Lined up with the message, this copy scores %1%.").arg(aligned));
    QVERIFY(offer->isVisibleTo(&window));

    // The button switches the setting as the settings' switch does, and stores it.
    QVERIFY(scene.fixture.click(switchButton));
    scene.fixture.step(3);
    // Accepting the offer takes it away.
    QVERIFY(!offer->isVisibleTo(&window));
    QCOMPARE(storedGradeChoice(scene.fixture), GradeBySetting::kByAlignment);
    QVERIFY(standardGradeSwitch(scene)->isOn());

    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    scene.fixture.step(30);
    // The custom text is still in force, so the same message and copy are graded again, now by
    // alignment.
    copyAndCheck(scene, copy);
    QCOMPARE(scene.ui().checkLogPercent->text(), aligned + QStringLiteral("%"));
    QCOMPARE(method->text(), QStringLiteral("\u00B7 by alignment"));
    // A copy graded by alignment has no better grading to offer.
    QVERIFY(!offer->isVisibleTo(&window));
}

// `shown` is the graded copy with its fillers. `wrong` lists the underlined positions, missed or
// miscopied, and `struck` the extra characters; both count positions in the shown text.
void GradedExerciseHistoryTest::gradedByAlignmentASlipCostsOnlyItsOwnPlace_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<qsizetype>>("wrong");
    QTest::addColumn<QList<qsizetype>>("struck");
    QTest::addColumn<QString>("percent");

    // Either L could be the one missed; the grading marks the first, at position 2. 4 of 5 is 80
    // %.
    QTest::newRow("one L missed") << "HELLO"
                                  << "helo" << QStringLiteral("HE") + kFiller + QStringLiteral("LO")
                                  << QList<qsizetype>{2} << QList<qsizetype>{} << "80";
    // Sixteen of seventeen places match, 94.1 %. By position the slip would have moved every later
    // character.
    QTest::newRow("the first A missed")
        << "PARIS PARIS PARIS"
        << "pris paris paris" << QStringLiteral("P") + kFiller + QStringLiteral("RIS PARIS PARIS")
        << QList<qsizetype>{1} << QList<qsizetype>{} << "94";
    // The U is position 7, counting the space after AUMK. 13 of 14 is 92.9 %, shown as 93.
    QTest::newRow("the U missed") << "AUMK SKUA MASS"
                                  << "aumk ska mass"
                                  << QStringLiteral("AUMK SK") + kFiller + QStringLiteral("A MASS")
                                  << QList<qsizetype>{7} << QList<qsizetype>{} << "93";
    // An extra character costs a place of its own: four matches out of five places are 80 %,
    // although all four sent letters were copied.
    QTest::newRow("an extra character") << "KMRS"
                                        << "kmxrs"
                                        << "KMXRS" << QList<qsizetype>{} << QList<qsizetype>{2} << "80";
    QTest::newRow("a letter copied wrong") << "KMRS"
                                           << "kmas"
                                           << "KMAS" << QList<qsizetype>{2} << QList<qsizetype>{} << "75";
    // Repeated blanks count as one gap, so the second blank is neither shown nor charged.
    QTest::newRow("two blanks between the words")
        << "SMR RKS"
        << "smr  rks"
        << "SMR RKS" << QList<qsizetype>{} << QList<qsizetype>{} << "100";
    QTest::newRow("nothing copied") << "KMR"
                                    << "" << QString(3, kFiller) << QList<qsizetype>{0, 1, 2}
                                    << QList<qsizetype>{} << "0";
}

void GradedExerciseHistoryTest::gradedByAlignmentASlipCostsOnlyItsOwnPlace() {
    QFETCH(QString, message);
    QFETCH(QString, copy);
    QFETCH(QString, shown);
    QFETCH(QList<qsizetype>, wrong);
    QFETCH(QList<qsizetype>, struck);
    QFETCH(QString, percent);

    ExerciseScene scene;
    scene.boot();
    // The grading is switched before the check, since the score and the marks come from the choice
    // in force when Check is pressed.
    QVERIFY(scene.fixture.click(standardGradeSwitch(scene)));
    useCustomText(scene, message);
    copyAndCheck(scene, copy);

    TextEntryField* entry = scene.ui().checkLogEntryInput;
    QCOMPARE(plainCopy(entry), shown);
    QCOMPARE(positionsWhere(entry, [](const TextEntryField::Run& run) { return run.underlined; }), wrong);
    QCOMPARE(positionsWhere(entry, [](const TextEntryField::Run& run) { return run.struckThrough; }), struck);
    // Colour and marks have to agree: an underlined or struck run has the wrong colour and an
    // unmarked run the right one.
    for (const TextEntryField::Run& run : entry->shownRuns()) {
        if (run.underlined || run.struckThrough)
            QCOMPARE(run.colour, OptionLists::kWrongColour);
        else
            QCOMPARE(run.colour, OptionLists::kRightColour);
    }
    QCOMPARE(scene.ui().checkLogPercent->text(), percent + QStringLiteral("%"));
    // A copy left empty is shown graded but kept nowhere.
    const QList<ExerciseRecord> stored = storedExercises(scene.game());
    QCOMPARE(stored.size(), copy.isEmpty() ? 0 : 1);
    // The stored score must equal the controller's own percentage, which can have a fraction that
    // the label does not show.
    for (const ExerciseRecord& exercise : stored)
        QCOMPARE(exercise.score, scene.game().percent);

    scene.fixture.step(2);
    // The run's flag says that a strike is asked for; this looks at the painted field to see that
    // the line is there.
    for (const qsizetype index : struck)
        QVERIFY2(paintedStrike(entry, index, OptionLists::kWrongColour), qPrintable(QString::number(index)));
}

void GradedExerciseHistoryTest::
    anExerciseWaitsForAHistoryHeldByAnotherProgramAndIsWrittenOnceItIsFree_data() {
    QTest::addColumn<HeldDatabase::Hold>("hold");
    QTest::newRow("the whole file held") << HeldDatabase::Hold::WholeFile;
    QTest::newRow("its writing held") << HeldDatabase::Hold::Writing;
}

// While another program holds the file, the score is shown at once and the exercise stays with the
// writer, which tries again until the file is free. Nothing may be lost, written twice or moved
// aside.
void GradedExerciseHistoryTest::anExerciseWaitsForAHistoryHeldByAnotherProgramAndIsWrittenOnceItIsFree() {
    QFETCH(HeldDatabase::Hold, hold);
    ExerciseScene scene;
    scene.boot();
    useCustomText(scene, QStringLiteral("EE"));
    const QString path = historyPathOf(scene.fixture);
    // The whole file can only be held before this run has opened it; its writing at any time.
    qsizetype storedBefore = 0;
    // A first exercise makes this run open its history, so that the hold then meets only the
    // writing.
    if (hold == HeldDatabase::Hold::Writing) {
        copyAndCheck(scene, QStringLiteral("ee"));
        storedBefore = storedExercises(scene.game()).size();
        QCOMPARE(storedBefore, 1);
        QVERIFY(scene.press(QStringLiteral("MenuBtn")));
        scene.fixture.stepSeconds(1.0);
    }
    // Kept behind a pointer so that the test can end the hold at a chosen moment with reset().
    auto held = std::make_unique<HeldDatabase>(path, hold);
    QVERIFY(held->isHeld());
    copyAndCheck(scene, QStringLiteral("et"));
    // The first E matches and the T does not: 1 of 2. The student gets the score although the
    // history cannot be written.
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("50%"));
    HistoryWriter& history = *scene.game().history();
    // The write has met the hold; by the next retry at the latest the student is told.
    history.waitUntilWritten();
    // The wait above also returns when the write has met the hold, so this tells a waiting
    // exercise from a written one.
    QVERIFY(history.waitingForAccess());
    scene.fixture.stepSeconds(3.5);
    QCOMPARE(shownNotice(scene.fixture), StoreNotices::historyBusy());

    // More retries while the other program holds on: nothing is moved aside or lost.
    scene.fixture.stepSeconds(6.5);
    history.waitUntilWritten();
    QVERIFY(history.waitingForAccess());
    // A file that is busy must not be treated like a damaged one, which would be set aside under
    // another name.
    QCOMPARE(keptAsideBeside(path), QStringList());

    held.reset();
    // Long enough for the next retry to come round after the hold has ended.
    scene.fixture.stepSeconds(3.5);
    history.waitUntilWritten();
    QVERIFY(!history.hasUnwritten());
    const QList<ExerciseRecord> stored = storedExercises(scene.game());
    // Exactly one more than before, in spite of several retries: the waiting exercise was written
    // once.
    QCOMPARE(stored.size(), storedBefore + 1);
    QCOMPARE(stored.last().score, 50.0);
    QCOMPARE(keptAsideBeside(path), QStringList());
}

// `kind` matters only in the standard layout; the touch row goes through its own branch and does
// not use it.
void GradedExerciseHistoryTest::aCheckBeforeTheMessageHasComeGradesAndRecordsNothing_data() {
    QTest::addColumn<bool>("touch");
    QTest::addColumn<GameModes>("kind");
    QTest::addColumn<Request>("request");
    QTest::newRow("receive practice, transmit pressed")
        << false << GameModes::PRACTICE_RECV << Request::Transmit;
    QTest::newRow("receive practice, next after a graded copy")
        << false << GameModes::PRACTICE_RECV << Request::Next;
    QTest::newRow("transmit practice, transmit pressed")
        << false << GameModes::PRACTICE_XMIT << Request::Transmit;
    QTest::newRow("touch layout, transmit pressed") << true << GameModes::PRACTICE_RECV << Request::Transmit;
}

void GradedExerciseHistoryTest::anEmptyCopyIsShownGradedButKeptInNeitherTheHistoryNorTheAssessment_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("byEnter");

    QTest::newRow("Check with nothing typed") << QString() << false;
    QTest::newRow("Enter with nothing typed") << QString() << true;
    // Blanks alone count as an empty copy, although keys were typed.
    QTest::newRow("Check with only blanks typed") << QStringLiteral("   ") << false;
}

void GradedExerciseHistoryTest::anEmptyCopyIsShownGradedButKeptInNeitherTheHistoryNorTheAssessment() {
    QFETCH(QString, copy);
    QFETCH(bool, byEnter);

    ExerciseScene scene;
    scene.boot();
    // Assessment has to be on, because only then is there a last assessment result that an empty
    // copy could overwrite.
    QVERIFY(scene.fixture.click(scene.ui().UseAssessMode.data()));
    scene.fixture.step(3);
    QVERIFY(scene.game().assessModeOn);
    useCustomText(scene, QStringLiteral("KMRS"));
    // Assessment flashes the one word once and halts after it, offering Check.
    const auto flashTheMessage = [&] {
        QVERIFY(scene.requestMessage());
        QVERIFY(scene.runUntil([&] { return student::canClick(scene.ui().CheckLogBtn); }, 60.0));
    };

    // A real exercise comes first. Its 75 % (three of four letters) gives the history and the
    // assessment a value that the empty copy must leave unchanged.
    flashTheMessage();
    QVERIFY(scene.type(QStringLiteral("kmrx")));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("75%"));
    QCOMPARE(storedExercises(scene.game()).size(), 1);
    QCOMPARE(scene.game().lastScoreResult, 75.0f);

    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    scene.fixture.step(30);
    flashTheMessage();
    QVERIFY(scene.type(copy));
    if (byEnter)
        scene.fixture.keyClick(Qt::Key_Return);
    else
        QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    // Shown as graded: every position missed.
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("0%"));
    // One filler for each of the four letters sent, as nothing was copied against them.
    QCOMPARE(plainCopy(scene.ui().checkLogEntryInput), QString(4, kFiller));
    // Kept nowhere: the history and the last assessment still hold the exercise before.
    QCOMPARE(storedExercises(scene.game()).size(), 1);
    QCOMPARE(scene.game().lastScoreResult, 75.0f);
}

void GradedExerciseHistoryTest::aCheckBeforeTheMessageHasComeGradesAndRecordsNothing() {
    QFETCH(bool, touch);
    QFETCH(GameModes, kind);
    QFETCH(Request, request);
    // The touch layout has its own scene and its own buttons and score label; the steps themselves
    // are shared.
    if (touch) {
        TouchScene scene;
        scene.boot();
        MobileManager& mobile = scene.mobile();
        checkBeforeTheMessageHasCome(scene, mobile.transmitBtn, mobile.CheckLogBtn, mobile.checkLogPercent,
                                     request);
        return;
    }
    ExerciseScene scene;
    scene.boot();
    UIManager& ui = scene.ui();
    if (kind == GameModes::PRACTICE_XMIT)
        QVERIFY(scene.fixture.click(ui.practiceXmitMode));
    // Next stands in the check log, so a copy must be graded first. Its score does not matter, and
    // any text would do.
    if (request == Request::Next)
        copyAndCheck(scene, QStringLiteral("k"));
    checkBeforeTheMessageHasCome(scene, ui.transmit, ui.CheckLogBtn, ui.checkLogPercent, request);
}

// `earlierScores` are stored before the program starts and the copy made in the test adds 100 as
// the newest. The first row gives 790 + 100 = 890, an average of 89 over ten, and gets no offer.
void GradedExerciseHistoryTest::theCheckLogOffersTheNextLevelOnceTheLastTenAverageNinetyPercent_data() {
    QTest::addColumn<QList<double>>("earlierScores");
    QTest::addColumn<bool>("offered");

    // The tenth, copied through the window, is right: 100 %.
    QTest::newRow("89 % on average") << QList<double>{88, 88, 88, 88, 88, 88, 88, 88, 86} << false;
    // 800 + 100 = 900, exactly 90 over ten exercises, is enough.
    QTest::newRow("90 % on average") << QList<double>{89, 89, 89, 89, 89, 89, 89, 89, 88} << true;
    // Eight stored scores and the new one average 814 / 9 = 90.4, but there are only nine of them.
    QTest::newRow("90 % but only nine so far") << QList<double>{89, 89, 89, 89, 89, 89, 89, 91} << false;
}

void GradedExerciseHistoryTest::theCheckLogOffersTheNextLevelOnceTheLastTenAverageNinetyPercent() {
    QFETCH(QList<double>, earlierScores);
    QFETCH(bool, offered);
    constexpr int kLevel = 3;

    ExerciseScene scene;
    {
        // The history is filled in a block of its own, so this object is gone before the program
        // boots and opens the same file.
        const QString path = historyPathOf(scene.fixture);
        // The program has not run yet, so the folder for the file is made here.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        platform::LocalFileSystem files;
        ExerciseHistory earlier(path, files);
        // Far better exercises at another level and from another source do not count.
        QVERIFY(earlier.record(HistorySamples::autoTrainerExercise(0, kLevel + 1, 100.0)));
        // Recorded after the exercise at the other level. If that one counted, the row with nine
        // exercises would have ten, averaging 91.4, and would wrongly get the offer.
        for (int i = 0; i < earlierScores.size(); ++i)
            QVERIFY(earlier.record(HistorySamples::autoTrainerExercise(i + 1, kLevel, earlierScores.at(i))));
    }
    scene.boot();
    scene.chooseLevel(kLevel);
    scene.fixture.step(10);
    QVERIFY(scene.requestMessage());
    // The trainer composes the message itself at this level, so the test takes it from the
    // controller and types it back for a full score.
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 60.0));
    QVERIFY(scene.type(message));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));

    auto* offer = scene.ui().checkLogPanel->findChild<NextLevelOffer*>();
    QVERIFY(offer);
    QCOMPARE(offer->isVisibleTo(&scene.fixture.window()), offered);
    if (!offered)
        return;
    QCOMPARE(offer->notice()->text(),
             QStringLiteral("Ready for level 4: your last 10 exercises at level 3 average 90 % or more."));
    QCOMPARE(offer->button()->text(), QStringLiteral("Move up to level 4"));
    QVERIFY(scene.fixture.click(offer->button()));
    scene.fixture.step(3);
    // The controller and the menu's dropdown must both move, or the menu would show a level that
    // is not the one in force.
    QCOMPARE(scene.game().autoTrainerLevel, kLevel + 1);
    QCOMPARE(scene.ui().autoTrainerLevel->currentData().toInt(), 4);
    // The panel stays after the click to confirm the move, but without its button, so the same
    // offer cannot be taken twice.
    QVERIFY2(offer->isVisibleTo(&scene.fixture.window()), "the move up is not confirmed");
    QCOMPARE(offer->notice()->text(), QStringLiteral("Now at level 4"));
    QVERIFY(!offer->button()->isVisibleTo(&scene.fixture.window()));

    // The level moved as a choice in the menu moves it: stored, and in force after a restart.
    scene.restart();
    QCOMPARE(scene.game().autoTrainerLevel, kLevel + 1);
}

void GradedExerciseHistoryTest::theEffectiveSpeedBesideTheSpeedFollowsSpeedAndSpacing() {
    ExerciseScene scene;
    scene.boot();
    QLabel* label = scene.ui().effectiveSpeedText;
    QVERIFY(label && label->isVisibleTo(&scene.fixture.window()));
    // The gap between words as the lamp keeps it, 13 units, makes running text slower than its
    // characters even at the spacing of the standard word.
    QCOMPARE(label->text(), QStringLiteral("10 WPM characters, 8.9 WPM effective"));

    QVERIFY(student::replaceText(scene.ui().WPM, QStringLiteral("15")));
    // The standard word PARIS lasts 50 units with a gap of 7 after it and 56 with a gap of 13. So
    // 15 x 50 / 56 = 13.39 is shown as 13.4, and 10 WPM gives 8.9 in the same way.
    QCOMPARE(label->text(), QStringLiteral("15 WPM characters, 13.4 WPM effective"));
    openAdvancedSettings(scene);
    QVERIFY2(student::choose(scene.ui().charSpacingIncrease, 2),
             qPrintable(student::whyNotClickable(scene.ui().charSpacingIncrease)));
    // Option 2 of the dropdown is a spacing of 2.0 and option 1 is 1.5, for characters and words
    // alike.
    QCOMPARE(label->text(), EffectiveSpeed::describe(15, 2.0, 1.0));
    QVERIFY(student::choose(scene.ui().wordSpacingIncrease, 1));
    QCOMPARE(label->text(), EffectiveSpeed::describe(15, 2.0, 1.5));
    // The two comparisons before this use describe() for the expected text too; this one shows
    // that the spacing really changes it.
    QVERIFY(label->text() != QStringLiteral("15 WPM characters, 13.4 WPM effective"));

    // A refused speed leaves the one in force, and the label with it.
    QVERIFY(student::replaceText(scene.ui().WPM, QStringLiteral("0")));
    scene.fixture.step(3);
    QCOMPARE(label->text(), EffectiveSpeed::describe(15, 2.0, 1.5));

    scene.restart();
    // Speed and both spacings come back after the restart. The label is fetched again because
    // `label` belongs to the earlier run.
    QCOMPARE(scene.ui().effectiveSpeedText->text(), EffectiveSpeed::describe(15, 2.0, 1.5));
}

// Spacing and speed are set on different touch screens, so the spacing panel is closed again
// before the speed screen is opened.
void GradedExerciseHistoryTest::theTouchLayoutsSpeedScreenShowsTheEffectiveSpeedOfTheSpacingChosen() {
    TouchScene scene;
    scene.boot();
    QVERIFY(scene.tapNamed(QStringLiteral("spcSettingsPanelBtn")));
    QVERIFY(student::choose(scene.mobile().charSpcIncDropdown, 1));
    scene.fixture.step(3);
    QVERIFY(scene.tapNamed(QStringLiteral("spcSettingsPanelBackBtn")));
    QVERIFY(scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")));
    QVERIFY(student::replaceText(scene.mobile().wpmInput, QStringLiteral("15")));
    scene.fixture.step(3);

    QLabel* label = scene.mobile().effectiveSpeedText;
    QVERIFY(label->isVisibleTo(&scene.fixture.window()));
    QCOMPARE(label->text(), EffectiveSpeed::describe(15, 1.5, 1.0));
    // The fixed beginning checks the speed typed in without relying on describe() for the expected
    // text.
    QVERIFY(label->text().startsWith(QStringLiteral("15 WPM characters, ")));
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GradedExerciseHistoryTest)
#include "GradedExerciseHistoryTest.moc"
