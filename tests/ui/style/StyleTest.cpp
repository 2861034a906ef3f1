/*
 * Checks the look of the booted program in three ways: by the fonts and palettes its widgets hold,
 * by pixels sampled from a picture of the stage, and by whether widgets have been polished at all.
 * Each test boots a ProgramFixture of its own, brings the window to a known size where size
 * matters, opens the panel it needs and steps the program before sampling. The colour functions at
 * the top turn sampled or palette colours into luminance, contrast and lightness. UIManager,
 * MobileManager and LayoutManager are reached through static instance pointers, so they can be
 * used only after a fixture has booted.
 */
#include "ProgramFixture.h"
#include "keying/CalibrateScreen.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/style/MorselightStyle.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <cmath>

namespace {

// WCAG relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor& colour) {
    // Undoes the sRGB encoding of one channel in the range 0 to 1: linear near black, a power
    // curve above. A channel of 0.5 comes out at about 0.214, so mid grey has far less than half
    // the luminance of white.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the two colours does not matter, as the lighter one always goes on top. White
// against black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1. The 0.05 also keeps
// the division defined for black.
double contrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// CIE lightness L* (0 black to 100 white) of an sRGB colour.
double lightnessOf(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    // The cube root holds above the threshold and a straight line below it, where the root would
    // be too steep. Luminance 0 gives f = 16/116 and so L* 0; luminance 1 gives f = 1 and L* 100;
    // luminance 0.18 gives about 49.5.
    const double f = luminance > 0.008856 ? std::cbrt(luminance) : 7.787 * luminance + 16.0 / 116.0;
    return 116.0 * f - 16.0;
}

// One right and one wrong character in the markup the check log entry takes. The colour names act
// as marks here: the entry is expected to draw them in the OptionLists colours.
const QString kGradedCopy = QStringLiteral("<color=green>K</color><color=red>M</color>");

// The colour the stage shows inside `widget`, beside its left edge, halfway down: clear of a
// centred caption.
QColor shownColourInside(platform::Stage& stage, const QWidget* widget) {
    // The whole stage is grabbed, not the widget alone, so a translucent widget is sampled as
    // blended with what lies behind it. The mapped point serves directly as a pixel position,
    // which holds at a device pixel ratio of 1.
    const QImage picture = stage.grab().toImage();
    return picture.pixelColor(widget->mapTo(&stage, QPoint(8, widget->height() / 2)));
}

// The colour a panel shows on screen, along its top inside its edge, where no control lies.
QColor shownPanelColour(platform::Stage& stage, const QWidget* panel) {
    const QImage picture = stage.grab().toImage();
    return picture.pixelColor(panel->mapTo(&stage, QPoint(panel->width() / 2, 3)));
}

// The style gives a widget its font when it is polished, which may not have happened yet for a
// hidden one; polishing first makes the reading independent of that. QFontInfo reports the font
// really matched, not the one asked for.
int pixelsOf(QWidget* widget) {
    widget->ensurePolished();
    return QFontInfo(widget->font()).pixelSize();
}

// Searches the whole window that holds the menu, popups and the other canvases included. canvasOf
// and a search below it narrow the lookup to one layout.
QWidget* namedIn(const QString& name) {
    return UIManager::instance->menuPanel->window()->findChild<QWidget*>(name);
}

// Gives null for an unknown name. Several callers use the result at once, so the name must be that
// of an existing child of the stage.
QWidget* canvasOf(ProgramFixture& fixture, const QString& name) {
    return fixture.program().stage().findChild<QWidget*>(name);
}

// How the style has set out every named widget of a canvas: its type, colours, background and
// the least and largest sizes the sheet gives it.
QMap<QString, QString> styleOf(ProgramFixture& fixture, const QString& canvasName) {
    // Keyed by object name, so of several widgets sharing a name the last one found is kept.
    QMap<QString, QString> widgets;
    for (QWidget* widget : canvasOf(fixture, canvasName)->findChildren<QWidget*>()) {
        // Unnamed widgets have no key to compare by, and names starting with qt_ belong to the
        // parts Qt builds inside its own widgets.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        widget->ensurePolished();
        const QFontInfo type(widget->font());
        const QPalette& colours = widget->palette();
        // The whole look goes into one string, so that two looks compare with a single test and a
        // mismatch can be printed as it is. HexArgb keeps the alpha, without which a translucent
        // and an opaque ink would read the same.
        widgets[widget->objectName()] =
            QStringLiteral("%1: %2px %3 weight %4, %5 on %6, %7x%8 to %9x%10, styled background %11")
                .arg(QString::fromLatin1(widget->metaObject()->className()))
                .arg(type.pixelSize())
                .arg(type.family())
                .arg(type.weight())
                .arg(colours.color(widget->foregroundRole()).name(QColor::HexArgb),
                     colours.color(widget->backgroundRole()).name(QColor::HexArgb))
                .arg(widget->minimumWidth())
                .arg(widget->minimumHeight())
                .arg(widget->maximumWidth())
                .arg(widget->maximumHeight())
                .arg(widget->testAttribute(Qt::WA_StyledBackground));
    }
    return widgets;
}

// An upright window, narrower than it is high, used for both runs of the touch layout comparison.
constexpr QSize kPhoneWindow(412, 915);

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once for each row.
class StyleTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowWearsTheTrainersOwnStyleAndNoStyleSheet();
    void aWidgetTakesTheTypeAndInkOfItsRole_data();
    void aWidgetTakesTheTypeAndInkOfItsRole();
    void theTouchLayoutsCaptionsFollowTheirMarks();
    void thePopupIsARoundedBorderedPanel();
    void theStartButtonIsBlueOnlyWhileUsable();
    void rightAndWrongCharactersDifferInLightnessAndWrongOnesAreUnderlined();
    void bothLayoutsDrawTheGradedCopyInTheSameColours();
    void theCopyAndTheMessageAreSetLargerThanTheMenu();
    void aFullHdWindowGetsLargerTypeThanAnHdOne();
    void theMenuIsAPanelDarkerThanTheSceneBehindIt();
    void textStandsOutFromItsPanel_data();
    void textStandsOutFromItsPanel();
    void theHintInTheEntryIsClearWhileTheEntryHoldsText();
    void theCalibrationButtonShowsTheColourOfItsState();
    void theCalibrationButtonKeepsItsRoundedCornersInEitherColour();
    void theLayoutNotChosenIsLeftUnstyledWhileHidden_data();
    void theLayoutNotChosenIsLeftUnstyledWhileHidden();
    void theTouchLayoutShownLaterLooksAsWhenChosenAtStart();
};

