#include "RecordSamples.h"
#include "TestFiles.h"
#include "TouchScene.h"
#include "exercise/GameManager.h"
#include "exercise/PlayerDataFile.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/MorseEncoder.h"
#include "platform/SceneManager.h"
#include "scenes/BackgroundSceneNames.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

// The transmit screen's controls that come and go with the exercise, by the names the student
// sees them under.
QStringList shownExerciseControls(MobileManager& mobile) {
    const QList<QPair<QString, QWidget*>> controls = {
        {QStringLiteral("double flash"), mobile.doubleFlashBtn},
        {QStringLiteral("check"), mobile.checkLogBtnGO},
        {QStringLiteral("entry"), mobile.checkLogInput},
        {QStringLiteral("replay"), mobile.replayXmitBtnGO},
        {QStringLiteral("next"), mobile.nextXmitBtnGO},
        {QStringLiteral("answer"), mobile.checkLogAnswerBox},
    };
    QStringList shown;
    for (const auto& [name, control] : controls) {
        if (control && control->isVisible())
            shown.append(name);
    }
    return shown;
}

bool fillsTheWindow(const SlidingPanel* screen) {
    return screen && screen->placement() == SlidingPanel::filling();
}

// The lit stretches since `mark`, each in whole units of the current speed.
QList<int> litUnitsSince(LightTrace& trace, qsizetype mark) {
    const QList<LightEdge>& edges = trace.edges();
    const double unit = MorseCharacter::getUnitTime(QStringLiteral("dot"));
    QList<int> lit;
    double litSince = -1.0;
    for (qsizetype i = mark; i < edges.size(); ++i) {
        if (edges.at(i).kind == LightEdge::Kind::On && litSince < 0.0) {
            litSince = edges.at(i).time;
        } else if (edges.at(i).kind != LightEdge::Kind::On && litSince >= 0.0) {
            lit.append(int(std::lround((edges.at(i).time - litSince) / unit)));
            litSince = -1.0;
        }
    }
    return lit;
}

// The lit stretches a text is flashed with, in units.
QList<int> litUnitsOf(const QString& text) {
    QList<int> lit;
    for (const QString& element : MorseEncoder::encode(text, true, false))
        if (element == QStringLiteral("dot") || element == QStringLiteral("dash"))
            lit.append(element == QStringLiteral("dot") ? 1 : 3);
    return lit;
}

QString wrongLettersOf(const TextEntryField* entry) {
    QString wrong;
    for (const TextEntryField::Run& run : entry->shownRuns())
        if (run.colour == OptionLists::kWrongColour)
            wrong += run.text;
    return wrong;
}

// A receive exercise in the touch layout, from the menu's transmit button on: each word of the
// message is repeated until the student halts it with the double-flash button, writes it down
// and goes on with the next.
class ReceiveExercise {
public:
    explicit ReceiveExercise(TouchScene& scene)
        : scene(scene)
        , mobile(scene.mobile()) {}

    // Two groups of two characters of the first level.
    bool start() {
        scene.game().numOfWords = 2;
        scene.game().numOfCharsWord = 2;
        scene.game().currentMorseCodeMessage.clear();
        if (!scene.tap(mobile.transmitBtn))
            return false;
        return scene.runUntil([this] { return !scene.game().currentMorseCodeMessage.isEmpty(); }, 10.0);
    }

    QStringList words() const { return scene.game().currentMorseCodeMessage.split(QLatin1Char(' ')); }

    // Lets the word play `times` times over, then halts it and types `copy` at the halt.
    bool halt(const QString& word, int times, const QString& copy) {
        const qsizetype mark = scene.trace().mark();
        const int flashes = int(litUnitsOf(word).size());
        if (!scene.runUntil([&] { return scene.trace().onCountSince(mark) >= flashes * times + 1; }, 60.0))
            return false;
        if (!scene.tap(mobile.doubleFlashBtn))
            return false;
        if (!scene.runUntil([this] { return !scene.game().MCP->Running(); }, 10.0))
            return false;
        if (!scene.tap(mobile.checkLogEntryInput))
            return false;
        scene.fixture.typeText(copy);
        return true;
    }

    bool resume() { return scene.tap(mobile.doubleFlashBtn); }

    // Copies the message word by word, the last word of the copy as given, and lets the play end.
    bool copyEveryWord(const QString& lastWordCopy, bool untilTheEnd = true) {
        const QStringList message = words();
        for (qsizetype i = 0; i < message.size(); ++i) {
            const bool last = i == message.size() - 1;
            const QString copy = last ? lastWordCopy : message.at(i) + QLatin1Char(' ');
            if (!halt(message.at(i), 2, copy))
                return false;
            endSignMark = scene.trace().mark();
            if (!resume())
                return false;
        }
        return !untilTheEnd || scene.runUntil([this] { return !scene.game().MCP->Running(); }, 30.0);
    }

