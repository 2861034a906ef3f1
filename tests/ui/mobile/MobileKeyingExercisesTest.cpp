#include "SpaceBar.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "content/ConversationManager.h"
#include "content/ReplyDifference.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerData.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TouchKeyArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

namespace {

const QString kModeScreen = QStringLiteral("modePanelBtn");
const QString kModeScreenBack = QStringLiteral("modePanelBackBtn");
enum ExerciseOption { kReceiveOption = 0, kTransmitOption = 1, kConversationOption = 2 };
constexpr int kCustomMessages = 2;

// Opens the dropdown and picks the option with the arrow keys and Return, as the settings tests do.
bool chooseByTouch(TouchScene& scene, QComboBox* dropdown, int option) {
    const bool chosen = student::choose(dropdown, option);
    scene.fixture.step();
    return chosen;
}

// The exercise chosen on the mode screen, and back to the menu.
bool chooseExercise(TouchScene& scene, int option) {
    return scene.tapNamed(kModeScreen) && chooseByTouch(scene, scene.mobile().exerciseKindDropdown, option) &&
           scene.tapNamed(kModeScreenBack);
}

// The strokes held with a finger on the key area instead of the space bar.
bool keyByFinger(TouchScene& scene, TouchKeyArea* keyArea, const Strokes& strokes) {
    for (const Stroke& stroke : strokes) {
        if (!scene.fingerDown(keyArea))
            return false;
        scene.fixture.step(stroke.held);
        scene.fingerUp();
        scene.fixture.step(stroke.rest);
    }
    return true;
}

bool keyWordByFinger(TouchScene& scene, const QString& word) {
    // The rest after the word is longer than a word gap, so the decoder closes the word.
    return keyByFinger(scene, scene.mobile().xmitKeyArea, SpaceBar::strokesOf(word, Rhythm{}, 120));
}

QString plainCopy(const TextEntryField* entry) {
    QString plain;
    for (const TextEntryField::Run& run : entry->shownRuns())
        plain += run.text;
    return plain;
}

ConversationManager& conversation() {
    return *ConversationManager::instance;
}

bool untilFlashingEnds(TouchScene& scene) {
    const int done = scene.trace().count(LightEdge::Kind::Done);
    return scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > done; }, 60.0);
}

// A press of the calibration's key area held for `frames` frames, then a rest.
bool pressForCalibration(TouchScene& scene, int frames) {
    return keyByFinger(scene, scene.mobile().calibrationKeyArea, Strokes{{frames, 10}});
}

// The check log's exchange as the student reads it, one turn a line.
QStringList exchangeLines(const ExchangeLog* log) {
    QTextDocument document;
    document.setHtml(log->textLabel()->text());
    QStringList lines;
    for (const QString& line : document.toPlainText().split(
             QRegularExpression(QStringLiteral("[\\n\\x{2028}]")), Qt::SkipEmptyParts))
        lines.append(line.simplified());
    return lines;
}

// Whether the student sees the whole widget: inside the window, cut off by no panel.
bool seenWhole(TouchScene& scene, QWidget* widget) {
    QWidget& window = scene.fixture.window();
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    return widget->isVisible() && window.rect().contains(place) &&
           widget->visibleRegion() == QRegion(widget->rect());
}

bool fillsTheWindow(const SlidingPanel* screen) {
    return screen && screen->placement() == SlidingPanel::filling();
}

} // namespace