// The look is drawn by the trainer's style; a style sheet would cost every widget it styles
// kilobytes of its own.
void StyleTest::theWindowWearsTheTrainersOwnStyleAndNoStyleSheet() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    QVERIFY(qobject_cast<MorselightStyle*>(stage.style()));
    QVERIFY(qApp->styleSheet().isEmpty());
    // The names are gathered before the check so that one failure lists every offender. A widget
    // without a name adds an empty string, which still makes the list non-empty.
    QStringList sheets;
    for (const QWidget* widget : stage.findChildren<QWidget*>()) {
        if (!widget->styleSheet().isEmpty())
            sheets << widget->objectName();
    }
    QVERIFY2(sheets.isEmpty(), qPrintable(sheets.join(QStringLiteral(", "))));
}

// Each row names a widget, the layout it is looked up in, and the font size in pixels, weight,
// pitch and ink expected of it. The three named colours are inks that several rows share or that
// mark a role; the other inks are written in their row.
void StyleTest::aWidgetTakesTheTypeAndInkOfItsRole_data() {
    QTest::addColumn<LayoutModes>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("monospaced");
    QTest::addColumn<QColor>("ink");
    const QColor text(0xe3, 0xea, 0xf4);
    const QColor quiet(0x9a, 0xab, 0xc2);
    const QColor score(0xff, 0xd2, 0x7a);
    QTest::newRow("a menu label") << LayoutModes::STANDARD << "UseDoubleFlashLabel" << 13 << false << false
                                  << text;
    QTest::newRow("a group's caption")
        << LayoutModes::STANDARD << "proSignsCaption" << 12 << true << false << quiet;
    QTest::newRow("a refused value's range")
        << LayoutModes::STANDARD << "WPMRangeHint" << 12 << false << false << score;
    QTest::newRow("the effective speed")
        << LayoutModes::STANDARD << "effectiveSpeedText" << 11 << false << false << quiet;
    QTest::newRow("the flashed message")
        << LayoutModes::STANDARD << "morseCodeMessage" << 30 << true << true << QColor(0xff, 0xe6, 0xb5);
    QTest::newRow("the copy") << LayoutModes::STANDARD << "checkLogEntryInput" << 32 << true << true
                              << QColor(0xf4, 0xf7, 0xfb);
    QTest::newRow("the score") << LayoutModes::STANDARD << "checkLogPercent" << 24 << true << false << score;
    QTest::newRow("the start button")
        << LayoutModes::STANDARD << "transmit" << 13 << true << false << QColor(Qt::white);
    QTest::newRow("the reset question")
        << LayoutModes::STANDARD << "popupText" << 17 << false << false << text;
    // This ink is the ordinary text colour, 0xe3eaf4 or 227, 234, 244, at alpha 115 of 255, about
    // 45 percent. The comparison includes the alpha, so an opaque label would fail.
    QTest::newRow("the version, beside both layouts")
        << LayoutModes::MOBILE << "VersionTxt" << 11 << false << false << QColor(227, 234, 244, 115);
    QTest::newRow("a touch button") << LayoutModes::MOBILE << "transmitBtn" << 18 << true << false
                                    << QColor(Qt::white);
    QTest::newRow("the touch copy") << LayoutModes::MOBILE << "checkLogEntryInput" << 26 << true << true
                                    << QColor(0xf4, 0xf7, 0xfb);
    QTest::newRow("the touch message")
        << LayoutModes::MOBILE << "morseCodeMessage" << 26 << true << true << QColor(0xff, 0xe6, 0xb5);
}

