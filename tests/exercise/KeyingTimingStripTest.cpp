#include "ConversationScene.h"
#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "StudentInput.h"
#include "TouchScene.h"
#include "content/ConversationManager.h"
#include "exercise/GameManager.h"
#include "keying/KeyDecoderChoice.h"
#include "keying/Transmitter.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryWriter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/TouchKeyArea.h"
#include "ui/widgets/WordTimingRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <functional>

namespace {

// At 12 WPM a unit is 0.1 s, six frames: a student who keys these frames keys by the book.
const QString kSpeed = QStringLiteral("12");
const Rhythm kTextbook{6, 18, 6, 18, 84};
constexpr int kWordEnd = 120;
const QString kWord = QStringLiteral("PARIS");
// P .--.  A .-  R .-.  I ..  S ...
constexpr int kPressesOfParis = 14;
const QString kTextbookFigures =
    QStringLiteral("dot 1.0, dash 3.0 units (3.0 : 1); between elements 1.0, between letters 3.0, "
                   "between words - units; keyed at 12 WPM");

// Selects the branch that sets up and keys the message in the test that covers both layouts.
enum class Layout { Desktop, Touch };
// Rows of the touch layout's dropdowns, given by position, so these two numbers have to follow the
// order of those lists.
constexpr int kTransmitOption = 1;
constexpr int kCustomMessages = 2;

// Goes through the manager's instance, so it is called once the scene has booted, and gives the
// strip of the current run.
TimingStrip* desktopStrip() {
    return UIManager::instance->timingStrip;
}

// Both layouts exist in one program, so a test can ask about this strip in a desktop scene too, as
// the conversation test does.
TimingStrip* touchStrip() {
    return MobileManager::instance->timingStrip;
}

// The dropdown is shown only in transmit practice, so call this after prepareDesktop(). The limit
// of 150 presses ends the search if the focus does not reach the dropdown.
bool chooseDecoder(ExerciseScene& scene, KeyDecoderChoice::Decoder decoder) {
    auto* control = scene.fixture.window().findChild<QComboBox*>(QStringLiteral("keyDecoder"));
    // Below the fold of the menu: Tab brings the dropdown into sight, then the student picks.
    for (int press = 0; press < 150 && QApplication::focusWidget() != control; ++press)
        scene.fixture.keyClick(Qt::Key_Tab);
    // Gives the menu time to finish scrolling to the focused dropdown before it is clicked.
    scene.fixture.step(30);
    return student::choose(control, KeyDecoderChoice::indexOf(decoder));
}

// In the menu: transmit practice of the student's own text, at the speed of the book's rhythm.
bool prepareDesktop(ExerciseScene& scene, const QString& text) {
    UIManager& ui = scene.ui();
    // Transmit mode comes first. A refused step makes the helper return false at once, so later
    // steps do not run on a half-prepared menu and the caller's QVERIFY fails.
    if (!scene.fixture.click(ui.practiceXmitMode) || !student::replaceText(ui.WPM, kSpeed))
        return false;
    if (!student::choose(ui.trainingModeDropdown, int(TrainingModes::CUSTOM)))
        return false;
    // The field for the text goes with the custom mode, so it gets some frames before it is typed
    // into.
    scene.fixture.step(30);
    return student::replaceText(ui.customTextInput, text);
}

// The same on the touch layout's screens: the speed typed, the exercise and the text chosen on
// the mode screen, the text tapped on its keys.
bool prepareTouch(TouchScene& scene, const QString& text) {
    MobileManager& mobile = scene.mobile();
    if (!scene.tapNamed(QStringLiteral("wpmScreenPanelBtn")) ||
        !student::replaceText(mobile.wpmInput, kSpeed))
        return false;
    scene.fixture.step(3);
    if (!scene.tapNamed(QStringLiteral("wpmScreenPanelBackBtn")) ||
        !scene.tapNamed(QStringLiteral("modePanelBtn")))
        return false;
    if (!student::choose(mobile.exerciseKindDropdown, kTransmitOption))
        return false;
    scene.fixture.step();
    if (!student::choose(mobile.trainingModeMobileDropdown, kCustomMessages))
        return false;
    scene.fixture.step();
    for (const QChar character : text) {
        const QString key = character == QLatin1Char(' ') ? QStringLiteral("customTextSpaceKey")
                                                          : QStringLiteral("customTextKey_") + character;
        if (!scene.tapNamed(key))
            return false;
    }
    return scene.tapNamed(QStringLiteral("modePanelBackBtn"));
}

// Plays the same strokes as the space bar does, down for `held` frames and up for `rest`. The rest
// of the last stroke is played too, so the word has ended on return if that rest is long enough.
bool keyByFinger(TouchScene& scene, const Strokes& strokes) {
    for (const Stroke& stroke : strokes) {
        if (!scene.fingerDown(scene.mobile().xmitKeyArea))
            return false;
        scene.fixture.step(stroke.held);
        scene.fingerUp();
        scene.fixture.step(stroke.rest);
    }
    return true;
}

// Whether the whole strip lies inside the window, where the student sees it, and no panel it
// sits in cuts any of it off.
bool liesInTheWindow(ProgramFixture& fixture, TimingStrip* strip) {
    QWidget& window = fixture.window();
    // The strip's corner is mapped into window coordinates, since its own position counts from its
    // parent.
    const QRect place(strip->mapTo(&window, QPoint(0, 0)), strip->size());
    // The rectangle alone is not enough: a strip may lie inside the window and still be cut off by
    // a panel around it. visibleRegion() leaves out such parts, so it equals the full rectangle
    // only if nothing is clipped.
    return strip->isVisible() && window.rect().contains(place) &&
           strip->visibleRegion() == QRegion(strip->rect());
}

// Whether the widget is seen whole in the window: inside it and cut off by no panel or list.
bool seenWhole(ProgramFixture& fixture, QWidget* widget) {
    QWidget& window = fixture.window();
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    return widget->isVisible() && window.rect().contains(place) &&
           widget->visibleRegion() == QRegion(widget->rect());
}

// The words the strip lists, in its order.
QStringList listedWords(const TimingStrip* strip) {
    QStringList words;
    for (const WordTimingRow* row : strip->rows())
        words.append(row->wordLabel()->text());
    return words;
}

// Each keyed bar stands where the book's bar of the same element does, within a pixel.
bool barsMatchTheBook(const WordTimingRow* strip) {
    const QList<WordTimingRow::Bar> keyed = strip->keyedBars();
    const QList<WordTimingRow::Bar> ideal = strip->idealBars();
    if (keyed.size() != ideal.size())
        return false;
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        if (std::abs(keyed.at(i).rect.left() - ideal.at(i).rect.left()) > 1.0 ||
            std::abs(keyed.at(i).rect.width() - ideal.at(i).rect.width()) > 1.0 || keyed.at(i).strayed)
            return false;
    }
    return true;
}

