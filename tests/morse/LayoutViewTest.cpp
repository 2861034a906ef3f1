/*
 * Checks how LayoutView picks the view it hands out. A test registers a Source, sets the view that
 * source shows, and compares addresses from LayoutView::current(). The registration is static and
 * outlives a test, so cleanup has to undo it.
 */
#include "morse/LayoutView.h"

#include "morse/NoLayoutView.h"

#include <QtTest>

namespace {

// Hands out whichever view the test sets, as the layout manager does for the chosen layout.
class SettableSource : public LayoutView::Source {
public:
    // Not owned, and null means this source has no view to offer at the moment.
    LayoutView* shown = nullptr;
    LayoutView* activeView() const override { return shown; }
};

} // namespace

class LayoutViewTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after each test, when views made on the test's stack are gone. The
    // registration and the pointers to them must not reach the next test.
    void cleanup() {
        LayoutView::stopHandingOutFrom(&m_source);
        LayoutView::stopHandingOutFrom(&m_other);
        m_source.shown = nullptr;
        m_other.shown = nullptr;
    }

    void withNoLayoutChosenTheViewHasNoControlsAndReadsEmpty() {
        LayoutView& view = LayoutView::current();
        // nullopt differs from an empty string: there is no copy field to read at all.
        QCOMPARE(view.copyText(), std::nullopt);
        QVERIFY(view.copyEntryControl() == nullptr);
        QVERIFY(view.doubleFlashControl() == nullptr);
        QVERIFY(view.levelControl() == nullptr);
        QCOMPARE(view.wordCountOptions(), 0);
        QVERIFY(view.selectedProSigns().isEmpty());
        QVERIFY(!view.menuIsOpen());
        QVERIFY(!view.keyingLightsLamp());
        // Operations on missing controls leave everything as it was.
        view.showGradedCopy(QStringLiteral("<color=green>E</color>"), QStringLiteral("100%"));
        view.showLastAssessment(QStringLiteral("10wpm"), QStringLiteral("Lvl 1"), QStringLiteral("1x1"),
                                QStringLiteral("100%"), QStringLiteral("1cs"));
        QCOMPARE(view.copyText(), std::nullopt);
    }

    void theViewHandedOutIsTheSourcesActiveOneAtEachCall() {
        // Both are of the same class, so only their addresses tell them apart.
        NoLayoutView standard;
        NoLayoutView touch;
        LayoutView::handOutFrom(&m_source);
        m_source.shown = &standard;
        QCOMPARE(&LayoutView::current(), &standard);
        m_source.shown = &touch;
        QCOMPARE(&LayoutView::current(), &touch);
    }

    void aSourceWithoutAViewLeavesTheViewOfNoLayout() {
        NoLayoutView standard;
        LayoutView::handOutFrom(&m_source);
        // Kept to show that the fallback is one lasting object, not a new one per call.
        LayoutView& none = LayoutView::current();
        m_source.shown = &standard;
        QCOMPARE(&LayoutView::current(), &standard);
        m_source.shown = nullptr;
        QCOMPARE(&LayoutView::current(), &none);
    }

    void onlyTheSourceHandingOutCanStop() {
        NoLayoutView standard;
        NoLayoutView later;
        m_source.shown = &standard;
        m_other.shown = &later;
        LayoutView::handOutFrom(&m_source);
        // m_other was never registered, so this call must leave m_source in charge.
        LayoutView::stopHandingOutFrom(&m_other);
        QCOMPARE(&LayoutView::current(), &standard);
        LayoutView::stopHandingOutFrom(&m_source);
        QVERIFY(&LayoutView::current() != &standard);
    }

private:
    SettableSource m_source;
    SettableSource m_other;
};

QTEST_GUILESS_MAIN(LayoutViewTest)
#include "LayoutViewTest.moc"