// Picked out by name, by place or by a property the layouts set, each widget is set in the type
// and ink of its role at the size of a 1280 x 720 window.
void StyleTest::aWidgetTakesTheTypeAndInkOfItsRole() {
    QFETCH(LayoutModes, layout);
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, monospaced);
    QFETCH(QColor, ink);
    ProgramFixture::Setup setup;
    setup.layout = layout;
    ProgramFixture fixture(setup);
    fixture.boot();
    // The pixel sizes in the table hold for this window size only, since the type grows with the
    // window.
    fixture.program().stage().resize(1280, 720);
    fixture.step(2);
    const QString canvas =
        layout == LayoutModes::MOBILE ? QStringLiteral("mobileCanvas") : QStringLiteral("standardCanvas");
    QWidget* widget = canvasOf(fixture, canvas)->findChild<QWidget*>(name);
    // Widgets that belong to neither layout, such as the version text, are found in the interface
    // layer. The canvas is tried first, because a name like checkLogEntryInput is in use in both
    // layouts.
    if (!widget)
        widget = canvasOf(fixture, QStringLiteral("interfaceLayer"))->findChild<QWidget*>(name);
    QVERIFY(widget);
    widget->ensurePolished();
    const QFontInfo type(widget->font());
    QCOMPARE(type.pixelSize(), pixels);
    QCOMPARE(type.bold(), bold);
    QCOMPARE(type.fixedPitch(), monospaced);
    // foregroundRole is the palette role the widget draws its text with, so the same line serves
    // labels, buttons and entries alike.
    QCOMPARE(widget->palette().color(widget->foregroundRole()), ink);
}

// Touch screens keep their titles and captions in the touch layout's sizes.
void StyleTest::theTouchLayoutsCaptionsFollowTheirMarks() {
    ProgramFixture::Setup setup;
    setup.layout = LayoutModes::MOBILE;
    ProgramFixture fixture(setup);
    fixture.boot();
    fixture.step(2);
    // Without these counts the test would pass on a canvas where no widget carries the marks,
    // since the checks in the loop would not run. At least four of each are required.
    int titles = 0;
    int captions = 0;
    for (QWidget* widget : canvasOf(fixture, QStringLiteral("mobileCanvas"))->findChildren<QWidget*>()) {
        widget->ensurePolished();
        const QFontInfo type(widget->font());
        // The two marks are checked independently, so a widget carrying both would fail: it cannot
        // be 24 and 16 pixels at once.
        if (widget->property("screenTitle").toBool()) {
            ++titles;
            QVERIFY2(type.pixelSize() == 24 && type.bold(), qPrintable(widget->objectName()));
        }
        if (widget->property("settingCaption").toBool()) {
            ++captions;
            QVERIFY2(type.pixelSize() == 16, qPrintable(widget->objectName()));
            QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(0x9a, 0xab, 0xc2));
        }
    }
    QVERIFY(titles > 3);
    QVERIFY(captions > 3);
}

