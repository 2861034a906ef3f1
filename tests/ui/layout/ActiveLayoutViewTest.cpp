/*
 * Builds a player scene once for each layout and checks that the current view, its halting rule
 * and the background dropdown all belong to the chosen layout's controller.
 */
#include "PlayerScene.h"
#include "morse/LayoutView.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"

#include <QComboBox>
#include <QTest>

// Lets the test table store the enum in a QVariant for addColumn and QFETCH.
Q_DECLARE_METATYPE(LayoutModes)

// The logic below the interface reaches the chosen layout's controller, and the layout
// manager's accessors answer with that controller's controls.
class ActiveLayoutViewTest : public QObject {
    Q_OBJECT
private slots:
    void theChosenLayoutsControllerIsTheViewHandedOut_data() {
        QTest::addColumn<LayoutModes>("layout");
        QTest::newRow("standard layout") << LayoutModes::STANDARD;
        QTest::newRow("mobile layout") << LayoutModes::MOBILE;
    }

    void theChosenLayoutsControllerIsTheViewHandedOut() {
        QFETCH(LayoutModes, layout);
        PlayerScene scene(layout);
        const bool touch = layout == LayoutModes::MOBILE;
        // The cast gives both branches the common type LayoutView*, so that the comparison below
        // is one of object identity.
        LayoutView* expected =
            touch ? static_cast<LayoutView*>(MobileManager::instance) : UIManager::instance;
        QCOMPARE(&LayoutView::current(), expected);
        // Only the touch layout is expected to halt at every word.
        QCOMPARE(LayoutView::current().haltsEveryWord(), touch);
        QComboBox* background = touch ? MobileManager::instance->lightOptionsDropdown.data()
                                      : UIManager::instance->backgroundSelection.data();
        QCOMPARE(LayoutManager::instance->CurBackgroundDropdown(), background);
    }
};

QTEST_MAIN(ActiveLayoutViewTest)
#include "ActiveLayoutViewTest.moc"
