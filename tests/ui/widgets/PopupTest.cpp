/*
 * Tests the reset confirmation popup and the message box through their buttons, their events and
 * the visible state of their panels. The confirm and cancel tests run on a booted program held by
 * OpenResetPopup, click a real button and compare what a subscriber saw during the click with what
 * holds afterwards. The popup's events are static and outlive each test, so cleanup() drops the
 * subscribers after every run. The first-frame test uses a bare FrameLoop and steps it by hand.
 */
#include "ProgramFixture.h"
#include "WidgetTests.h"
#include "exercise/GameManager.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/PopUpWindowController.h"
#include "ui/widgets/PopupScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <utility>

using platform::FrameLoop;
using platform::ManualDriver;

namespace {

const int kDefaultWpm = 10;
const int kChangedWpm = 25;

// Shown either as a visible widget or by a placement inside its parent's rectangle; hidden
// when it is not visible or placed outside.
bool isShownToTheStudent(const QWidget* panel) {
    if (!panel || !panel->isVisibleTo(panel->window()))
        return false;
    const QWidget* parent = panel->parentWidget();
    return !parent || panel->geometry().intersects(parent->rect());
}

// The reset confirmation on a running program whose speed the student has changed, with the
// popup open.
struct OpenResetPopup {
    ProgramFixture program;
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
    QLabel* question = nullptr;
    std::unique_ptr<PopupScreen> popup;

    // The order matters: UIManager::instance is read after boot(), the popup exists before the
    // step that gives it its first frame, and the speed is changed before the panel opens, so that
    // a reset from 25 to 10 can be told from no reset.
    OpenResetPopup() {
        program.boot();
        UIManager* layout = UIManager::instance;
        confirm = new QPushButton(QStringLiteral("Yes"), layout->popupPanel);
        cancel = new QPushButton(QStringLiteral("No"), layout->popupPanel);
        question = new QLabel(layout->popupPanel);
        popup = std::make_unique<PopupScreen>(confirm, cancel, question);
        program.step();
        GameManager::instance->setWPM(kChangedWpm);
        layout->ShowPopupScreen();
    }

    bool isOpen() const { return isShownToTheStudent(UIManager::instance->popupPanel); }
};

} // namespace

class PopupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void thePopupAsksItsQuestionAtItsFirstFrame_data();
    void thePopupAsksItsQuestionAtItsFirstFrame();
    void confirmingAnnouncesItThenHidesThePopupAndResetsTheSettings();
    void cancellingAnnouncesItAndOnlyHidesThePopup_data();
    void cancellingAnnouncesItAndOnlyHidesThePopup();
    void removingTheListenersSilencesBothAnswers();
    void theMessageBoxOpensWithItsMessageAndClosesOnOk();
};

// QTest calls this after each test function and each data row. Subscribers capture locals of the
// test by reference, so one left behind would write to dead variables when the next test clicks a
// button.
void PopupTest::cleanup() {
    PopupScreen::RemoveListeners();
}

void PopupTest::thePopupAsksItsQuestionAtItsFirstFrame_data() {
    QTest::addColumn<bool>("boxIsTheLabel");
    QTest::newRow("the text box is the label") << true;
    QTest::newRow("the text box holds the label") << false;
}

void PopupTest::thePopupAsksItsQuestionAtItsFirstFrame() {
    QFETCH(bool, boxIsTheLabel);
    FrameLoop loop;
    ManualDriver clock(loop);
    QWidget box;
    auto* inner = new QWidget(&box);
    auto* label = new QLabel(inner);
    QPushButton confirm;
    QPushButton cancel;
    // In the second row the label sits two levels below the box, so the popup has to search deeper
    // than direct children.
    PopupScreen popup(&confirm, &cancel, boxIsTheLabel ? static_cast<QWidget*>(label) : &box);

    QVERIFY(label->text().isEmpty());
    clock.step();

    QCOMPARE(label->text(), QStringLiteral("Are you sure you want to reset to the default values?"));
}

