/*
 * Checks what the style sheet and the drawing code really put on screen: fonts, text colours,
 * panel backgrounds and button states. Tests boot a fixture, reach the widgets through the
 * managers' instances and compare fonts, palettes, text runs or pixels grabbed from the stage.
 * Pixel tests set the window size before they grab, so that their sample points lie in a known
 * layout. Two small colour calculations supply the expected values.
 */
#include "ProgramFixture.h"
#include "keying/CalibrateScreen.h"
#include "platform/Stage.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/style/StyleSheet.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

// CIE lightness L* (0 black to 100 white) of an sRGB colour.
double lightnessOf(const QColor& colour) {
    // Undoes the sRGB transfer curve, since luminance has to be summed from linear light. The
    // curve is straight near black and a power function above; a full channel of 1.0 gives 1.0.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    // The cube root is replaced by a straight line near black, as CIE defines it. Black gives f =
    // 16/116 and so L* 0; white gives f = 1 and so L* 100.
    const double f = luminance > 0.008856 ? std::cbrt(luminance) : 7.787 * luminance + 16.0 / 116.0;
    return 116.0 * f - 16.0;
}

const QString kGradedCopy = QStringLiteral("<color=green>K</color><color=red>M</color>");

// The colour the stage shows inside `widget`, beside its left edge, halfway down: clear of a
// centred caption.
QColor shownColourInside(platform::Stage& stage, const QWidget* widget) {
    // Grabbing renders the stage even when the window is not shown. The widget position is used
    // directly as an image position, which holds at a device pixel ratio of 1.
    const QImage picture = stage.grab().toImage();
    return picture.pixelColor(widget->mapTo(&stage, QPoint(8, widget->height() / 2)));
}

// The panel colour of the style sheet, rgba(9, 14, 28, 88%), laid over `scene`.
QColor panelOver(const QColor& scene) {
    // Ordinary alpha blending, rounded per channel. Over a scene with red 100, the red is 0.88 * 9
    // + 0.12 * 100 = 19.92, so 20.
    const auto mix = [](int panel, int behind) { return int(std::lround(0.88 * panel + 0.12 * behind)); };
    return QColor(mix(9, scene.red()), mix(14, scene.green()), mix(28, scene.blue()));
}

} // namespace

class StyleTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowWearsTheBuiltInStyleSheet();
    void rightAndWrongCharactersDifferInLightnessAndWrongOnesAreUnderlined();
    void bothLayoutsDrawTheGradedCopyInTheSameColours();
    void theCopyAndTheMessageAreSetLarge();
    void aFullHdWindowGetsTheLargerType();
    void theMenuIsADarkPanelOverTheScene();
    void theHintInTheEntryIsClearWhileTheEntryHoldsText();
    void theCalibrationButtonShowsTheColourOfItsState();
};

void StyleTest::theWindowWearsTheBuiltInStyleSheet() {
    const QString sheet = StyleSheet::text();
    // Checked first because an empty sheet would also equal the style sheet of an unstyled stage.
    QVERIFY2(sheet.contains(QStringLiteral("#checkLogEntryInput")), "the style sheet is in the resources");
    ProgramFixture fixture;
    fixture.boot();
    QCOMPARE(fixture.program().stage().styleSheet(), sheet);
}

void StyleTest::rightAndWrongCharactersDifferInLightnessAndWrongOnesAreUnderlined() {
    const double right = lightnessOf(OptionLists::kRightColour);
    const double wrong = lightnessOf(OptionLists::kWrongColour);
    // The signed difference also demands that the right colour is the lighter one. Lightness and
    // the underline keep the two apart for readers who cannot tell green from red.
    QVERIFY2(right - wrong >= 25.0, qPrintable(QStringLiteral("L* %1 against %2").arg(right).arg(wrong)));
    // Both stay readable on the dark check log.
    QVERIFY(wrong >= 50.0);
}

void StyleTest::bothLayoutsDrawTheGradedCopyInTheSameColours() {
    ProgramFixture fixture;
    fixture.boot();
    // Both managers exist after one boot, whichever layout is in use, so one fixture serves for
    // both entries.
    for (TextEntryField* entry : {UIManager::instance->checkLogEntryInput.data(),
                                  MobileManager::instance->checkLogEntryInput.data()}) {
        QVERIFY(entry);
        entry->setText(kGradedCopy);
        const QList<TextEntryField::Run> runs = entry->shownRuns();
        // The markup has to turn into exactly two runs, K and then M, with no run for the tags.
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].colour, OptionLists::kRightColour);
        QVERIFY(!runs[0].underlined);
        QCOMPARE(runs[1].colour, OptionLists::kWrongColour);
        QVERIFY(runs[1].underlined);
    }
}

