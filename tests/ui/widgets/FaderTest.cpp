/*
 * Checks that a widget given full opacity through Fader keeps a disabled effect, that a lower
 * opacity enables it, and that a faded group nested in another one is painted where its layout
 * puts it. The first test reads the effect's state; the second builds a window of flat colour
 * blocks, grabs it as an image and looks for the marker's pixels. runFaderTests creates widgets,
 * so a QApplication has to exist before it is called.
 */
#include "ui/widgets/Fader.h"

#include "WidgetTests.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QColor kBackground(10, 10, 40);
const QColor kMarker(250, 200, 30);

QWidget* filled(QWidget* parent, const QColor& colour) {
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// A channel may differ by at most 7, which absorbs rounding in painting. A marker blended half and
// half with the background comes to about (130, 105, 35), far outside that range from either
// colour.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

// Where in the picture the marker colour is drawn.
QRect markerArea(const QImage& picture) {
    // Starts as a null rectangle: uniting it with the first match gives that pixel alone, and a
    // picture without the marker leaves it null.
    QRect area;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (near(picture.pixelColor(x, y), kMarker))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class FaderTest : public QObject {
    Q_OBJECT

private slots:
    void aFullyOpaqueWidgetIsDrawnWithoutAnActiveEffect();
    void aGroupInsideAnotherFadedGroupIsDrawnInItsPlace_data();
    void aGroupInsideAnotherFadedGroupIsDrawnInItsPlace();
};

void FaderTest::aFullyOpaqueWidgetIsDrawnWithoutAnActiveEffect() {
    QWidget widget;
    Fader::setOpacity(&widget, 1.0);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    QVERIFY(effect);
    QVERIFY(!effect->isEnabled());

    // The effect pointer taken above is used again, so setOpacity has to switch the existing
    // effect on and off and not replace it.
    Fader::setOpacity(&widget, 0.4);
    QVERIFY(effect->isEnabled());
    QCOMPARE(Fader::opacity(&widget), 0.4);

    Fader::setOpacity(&widget, 1.0);
    QVERIFY(!effect->isEnabled());
    QCOMPARE(Fader::opacity(&widget), 1.0);
}

void FaderTest::aGroupInsideAnotherFadedGroupIsDrawnInItsPlace_data() {
    QTest::addColumn<qreal>("innerOpacity");
    QTest::newRow("inner group opaque") << 1.0;
    QTest::newRow("inner group half faded") << 0.5;
}

// The outer group stands for a details panel, the inner one for a group of settings inside it,
// as the menu has them; both carry their fading effect.
void FaderTest::aGroupInsideAnotherFadedGroupIsDrawnInItsPlace() {
    QFETCH(qreal, innerOpacity);
    // Two active opacity effects, one inside the other, make Qt's painting stumble.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|Painter not active")));
    QWidget* window = filled(nullptr, kBackground);
    window->resize(200, 300);
    QWidget* outer = filled(window, kBackground);
    outer->setGeometry(0, 0, 200, 300);
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(150);
    QWidget* inner = filled(outer, kBackground);
    inner->setFixedHeight(100);
    layout->addWidget(inner);
    layout->addStretch();
    QWidget* marker = filled(inner, kMarker);
    marker->setGeometry(20, 20, 40, 40);
    // At full opacity the outer effect is disabled, so in the half faded row the inner effect is
    // the one that is active.
    Fader::setOpacity(outer, 1.0);
    Fader::setOpacity(inner, innerOpacity);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window) || window->isVisible());
    // Applies any pending layout now, so that the positions read below are the ones the picture
    // was painted with.
    layout->activate();

    const QImage picture = window->grab().toImage();
    const QRect expected(inner->mapTo(window, marker->pos()), marker->size());
    if (innerOpacity >= 1.0) {
        QCOMPARE(markerArea(picture), expected);
    } else {
        // Half faded, the marker is blended; it still lies where the layout put it.
        const QColor centre = picture.pixelColor(expected.center());
        QVERIFY(!near(centre, kBackground));
        // With the group's offset of 150 lost, the marker would be drawn here, near the top of the
        // window.
        QVERIFY(near(picture.pixelColor(expected.center() - QPoint(0, 150)), kBackground));
    }
    delete window;
}

int runFaderTests(int argc, char** argv) {
    FaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FaderTest.moc"