// The exercises in which a student keys, done on a phone with a finger: transmit practice from
// the mode screen to the grade, a conversation, the calibration of the student's dot and dash,
// and a text of the student's own typed on the screen's keys and played.
class MobileKeyingExercisesTest : public QObject {
    Q_OBJECT

private slots:
    void aFirstStartSaysHowToBeginUntilTheFirstExercise_data();
    void aFirstStartSaysHowToBeginUntilTheFirstExercise();
    void transmitPracticeKeyedOnTheKeyAreaIsGraded_data();
    void transmitPracticeKeyedOnTheKeyAreaIsGraded();
    void aConversationIsHeldWithAFingerToItsLastReply();
    void theModeScreenShowsWhatTheChosenExerciseNeeds_data();
    void theModeScreenShowsWhatTheChosenExerciseNeeds();
    void threeHoldsOnTheCalibrationKeyAreaCalibrateAndAreStored_data();
    void threeHoldsOnTheCalibrationKeyAreaCalibrateAndAreStored();
    void holdsBeforeTheCalibrationStartsMeasureNothing();
    void aTextTypedOnTheScreensKeysIsPlayedAsTheCustomMessage();
    void theExerciseAndTheTextAreThereAgainAfterARestart();
};

void MobileKeyingExercisesTest::transmitPracticeKeyedOnTheKeyAreaIsGraded_data() {
    QTest::addColumn<QString>("keyed");
    QTest::addColumn<QString>("percent");
    QTest::newRow("keyed as shown") << QString() << "100%";
    // A slip of the finger: a dash held where the message has a dot.
    QTest::newRow("a character keyed wrong") << "T"
                                             << "0%";
}

void MobileKeyingExercisesTest::transmitPracticeKeyedOnTheKeyAreaIsGraded() {
    QFETCH(QString, keyed);
    QFETCH(QString, percent);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(chooseExercise(scene, kTransmitOption));
    QCOMPARE(scene.game().gameMode, GameModes::PRACTICE_XMIT);
    QCOMPARE(mobile.exerciseKindText->text(), QStringLiteral("Transmit practice"));

    QVERIFY(scene.tap(mobile.transmitBtn));
    QVERIFY(scene.runUntil([] { return Transmitter::instance->Listen; }, 10.0));
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(!message.isEmpty());
    // The message to key is shown, not flashed, and nothing offers to halt its words.
    QCOMPARE(mobile.morseCodeMessage->text(), message);
    QVERIFY(mobile.morseCodeMessage->isVisible());
    QVERIFY(!mobile.doubleFlashBtn->isVisible());
    QVERIFY(fillsTheWindow(mobile.transScreenGO));

    const QString toKey = keyed.isEmpty() ? message : keyed;
    QVERIFY(keyWordByFinger(scene, toKey));
    QCOMPARE(mobile.checkLogEntryInput->text(), toKey);
    QVERIFY2(scene.tap(mobile.CheckLogBtn), "the check could not be tapped");
    QCOMPARE(mobile.checkLogPercent->text(), percent);
    QCOMPARE(plainCopy(mobile.checkLogEntryInput), toKey);
}