QString describe(const TimingStrip* strip) {
    const WordTimingRow* newest = strip->latest();
    if (!newest)
        return QStringLiteral("shown %1, no word").arg(strip->isVisible());
    return QStringLiteral("shown %1, words %2, figures \"%3\", %4 keyed bars, %5 of the book")
        .arg(strip->isVisible())
        .arg(listedWords(strip).join(QLatin1Char(',')), newest->figuresLabel()->text())
        .arg(newest->keyedBars().size())
        .arg(newest->idealBars().size());
}

// Where each of the check log's buttons the student can see lies in the window, by name.
QMap<QString, QRect> buttonPlaces(ProgramFixture& fixture, const QWidget* checkLog) {
    QMap<QString, QRect> places;
    for (const QPushButton* button : checkLog->findChildren<QPushButton*>()) {
        if (button->isVisible())
            places.insert(button->objectName(),
                          QRect(button->mapTo(&fixture.window(), QPoint(0, 0)), button->size()));
    }
    return places;
}

QString describe(const QMap<QString, QRect>& places) {
    QStringList parts;
    for (auto place = places.cbegin(); place != places.cend(); ++place) {
        const QRect& r = place.value();
        parts.append(QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(place.key())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height()));
    }
    return parts.join(QStringLiteral("; "));
}

