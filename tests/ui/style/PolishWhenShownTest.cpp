#include "ui/style/PolishWhenShown.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// Gives the tree an object of another kind beside its watcher.
using Companion = std::function<QObject*(QWidget* tree)>;

} // namespace

Q_DECLARE_METATYPE(Companion)

class PolishWhenShownTest : public QObject {
    Q_OBJECT

private slots:
    void aTreeShownIsPolishedAndWhatElseItHoldsIsLeftAlone_data();
    void aTreeShownIsPolishedAndWhatElseItHoldsIsLeftAlone();
};

void PolishWhenShownTest::aTreeShownIsPolishedAndWhatElseItHoldsIsLeftAlone_data() {
    QTest::addColumn<Companion>("companion");
    QTest::newRow("its layout") << Companion([](QWidget* tree) { return new QVBoxLayout(tree); });
    QTest::newRow("a plain object") << Companion([](QWidget* tree) { return new QObject(tree); });
    QTest::newRow("a timer") << Companion([](QWidget* tree) { return new QTimer(tree); });
}

// The trees' watchers are picked out among the trees' children by their type; an object of any
// other type is neither polished as a tree nor sent away as a watcher done with its work.
void PolishWhenShownTest::aTreeShownIsPolishedAndWhatElseItHoldsIsLeftAlone() {
    QFETCH(Companion, companion);
    QWidget parent;
    PolishWhenShown::holdEveryTreeAddedTo(&parent);
    auto* tree = new QWidget(&parent);
    auto* label = new QLabel(QStringLiteral("held"), tree);
    const QPointer<QObject> other = companion(tree);
    QVERIFY(!label->testAttribute(Qt::WA_WState_Polished));

    PolishWhenShown::polishTreesShownIn(&parent);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(label->testAttribute(Qt::WA_WState_Polished));
    QVERIFY2(other, "an object of the tree was taken for its watcher and deleted");
    QCOMPARE(other->parent(), tree);
    QCOMPARE(tree->findChildren<PolishWhenShown*>().size(), 0);
}

QTEST_MAIN(PolishWhenShownTest)
#include "PolishWhenShownTest.moc"