void PopupTest::confirmingAnnouncesItThenHidesThePopupAndResetsTheSettings() {
    OpenResetPopup scene;
    QVERIFY(scene.isOpen());
    int cancelsHeard = 0;
    // Filled inside the subscriber, so it keeps the state at the moment of the announcement; still
    // empty after the click, it means that the event never came.
    std::optional<std::pair<bool, int>> whenAnnounced; // open?, speed
    PopupScreen::PopupConfirmEvent.subscribe([&] {
        whenAnnounced = std::pair{scene.isOpen(), GameManager::instance->WPM()};
    });
    PopupScreen::PopupCancelEvent.subscribe([&] { ++cancelsHeard; });

    // click() returns after the handlers have run, so the checks can follow at once without
    // turning the event loop.
    scene.confirm->click();

    QVERIFY2(whenAnnounced.has_value(), "the confirmation was not announced");
    // Still open and still at 25 when announced, then hidden and at 10: the event has to be raised
    // before the popup closes and the settings are reset.
    QCOMPARE(whenAnnounced->first, true);
    QCOMPARE(whenAnnounced->second, kChangedWpm);
    QVERIFY(!scene.isOpen());
    QCOMPARE(GameManager::instance->WPM(), kDefaultWpm);
    QCOMPARE(cancelsHeard, 0);
}

void PopupTest::cancellingAnnouncesItAndOnlyHidesThePopup_data() {
    QTest::addColumn<bool>("someoneListens");
    QTest::newRow("with a subscriber") << true;
    QTest::newRow("with no subscriber") << false;
}

void PopupTest::cancellingAnnouncesItAndOnlyHidesThePopup() {
    QFETCH(bool, someoneListens);
    OpenResetPopup scene;
    QVERIFY(scene.isOpen());
    int cancelsHeard = 0;
    int confirmsHeard = 0;
    if (someoneListens)
        PopupScreen::PopupCancelEvent.subscribe([&] { ++cancelsHeard; });
    // Listens in both rows, to prove that a cancel is never announced as a confirmation.
    PopupScreen::PopupConfirmEvent.subscribe([&] { ++confirmsHeard; });

    scene.cancel->click();

    QVERIFY(!scene.isOpen());
    QCOMPARE(GameManager::instance->WPM(), kChangedWpm);
    QCOMPARE(cancelsHeard, someoneListens ? 1 : 0);
    QCOMPARE(confirmsHeard, 0);
}

void PopupTest::removingTheListenersSilencesBothAnswers() {
    QPushButton confirm;
    QPushButton cancel;
    QLabel question;
    PopupScreen popup(&confirm, &cancel, &question);
    int heard = 0;
    // Two subscribers on one event show that the removal takes all of them, not just the last.
    PopupScreen::PopupConfirmEvent.subscribe([&] { ++heard; });
    PopupScreen::PopupConfirmEvent.subscribe([&] { ++heard; });
    PopupScreen::PopupCancelEvent.subscribe([&] { ++heard; });

    popup.RemoveListeners();
    confirm.click();
    cancel.click();

    QCOMPARE(heard, 0);
    QVERIFY(!PopupScreen::PopupConfirmEvent.hasSubscribers());
    QVERIFY(!PopupScreen::PopupCancelEvent.hasSubscribers());
}

void PopupTest::theMessageBoxOpensWithItsMessageAndClosesOnOk() {
    QWidget window;
    auto* box = new PopUpWindowController(&window);
    box->ScreenText = new QLabel(box);
    box->clockPanel = new QWidget(box);
    auto* clockFace = new QLabel(box->clockPanel);
    // Hidden beforehand, so that its being visible later can only come from ShowClock.
    box->clockPanel->hide();
    int oksHeard = 0;
    const auto subscription = PopUpWindowController::ButtonOKClickEvent.subscribe([&] { ++oksHeard; });

    box->SetSize(320, 140);
    box->SetText(QStringLiteral("Settings saved"));
    // The test never shows the window itself; the calls on the box have to do it.
    QVERIFY(window.isVisible());
    QCOMPARE(box->ScreenText->text(), QStringLiteral("Settings saved"));
    QCOMPARE(box->size(), QSize(320, 140));
    box->ShowClock(QStringLiteral("12:30"));
    QVERIFY(box->clockPanel->isVisible());
    QCOMPARE(clockFace->text(), QStringLiteral("12:30"));
    QCOMPARE(oksHeard, 0);
    box->OnOKButtonClick();

    QVERIFY(!window.isVisible());
    QCOMPARE(oksHeard, 1);
    // This event is static too, and cleanup() only calls PopupScreen::RemoveListeners. Without
    // this line the lambda would outlive the oksHeard it refers to.
    PopUpWindowController::ButtonOKClickEvent.unsubscribe(subscription);
}

int runPopupTests(int argc, char** argv) {
    PopupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PopupTest.moc"