// Keys `text` in desktop transmit practice, the message asked for with the menu's Transmit.
bool keyInDesktopPractice(ExerciseScene& scene, const QString& text, const Strokes& strokes) {
    // The transmitter has to be listening before the first press, or the beginning of the word
    // would be lost. True means that the strokes were played, not that they were read as `text`,
    // so callers check the entry field or the strip themselves.
    if (!prepareDesktop(scene, text) || !scene.requestMessage() || !Transmitter::instance->Listen)
        return false;
    SpaceBar(scene.fixture).play(strokes);
    return true;
}

// Transmit practice of `message` begun in `layout` at `window`, waiting for the first word: the
// scene, its strip and check log, and how the student keys a word there.
struct KeyingAtWindow {
    std::unique_ptr<ExerciseScene> scene;
    TimingStrip* strip = nullptr;
    QWidget* checkLog = nullptr;
    std::function<bool(const QString&)> keyWord;
};

// Fails the test where the exercise cannot be begun, leaving `scene` empty.
void beginKeying(Layout layout, QSize window, const QString& message, KeyingAtWindow& at) {
    if (layout == Layout::Desktop) {
        auto desktop = std::make_unique<ExerciseScene>();
        desktop->boot();
        QVERIFY(prepareDesktop(*desktop, message));
        // The exercise on the window's size: the check log takes its place along the foot.
        desktop->fixture.window().resize(window);
        desktop->fixture.step();
        QVERIFY(desktop->requestMessage());
        at.strip = desktopStrip();
        at.checkLog = desktop->ui().checkLogPanel;
        ExerciseScene* keyed = desktop.get();
        at.keyWord = [keyed](const QString& word) {
            SpaceBar(keyed->fixture).play(SpaceBar::strokesOf(word, kTextbook, kWordEnd));
            return true;
        };
        at.scene = std::move(desktop);
        return;
    }
    auto touch = std::make_unique<TouchScene>(window);
    touch->boot();
    QVERIFY(prepareTouch(*touch, message));
    QVERIFY(touch->tap(touch->mobile().transmitBtn));
    QVERIFY(touch->runUntil([] { return Transmitter::instance->Listen; }, 10.0));
    at.strip = touchStrip();
    at.checkLog = touch->mobile().checkLogPanel;
    TouchScene* phone = touch.get();
    at.keyWord = [phone](const QString& word) {
        return keyByFinger(*phone, SpaceBar::strokesOf(word, kTextbook, kWordEnd));
    };
    at.scene = std::move(touch);
}

} // namespace

// Lets the test data hold these types in columns and QFETCH read them. The macro has to stand
// outside any namespace, although Layout itself is in the unnamed one.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(KeyDecoderChoice::Decoder)

// The student's own timing shown after each word keyed in transmit practice: the strip of the
// presses under the book's, the figures below it, and the figures kept in the history.
class KeyingTimingStripTest : public QObject {
    Q_OBJECT

private slots:
    void aKeyedWordShowsItsTimingBelowTheCheckLog_data();
    void aKeyedWordShowsItsTimingBelowTheCheckLog();
    void everyWordOfTheMessageStaysListedWithTheNewestInSight_data();
    void everyWordOfTheMessageStaysListedWithTheNewestInSight();
    void noCheckLogButtonMovesWhenTheFirstWordIsTimed_data();
    void noCheckLogButtonMovesWhenTheFirstWordIsTimed();
    void aPressHeldFarTooLongStandsOutInTheStrip();
    void aNewMessageTakesTheStripAway_data();
    void aNewMessageTakesTheStripAway();
    void receivePracticeAfterKeyingShowsNoStrip();
    void aConversationShowsNoStrip();
    void theFiguresOfTheKeyedMessageAreInTheHistoryAfterARestart();
    void aCheckRightAfterTheLastPressReadsTheKeyingToItsEnd_data();
    void aCheckRightAfterTheLastPressReadsTheKeyingToItsEnd();
};