void MobileKeyingExercisesTest::aConversationIsHeldWithAFingerToItsLastReply() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(chooseExercise(scene, kConversationOption));
    QCOMPARE(scene.game().gameMode, GameModes::CONVERSATION);
    // A conversation always starts from the auto trainer.
    QCOMPARE(mobile.trainingModeMobileDropdown->currentIndex(), 0);
    QVERIFY(!mobile.trainingModeMobileDropdown->isEnabled());

    QVERIFY(scene.tap(mobile.transmitBtn));
    QVERIFY(scene.runUntil([] { return !conversation().runningSoftwareXmit.isEmpty(); }, 10.0));
    QVERIFY(Transmitter::instance->Listen);
    const QStringList replies = conversation().generatedStudentMessgaeList;
    QVERIFY(replies.size() > 1);

    // The station's lines play whole: no word waits for the double-flash button.
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(!mobile.doubleFlashBtn->isVisible());
    // The check opens the log, which then follows the exchange.
    QVERIFY(scene.tap(mobile.CheckLogBtn));
    // A wrong reply first: the first line comes again, and is still shown once.
    const QString wrong = replies.at(0) + QStringLiteral("E");
    QVERIFY(keyWordByFinger(scene, wrong));
    QVERIFY(untilFlashingEnds(scene));
    QVERIFY(untilFlashingEnds(scene));
    const QString firstLine = conversation().generatedSoftwareMessgaeList.at(0);
    QVERIFY(conversation().runningSoftwareXmit.count(firstLine + QLatin1Char(' ')) >= 2);
    QCOMPARE(
        exchangeLines(mobile.exchangeLog),
        (QStringList{QStringLiteral("Station: ") + firstLine,
                     QStringLiteral("You: %1 \u2717 not accepted: expected %2, keyed %1 \u2014 the %3 "
                                    "character is one too many")
                         .arg(wrong, replies.at(0), ReplyDifference::ordinal(replies.at(0).size() + 1))}));
    // The message line does not gather the repeated calls.
    QVERIFY2(!mobile.morseCodeMessage->text().contains(firstLine),
             qPrintable(mobile.morseCodeMessage->text()));
    QVERIFY(seenWhole(scene, mobile.exchangeLog));
    QString allKeyed = wrong + QLatin1Char(' ');
    // Each reply keyed once its line is read; the station answers with the next line.
    for (int line = 0; line < replies.size(); ++line) {
        QVERIFY(keyWordByFinger(scene, replies.at(line)));
        allKeyed += replies.at(line) + QLatin1Char(' ');
        QCOMPARE(conversation().currentWordCounter, line + 1);
        if (line + 1 < replies.size())
            QVERIFY2(untilFlashingEnds(scene), qPrintable(replies.at(line)));
    }
    QCOMPARE(conversation().runningUserXmit, allKeyed);
    // Every line of the station's once, each with its reply accepted, in a log the phone shows
    // whole and that keeps the newest line in sight.
    const QStringList shown = exchangeLines(mobile.exchangeLog);
    QCOMPARE(shown.filter(QStringLiteral("Station: ")).size(), replies.size());
    QCOMPARE(shown.filter(QString::fromUtf8("\u2713 accepted")).size(), replies.size());
    QVERIFY(seenWhole(scene, mobile.exchangeLog));
    QScrollBar* bar = mobile.exchangeLog->scrollArea()->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY2(!mobile.morseCodeMessage->text().contains(firstLine),
             qPrintable(mobile.morseCodeMessage->text()));
    // Once the exchange is over the lamp stays dark.
    const qsizetype sinceOver = scene.trace().mark();
    scene.fixture.stepSeconds(10.0);
    QCOMPARE(scene.trace().onCountSince(sinceOver), 0);
    QVERIFY(scene.tap(mobile.xmitMenuBtn));
    QVERIFY(fillsTheWindow(mobile.mobileMenuPanel));
}

void MobileKeyingExercisesTest::theModeScreenShowsWhatTheChosenExerciseNeeds_data() {
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("receive practice") << int(kReceiveOption) << 0 << QStringList{};
    QTest::newRow("receive practice of a text of one's own")
        << int(kReceiveOption) << kCustomMessages << QStringList{"text"};
    QTest::newRow("transmit practice") << int(kTransmitOption) << 0 << QStringList{"keying"};
    QTest::newRow("transmit practice of a text of one's own")
        << int(kTransmitOption) << kCustomMessages << QStringList{"text", "keying"};
    QTest::newRow("conversation") << int(kConversationOption) << 0 << QStringList{"conversation", "keying"};
}

void MobileKeyingExercisesTest::theModeScreenShowsWhatTheChosenExerciseNeeds() {
    QFETCH(int, exercise);
    QFETCH(int, messages);
    QFETCH(QStringList, shown);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(kModeScreen));
    if (messages != 0)
        QVERIFY(chooseByTouch(scene, mobile.trainingModeMobileDropdown, messages));
    if (exercise != 0)
        QVERIFY(chooseByTouch(scene, mobile.exerciseKindDropdown, exercise));

    QStringList visible;
    const QList<QPair<QString, QWidget*>> parts = {
        {QStringLiteral("text"), mobile.customTextRow},
        {QStringLiteral("conversation"), mobile.conversationTypeRow},
        {QStringLiteral("keying"), mobile.keyingRow},
    };
    for (const auto& [name, part] : parts)
        if (part->isVisible())
            visible.append(name);
    QCOMPARE(visible, shown);
}

