#include "StandardScene.h"
#include "platform/Stage.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

using namespace standard;

// The mouse wheel over the desktop menu scrolls it; it changes a dropdown or a slider only
// once the student has given that control the focus.
class MenuWheelTest : public QObject {
    Q_OBJECT
private:
    // One notch of the wheel at the centre of `control`, through the window as the window
    // system delivers it; a notch down (toward the student) is a negative angle.
    static void wheelOver(ExerciseScene& scene, QWidget* control, int notches) {
        QWidget& window = scene.fixture.window();
        const QPointF at = control->mapTo(&window, control->rect().center());
        const QPointF global = window.mapToGlobal(at);
        QWheelEvent wheel(at, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.windowHandle(), &wheel);
        scene.fixture.step();
    }

    static void openSmall(ExerciseScene& scene) {
        scene.boot();
        platform::Stage& stage = scene.fixture.program().stage();
        stage.resize(800, 600);
        scene.fixture.stepSeconds(1.5);
        QApplication::processEvents();
    }

    static QScrollBar* menuScrollBar(ExerciseScene& scene) {
        return scene.ui()
            .menuPanel->findChild<QScrollArea*>(QStringLiteral("menuScroll"))
            ->verticalScrollBar();
    }

    // Scrolls the menu so that `control` is in sight, as a student would with the scroll bar.
    static void bringIntoSight(ExerciseScene& scene, QWidget* control) {
        scene.ui()
            .menuPanel->findChild<QScrollArea*>(QStringLiteral("menuScroll"))
            ->ensureWidgetVisible(control);
        scene.fixture.step();
    }

private slots:
    void theWheelOverAnUnfocusedControlScrollsTheMenuAndChangesNothing_data() {
        QTest::addColumn<QString>("controlName");
        QTest::newRow("the background's dropdown") << QStringLiteral("backgroundSelection");
        QTest::newRow("the tone's volume") << QStringLiteral("sidetoneVolume");
    }

    void theWheelOverAnUnfocusedControlScrollsTheMenuAndChangesNothing() {
        QFETCH(QString, controlName);
        ExerciseScene scene;
        openSmall(scene);
        QScrollBar* bar = menuScrollBar(scene);
        QVERIFY2(bar->maximum() > 0, "the menu scrolls at 800 x 600");
        auto* control = scene.ui().menuPanel->findChild<QWidget*>(controlName);
        QVERIFY(control);
        openTheWayTo(scene, controlName);
        if (controlName == QStringLiteral("sidetoneVolume")) {
            ToggleSwitch* tone = switchNamed(scene, QStringLiteral("sidetoneOn"));
            bringIntoSight(scene, tone);
            click(tone);
        }
        scene.fixture.stepSeconds(0.5);
        bringIntoSight(scene, control);
        QVERIFY(control->isVisible());
        auto* slider = qobject_cast<QSlider*>(control);
        auto* combo = qobject_cast<QComboBox*>(control);
        const int before = slider ? slider->value() : combo->currentIndex();
        const int scrolledBefore = bar->value();

        // Away from its end, so that both directions can scroll.
        const int notches = scrolledBefore > 0 ? 1 : -1;
        wheelOver(scene, control, notches);
        wheelOver(scene, control, notches);

        QCOMPARE(slider ? slider->value() : combo->currentIndex(), before);
        QVERIFY2(bar->value() != scrolledBefore, "the menu scrolled under the wheel");
    }

    void theWheelChangesAControlThatHasTheFocus() {
        ExerciseScene scene;
        openSmall(scene);
        auto* combo = dropdown(scene, QStringLiteral("backgroundSelection"));
        bringIntoSight(scene, combo);
        combo->setFocus(Qt::TabFocusReason);
        const int before = combo->currentIndex();
        const int scrolledBefore = menuScrollBar(scene)->value();

        wheelOver(scene, combo, before > 0 ? 1 : -1);

        QVERIFY(combo->currentIndex() != before);
        QCOMPARE(menuScrollBar(scene)->value(), scrolledBefore);
    }
};

QTEST_MAIN(MenuWheelTest)
#include "MenuWheelTest.moc"