void KeyingTimingStripTest::aKeyedWordShowsItsTimingBelowTheCheckLog_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<KeyDecoderChoice::Decoder>("decoder");
    QTest::addColumn<QSize>("window");
    const QSize desktop(1280, 720);
    QTest::newRow("desktop, the decoder that follows")
        << Layout::Desktop << KeyDecoderChoice::Decoder::FollowsMyKeying << desktop;
    QTest::newRow("desktop, the calibrated decoder")
        << Layout::Desktop << KeyDecoderChoice::Decoder::Calibrated << desktop;
    // The touch sizes are given to the scene when it is made, while the desktop window is resized
    // after boot. The smaller phone leaves the least room for the whole strip to stay in sight.
    QTest::newRow("touch, the decoder that follows")
        << Layout::Touch << KeyDecoderChoice::Decoder::FollowsMyKeying << QSize(412, 915);
    QTest::newRow("touch, a small phone")
        << Layout::Touch << KeyDecoderChoice::Decoder::FollowsMyKeying << QSize(360, 640);
}

void KeyingTimingStripTest::aKeyedWordShowsItsTimingBelowTheCheckLog() {
    QFETCH(Layout, layout);
    QFETCH(KeyDecoderChoice::Decoder, decoder);
    QFETCH(QSize, window);
    const Strokes strokes = SpaceBar::strokesOf(kWord, kTextbook, kWordEnd);

    std::unique_ptr<ExerciseScene> scene;
    TimingStrip* strip = nullptr;
    if (layout == Layout::Desktop) {
        scene = std::make_unique<ExerciseScene>();
        scene->boot();
        scene->fixture.window().resize(window);
        scene->fixture.step();
        QVERIFY(prepareDesktop(*scene, kWord));
        // The choice of decoder sits beside the calibration, which transmit practice shows.
        if (decoder != KeyDecoderChoice::kDefault)
            QVERIFY(chooseDecoder(*scene, decoder));
        QCOMPARE(Transmitter::instance->decoder(), decoder);
        QVERIFY(scene->requestMessage());
        strip = desktopStrip();
        QVERIFY(!strip->isVisible());
        SpaceBar(scene->fixture).play(strokes);
        QCOMPARE(scene->ui().checkLogEntryInput->text(), kWord);
    } else {
        auto touch = std::make_unique<TouchScene>(window);
        touch->boot();
        QVERIFY(prepareTouch(*touch, kWord));
        QVERIFY(touch->tap(touch->mobile().transmitBtn));
        QVERIFY(touch->runUntil([] { return Transmitter::instance->Listen; }, 10.0));
        strip = touchStrip();
        QVERIFY(!strip->isVisible());
        QVERIFY(keyByFinger(*touch, strokes));
        QCOMPARE(touch->mobile().checkLogEntryInput->text(), kWord);
        scene = std::move(touch);
    }
    QCOMPARE(scene->game().WPM(), 12);

    QVERIFY2(liesInTheWindow(scene->fixture, strip), qPrintable(describe(strip)));
    QCOMPARE(listedWords(strip), QStringList{kWord});
    const WordTimingRow* word = strip->latest();
    QCOMPARE(word->figuresLabel()->text(), kTextbookFigures);
    QCOMPARE(word->keyedBars().size(), kPressesOfParis);
    QCOMPARE(word->idealBars().size(), kPressesOfParis);
    QVERIFY2(barsMatchTheBook(word), qPrintable(describe(strip)));
}

void KeyingTimingStripTest::everyWordOfTheMessageStaysListedWithTheNewestInSight_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop") << Layout::Desktop << QSize(1280, 720);
    QTest::newRow("desktop, a small screen") << Layout::Desktop << QSize(800, 600);
    QTest::newRow("touch") << Layout::Touch << QSize(412, 915);
    QTest::newRow("touch, a small phone") << Layout::Touch << QSize(360, 640);
}