void MobileKeyingExercisesTest::threeHoldsOnTheCalibrationKeyAreaCalibrateAndAreStored_data() {
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QList<int>>("holds");
    QTest::addColumn<QString>("shown");
    // Frames of 1/60 s: 6, 7 and 8 frames average 0.1167 s with a spread of 2 frames.
    QTest::newRow("the dot") << true << QList<int>{6, 7, 8} << "0.12(s)";
    QTest::newRow("the dash") << false << QList<int>{18, 21, 24} << "0.35(s)";
}

void MobileKeyingExercisesTest::threeHoldsOnTheCalibrationKeyAreaCalibrateAndAreStored() {
    QFETCH(bool, dot);
    QFETCH(QList<int>, holds);
    QFETCH(QString, shown);
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(kModeScreen));
    QVERIFY(chooseByTouch(scene, mobile.exerciseKindDropdown, kTransmitOption));
    QVERIFY(scene.tap(dot ? mobile.calibrateDotBtn : mobile.calibrateDashBtn));
    QVERIFY(fillsTheWindow(mobile.calibrationPanel));
    CalibrateScreen& calibration = *mobile.calibrateScreen;
    QCOMPARE(calibration.CalibrationMode(), dot ? QStringLiteral("Dot") : QStringLiteral("Dash"));
    // The instructions speak of the finger, not of a space bar the phone does not have.
    QVERIFY(!calibration.screenText->text().contains(QStringLiteral("space bar")));

    QVERIFY(scene.tap(calibration.calibrateBtn));
    QVERIFY(calibration.inCalibration);
    for (const int frames : holds)
        QVERIFY(pressForCalibration(scene, frames));

    QVERIFY(!calibration.inCalibration);
    for (QCheckBox* step : {calibration.step1.data(), calibration.step2.data(), calibration.step3.data()})
        QVERIFY(step->isChecked());
    const double frame = 1.0 / 60.0;
    const double average = (holds.at(0) + holds.at(1) + holds.at(2)) * frame / 3.0;
    const float calibrated = dot ? scene.game().UserDotTime() : scene.game().UserDashTime();
    QVERIFY2(std::abs(calibrated - average) < 0.002, qPrintable(QString::number(calibrated)));
    QVERIFY(std::abs(scene.game().userOffsetTime - float((holds.at(2) - holds.at(0)) * frame)) < 0.002);
    QCOMPARE(calibration.currentCalibrationTime->text(), shown);

    // Back returns to the mode screen, which shows the time calibrated.
    QVERIFY(scene.tap(calibration.closeButton));
    QVERIFY(fillsTheWindow(mobile.modePanel));
    QVERIFY((dot ? mobile.dotTimeText : mobile.dashTimeText)->text().endsWith(shown));
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    QVERIFY(stored.has_value());
    QVERIFY(std::abs((dot ? stored->UserDotTime : stored->UserDashTime) - calibrated) < 1e-6f);
}

void MobileKeyingExercisesTest::holdsBeforeTheCalibrationStartsMeasureNothing() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(kModeScreen));
    QVERIFY(chooseByTouch(scene, mobile.exerciseKindDropdown, kTransmitOption));
    const float before = scene.game().UserDotTime();
    QVERIFY(scene.tap(mobile.calibrateDotBtn));
    for (int press = 0; press < 3; ++press)
        QVERIFY(pressForCalibration(scene, 30));
    QCOMPARE(scene.game().UserDotTime(), before);
    QVERIFY(!mobile.calibrateScreen->step1->isChecked());
}