    TouchScene& scene;
    MobileManager& mobile;
    qsizetype endSignMark = 0;
};

QString otherLetter(QChar letter) {
    return letter == u'K' ? QStringLiteral("M") : QStringLiteral("K");
}

} // namespace

class MobileReceiveExerciseTest : public QObject {
    Q_OBJECT

private slots:
    void theExerciseControlsFollowTheExerciseMomentByMoment_data();
    void theExerciseControlsFollowTheExerciseMomentByMoment();
    void eachWordRepeatsUntilTheStudentHaltsIt();
    void theEndOfMessageSignIsFlashedOnceTheLastWordIsCopied();
    void theCopyIsGradedInTheTouchLayout_data();
    void theCopyIsGradedInTheTouchLayout();
    void aRepeatingMessageWaitsAtItsEndForTheCheck();
    void theTransmitScreensMenuButtonGoesBackToTheMenu_data();
    void theTransmitScreensMenuButtonGoesBackToTheMenu();
    void aStoredBackgroundIsShownOnlyWhenTheTouchLayoutOffersIt_data();
    void aStoredBackgroundIsShownOnlyWhenTheTouchLayoutOffersIt();
};

// The moments of one exercise, each reached through the screen as a student reaches it.
enum class Moment { TransmitPressed, Halted, Resumed, MessageFinished, CheckPressed, Replay, Next };

void MobileReceiveExerciseTest::theExerciseControlsFollowTheExerciseMomentByMoment_data() {
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("transmit pressed") << Moment::TransmitPressed << QStringList{"double flash"};
    QTest::newRow("a word halted") << Moment::Halted << QStringList{"double flash", "entry"};
    QTest::newRow("the next word resumed") << Moment::Resumed << QStringList{"double flash"};
    QTest::newRow("message finished flashing")
        << Moment::MessageFinished << QStringList{"check", "entry", "replay", "next"};
    QTest::newRow("check pressed") << Moment::CheckPressed
                                   << QStringList{"check", "entry", "replay", "next", "answer"};
    QTest::newRow("replay resets the double flash") << Moment::Replay << QStringList{"double flash"};
    QTest::newRow("next resets the double flash") << Moment::Next << QStringList{"double flash"};
}

void MobileReceiveExerciseTest::theExerciseControlsFollowTheExerciseMomentByMoment() {
    QFETCH(Moment, moment);
    QFETCH(QStringList, shown);
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    MobileManager& mobile = scene.mobile();

    QVERIFY(exercise.start());
    QVERIFY(fillsTheWindow(mobile.transScreenGO));
    QVERIFY(mobile.checkLogPanel->isVisible());
    if (moment == Moment::Halted || moment == Moment::Resumed) {
        QVERIFY(exercise.halt(exercise.words().front(), 1, exercise.words().front() + QLatin1Char(' ')));
        if (moment == Moment::Resumed)
            QVERIFY(exercise.resume());
    } else if (moment != Moment::TransmitPressed) {
        QVERIFY(exercise.copyEveryWord(exercise.words().back()));
        if (moment >= Moment::CheckPressed)
            QVERIFY(scene.tap(mobile.CheckLogBtn));
        if (moment == Moment::Replay)
            QVERIFY(scene.tap(mobile.CheckLogReplayBtn));
        if (moment == Moment::Next)
            QVERIFY(scene.tap(mobile.CheckLogNextBtn));
    }
    QCOMPARE(shownExerciseControls(mobile), shown);
    // The transmit screen stays over the menu throughout, and what it shows can be tapped.
    QVERIFY(fillsTheWindow(mobile.transScreenGO));
    if (shown.contains(QStringLiteral("double flash")))
        QVERIFY(scene.fixture.canClick(mobile.doubleFlashBtn));
    // The check is offered once the message is over, and a graded copy is not graded again.
    if (shown.contains(QStringLiteral("check")))
        QCOMPARE(scene.fixture.canClick(mobile.CheckLogBtn), moment == Moment::MessageFinished);
}

