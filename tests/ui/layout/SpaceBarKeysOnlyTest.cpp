#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "exercise/GameManager.h"
#include "keying/Transmitter.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// K keyed as dash, dot, dash in the default rhythm, then the silence that completes it.
Strokes keyedK() {
    return SpaceBar::strokesOf(QStringLiteral("K"), Rhythm{}, 120);
}

// Tabs through the window until `control` has the focus, as a student moves there without a
// mouse; false when Tab never reaches it.
bool tabTo(ProgramFixture& fixture, QWidget* control) {
    for (int press = 0; press < 120 && QApplication::focusWidget() != control; ++press)
        fixture.keyClick(Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

// Alt held, then M, as fingers play the shortcut.
void altM(ProgramFixture& fixture) {
    fixture.pressChord(Qt::Key_Alt, Qt::Key_M);
}

// Every word the key decoder announced.
class Words {
public:
    Words()
        : m_handle(Transmitter::NewWordTransimittedEvent.subscribe(
              [this](const QString& w) { heard.append(w); })) {}
    ~Words() { Transmitter::NewWordTransimittedEvent.unsubscribe(m_handle); }
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;
    QStringList heard;

private:
    platform::Event<QString>::Handle m_handle;
};

// What the controls of the window show, to tell whether any of them acted on a key.
struct ControlsState {
    bool menuOn = false;
    bool keyboardShown = false;
    bool checkLogShown = false;
    bool receiveOn = false;
    bool transmitOn = false;
    int messageSource = 0;
    bool popupOpen = false;
    QString message;
    GameModes mode = GameModes::PRACTICE_RECV;
    bool operator==(const ControlsState&) const = default;
};

ControlsState stateOf(ExerciseScene& scene) {
    const UIManager& ui = scene.ui();
    return {ui.isMenuOn,
            !ui.keyboardPanel->isHidden(),
            !ui.checkLogPanel->isHidden(),
            ui.practiceRecvMode->isOn(),
            ui.practiceXmitMode->isOn(),
            ui.trainingModeDropdown->currentIndex(),
            QApplication::activePopupWidget() != nullptr,
            scene.game().currentMorseCodeMessage,
            scene.game().gameMode};
}

} // namespace

// While the student keys, the space bar is the key: whichever control has the focus, a press
// reaches the key decoder and no control acts on it. Outside keying a space is an ordinary key.
class SpaceBarKeysOnlyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inTransmitPracticeKIsReadAsKWhateverHasTheFocus_data();
    void inTransmitPracticeKIsReadAsKWhateverHasTheFocus();
    void aSpaceWhileTheMessageIsBeingPreparedPressesNothing();
    void inConversationAPressNeverRestartsTheExchange();
    void inReceivePracticeATypedSpaceStaysInTheCopy();
    void afterKeyingEnterOnTheFocusedCheckGradesTheKeying();

private:
    bool startExercise(const QString& kindSwitch);

    std::unique_ptr<ExerciseScene> m_scene;
};

void SpaceBarKeysOnlyTest::init() {
    m_scene = std::make_unique<ExerciseScene>();
    m_scene->boot();
}

void SpaceBarKeysOnlyTest::cleanup() {
    m_scene.reset();
}

// The kind's switch and Transmit, clicked; runs until the student is to key or read.
bool SpaceBarKeysOnlyTest::startExercise(const QString& kindSwitch) {
    ExerciseScene& scene = *m_scene;
    auto* kind = scene.ui().menuPanel->findChild<ToggleSwitch*>(kindSwitch);
    if (!kind || (!kind->isOn() && !scene.fixture.click(kind)))
        return false;
    scene.chooseLevel(1);
    scene.chooseGroups(1, 2);
    if (!scene.requestMessage())
        return false;
    const bool keys = kindSwitch != QLatin1String("practiceRecvMode");
    return !keys || scene.runUntil([] { return Transmitter::instance->Listen; }, 10.0);
}

void SpaceBarKeysOnlyTest::inTransmitPracticeKIsReadAsKWhateverHasTheFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("menuOpened");

    // Empty: the focus left where Transmit put it.
    QTest::newRow("as the exercise starts") << "" << false;
    QTest::newRow("Check") << "CheckLogBtn" << false;
    QTest::newRow("Replay") << "CheckLogReplayBtn" << false;
    QTest::newRow("Next") << "CheckLogNextBtn" << false;
    QTest::newRow("the on-screen Keyboard button") << "ShowKeyboardBtn" << false;
    QTest::newRow("Menu") << "MenuBtn" << false;
    // With the menu opened by Alt + M, the decoder still listens.
    QTest::newRow("a switch of the menu") << "practiceRecvMode" << true;
    QTest::newRow("a dropdown of the menu") << "trainingModeDropdown" << true;
    QTest::newRow("a field of the menu") << "WPM" << true;
    QTest::newRow("a button of the menu") << "transmit" << true;
}