void StyleTest::theCopyAndTheMessageAreSetLarge() {
    ProgramFixture fixture;
    fixture.boot();
    UIManager& ui = *UIManager::instance;
    // The window is not shown here, and Qt applies style sheet fonts when a widget is polished, so
    // polishing is forced before the fonts are read.
    ui.checkLogEntryInput->ensurePolished();
    ui.morseCodeMessage->ensurePolished();
    QCOMPARE(ui.checkLogEntryInput->font().pixelSize(), 32);
    QVERIFY(ui.checkLogEntryInput->font().bold());
    // QFontInfo describes the font that was actually found, whereas the QFont only holds the
    // request.
    QVERIFY(QFontInfo(ui.checkLogEntryInput->font()).fixedPitch());
    QCOMPARE(ui.morseCodeMessage->font().pixelSize(), 30);
    // The menu's own text is smaller.
    ui.transmitContinous->ensurePolished();
    QCOMPARE(ui.transmitContinous->font().pixelSize(), 13);
}

void StyleTest::aFullHdWindowGetsTheLargerType() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    UIManager& ui = *UIManager::instance;
    // Shown before resizing, because Qt holds back the resize event of a hidden window and the
    // type size could not follow at once.
    stage.show();
    stage.resize(1920, 1080);
    QCOMPARE(ui.checkLogEntryInput->font().pixelSize(), 40);
    QCOMPARE(ui.transmitContinous->font().pixelSize(), 15);
    // Going back must restore the smaller type, so the change has to work in both directions.
    stage.resize(1280, 720);
    QCOMPARE(ui.checkLogEntryInput->font().pixelSize(), 32);
    QCOMPARE(ui.transmitContinous->font().pixelSize(), 13);
    // The panels still draw their backgrounds after the type changed.
    QVERIFY(ui.menuPanel->testAttribute(Qt::WA_StyledBackground));
}

void StyleTest::theMenuIsADarkPanelOverTheScene() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    fixture.step(2);
    UIManager& ui = *UIManager::instance;
    QVERIFY(ui.isMenuOn);
    // In the panel's top-left corner, inside its margins, where no control lies.
    const QPoint corner = ui.menuPanel->mapTo(&stage, QPoint(2, 2));
    const QColor withMenu = stage.grab().toImage().pixelColor(corner);
    // The same pixel is grabbed with and without the menu, and no frame is stepped in between, so
    // the scene behind it has no time to move.
    ui.ToggleMenu();
    QVERIFY(!ui.isMenuOn);
    const QColor sceneOnly = stage.grab().toImage().pixelColor(corner);
    const QColor expected = panelOver(sceneOnly);
    // The largest difference of the three channels; up to 3 of 255 is allowed for rounding in the
    // blending.
    const int off =
        std::max({std::abs(withMenu.red() - expected.red()), std::abs(withMenu.green() - expected.green()),
                  std::abs(withMenu.blue() - expected.blue())});
    QVERIFY2(off <= 3, qPrintable(QStringLiteral("%1 with the menu over %2; the panel would give %3")
                                      .arg(withMenu.name(), sceneOnly.name(), expected.name())));
}

void StyleTest::theHintInTheEntryIsClearWhileTheEntryHoldsText() {
    ProgramFixture fixture;
    fixture.boot();
    UIManager& ui = *UIManager::instance;
    TextEntryField* entry = ui.checkLogEntryInput;
    QLabel* hint = ui.checkLogInputPlaceholder;
    entry->clear();
    QVERIFY(hint->palette().color(QPalette::WindowText).alpha() > 0);
    // The hint covers the whole entry, so it would be drawn over typed text if it did not turn
    // clear.
    QCOMPARE(hint->geometry(), entry->rect());
    // Visibility is asked relative to the entry because the window itself is not shown. The value
    // is kept to prove that setting text changes the hint's colour and not its visibility.
    const bool shown = hint->isVisibleTo(entry);
    entry->setText(QStringLiteral("CQ"));
    QCOMPARE(hint->palette().color(QPalette::WindowText).alpha(), 0);
    // Showing and hiding the hint stays with the layouts.
    QCOMPARE(hint->isVisibleTo(entry), shown);
    entry->clear();
    QVERIFY(hint->palette().color(QPalette::WindowText).alpha() > 0);
}

void StyleTest::theCalibrationButtonShowsTheColourOfItsState() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    UIManager& ui = *UIManager::instance;
    // Opens the calibration screen, so that the button is laid out and can be sampled.
    ui.Calibrate(QStringLiteral("Dot"));
    QPushButton* button = ui.calibrateScreen->calibrateBtn;
    fixture.step(2);
    const QColor waiting = shownColourInside(stage, button);
    // The static function is called directly on the button, which sets the state without keying a
    // calibration.
    CalibrateScreen::SetButtonCalibrating(button);
    const QColor calibrating = shownColourInside(stage, button);
    // Ranges rather than an exact colour: clearly green while calibrating, and nearly white while
    // waiting, where lightness() runs from 0 to 255.
    QVERIFY2(calibrating.green() > 200 && calibrating.red() < 80 && calibrating.blue() < 80,
             qPrintable(calibrating.name()));
    QVERIFY2(waiting.lightness() > 200 && waiting != calibrating, qPrintable(waiting.name()));
    // The palette must agree with the pixel, which shows that the style sheet does not paint over
    // the palette's colour.
    QCOMPARE(button->palette().color(QPalette::Button), calibrating);
    CalibrateScreen::SetButtonNormal(button);
    QCOMPARE(shownColourInside(stage, button), waiting);
}

QTEST_MAIN(StyleTest)
#include "StyleTest.moc"