void MobileKeyingExercisesTest::aTextTypedOnTheScreensKeysIsPlayedAsTheCustomMessage() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(kModeScreen));
    QVERIFY(chooseByTouch(scene, mobile.trainingModeMobileDropdown, kCustomMessages));
    QVERIFY(mobile.customTextRow->isVisible());
    // A slip mended with the backspace key on the way.
    const QStringList keys = {"C", "Q", "customTextSpaceKey", "D", "A", "customTextBackspaceKey", "E"};
    for (const QString& key : keys) {
        const QString name = key.size() == 1 ? QStringLiteral("customTextKey_") + key : key;
        QVERIFY2(scene.tapNamed(name), qPrintable(name));
    }
    const QString text = QStringLiteral("CQ DE");
    QCOMPARE(mobile.customTextInput->text(), text);
    QCOMPARE(scene.game().customText, text);
    QVERIFY(scene.tapNamed(kModeScreenBack));
    QVERIFY(mobile.customTextPanel->isVisible());
    QCOMPARE(mobile.customTextSummary->text(), text);

    const qsizetype sinceRequest = scene.trace().mark();
    QVERIFY(scene.tap(mobile.transmitBtn));
    QVERIFY(scene.runUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); }, 10.0));
    QVERIFY(scene.game().currentMorseCodeMessage.startsWith(text));
    QCOMPARE(mobile.xmitHeaderText->text(), QStringLiteral("Custom Text"));
    // The first word, CQ, is flashed and repeated until the student halts it.
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(sinceRequest) >= 8; }, 20.0));
}

void MobileKeyingExercisesTest::theExerciseAndTheTextAreThereAgainAfterARestart() {
    TouchScene scene;
    scene.boot();
    MobileManager& mobile = scene.mobile();
    QVERIFY(scene.tapNamed(kModeScreen));
    QVERIFY(chooseByTouch(scene, mobile.exerciseKindDropdown, kTransmitOption));
    QVERIFY(chooseByTouch(scene, mobile.trainingModeMobileDropdown, kCustomMessages));
    for (const QString& key : {QStringLiteral("K"), QStringLiteral("M")})
        QVERIFY(scene.tapNamed(QStringLiteral("customTextKey_") + key));

    scene.restart();
    scene.showWindowAt(QSize(412, 915));
    MobileManager& again = scene.mobile();
    QCOMPARE(scene.game().gameMode, GameModes::PRACTICE_XMIT);
    QCOMPARE(again.exerciseKindDropdown->currentIndex(), int(kTransmitOption));
    QCOMPARE(again.exerciseKindText->text(), QStringLiteral("Transmit practice"));
    QCOMPARE(again.customTextInput->text(), QStringLiteral("KM"));
    QCOMPARE(again.customTextSummary->text(), QStringLiteral("KM"));
}

void MobileKeyingExercisesTest::aFirstStartSaysHowToBeginUntilTheFirstExercise_data() {
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("line");

    QTest::newRow("receive practice")
        << int(kReceiveOption) << "Press Transmit to flash a message, then type what you read";
    QTest::newRow("transmit practice")
        << int(kTransmitOption) << "Press Transmit to get a message to send, then key it with the key";
    QTest::newRow("conversation") << int(kConversationOption)
                                  << "Press Transmit to call a station, then key your replies with the key";
}

void MobileKeyingExercisesTest::aFirstStartSaysHowToBeginUntilTheFirstExercise() {
    QFETCH(int, exercise);
    QFETCH(QString, line);
    TouchScene scene;
    scene.boot();
    QVERIFY(chooseExercise(scene, exercise));

    QLabel* hint = scene.mobile().firstStartHint;
    QVERIFY(hint);
    QVERIFY2(hint->isVisible(), "a first start does not say how to begin");
    QCOMPARE(hint->text(), line);

    QVERIFY(scene.tapNamed(QStringLiteral("transmitBtn")));
    QVERIFY2(hint->isHidden(), "the first-start line stays after the first exercise began");
    scene.mobile().showExerciseSettings();
    QVERIFY(hint->isHidden());
}

QTEST_MAIN(MobileKeyingExercisesTest)
#include "MobileKeyingExercisesTest.moc"