void SpaceBarKeysOnlyTest::inTransmitPracticeKIsReadAsKWhateverHasTheFocus() {
    QFETCH(QString, focus);
    QFETCH(bool, menuOpened);

    ExerciseScene& scene = *m_scene;
    QVERIFY(startExercise(QStringLiteral("practiceXmitMode")));
    if (menuOpened) {
        altM(scene.fixture);
        QVERIFY(scene.ui().isMenuOn);
        QVERIFY(Transmitter::instance->Listen);
    }
    if (!focus.isEmpty()) {
        auto* control = scene.fixture.window().findChild<QWidget*>(focus);
        QVERIFY2(tabTo(scene.fixture, control), qPrintable(focus));
    }
    QWidget* focused = QApplication::focusWidget();
    const ControlsState before = stateOf(scene);
    const QString wpm = scene.ui().WPM->text();

    SpaceBar(scene.fixture).play(keyedK());

    QCOMPARE(Transmitter::instance->usersMessage, QStringLiteral("K"));
    QCOMPARE(scene.entry()->text(), QStringLiteral("K"));
    QCOMPARE(stateOf(scene), before);
    QCOMPARE(scene.ui().WPM->text(), wpm);
    QCOMPARE(QApplication::focusWidget(), focused);
}

// Transmit starts a wait of 3 seconds before the message shows; the decoder does not listen yet,
// and a space in that wait belongs to the key all the same.
void SpaceBarKeysOnlyTest::aSpaceWhileTheMessageIsBeingPreparedPressesNothing() {
    ExerciseScene& scene = *m_scene;
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    QVERIFY(scene.press(QStringLiteral("transmit")));
    QVERIFY(!Transmitter::instance->Listen);
    auto* keyboardButton = scene.fixture.window().findChild<QPushButton*>(QStringLiteral("ShowKeyboardBtn"));
    QVERIFY(tabTo(scene.fixture, keyboardButton));
    const ControlsState before = stateOf(scene);

    SpaceBar(scene.fixture).play({{6, 30}});

    QVERIFY(!Transmitter::instance->Listen);
    QCOMPARE(stateOf(scene), before);
    QVERIFY(scene.runUntil([] { return Transmitter::instance->Listen; }, 5.0));
    QVERIFY(scene.ui().keyboardPanel->isHidden());
}

void SpaceBarKeysOnlyTest::inConversationAPressNeverRestartsTheExchange() {
    ExerciseScene& scene = *m_scene;
    QVERIFY(startExercise(QStringLiteral("conversationMode")));
    Words words;

    // Each control of the check log that Tab reaches, in turn, and the one Transmit left focused.
    QList<QWidget*> reached = {QApplication::focusWidget()};
    for (int press = 0; press < 30; ++press) {
        scene.fixture.keyClick(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (reached.contains(now))
            break;
        reached.append(now);
    }
    QVERIFY(reached.size() > 1);

    for (QWidget* control : reached) {
        const QString name = control ? control->objectName() : QStringLiteral("nothing");
        if (control && !tabTo(scene.fixture, control))
            QFAIL(qPrintable(QStringLiteral("Tab no longer reaches ") + name));
        const ControlsState before = stateOf(scene);
        const qsizetype heardBefore = words.heard.size();

        SpaceBar(scene.fixture).play({{6, 120}});

        QVERIFY2(stateOf(scene) == before, qPrintable(name));
        QVERIFY2(words.heard.size() == heardBefore + 1, qPrintable(name));
        QCOMPARE(words.heard.last(), QStringLiteral("E"));
        QVERIFY(Transmitter::instance->Listen);
    }
}

void SpaceBarKeysOnlyTest::inReceivePracticeATypedSpaceStaysInTheCopy() {
    ExerciseScene& scene = *m_scene;
    QVERIFY(startExercise(QStringLiteral("practiceRecvMode")));
    QVERIFY(!Transmitter::instance->Listen);
    QVERIFY(scene.runUntil([&] { return scene.entry()->isInteractive(); }, 10.0));

    QVERIFY(scene.type(QStringLiteral("km mk")));

    QCOMPARE(scene.entry()->text(), QStringLiteral("KM MK"));
}

// Without a mouse: the keying is checked with Enter on the focused Check button, as Space would
// key the lamp.
void SpaceBarKeysOnlyTest::afterKeyingEnterOnTheFocusedCheckGradesTheKeying() {
    ExerciseScene& scene = *m_scene;
    QVERIFY(startExercise(QStringLiteral("practiceXmitMode")));
    const QString message = scene.game().currentMorseCodeMessage;
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(message, Rhythm{}, 120));
    QCOMPARE(scene.entry()->text(), message);
    QVERIFY(tabTo(scene.fixture, scene.ui().CheckLogBtn));

    scene.fixture.keyClick(Qt::Key_Return);

    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
}

QTEST_MAIN(SpaceBarKeysOnlyTest)
#include "SpaceBarKeysOnlyTest.moc"