void MobileReceiveExerciseTest::eachWordRepeatsUntilTheStudentHaltsIt() {
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    QVERIFY(exercise.start());
    const QString first = exercise.words().front();
    const qsizetype mark = scene.trace().mark();

    // Three times over and still going: the message waits for the student.
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(mark) > 3 * litUnitsOf(first).size(); },
                           60.0));
    QVERIFY(scene.game().MCP->Running());
    QCOMPARE(litUnitsSince(scene.trace(), mark).mid(0, 3 * litUnitsOf(first).size()),
             litUnitsOf(first) + litUnitsOf(first) + litUnitsOf(first));

    // Halted, the light stays dark however long the student takes to write.
    QVERIFY(scene.tap(scene.mobile().doubleFlashBtn));
    QVERIFY(scene.runUntil([&] { return !scene.game().MCP->Running(); }, 10.0));
    const qsizetype halted = scene.trace().mark();
    scene.fixture.stepSeconds(20.0);
    QCOMPARE(scene.trace().onCountSince(halted), 0);

    // Resumed, the second word comes, and it repeats in its turn.
    const QString second = exercise.words().at(1);
    QVERIFY(exercise.resume());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(halted) > 2 * litUnitsOf(second).size(); },
                           60.0));
    QCOMPARE(litUnitsSince(scene.trace(), halted).mid(0, 2 * litUnitsOf(second).size()),
             litUnitsOf(second) + litUnitsOf(second));
}

void MobileReceiveExerciseTest::theEndOfMessageSignIsFlashedOnceTheLastWordIsCopied() {
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    QVERIFY(exercise.start());
    QVERIFY(exercise.copyEveryWord(exercise.words().back()));

    // After the last halt only the sign B and T run together is flashed, once, and the play ends.
    QCOMPARE(litUnitsSince(scene.trace(), exercise.endSignMark), (QList<int>{3, 1, 1, 1, 3}));
    QVERIFY(!scene.game().MCP->Running());
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(litUnitsSince(scene.trace(), exercise.endSignMark).size(), 5);
    // The sign marks the end; it is not part of what the student copies.
    QVERIFY(!scene.game().currentMorseCodeMessage.contains(QLatin1Char('<')));
}

void MobileReceiveExerciseTest::theCopyIsGradedInTheTouchLayout_data() {
    QTest::addColumn<bool>("lastLetterWrong");
    QTest::addColumn<QString>("percent");
    QTest::newRow("a faithful copy") << false << "100%";
    QTest::newRow("one letter of five wrong") << true << "80%";
}

void MobileReceiveExerciseTest::theCopyIsGradedInTheTouchLayout() {
    QFETCH(bool, lastLetterWrong);
    QFETCH(QString, percent);
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    MobileManager& mobile = scene.mobile();
    QVERIFY(exercise.start());
    QString last = exercise.words().back();
    if (lastLetterWrong)
        last = last.chopped(1) + otherLetter(last.back());
    QVERIFY(exercise.copyEveryWord(last));

    QVERIFY(scene.tap(mobile.CheckLogBtn));
    QCOMPARE(mobile.checkLogPercent->text(), percent);
    QVERIFY(mobile.checkLogPercent->isVisible());
    QCOMPARE(mobile.morseCodeMessage->text(), scene.game().currentMorseCodeMessage);
    QVERIFY(mobile.morseCodeMessage->isVisible());
    QVERIFY(mobile.checkLogEntryInput->hasColourTags());
    QCOMPARE(wrongLettersOf(mobile.checkLogEntryInput), lastLetterWrong ? last.right(1) : QString());
    // A graded copy is not typed over, nor graded twice.
    QVERIFY(!mobile.checkLogEntryInput->isInteractive());
    QVERIFY(!scene.tap(mobile.CheckLogBtn));
}

void MobileReceiveExerciseTest::aRepeatingMessageWaitsAtItsEndForTheCheck() {
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    MobileManager& mobile = scene.mobile();
    QVERIFY(exercise.start());
    // The touch layout asks for single plays only; the repetition the standard layout's
    // continuous request sets is set here, to see the touch layout's controls at its end.
    scene.game().MCP->repeat = true;
    QVERIFY(exercise.copyEveryWord(exercise.words().back(), false));

    // Past the end sign the message does not start over: it waits, dark, with the copy and the
    // check in reach, however long the student takes.
    QVERIFY(scene.runUntil([&] { return scene.game().MCP->isPaused; }, 30.0));
    const qsizetype paused = scene.trace().mark();
    scene.fixture.stepSeconds(30.0);
    QVERIFY(scene.game().MCP->Running());
    QCOMPARE(scene.trace().onCountSince(paused), 0);
    QVERIFY(scene.fixture.canClick(mobile.CheckLogBtn));
    QVERIFY(scene.fixture.canClick(mobile.doubleFlashBtn));
    QVERIFY(mobile.checkLogInput->isVisible());
    QVERIFY(mobile.checkLogEntryInput->isInteractive());
    QCOMPARE(mobile.checkLogEntryInput->text(), exercise.words().join(QLatin1Char(' ')));

    // The check ends the wait and the message with it.
    QVERIFY(scene.tap(mobile.CheckLogBtn));
    QCOMPARE(mobile.checkLogPercent->text(), QStringLiteral("100%"));
    QVERIFY(scene.runUntil([&] { return !scene.game().MCP->Running(); }, 2.0));
    const qsizetype checked = scene.trace().mark();
    scene.fixture.stepSeconds(30.0);
    QCOMPARE(scene.trace().onCountSince(checked), 0);
}

