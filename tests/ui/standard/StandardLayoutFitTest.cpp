/*
 * Boots the standard interface, brings the menu into a chosen state at a chosen window size and
 * measures what is laid out. Sizes and states come from the data slots; the test bodies apply them
 * with showWindow() and act on the menu, and several call settle() before they read any geometry.
 * Two questions are asked of the layout: whether controls can be seen and clicked, and whether
 * type, switches and buttons grow with the window. The helpers at the top choose the controls to
 * judge and measure the menu's type. Each test slot builds its own ExerciseScene, so no menu state
 * passes from one row to the next.
 */
#include "StandardScene.h"
#include "StudentInput.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutFindings.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <functional>

using namespace standard;

namespace {

using MenuState = std::function<void(ExerciseScene&)>;

// qobject_cast gives null for a widget of another class, so one match among the four casts is
// enough. A new kind of control that derives from none of these classes has to be added here, or
// the reach test passes over it silently.
bool isClickableKind(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const ToggleSwitch*>(widget);
}

// The menu's controls that a student can use: shown, usable and not faded out.
QList<QWidget*> usableMenuControls(ExerciseScene& scene) {
    // findChildren() searches the whole tree below the menu panel, so controls nested in
    // sub-panels are found too. The list holds plain pointers that the menu owns and is good only
    // while that menu exists.
    QList<QWidget*> controls;
    QWidget* window = &scene.fixture.window();
    for (QWidget* widget : scene.ui().menuPanel->findChildren<QWidget*>()) {
        if (isClickableKind(widget) && widget->isEnabled() && LayoutFindings::isShownControl(widget, window))
            controls.append(widget);
    }
    return controls;
}

// The controls that cannot be clicked even when the menu is scrolled to them, each with why.
QStringList unreachableMenuControls(ExerciseScene& scene) {
    // Scrolls to one control after another and judges each where it then stands, so the scroll
    // position is changed for the caller. An empty result also comes from a menu without usable
    // controls, which is why the caller counts them first.
    QStringList unreachable;
    QScrollArea* scroll = menuScroll(scene);
    for (QWidget* control : usableMenuControls(scene)) {
        // Margins of 0 replace Qt's default of 50 pixels: the view moves no further than it must,
        // and a control may end flush with its edge, the tightest place in which it still has to
        // be clickable.
        scroll->ensureWidgetVisible(control, 0, 0);
        // Pending events are handled first, so that the control is judged at its new place and not
        // at the one before the scroll.
        QApplication::processEvents();
        if (!student::canClick(control))
            unreachable.append(student::whyNotClickable(control));
    }
    return unreachable;
}

// Takes the caption of the transmit button as the sample for the menu's type.
int menuTextPixels(ExerciseScene& scene) {
    QWidget* caption = scene.ui().transmit;
    // A style sheet's font reaches a widget when it is polished; without this the font read below
    // could be the one from before.
    caption->ensurePolished();
    // QFontInfo reports the font that is really used, in pixels, even where the requested font
    // gives its size in points.
    return QFontInfo(caption->font()).pixelSize();
}

} // namespace

// Lets a std::function travel through a test column, which stores its values by meta-type. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MenuState)

class StandardLayoutFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyShownControlCanBeSeenWholeAndAlone_data();
    void everyShownControlCanBeSeenWholeAndAlone();
    void theMenuNeverScrollsSidewaysAndEveryControlCanBeReached_data();
    void theMenuNeverScrollsSidewaysAndEveryControlCanBeReached();
    void theMenuOfReceivePracticeFitsA1280By720WindowWithoutScrolling_data();
    void theMenuOfReceivePracticeFitsA1280By720WindowWithoutScrolling();
    void theMenuTextGrowsWithTheWindow();
    void theSwitchesAndTheCheckLogsButtonsGrowWithTheType();
};

