/*
 * Drives pointer-aware widgets with synthetic events and checks what they do to labels and
 * stacking order. Enter and leave events go straight to the widget through sendEvent, so they are
 * handled before the helper returns and no real cursor is needed. Time moves only when a test
 * steps its ManualDriver, which lets the highlight test look at the widget before and after its
 * first frame. Each test runs once for every row of its _data slot.
 */
#include "WidgetTests.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "ui/widgets/FocusPanel.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/TextHighlight.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTest>

using platform::FrameLoop;
using platform::ManualDriver;

namespace {

const QColor kNormal(0x20, 0x20, 0x20);
const QColor kHighlight(0xe0, 0x70, 0x00);

// Reads the colour from the palette, so the label need not be shown or painted.
QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// The point is given in the widget's own coordinates for both the local and the window position,
// and mapped for the global one.
void pointerEnters(QWidget* widget) {
    const QPointF inside(2.0, 2.0);
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &enter);
}

void pointerLeaves(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

class PointerWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void aListEntryAndItsSwitchShareOneLabel_data();
    void aListEntryAndItsSwitchShareOneLabel();
    void theLabelTakesTheHighlightColourWhileThePointerIsOver_data();
    void theLabelTakesTheHighlightColourWhileThePointerIsOver();
    void aPressBringsThePanelAboveItsSiblings_data();
    void aPressBringsThePanelAboveItsSiblings();
};

void PointerWidgetsTest::aListEntryAndItsSwitchShareOneLabel_data() {
    QTest::addColumn<bool>("writtenThroughTheEntry");
    QTest::newRow("written through the entry") << true;
    QTest::newRow("written through the switch") << false;
}

void PointerWidgetsTest::aListEntryAndItsSwitchShareOneLabel() {
    QFETCH(bool, writtenThroughTheEntry);
    QWidget entry;
    auto* label = new QLabel(&entry);
    auto* data = new ListData(label, &entry);
    auto* toggle = new ToggleSwitch(&entry, ToggleSwitch::Sound::None);
    // The switch gets the very label the entry's ListData already writes to, so a text set through
    // either one has to be read back through both.
    toggle->lblTextField = label;

    if (writtenThroughTheEntry)
        data->SetText(QStringLiteral("<AR>"));
    else
        toggle->SetLabelText(QStringLiteral("<AR>"));

    QCOMPARE(entry.findChild<ListData*>(), data);
    QCOMPARE(data->GetText(), QStringLiteral("<AR>"));
    QCOMPARE(toggle->GetLabelText(), QStringLiteral("<AR>"));
    QCOMPARE(label->text(), QStringLiteral("<AR>"));
}

void PointerWidgetsTest::theLabelTakesTheHighlightColourWhileThePointerIsOver_data() {
    QTest::addColumn<bool>("inAChildBox");
    QTest::newRow("a label of its own") << false;
    QTest::newRow("a label inside a child box") << true;
}

void PointerWidgetsTest::theLabelTakesTheHighlightColourWhileThePointerIsOver() {
    QFETCH(bool, inAChildBox);
    // The loop and its driver are declared before the widget and so outlive it.
    FrameLoop loop;
    ManualDriver clock(loop);
    TextHighlight highlight;
    highlight.normalTextColor = kNormal;
    highlight.highlightTextColor = kHighlight;
    // The layout fills the widget after creating it; the label is looked up at the first frame.
    QWidget* holder = inAChildBox ? new QWidget(&highlight) : &highlight;
    auto* label = new QLabel(QStringLiteral("Calibrate"), holder);
    const QColor before = textColour(label);

    // An enter event before the first frame finds no label yet; it has to pass without harm and
    // leave the colour alone.
    pointerEnters(&highlight);
    QVERIFY2(highlight.label.isNull(), "the label is taken at the first frame, not before");
    QCOMPARE(textColour(label), before);
    clock.step();
    QCOMPARE(highlight.label.data(), label);
    // The first enter came too early to colour anything, so a second one is sent now that the
    // label is known.
    pointerEnters(&highlight);
    QCOMPARE(textColour(label), kHighlight);
    pointerLeaves(&highlight);

    // The colour goes back to normalTextColor, not to whatever the label had before the pointer
    // came.
    QCOMPARE(textColour(label), kNormal);
}

void PointerWidgetsTest::aPressBringsThePanelAboveItsSiblings_data() {
    QTest::addColumn<bool>("onALabelInside");
    QTest::newRow("a press on the panel") << false;
    QTest::newRow("a press on a label inside it") << true;
}

void PointerWidgetsTest::aPressBringsThePanelAboveItsSiblings() {
    QFETCH(bool, onALabelInside);
    QWidget canvas;
    canvas.resize(400, 300);
    auto* focus = new FocusPanel(&canvas);
    focus->setGeometry(0, 0, 200, 150);
    auto* title = new QLabel(QStringLiteral("Procedural signs"), focus);
    title->setGeometry(0, 0, 120, 20);
    auto* middle = new QWidget(&canvas);
    middle->setGeometry(50, 40, 200, 150);
    auto* top = new QWidget(&canvas);
    top->setGeometry(100, 80, 200, 150);
    // childAt skips hidden children, so the canvas has to be shown before the overlap can be
    // probed.
    canvas.show();
    // The point lies in all three rectangles: the panel reaches to (200, 150), the middle widget
    // starts at (50, 40) and the top one at (100, 80). It is also clear of the title, which ends
    // at y = 20, so childAt can answer with the panel itself.
    const QPoint whereAllThreeOverlap(120, 100);
    QCOMPARE(canvas.childAt(whereAllThreeOverlap), top);

    if (onALabelInside)
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::mousePress(focus, Qt::LeftButton, {}, QPoint(150, 10));

    // Qt keeps sibling widgets in stacking order, the topmost last.
    QCOMPARE(canvas.children().last(), focus);
    QCOMPARE(canvas.childAt(whereAllThreeOverlap), focus);
}

int runPointerWidgetTests(int argc, char** argv) {
    PointerWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PointerWidgetsTest.moc"