void MobileReceiveExerciseTest::theTransmitScreensMenuButtonGoesBackToTheMenu_data() {
    QTest::addColumn<bool>("beforeTheMessageCame");
    QTest::newRow("in the middle of a word") << false;
    QTest::newRow("while the message is on its way") << true;
}

void MobileReceiveExerciseTest::theTransmitScreensMenuButtonGoesBackToTheMenu() {
    QFETCH(bool, beforeTheMessageCame);
    TouchScene scene;
    scene.boot();
    ReceiveExercise exercise(scene);
    MobileManager& mobile = scene.mobile();
    if (beforeTheMessageCame) {
        QVERIFY(scene.tap(mobile.transmitBtn));
    } else {
        QVERIFY(exercise.start());
        QVERIFY(scene.runUntil([&] { return scene.game().MCP->Running(); }, 10.0));
    }
    QVERIFY(!scene.ui().isMenuOn);

    // The flashing stops with the screen, or never begins.
    QVERIFY(scene.tap(mobile.xmitMenuBtn));
    QVERIFY(!fillsTheWindow(mobile.transScreenGO));
    QVERIFY(fillsTheWindow(mobile.mobileMenuPanel));
    QVERIFY(scene.ui().isMenuOn);
    QVERIFY(scene.runUntil([&] { return !scene.game().MCP->Running(); }, 2.0));
    const qsizetype back = scene.trace().mark();
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(scene.trace().onCountSince(back), 0);
    QVERIFY(scene.fixture.canClick(mobile.transmitBtn));

    // And the next exercise starts afresh.
    QVERIFY(exercise.start());
    QCOMPARE(shownExerciseControls(mobile), QStringList{QStringLiteral("double flash")});
    QVERIFY(!scene.ui().isMenuOn);
}

void MobileReceiveExerciseTest::aStoredBackgroundIsShownOnlyWhenTheTouchLayoutOffersIt_data() {
    QTest::addColumn<Background>("stored");
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<Background>("shown");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("screenImagesShown");
    QTest::newRow("a ship falls back to the signal lamp")
        << Background::LAWRENCE << 1 << Background::SIGNAL_LAMP_ONLY << BackgroundSceneNames::SignalLampOnly
        << true;
    QTest::newRow("the night sea falls back to the signal lamp")
        << Background::NIGHT << 4 << Background::SIGNAL_LAMP_ONLY << BackgroundSceneNames::SignalLampOnly
        << true;
    QTest::newRow("a flashlight stays") << Background::FLASHLIGHT2 << 2 << Background::FLASHLIGHT2
                                        << BackgroundSceneNames::Flashlight2 << false;
}

void MobileReceiveExerciseTest::aStoredBackgroundIsShownOnlyWhenTheTouchLayoutOffersIt() {
    QFETCH(Background, stored);
    QFETCH(int, storedIndex);
    QFETCH(Background, shown);
    QFETCH(QString, scene);
    QFETCH(bool, screenImagesShown);

    TouchScene touch;
    PlayerData record = RecordSamples::storedDefaults();
    record.BackgroundEnvironment = stored;
    record.BgdEnvIndex = storedIndex;
    QVERIFY(TestFiles::writeFile(touch.dataFilePath(), PlayerDataFile::encode(record)));

    touch.boot();
    QCOMPARE(touch.game().BackgroundEnvironment(), shown);
    const QStringList loaded = touch.fixture.program().scenes().loadedScenes();
    for (const QString& background : BackgroundSceneNames::all)
        QCOMPARE(loaded.contains(background), background == scene);

    // The touch layout offers the lamp and the flashlights, and no ship.
    QComboBox* backgrounds = touch.mobile().lightOptionsDropdown;
    QStringList offered;
    for (int i = 0; i < backgrounds->count(); ++i)
        offered.append(backgrounds->itemText(i));
    QCOMPARE(offered, (QStringList{"Signal Lamp Only", "Flashlight 1", "Flashlight 2"}));
    // And its list shows the background in force.
    QCOMPARE(backgrounds->currentText(),
             shown == Background::FLASHLIGHT2 ? "Flashlight 2" : "Signal Lamp Only");

    // The exercise runs over what is in force.
    ReceiveExercise exercise(touch);
    QVERIFY(exercise.start());
    QCOMPARE(touch.mobile().transScreenImagesShown(), screenImagesShown);
    QVERIFY(touch.runUntil([&] { return touch.trace().count(LightEdge::Kind::On) > 0; }, 10.0));
    QVERIFY(touch.trace().lampFollowedEvents());
}

QTEST_MAIN(MobileReceiveExerciseTest)
#include "MobileReceiveExerciseTest.moc"