// Ten states at three window sizes make 30 rows. A state is a function that the test runs after
// boot; a QVERIFY inside it leaves only that function, so the test has to ask afterwards whether
// it failed.
void StandardLayoutFitTest::everyShownControlCanBeSeenWholeAndAlone_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<MenuState>("state");
    const QList<QPair<QString, MenuState>> states = {
        {QStringLiteral("the menu as it starts"), [](ExerciseScene&) {}},
        {QStringLiteral("the difficult characters of level 10"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("autoTrainerLevel"), 9); }},
        {QStringLiteral("the advanced settings open"),
         [](ExerciseScene& scene) { QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn"))); }},
        {QStringLiteral("transmit practice with the advanced settings"),
         [](ExerciseScene& scene) {
             click(switchNamed(scene, QStringLiteral("practiceXmitMode")));
             QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
         }},
        {QStringLiteral("conversation"),
         [](ExerciseScene& scene) { click(switchNamed(scene, QStringLiteral("conversationMode"))); }},
        {QStringLiteral("instructional texts"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("trainingModeDropdown"), 1); }},
        {QStringLiteral("custom text"),
         [](ExerciseScene& scene) { choose(scene, QStringLiteral("trainingModeDropdown"), 2); }},
        {QStringLiteral("the check log of a running exercise"),
         [](ExerciseScene& scene) { QVERIFY(scene.requestMessage()); }},
        {QStringLiteral("the on-screen keyboard over an exercise"),
         [](ExerciseScene& scene) {
             QVERIFY(scene.requestMessage());
             QVERIFY(scene.press(QStringLiteral("ShowKeyboardBtn")));
         }},
        {QStringLiteral("a stored assessment in the menu"),
         [](ExerciseScene& scene) {
             // Any change of a setting stores the record that the assessment is added to.
             choose(scene, QStringLiteral("autoTrainerLevel"), 1);
             // The record exists only once a setting has been changed, hence the choice before it.
             // The copy is then given an assessment and handed to a restart, because the menu is
             // to show it as something loaded and not as something just earned.
             const std::optional<PlayerData> stored = storedRecord();
             QVERIFY(stored.has_value());
             PlayerData record = *stored;
             record.lastWpm = 25.0f;
             record.lastLvl = 43.0f;
             record.lastNumWords = 10.0f;
             record.lastCharsWord = 10.0f;
             record.lastScoreResult = 66.66667f;
             record.lastCharSpc = 3.0f;
             restartWith(scene, record);
             QVERIFY(!scene.ui().lastAssessmentGO->isHidden());
         }},
    };
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
        for (const auto& [name, state] : states) {
            const QString row =
                QStringLiteral("%1 at %2 x %3").arg(name).arg(window.width()).arg(window.height());
            // The values must have exactly the column types declared above, in the same order:
            // QSize, then MenuState.
            QTest::newRow(qPrintable(row)) << window << state;
        }
    }
}

void StandardLayoutFitTest::everyShownControlCanBeSeenWholeAndAlone() {
    QFETCH(QSize, window);
    QFETCH(MenuState, state);
    ProgramFixture::Setup setup;
    // With several displays the menu offers the next one too.
    setup.displays = {QSize(1920, 1080), QSize(1280, 720)};
    ExerciseScene scene(setup);
    scene.boot();
    showWindow(scene, window);
    state(scene);
    // Without this a state that failed halfway would go on to be measured, and the layout findings
    // would hide the real cause.
    if (QTest::currentTestFailed())
        return;
    // Again after a restart, which builds a new window.
    showWindow(scene, window);
    settle(scene);
    // Compared with isMenuOn and not with true, so that the line holds whether the state left the
    // menu open or closed.
    QCOMPARE(scene.ui().switchMonitorBtn->isVisible(), scene.ui().isMenuOn);

    const QStringList findings = LayoutFindings::inWindow(&scene.fixture.program().stage());
    // Printed before the comparison, since QCOMPARE reports only the two counts and not which
    // controls are at fault.
    if (!findings.isEmpty())
        qWarning().noquote() << findings.join(QLatin1Char('\n'));
    QCOMPARE(findings.size(), 0);
}

// Six window sizes with two kinds of exercise make 12 rows, from 800 x 600 up to 3840 x 2160.
void StandardLayoutFitTest::theMenuNeverScrollsSidewaysAndEveryControlCanBeReached_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("kind");
    const QList<QSize> windows = {QSize(800, 600),  QSize(960, 720),   QSize(1024, 768),
                                  QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)};
    for (const QSize window : windows) {
        // Transmit practice shows the most settings; receive practice is where a student starts.
        for (const QString& kind : {QStringLiteral("practiceRecvMode"), QStringLiteral("practiceXmitMode")}) {
            const QString row =
                QStringLiteral("%1 x %2, %3").arg(window.width()).arg(window.height()).arg(kind);
            QTest::newRow(qPrintable(row)) << window << kind;
        }
    }
}

void StandardLayoutFitTest::theMenuNeverScrollsSidewaysAndEveryControlCanBeReached() {
    QFETCH(QSize, window);
    QFETCH(QString, kind);
    ExerciseScene scene;
    scene.boot();
    showWindow(scene, window);
    // A window that refused the size, for instance because its content needs more room, would
    // otherwise be tested under the wrong row's name.
    QCOMPARE(scene.fixture.window().size(), window);
    if (!switchNamed(scene, kind)->isOn())
        click(switchNamed(scene, kind));
    QScrollArea* scroll = menuScroll(scene);
    QVERIFY(scroll);
    // In a low window the button can lie below the visible part of the menu, so it is scrolled
    // into view before it is pressed.
    scroll->ensureWidgetVisible(scene.ui().advanceSettingsBtn, 0, 0);
    QVERIFY(scene.press(QStringLiteral("advanceSettingsBtn")));
    settle(scene);

    QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("the menu's content is %1 wide in a view of %2")
                            .arg(scroll->widget()->width())
                            .arg(scroll->viewport()->width())));
    // Guards the next check against passing on nothing: with no usable controls the list of
    // unreachable ones would be empty as well.
    QVERIFY(usableMenuControls(scene).size() > 20);
    const QStringList unreachable = unreachableMenuControls(scene);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
}