void KeyingTimingStripTest::everyWordOfTheMessageStaysListedWithTheNewestInSight() {
    QFETCH(Layout, layout);
    QFETCH(QSize, window);
    const QStringList words = {QStringLiteral("PARIS"), QStringLiteral("AT"), QStringLiteral("TEN"),
                               QStringLiteral("NOW")};
    KeyingAtWindow at;
    beginKeying(layout, window, words.join(QLatin1Char(' ')), at);
    QVERIFY(at.scene);
    ExerciseScene* scene = at.scene.get();
    TimingStrip* strip = at.strip;

    for (qsizetype keyed = 0; keyed < words.size(); ++keyed) {
        QVERIFY(at.keyWord(words.at(keyed)));
        scene->fixture.step(2);
        // Every word so far, newest last, and the newest seen whole as it arrives.
        QCOMPARE(listedWords(strip), words.mid(0, keyed + 1));
        QVERIFY2(liesInTheWindow(scene->fixture, strip), qPrintable(describe(strip)));
        QVERIFY2(seenWhole(scene->fixture, strip->latest()), qPrintable(describe(strip)));
        // Nothing of the word before peeks in above the newest one.
        if (keyed > 0)
            QVERIFY2(strip->rows().at(keyed - 1)->visibleRegion().isEmpty(), qPrintable(describe(strip)));
    }
    // More words than show at once: the earlier ones are a scroll away, there whole.
    QScrollBar* scroll = strip->scrollArea()->verticalScrollBar();
    QVERIFY2(scroll->maximum() > 0, qPrintable(describe(strip)));
    QVERIFY(!seenWhole(scene->fixture, strip->rows().first()));
    scroll->setValue(0);
    QVERIFY(seenWhole(scene->fixture, strip->rows().first()));
}

void KeyingTimingStripTest::noCheckLogButtonMovesWhenTheFirstWordIsTimed_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop") << Layout::Desktop << QSize(1280, 720);
    QTest::newRow("desktop, a small screen") << Layout::Desktop << QSize(800, 600);
    QTest::newRow("touch") << Layout::Touch << QSize(412, 915);
    QTest::newRow("touch, a small phone") << Layout::Touch << QSize(360, 640);
}

// The student aims at Check while keying: the strip that comes with the first word must not
// move it, nor any other button of the check log, from under the pointer.
void KeyingTimingStripTest::noCheckLogButtonMovesWhenTheFirstWordIsTimed() {
    QFETCH(Layout, layout);
    QFETCH(QSize, window);
    const QStringList words = {kWord, QStringLiteral("AT"), QStringLiteral("TEN")};

    KeyingAtWindow at;
    beginKeying(layout, window, words.join(QLatin1Char(' ')), at);
    QVERIFY(at.scene);
    ExerciseScene* scene = at.scene.get();
    TimingStrip* strip = at.strip;
    QWidget* checkLog = at.checkLog;
    scene->fixture.step(2);
    const QMap<QString, QRect> before = buttonPlaces(scene->fixture, checkLog);
    QVERIFY2(before.contains(QStringLiteral("CheckLogBtn")), qPrintable(describe(before)));
    QVERIFY(!strip->isVisible());

    // The first word brings the strip; the later ones must not move anything either.
    for (qsizetype keyed = 0; keyed < words.size(); ++keyed) {
        QVERIFY(at.keyWord(words.at(keyed)));
        scene->fixture.step(2);
        QCOMPARE(listedWords(strip), words.mid(0, keyed + 1));
        QVERIFY2(liesInTheWindow(scene->fixture, strip), qPrintable(describe(strip)));
        QVERIFY2(seenWhole(scene->fixture, strip->latest()), qPrintable(describe(strip)));
        const QMap<QString, QRect> after = buttonPlaces(scene->fixture, checkLog);
        QVERIFY2(after == before, qPrintable(QStringLiteral("after %1: %2\nbefore: %3")
                                                 .arg(words.at(keyed), describe(after), describe(before))));
    }
}