// The panels' rounded, bordered backgrounds are drawn over the scene: the popup's edge in its
// own colour and its corners clear of it.
void StyleTest::thePopupIsARoundedBorderedPanel() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    UIManager& ui = *UIManager::instance;
    ui.ShowPopupScreen();
    fixture.step(60);
    QWidget* popup = namedIn(QStringLiteral("popupPanel"));
    QVERIFY(popup && popup->isVisible());
    // One picture serves all the samples, so they show the same moment. The points are given in
    // the popup's own coordinates and mapped to the stage.
    const QImage picture = stage.grab().toImage();
    const auto at = [&](QPoint inside) { return picture.pixelColor(popup->mapTo(&stage, inside)); };
    const QColor edge(0x41, 0x68, 0x9b);
    const QColor ground(16, 25, 46);
    // Row 0 and row height - 1 are the outermost pixel rows. They are sampled in the middle of the
    // width, away from the rounded corners.
    QCOMPARE(at(QPoint(popup->width() / 2, 0)), edge);
    QCOMPARE(at(QPoint(popup->width() / 2, popup->height() - 1)), edge);
    // Four pixels in from the left edge lies past the border and on the panel's own ground.
    QCOMPARE(at(QPoint(4, popup->height() / 2 + 20)), ground);
    // Outside the rounded corner the menu shows through.
    QVERIFY2(at(QPoint(0, 0)) != ground && at(QPoint(0, 0)) != edge, qPrintable(at(QPoint(0, 0)).name()));
}

// The start button is blue while it can be pressed and looks like any unusable button when not.
void StyleTest::theStartButtonIsBlueOnlyWhileUsable() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    fixture.step(2);
    QPushButton* start = UIManager::instance->transmit;
    QVERIFY(start && start->isVisible());
    // The fill is sampled from the picture, not read from the palette, because the style decides
    // what is drawn for each state.
    const QColor usable = shownColourInside(stage, start);
    QCOMPARE(usable, QColor(0x1f, 0x6f, 0xeb));
    start->setEnabled(false);
    const QColor unusable = shownColourInside(stage, start);
    // The usable blue has 0xeb - 0x1f = 235 - 31 = 204 more blue than red. Below 60 the button
    // reads as greyish, whatever exact shade the style gives it.
    QVERIFY2(unusable.blue() - unusable.red() < 60, qPrintable(unusable.name()));
    start->setEnabled(true);
}

void StyleTest::rightAndWrongCharactersDifferInLightnessAndWrongOnesAreUnderlined() {
    // Lightness is compared because it still tells the colours apart for someone who cannot
    // separate green from red. The difference is signed, so the right colour must be the lighter
    // one. The underline is checked on the drawn runs in
    // bothLayoutsDrawTheGradedCopyInTheSameColours.
    const double right = lightnessOf(OptionLists::kRightColour);
    const double wrong = lightnessOf(OptionLists::kWrongColour);
    QVERIFY2(right - wrong >= 25.0, qPrintable(QStringLiteral("L* %1 against %2").arg(right).arg(wrong)));
    // Both stay readable on the dark check log.
    QVERIFY(wrong >= 50.0);
}

void StyleTest::bothLayoutsDrawTheGradedCopyInTheSameColours() {
    ProgramFixture fixture;
    fixture.boot();
    // Both layouts' entries exist after boot whichever layout is chosen, so one fixture covers the
    // two.
    for (TextEntryField* entry : {UIManager::instance->checkLogEntryInput.data(),
                                  MobileManager::instance->checkLogEntryInput.data()}) {
        QVERIFY(entry);
        entry->setText(kGradedCopy);
        // The markup must come out as two runs, one for each coloured character. The size is
        // checked first, as the lines below index into the list.
        const QList<TextEntryField::Run> runs = entry->shownRuns();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].colour, OptionLists::kRightColour);
        QVERIFY(!runs[0].underlined);
        QCOMPARE(runs[1].colour, OptionLists::kWrongColour);
        QVERIFY(runs[1].underlined);
    }
}

