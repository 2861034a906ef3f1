/*
 * Builds a table of screen states crossed with window sizes and checks the layout of each
 * combination. A state is a function that takes a freshly booted scene and brings it to the screen
 * in question, partly by taps and partly by setting widgets directly. The data function pairs the
 * states with the sizes; the test function then boots a scene at the row's size, applies the
 * state, lets the screen settle and asks the layout checker for its findings. The order matters: a
 * state needs a booted scene, and the geometry is measured last. A row passes when the list of
 * findings is empty.
 */
#include "StudentInput.h"
#include "TouchScene.h"
#include "morse/MorseCharacter.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/TouchLayoutFindings.h"
#include "ui/mobile/MobileManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QtTest>
#include <functional>

namespace {

using ScreenState = std::function<void(TouchScene&)>;

// Makes one switch per label from the given template. The list must already have a layout, since
// the entries are added to it without a null check.
void addEntries(QWidget* list, const std::function<ToggleSwitch*(QWidget*)>& entryTemplate,
                const QStringList& labels) {
    for (const QString& text : labels) {
        ToggleSwitch* entry = entryTemplate(list);
        entry->SetLabelText(text);
        // The switch sits inside a row widget, so its parent goes into the layout; adding the
        // switch itself would take it out of that row.
        list->layout()->addWidget(entry->parentWidget());
    }
}

// The longest procedural signs and the longest figures a summary can show.
const QStringList kProSigns = {"<AR>", "<AS>", "<BK>",  "<BT>", "<CL>", "<CT>", "<DO>",  "<KN>",
                               "<SK>", "<SN>", "<SOS>", "<HH>", "<AA>", "<VE>", "<INT>", "<NJ>"};

// Writes the texts straight into the labels, so the widths are tested without playing an exercise
// or changing settings. The figures need not agree with one another.
void fillTheSummary(TouchScene& scene) {
    MobileManager& m = scene.mobile();
    m.wpmText->setText(QStringLiteral("35"));
    m.TransDelText->setText(QStringLiteral("T: 99"));
    m.ModeText->setText(QStringLiteral("Instructional"));
    m.LightDistText->setText(QStringLiteral("Dist: 0.75"));
    m.CharSpcText->setText(QStringLiteral("C: 2.5"));
    m.WordSpcText->setText(QStringLiteral("W: Dbl"));
    m.LvlCharText->setText(QStringLiteral("L: 43"));
    m.WordsLengthText->setText(QStringLiteral("10x7"));
    m.NewCharPctText->setText(QStringLiteral("N/F: 100%"));
    m.DiffCharFreqText->setText(QStringLiteral("D/F: 100%"));
    m.showLastAssessment(QStringLiteral("25wpm"), QStringLiteral("Lvl 43"), QStringLiteral("10x7"),
                         QStringLiteral("66.66667%"), QStringLiteral("2.5cs"));
}

// On a failed tap QVERIFY2 records the failure and returns from this helper only. The calling
// state carries on with its next step, so the test must look for the failure itself.
void openScreen(TouchScene& scene, const QString& button) {
    QVERIFY2(scene.tapNamed(button), qPrintable(button));
}

} // namespace

// Makes the function type known to Qt's meta-type system, which the test data columns use to store
// and fetch values.
Q_DECLARE_METATYPE(ScreenState)

// Every screen of the touch layout at a small phone's, a large phone's and a tablet's size:
// every control large enough for a finger and apart from the next, its text large enough to
// read, nothing cut off or lying over something else.
class MobileLayoutFitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two functions by the _data suffix and runs the second once for each row
    // the first adds.
    void everyScreenCanBeUsedWithAFinger_data();
    void everyScreenCanBeUsedWithAFinger();
};