void KeyingTimingStripTest::aPressHeldFarTooLongStandsOutInTheStrip() {
    ExerciseScene scene;
    scene.boot();
    Strokes strokes = SpaceBar::strokesOf(kWord, kTextbook, kWordEnd);
    // The dot that ends R held 10 frames, 1.7 units: still a dot, far too long a one.
    constexpr int kLastDotOfR = 8;
    strokes[kLastDotOfR].held = 10;
    QVERIFY(keyInDesktopPractice(scene, kWord, strokes));
    QCOMPARE(scene.ui().checkLogEntryInput->text(), kWord);

    WordTimingRow* strip = desktopStrip()->latest();
    QVERIFY(strip);
    const QList<WordTimingRow::Bar> keyed = strip->keyedBars();
    QCOMPARE(keyed.size(), kPressesOfParis);
    for (qsizetype i = 0; i < keyed.size(); ++i)
        QVERIFY2(keyed.at(i).strayed == (i == kLastDotOfR), qPrintable(QString::number(i)));
    const QImage picture = strip->grab().toImage();
    QCOMPARE(picture.pixelColor(keyed.at(kLastDotOfR).rect.center().toPoint()),
             TimingStripLook::desktop().strayedBar);
    QCOMPARE(picture.pixelColor(keyed.at(0).rect.center().toPoint()), TimingStripLook::desktop().keyedBar);
    // The long dot pushes every later press of the word to the right of the book's.
    QVERIFY(keyed.at(kLastDotOfR + 1).rect.left() > strip->idealBars().at(kLastDotOfR + 1).rect.left() + 2.0);
}

// Each row lists buttons pressed one after the other, and the last of them asks for the new
// message.
void KeyingTimingStripTest::aNewMessageTakesTheStripAway_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::newRow("Next") << QStringList{QStringLiteral("CheckLogNextBtn")};
    QTest::newRow("Replay") << QStringList{QStringLiteral("CheckLogReplayBtn")};
    QTest::newRow("checked, then Next")
        << QStringList{QStringLiteral("CheckLogBtn"), QStringLiteral("CheckLogNextBtn")};
    QTest::newRow("Menu, then Transmit")
        << QStringList{QStringLiteral("MenuBtn"), QStringLiteral("transmit")};
}

void KeyingTimingStripTest::aNewMessageTakesTheStripAway() {
    QFETCH(QStringList, presses);
    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    scene.chooseGroups(1, 3);
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(message, Rhythm{}, kWordEnd));
    TimingStrip* strip = desktopStrip();
    QVERIFY2(strip->isVisible(), qPrintable(describe(strip)));
    QCOMPARE(listedWords(strip), QStringList{message});

    for (const QString& press : std::as_const(presses)) {
        QVERIFY2(scene.press(press), qPrintable(press));
        scene.fixture.step(5);
        // A check keeps the strip: the student reads the grade and the timing together.
        if (press == QStringLiteral("CheckLogBtn"))
            QVERIFY(strip->isVisible());
    }
    QVERIFY(scene.runUntil([&] { return Transmitter::instance->Listen; }, 10.0));
    QVERIFY2(!strip->isVisible(), qPrintable(describe(strip)));
    QVERIFY(strip->rows().isEmpty());
}

// A strip is brought up first, so that hiding it is really tested. It then has to be away both
// when the receive message is asked for and after its copy has been checked.
void KeyingTimingStripTest::receivePracticeAfterKeyingShowsNoStrip() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(keyInDesktopPractice(scene, kWord, SpaceBar::strokesOf(kWord, kTextbook, kWordEnd)));
    TimingStrip* strip = desktopStrip();
    QVERIFY(strip->isVisible());

    QVERIFY(scene.press(QStringLiteral("MenuBtn")));
    QVERIFY(scene.fixture.click(scene.ui().practiceRecvMode));
    QCOMPARE(scene.game().gameMode, GameModes::PRACTICE_RECV);
    // Taken before the request so that the wait is for this message's own end.
    const int plays = scene.trace().count(LightEdge::Kind::Done);
    QVERIFY(scene.requestMessage());
    QVERIFY(!strip->isVisible());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > plays; }, 60.0));
    // The custom text set for transmitting is still in force, so PARIS is what the lamp has sent.
    QVERIFY(scene.type(kWord));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    scene.fixture.step(5);
    QVERIFY2(!strip->isVisible(), qPrintable(describe(strip)));
}

