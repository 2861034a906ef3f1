/*
 * Plays transmit practice from the menu to the score: a source is chosen, a message requested,
 * some buttons pressed, the message keyed on the space bar and the copy checked. The data
 * functions supply the button sequences as lists of control names, and press() turns each name
 * into an action and waits for its effect. Both tests request a first message before they run
 * their list, so an empty list is the plain case. The message to key is read from the game after
 * the last press, because Next replaces it.
 */
#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Lets the enum be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(TrainingModes)

namespace {

// The other names are handed to the scene as controls to press, but this one is a marker that
// press() turns into requestMessage().
const QString kTransmit = QStringLiteral("transmit");
const QString kReplay = QStringLiteral("CheckLogReplayBtn");
const QString kNext = QStringLiteral("CheckLogNextBtn");
const QString kMenu = QStringLiteral("MenuBtn");
const QString kCheck = QStringLiteral("CheckLogBtn");

// The third preset of the installed instructional texts.
constexpr int kInstructionalPreset = 3;
const QString kCustomText = QStringLiteral("CQ DE K");

// Joins the runs into the text the student sees, so the comparison does not depend on where the
// entry splits its text to mark it.
QString plainCopy(const TextEntryField* entry) {
    QString plain;
    for (const TextEntryField::Run& run : entry->shownRuns())
        plain += run.text;
    return plain;
}

// An entry without runs counts as wrong: all_of is true for an empty list, so a copy that vanished
// would otherwise pass as flawless.
bool allShownRight(const TextEntryField* entry) {
    const QList<TextEntryField::Run> runs = entry->shownRuns();
    return !runs.isEmpty() && std::all_of(runs.begin(), runs.end(),
                                          [](const TextEntryField::Run& run) { return !run.underlined; });
}

} // namespace

// Transmit practice as a student goes through it: the exercise kind and the source chosen in
// the menu, the message asked for and keyed with the space bar, and checked, whatever buttons
// were pressed on the way.
class TransmitPracticeTest : public QObject {
    Q_OBJECT

private slots:
    void everyKeyedMessageCanBeCheckedAfterAnyPresses_data();
    void everyKeyedMessageCanBeCheckedAfterAnyPresses();
    void enterAfterTheKeyingChecksItWhicheverButtonBroughtTheMessage_data();
    void enterAfterTheKeyingChecksItWhicheverButtonBroughtTheMessage();

private:
    static bool chooseSource(ExerciseScene& scene, TrainingModes source);
    static bool press(ExerciseScene& scene, const QString& control);
};

// Picks the source in the menu and then fills in the setting that belongs to it. The dropdown is
// addressed by the enum's number, so the order of its items has to follow TrainingModes. False
// means that a control could not be set.
bool TransmitPracticeTest::chooseSource(ExerciseScene& scene, TrainingModes source) {
    UIManager& ui = scene.ui();
    if (!student::choose(ui.trainingModeDropdown, int(source)))
        return false;
    // The dropdown's change gets 30 frames before the controls of the chosen source are used.
    scene.fixture.step(30);
    switch (source) {
    case TrainingModes::AUTO_TRAINER:
        scene.chooseGroups(1, 3);
        return true;
    case TrainingModes::INSTRUCTIONAL:
        return student::choose(ui.instructionalListDropDown, kInstructionalPreset);
    case TrainingModes::CUSTOM:
        return student::replaceText(ui.customTextInput, kCustomText);
    }
    return false;
}

// A press of the menu's Transmit, or of a check-log button, and the frames until the exercise
// has taken it in: a new message composed, or the same one offered again.
bool TransmitPracticeTest::press(ExerciseScene& scene, const QString& control) {
    if (control == kTransmit)
        return scene.requestMessage();
    if (control == kNext) {
        // Emptied first, so that the wait below can only end on a newly composed message. With the
        // old text still there it would end at once, and the test would go on to key the message
        // that Next is about to replace.
        scene.game().currentMorseCodeMessage.clear();
        return scene.press(kNext) &&
               scene.runUntil([&] { return !scene.game().currentMorseCodeMessage.isEmpty(); }, 5.0);
    }
    if (!scene.press(control))
        return false;
    scene.fixture.step(5);
    return true;
}