void MobileLayoutFitTest::everyScreenCanBeUsedWithAFinger_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<ScreenState>("state");
    QList<QPair<QString, ScreenState>> states = {
        {QStringLiteral("the menu"), [](TouchScene&) {}},
        {QStringLiteral("the menu with every figure and an assessment"), fillTheSummary},
    };
    const QList<QPair<QString, QString>> screens = {
        {QStringLiteral("level and characters"), QStringLiteral("lvlCharPanelBtn")},
        {QStringLiteral("speed"), QStringLiteral("wpmScreenPanelBtn")},
        {QStringLiteral("display"), QStringLiteral("displaySettingsPanelBtn")},
        {QStringLiteral("spacing"), QStringLiteral("spcSettingsPanelBtn")},
        {QStringLiteral("mode"), QStringLiteral("modePanelBtn")},
        {QStringLiteral("general settings"), QStringLiteral("settingsPanelBtn")},
    };
    // The init capture copies the name into the lambda, which runs long after this loop and its
    // list are gone; a reference would dangle.
    for (const auto& [name, button] : screens)
        states.append({name, [button = button](TouchScene& scene) { openScreen(scene, button); }});
    states.append({QStringLiteral("all 44 difficult characters"), [](TouchScene& scene) {
                       addEntries(scene.mobile().diffCharListPanel, scene.mobile().diffCharTemplate,
                                  MorseCharacter::autoTrainerLevelList());
                       openScreen(scene, QStringLiteral("diffCharPanelBtn"));
                   }});
    states.append({QStringLiteral("the procedural signs"), [](TouchScene& scene) {
                       addEntries(scene.mobile().prosignsListPanel, scene.mobile().prosignTemplate,
                                  kProSigns);
                       openScreen(scene, QStringLiteral("prosignsPanelBtn"));
                   }});
    // The mode screen with every part it can show: the keys of one's own text, the
    // conversation's kind and the calibrated keying; and the calibration screen itself.
    states.append({QStringLiteral("the mode screen with the keys for one's own text"), [](TouchScene& scene) {
                       openScreen(scene, QStringLiteral("modePanelBtn"));
                       // Index 2 is the custom messages and index 1 below is transmit practice;
                       // together they show both the text row and the keying row.
                       scene.mobile().trainingModeMobileDropdown->setCurrentIndex(2);
                       scene.mobile().exerciseKindDropdown->setCurrentIndex(1);
                   }});
    states.append({QStringLiteral("the mode screen for a conversation"), [](TouchScene& scene) {
                       openScreen(scene, QStringLiteral("modePanelBtn"));
                       scene.mobile().exerciseKindDropdown->setCurrentIndex(2);
                   }});
    states.append({QStringLiteral("the calibration screen"), [](TouchScene& scene) {
                       openScreen(scene, QStringLiteral("modePanelBtn"));
                       // Transmit practice is chosen before the calibration button is tapped,
                       // because receive practice does not show the keying row.
                       scene.mobile().exerciseKindDropdown->setCurrentIndex(1);
                       openScreen(scene, QStringLiteral("dotTimeCalibrateBtn"));
                   }});
    states.append({QStringLiteral("the reset confirmation"), [](TouchScene& scene) {
                       openScreen(scene, QStringLiteral("settingsPanelBtn"));
                       openScreen(scene, QStringLiteral("resetBtn"));
                   }});
    states.append({QStringLiteral("the transmit screen while flashing"),
                   [](TouchScene& scene) { QVERIFY(scene.requestMessage(QStringLiteral("transmitBtn"))); }});
    states.append({QStringLiteral("the transmit screen with a graded copy"), [](TouchScene& scene) {
                       QVERIFY(scene.requestMessage(QStringLiteral("transmitBtn")));
                       MobileManager& m = scene.mobile();
                       // These calls put the screen into its graded state directly, without
                       // waiting for the message to finish. The copy and the 50% are fixed
                       // samples; no grading takes place here.
                       m.offerCheckAfterPlay();
                       m.showAnswerBox();
                       m.showGradedCopy(QStringLiteral("<color=green>KMRS</color> <color=red>UAPT</color>"),
                                        QStringLiteral("50%"));
                       m.showMessage(QStringLiteral("KMRS KMRT"));
                   }});
    states.append(
        {QStringLiteral("the transmit screen with the keyboard of all characters"), [](TouchScene& scene) {
             scene.mobile().diffCharItems = MorseCharacter::autoTrainerLevelList();
             QVERIFY(scene.requestMessage(QStringLiteral("transmitBtn")));
             scene.mobile().offerCheckAfterPlay();
             openScreen(scene, QStringLiteral("ShowKeyboardBtn"));
         }});
    // The 17 states at three sizes give 51 rows, with names such as "speed at 360 x 640".
    for (const QSize window : {QSize(360, 640), QSize(412, 915), QSize(768, 1024)}) {
        for (const auto& [name, state] : states)
            QTest::addRow("%s at %d x %d", qPrintable(name), window.width(), window.height())
                << window << state;
    }
}

void MobileLayoutFitTest::everyScreenCanBeUsedWithAFinger() {
    QFETCH(QSize, window);
    QFETCH(ScreenState, state);
    TouchScene scene(window);
    scene.boot();
    // If the window took another size, the findings would describe a layout the row does not name.
    QCOMPARE(scene.fixture.window().size(), window);
    state(scene);
    // A QVERIFY that fails inside a state leaves only that function, so without this check the
    // wrong screen would be measured and its findings would hide the real failure.
    if (QTest::currentTestFailed())
        return;
    // The program gets a second to run on, then pending Qt events such as layout requests are
    // delivered, so that the final geometry is measured.
    scene.fixture.stepSeconds(1.0);
    QApplication::processEvents();

    const QStringList findings = TouchLayoutFindings::inWindow(&scene.fixture.program().stage(),
                                                               LayoutManager::instance->mobileCanvas);
    // The findings are joined one to a line, so a single failure reports them together.
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(MobileLayoutFitTest)
#include "MobileLayoutFitTest.moc"