// Uses the same keying as transmit practice, but as a reply in a conversation, where neither
// layout may show its strip.
void KeyingTimingStripTest::aConversationShowsNoStrip() {
    ConversationScene conversation({QStringLiteral("CQ,K"), QStringLiteral("GR,R")});
    ExerciseScene& scene = conversation.scene();
    QVERIFY(conversation.startConversation());
    QVERIFY(conversation.untilFlashingEnds());

    // The reply is checked to have arrived before the strips are looked at; without that, a hidden
    // strip could simply mean that nothing was keyed.
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(QStringLiteral("K"), Rhythm{}, kWordEnd));
    // The reply reached the conversation, which went on to its next line.
    QVERIFY2(ConversationManager::instance->runningUserXmit.startsWith(QStringLiteral("K")),
             qPrintable(ConversationManager::instance->runningUserXmit));
    QVERIFY2(!desktopStrip()->isVisible(), qPrintable(describe(desktopStrip())));
    QVERIFY(!touchStrip()->isVisible());
}

// The restart comes between the check and the reading, so the figures have to come from the stored
// history and not from the running game.
void KeyingTimingStripTest::theFiguresOfTheKeyedMessageAreInTheHistoryAfterARestart() {
    ExerciseScene scene;
    scene.boot();
    QVERIFY(keyInDesktopPractice(scene, kWord, SpaceBar::strokesOf(kWord, kTextbook, kWordEnd)));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));

    scene.restart();
    QList<ExerciseRecord> exercises;
    scene.game().history()->read([&](const ExerciseHistory& history) { exercises = history.exercises(); });
    QCOMPARE(exercises.size(), 1);
    const ExerciseRecord& keyed = exercises.first();
    QCOMPARE(keyed.mode, GameModes::PRACTICE_XMIT);
    QCOMPARE(keyed.message, kWord);
    // Tested before it is dereferenced, as a record can be without keying figures.
    QVERIFY(keyed.keying);
    QCOMPARE(keyed.keying->line(), kTextbookFigures);
    // One word has no gap to a next one, so the value is absent, matching the dash in the figures.
    QVERIFY(!keyed.keying->wordGap);
}

void KeyingTimingStripTest::aCheckRightAfterTheLastPressReadsTheKeyingToItsEnd_data() {
    QTest::addColumn<KeyDecoderChoice::Decoder>("decoder");
    QTest::newRow("the decoder that follows") << KeyDecoderChoice::Decoder::FollowsMyKeying;
    QTest::newRow("the calibrated decoder") << KeyDecoderChoice::Decoder::Calibrated;
}

void KeyingTimingStripTest::aCheckRightAfterTheLastPressReadsTheKeyingToItsEnd() {
    QFETCH(KeyDecoderChoice::Decoder, decoder);
    ExerciseScene scene;
    scene.boot();
    QVERIFY(prepareDesktop(scene, kWord));
    if (decoder != KeyDecoderChoice::kDefault)
        QVERIFY(chooseDecoder(scene, decoder));
    QVERIFY(scene.requestMessage());
    // Two frames after the last release: the S is not read yet, nor the word ended.
    SpaceBar(scene.fixture).play(SpaceBar::strokesOf(kWord, kTextbook, 2));
    TimingStrip* strip = desktopStrip();
    QCOMPARE(scene.ui().checkLogEntryInput->text(), QStringLiteral("PARI"));
    QVERIFY(!strip->isVisible());

    scene.fixture.keyClick(Qt::Key_Return);
    scene.fixture.step();
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    QVERIFY2(strip->isVisible(), qPrintable(describe(strip)));
    QCOMPARE(strip->latest()->keyedBars().size(), kPressesOfParis);
    QList<ExerciseRecord> exercises;
    scene.game().history()->read([&](const ExerciseHistory& history) { exercises = history.exercises(); });
    QCOMPARE(exercises.size(), 1);
    QVERIFY(exercises.first().keying);
    QCOMPARE(exercises.first().keying->line(), kTextbookFigures);
}

QTEST_MAIN(KeyingTimingStripTest)
#include "KeyingTimingStripTest.moc"