void TransmitPracticeTest::everyKeyedMessageCanBeCheckedAfterAnyPresses_data() {
    QTest::addColumn<TrainingModes>("source");
    QTest::addColumn<QStringList>("presses");

    // These run after the first Transmit of the test. Transmit follows Menu wherever it is listed,
    // since the request is made from the menu, which a running exercise has put away.
    const QList<QPair<const char*, QStringList>> sequences = {
        {"Transmit", {}},
        {"Replay", {kReplay}},
        {"Replay twice", {kReplay, kReplay}},
        {"Menu and Transmit", {kMenu, kTransmit}},
        {"Menu, Transmit and Replay", {kMenu, kTransmit, kReplay}},
        {"an empty copy checked, then Replay", {kCheck, kReplay}},
        {"Menu twice between two requests", {kMenu, kTransmit, kMenu, kTransmit}},
    };
    // Next always asks the auto trainer, and is offered only for it.
    const QList<QPair<const char*, QStringList>> withNext = {
        {"Next", {kNext}},
        {"Replay and Next", {kReplay, kNext}},
        {"an empty copy checked, then Next", {kCheck, kNext}},
        {"Menu, Transmit, Next and Replay", {kMenu, kTransmit, kNext, kReplay}},
    };
    const QList<QPair<const char*, TrainingModes>> sources = {
        {"auto trainer", TrainingModes::AUTO_TRAINER},
        {"instructional", TrainingModes::INSTRUCTIONAL},
        {"custom", TrainingModes::CUSTOM},
    };
    // Seven sequences for each of three sources and four more for the auto trainer make 25 rows,
    // named like "custom: Replay twice".
    for (const auto& [sourceName, source] : sources) {
        for (const auto& [sequenceName, presses] : sequences)
            QTest::addRow("%s: %s", sourceName, sequenceName) << source << presses;
        if (source != TrainingModes::AUTO_TRAINER)
            continue;
        for (const auto& [sequenceName, presses] : withNext)
            QTest::addRow("%s: %s", sourceName, sequenceName) << source << presses;
    }
}

void TransmitPracticeTest::everyKeyedMessageCanBeCheckedAfterAnyPresses() {
    QFETCH(TrainingModes, source);
    QFETCH(QStringList, presses);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    QCOMPARE(scene.game().gameMode, GameModes::PRACTICE_XMIT);
    QVERIFY(chooseSource(scene, source));
    QCOMPARE(scene.game().trainingMode, source);
    QVERIFY(press(scene, kTransmit));
    for (const QString& control : std::as_const(presses))
        QVERIFY2(press(scene, control), qPrintable(control));

    // Taken only now, since a Next among the presses has changed the message. A copy kept from the
    // first request would then be the wrong text to key.
    const QString message = scene.game().currentMorseCodeMessage;
    QVERIFY(!message.isEmpty());
    QCOMPARE(scene.ui().morseCodeMessage->text(), message);
    QVERIFY(Transmitter::instance->Listen);
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(message, Rhythm{}, 120));
    // Compared before the check as well, so a keying or decoding error shows up here and not as a
    // low score further down.
    QCOMPARE(scene.ui().checkLogEntryInput->text(), message);

    QVERIFY2(scene.press(kCheck), qPrintable(student::whyNotClickable(scene.ui().CheckLogBtn)));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    // Checking may mark the copy but must not alter it: the same letters remain, none of them
    // underlined.
    QCOMPARE(plainCopy(scene.ui().checkLogEntryInput), message);
    QVERIFY(allShownRight(scene.ui().checkLogEntryInput));
    QCOMPARE(scene.ui().morseCodeMessage->text(), message);
}

void TransmitPracticeTest::enterAfterTheKeyingChecksItWhicheverButtonBroughtTheMessage_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::newRow("Transmit") << QStringList{};
    QTest::newRow("Replay") << QStringList{kReplay};
    QTest::newRow("Next") << QStringList{kNext};
    QTest::newRow("Menu and Transmit") << QStringList{kMenu, kTransmit};
}

void TransmitPracticeTest::enterAfterTheKeyingChecksItWhicheverButtonBroughtTheMessage() {
    QFETCH(QStringList, presses);

    ExerciseScene scene;
    scene.boot();
    // No source is chosen here, so the rows run with the one the program boots with. It has to be
    // one that offers Next, or the row for Next fails.
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    QVERIFY(press(scene, kTransmit));
    for (const QString& control : std::as_const(presses))
        QVERIFY2(press(scene, control), qPrintable(control));
    const QString message = scene.game().currentMorseCodeMessage;
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(message, Rhythm{}, 120));
    QCOMPARE(scene.ui().checkLogEntryInput->text(), message);

    // Return is sent as a bare key with no button named, right after the keying. It must reach the
    // check whichever button was pressed last, which is why the rows differ only in that button.
    scene.fixture.keyClick(Qt::Key_Return);
    scene.fixture.step();

    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    QCOMPARE(plainCopy(scene.ui().checkLogEntryInput), message);
}

QTEST_MAIN(TransmitPracticeTest)
#include "TransmitPracticeTest.moc"