// The number is the option's index in trainingModeDropdown.
void StandardLayoutFitTest::theMenuOfReceivePracticeFitsA1280By720WindowWithoutScrolling_data() {
    QTest::addColumn<int>("messages");
    QTest::newRow("the auto trainer") << 0;
    QTest::newRow("instructional texts") << 1;
    QTest::newRow("custom text") << 2;
}

void StandardLayoutFitTest::theMenuOfReceivePracticeFitsA1280By720WindowWithoutScrolling() {
    QFETCH(int, messages);
    ExerciseScene scene;
    scene.boot();
    showWindow(scene, QSize(1280, 720));
    choose(scene, QStringLiteral("trainingModeDropdown"), messages);
    // The pitch and the volume of the tone, and the refused speed's range, take their room too.
    click(switchNamed(scene, QStringLiteral("sidetoneOn")));
    // 500 lies outside the 1 to 99 that the speed field takes, so its range hint appears. The hint
    // goes away again after a few seconds, so the height is judged soon after this.
    typeAndCommit(field(scene, QStringLiteral("WPM")), QStringLiteral("500"));
    settle(scene);

    QScrollArea* scroll = menuScroll(scene);
    QVERIFY2(!scroll->verticalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("the menu's content is %1 high in a view of %2")
                            .arg(scroll->widget()->height())
                            .arg(scroll->viewport()->height())));
}

void StandardLayoutFitTest::theMenuTextGrowsWithTheWindow() {
    ExerciseScene scene;
    scene.boot();
    QList<int> pixels;
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
        showWindow(scene, window);
        pixels.append(menuTextPixels(scene));
    }
    QVERIFY2(pixels[0] < pixels[1] && pixels[1] < pixels[2],
             qPrintable(QStringLiteral("%1, %2 and %3 px").arg(pixels[0]).arg(pixels[1]).arg(pixels[2])));
    // Text on a 4K window keeps a share of the window near the one it has on a small one.
    QVERIFY2(pixels[2] >= 1.5 * pixels[0], qPrintable(QString::number(pixels[2])));
    // A smaller window keeps text that reads with ease.
    showWindow(scene, QSize(800, 600));
    // The same size as at 1280 x 720 means that the type has a lower limit, and that it also
    // shrinks back after the 4K window.
    QCOMPARE(menuTextPixels(scene), pixels[0]);
}

// The sizes of a switch of the menu and of the check log's buttons, with the type of the switch's
// label, in a window of that size.
struct SwitchSizes {
    int type = 0;
    // Keyed by the measured part or by a button's object name. Widths are held here too, under
    // "width" and "knob width".
    QMap<QString, int> heights;
};

SwitchSizes heightsAt(ExerciseScene& scene, QSize window) {
    showWindow(scene, window);
    settle(scene);
    SwitchSizes measured;
    ToggleSwitch* control = switchNamed(scene, QStringLiteral("practiceRecvMode"));
    measured.type = control->lblTextField->fontInfo().pixelSize();
    measured.heights.insert(QStringLiteral("height"), control->height());
    measured.heights.insert(QStringLiteral("width"), control->width());
    measured.heights.insert(QStringLiteral("track height"), control->backgroundImage->height());
    measured.heights.insert(QStringLiteral("knob width"), control->toggleIndicator->width());
    // The casts give the braced list one element type; the loop could not deduce it from different
    // button classes.
    for (QWidget* button :
         {static_cast<QWidget*>(scene.ui().CheckLogBtn), static_cast<QWidget*>(scene.ui().CheckLogReplayBtn),
          static_cast<QWidget*>(scene.ui().CheckLogNextBtn), static_cast<QWidget*>(scene.ui().MenuBtn)})
        measured.heights.insert(button->objectName(), button->height());
    return measured;
}

void StandardLayoutFitTest::theSwitchesAndTheCheckLogsButtonsGrowWithTheType() {
    ExerciseScene scene;
    scene.boot();
    // The check log is in sight while an exercise runs.
    QVERIFY(scene.requestMessage());
    const SwitchSizes small = heightsAt(scene, QSize(1280, 720));
    const SwitchSizes large = heightsAt(scene, QSize(3840, 2160));

    // One operand is made a double so that the division keeps its fraction.
    const double grown = double(large.type) / small.type;
    QVERIFY2(grown > 2.0, qPrintable(QString::number(grown)));
    // Each grows about as much as the type does (give or take the rounding of small sizes), so
    // that the switch stays in proportion with its label and each button with its caption.
    for (auto control = small.heights.cbegin(); control != small.heights.cend(); ++control) {
        // value() gives 0 for a key that the large window lacks, which then fails the check below.
        const int height = large.heights.value(control.key());
        // Only a lower bound, with 15 % of slack. If the type grows from 12 to 36 px, grown is 3,
        // and a part 40 px high must reach at least 0.85 * 3 * 40 = 102 px.
        QVERIFY2(height >= 0.85 * grown * control.value(),
                 qPrintable(QStringLiteral("%1: %2 px at 1280 x 720, %3 px at 3840 x 2160")
                                .arg(control.key())
                                .arg(control.value())
                                .arg(height)));
    }
}

QTEST_MAIN(StandardLayoutFitTest)
#include "StandardLayoutFitTest.moc"