void StyleTest::theCopyAndTheMessageAreSetLargerThanTheMenu() {
    ProgramFixture fixture;
    fixture.boot();
    UIManager& ui = *UIManager::instance;
    // The sizes are compared with the menu's text, not with fixed numbers, so the rule holds at
    // whatever size the window starts. Menu text of 13 pixels would call for at least 26.
    const int menuText = pixelsOf(ui.transmitContinous);
    QVERIFY2(pixelsOf(ui.checkLogEntryInput) >= 2 * menuText, qPrintable(QString::number(menuText)));
    QVERIFY(pixelsOf(ui.morseCodeMessage) >= 2 * menuText);
    QVERIFY(ui.checkLogEntryInput->font().bold());
    // Characters line up under the message, and none is mistaken for another.
    QVERIFY(QFontInfo(ui.checkLogEntryInput->font()).fixedPitch());
    QVERIFY(QFontInfo(ui.morseCodeMessage->font()).fixedPitch());
}

void StyleTest::aFullHdWindowGetsLargerTypeThanAnHdOne() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    UIManager& ui = *UIManager::instance;
    // No step runs between a resize and the measurement after it, so the new type has to be in
    // place as soon as the resize returns or the widget is polished.
    stage.resize(1280, 720);
    const int menuSmall = pixelsOf(ui.transmitContinous);
    const int copySmall = pixelsOf(ui.checkLogEntryInput);
    stage.resize(1920, 1080);
    QVERIFY2(pixelsOf(ui.transmitContinous) > menuSmall, qPrintable(QString::number(menuSmall)));
    QVERIFY2(pixelsOf(ui.checkLogEntryInput) > copySmall, qPrintable(QString::number(copySmall)));
    // Going back must give exactly the first size. Type scaled from its present size instead of
    // from a fixed base would drift with each resize.
    stage.resize(1280, 720);
    QCOMPARE(pixelsOf(ui.transmitContinous), menuSmall);
    // The panels still draw their backgrounds after the type changed.
    QVERIFY(ui.menuPanel->testAttribute(Qt::WA_StyledBackground));
}

void StyleTest::theMenuIsAPanelDarkerThanTheSceneBehindIt() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    fixture.step(2);
    UIManager& ui = *UIManager::instance;
    // The first sample is of the menu only if it is open, and ToggleMenu closes it only from that
    // state.
    QVERIFY(ui.isMenuOn);
    // In the panel's top-left corner, inside its margins, where no control lies.
    const QPoint corner = ui.menuPanel->mapTo(&stage, QPoint(2, 2));
    const QColor withMenu = stage.grab().toImage().pixelColor(corner);
    // The same stage pixel is sampled before and after, so the menu is the one thing that should
    // differ. The corner was worked out while the panel was still in its open place.
    ui.ToggleMenu();
    QVERIFY(!ui.isMenuOn);
    const QColor sceneOnly = stage.grab().toImage().pixelColor(corner);
    QVERIFY2(relativeLuminance(withMenu) < relativeLuminance(sceneOnly),
             qPrintable(QStringLiteral("%1 with the menu over %2").arg(withMenu.name(), sceneOnly.name())));
}

// Each row pairs a text with the panel it is read against. The panel name also decides which
// screen the test opens; rows on menuPanel open nothing, since the menu is on after boot.
void StyleTest::textStandsOutFromItsPanel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("panel");
    QTest::newRow("a menu caption") << "proSignsCaption"
                                    << "menuPanel";
    QTest::newRow("a menu label") << "UseDoubleFlashLabel"
                                  << "menuPanel";
    QTest::newRow("a menu button") << "transmitContinous"
                                   << "menuPanel";
    QTest::newRow("a typed setting") << "WPM"
                                     << "menuPanel";
    QTest::newRow("a refused setting's range") << "WPMRangeHint"
                                               << "menuPanel";
    QTest::newRow("the last assessment") << "lastAssessmentCaption"
                                         << "menuPanel";
    QTest::newRow("the flashed message") << "morseCodeMessage"
                                         << "checkLogPanel";
    QTest::newRow("the score") << "checkLogPercent"
                               << "checkLogPanel";
    QTest::newRow("the reset question") << "popupText"
                                        << "popupPanel";
    QTest::newRow("what a reset puts back") << "popupNote"
                                            << "popupPanel";
    QTest::newRow("the calibration steps") << "screenText"
                                           << "calibrationScreen";
}

void StyleTest::textStandsOutFromItsPanel() {
    QFETCH(QString, text);
    QFETCH(QString, panel);
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    UIManager& ui = *UIManager::instance;
    // Each panel alone over the menu, so that none covers the one sampled.
    if (panel == QStringLiteral("checkLogPanel"))
        ui.ShowCheckLogPanel();
    else if (panel == QStringLiteral("popupPanel"))
        ui.ShowPopupScreen();
    else if (panel == QStringLiteral("calibrationScreen"))
        ui.ShowCalibrationPanel();
    fixture.step(2);
    QWidget* shown = namedIn(text);
    QWidget* behind = namedIn(panel);
    QVERIFY(shown && behind);
    shown->ensurePolished();
    // The ink comes from the palette because the pixels of drawn letters are blended at their
    // edges. The ground comes from the picture, as a translucent panel's real colour depends on
    // the scene behind it.
    const QColor ink = shown->palette().color(shown->foregroundRole());
    const QColor ground = shownPanelColour(stage, behind);
    const double ratio = contrastRatio(ink, ground);
    // 4.5 to 1 is the WCAG AA minimum for text of normal size. It is asked of the large texts too,
    // for which WCAG itself would accept 3 to 1.
    QVERIFY2(
        ratio >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3 : 1").arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2)));
}

void StyleTest::theHintInTheEntryIsClearWhileTheEntryHoldsText() {
    ProgramFixture fixture;
    fixture.boot();
    UIManager& ui = *UIManager::instance;
    TextEntryField* entry = ui.checkLogEntryInput;
    QLabel* hint = ui.checkLogInputPlaceholder;
    entry->clear();
    QVERIFY(hint->palette().color(QPalette::WindowText).alpha() > 0);
    // A child's geometry is in its parent's coordinates, so equality with the entry's rect means
    // that the hint covers the entry exactly.
    QCOMPARE(hint->geometry(), entry->rect());
    // isVisibleTo asks whether the hint would show if the entry did. The answer therefore does not
    // depend on the check log panel being open.
    const bool shown = hint->isVisibleTo(entry);
    entry->setText(QStringLiteral("CQ"));
    // The hint vanishes through the alpha of its ink, not by being hidden. Its visibility flag
    // stays free for the layouts, and the last lines check that clearing the entry brings the ink
    // back.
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
    ui.Calibrate(QStringLiteral("Dot"));
    QPushButton* button = ui.calibrateScreen->calibrateBtn;
    fixture.step(2);
    // Taken before the state changes, as the colour that SetButtonNormal has to restore at the
    // end.
    const QColor waiting = shownColourInside(stage, button);
    CalibrateScreen::SetButtonCalibrating(button);
    const QColor calibrating = shownColourInside(stage, button);
    // The bounds ask for a clear green without fixing the shade.
    QVERIFY2(calibrating.green() > 200 && calibrating.red() < 80 && calibrating.blue() < 80,
             qPrintable(calibrating.name()));
    QVERIFY2(waiting.lightness() > 200 && waiting != calibrating, qPrintable(waiting.name()));
    // The drawn fill and the palette's Button colour must be identical; the rounded corner test
    // builds on this when it takes the palette colour as the face.
    QCOMPARE(button->palette().color(QPalette::Button), calibrating);
    CalibrateScreen::SetButtonNormal(button);
    QCOMPARE(shownColourInside(stage, button), waiting);
}

// The button's colour fills its rounded box only: no square ground shows at its corners.
void StyleTest::theCalibrationButtonKeepsItsRoundedCornersInEitherColour() {
    ProgramFixture fixture;
    fixture.boot();
    platform::Stage& stage = fixture.program().stage();
    stage.resize(1280, 720);
    UIManager& ui = *UIManager::instance;
    ui.Calibrate(QStringLiteral("Dot"));
    QPushButton* button = ui.calibrateScreen->calibrateBtn;
    fixture.step(2);
    // The order matters: the plain state is looked at first, and the button then stays in the
    // calibrating state because nothing sets it back.
    for (bool calibrating : {false, true}) {
        if (calibrating)
            CalibrateScreen::SetButtonCalibrating(button);
        const QImage picture = stage.grab().toImage();
        const QColor face = button->palette().color(QPalette::Button);
        const QColor corner = picture.pixelColor(button->mapTo(&stage, QPoint(0, 0)));
        const QColor inside = picture.pixelColor(button->mapTo(&stage, QPoint(8, button->height() / 2)));
        QCOMPARE(inside, face);
        // A square fill would put the face colour at the button's very first pixel; a rounded box
        // leaves it to whatever lies behind.
        QVERIFY2(corner != face, qPrintable(corner.name()));
    }
}

// Both ways round are tried, so neither canvas can be styled at start regardless of the choice.
void StyleTest::theLayoutNotChosenIsLeftUnstyledWhileHidden_data() {
    QTest::addColumn<LayoutModes>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("standard") << LayoutModes::STANDARD << "standardCanvas"
                              << "mobileCanvas";
    QTest::newRow("touch") << LayoutModes::MOBILE << "mobileCanvas"
                           << "standardCanvas";
}

// Polishing gives each widget a font and palette of its own; a tree no student sees is spared it.
void StyleTest::theLayoutNotChosenIsLeftUnstyledWhileHidden() {
    QFETCH(LayoutModes, chosen);
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    ProgramFixture::Setup setup;
    setup.layout = chosen;
    ProgramFixture fixture(setup);
    fixture.boot();
    fixture.step(2);
    // A scroll area polishes its own scroll bars as it makes them; nothing else of a hidden tree
    // is styled.
    const auto styledIn = [&fixture](const QString& canvas) {
        // The polished flag is only read here. Calling ensurePolished, pixelsOf or styleOf on
        // these widgets beforehand would set the flag and spoil the check.
        QStringList styled;
        int widgets = 0;
        for (const QWidget* widget : canvasOf(fixture, canvas)->findChildren<QWidget*>()) {
            ++widgets;
            if (widget->testAttribute(Qt::WA_WState_Polished) && !qobject_cast<const QScrollBar*>(widget))
                styled << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                              widget->objectName();
        }
        return std::pair{styled, widgets};
    };
    const auto [hiddenStyled, hiddenWidgets] = styledIn(hidden);
    // Guards against an empty result that comes from an empty canvas: an unstyled tree proves
    // something only if it holds widgets.
    QVERIFY(hiddenWidgets > 50);
    QVERIFY2(hiddenStyled.isEmpty(), qPrintable(hiddenStyled.join(QStringLiteral(", "))));
    // findChildren also returns widgets that are hidden at the moment, so those on closed panels
    // of the chosen layout must be polished as well.
    for (const QWidget* widget : canvasOf(fixture, shown)->findChildren<QWidget*>())
        QVERIFY2(widget->testAttribute(Qt::WA_WState_Polished), qPrintable(widget->objectName()));
    // The developers' data-file panel is never shown either.
    const QWidget* prefs = canvasOf(fixture, QStringLiteral("PlayerDataPrefs"));
    QVERIFY(prefs);
    QVERIFY(!prefs->testAttribute(Qt::WA_WState_Polished));
}

// A tree whose styling waited is styled as it is shown, to the same look as when it is shown
// from the start.
void StyleTest::theTouchLayoutShownLaterLooksAsWhenChosenAtStart() {
    // Holds the look as plain strings, so it outlives the fixture it was read from.
    QMap<QString, QString> atStart;
    {
        // The inner block ends the first program before the second one boots, as both use the same
        // static manager instances.
        ProgramFixture::Setup setup;
        setup.layout = LayoutModes::MOBILE;
        ProgramFixture fixture(setup);
        fixture.boot();
        fixture.program().stage().resize(kPhoneWindow);
        fixture.step(2);
        atStart = styleOf(fixture, QStringLiteral("mobileCanvas"));
    }
    ProgramFixture::Setup setup;
    setup.layout = LayoutModes::STANDARD;
    ProgramFixture fixture(setup);
    fixture.boot();
    fixture.program().stage().resize(kPhoneWindow);
    fixture.step(2);
    // The switch happens in the running program, after the window has its phone size. The touch
    // tree must then pick up the type for that size although it was hidden during the resize.
    LayoutManager::instance->SetLayoutMode(LayoutModes::MOBILE);
    fixture.step(2);
    // styleOf polishes whatever it reads, so this compares the resulting look and not the moment
    // at which the styling took place.
    const QMap<QString, QString> later = styleOf(fixture, QStringLiteral("mobileCanvas"));
    QVERIFY(atStart.size() > 50);
    QStringList differences;
    for (auto shown = atStart.cbegin(); shown != atStart.cend(); ++shown) {
        // A name absent from the later map falls back to the value at start and counts as no
        // difference; the comparison covers widgets present in both runs.
        if (later.value(shown.key(), shown.value()) != shown.value())
            differences << shown.key() + QStringLiteral(": ") + later.value(shown.key()) +
                               QStringLiteral(" where at start ") + shown.value();
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// Supplies main with the application object that the widgets and qApp need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(StyleTest)
#include "StyleTest.moc"
