/*
 * Runs the same table of category functions through two checks: which levels are on by default,
 * and what a filter rule changes. Filter rules are state of the whole process, so they are reset
 * between rows and kept out of the environment at startup.
 */
#include "platform/LogCategories.h"

#include <QtTest>

namespace {

using Category = const QLoggingCategory& (*)();

} // namespace

// Lets the pointer type be a test data column; the macro specializes a Qt template and has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Category)

namespace {

// A category is tested only if it has a row here.
void addEveryCategory() {
    QTest::addColumn<Category>("category");
    QTest::newRow("platform") << Category(&lcPlatform);
    QTest::newRow("morse") << Category(&lcMorse);
    QTest::newRow("content") << Category(&lcContent);
    QTest::newRow("exercise") << Category(&lcExercise);
    QTest::newRow("progress") << Category(&lcProgress);
    QTest::newRow("keying") << Category(&lcKeying);
    QTest::newRow("scenes") << Category(&lcScenes);
    QTest::newRow("ui") << Category(&lcUi);
}

} // namespace

// A desktop program writes to its terminal only what went wrong, unless asked for more.
class LogCategoriesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void aRunWithoutLoggingRulesWritesWarningsButNoInformationOrDebugLine_data() { addEveryCategory(); }
    void aRunWithoutLoggingRulesWritesWarningsButNoInformationOrDebugLine() {
        QFETCH(Category, category);
        QVERIFY(category().isWarningEnabled());
        QVERIFY(category().isCriticalEnabled());
        QVERIFY(!category().isInfoEnabled());
        QVERIFY(!category().isDebugEnabled());
    }

    void loggingRulesTurnTheInformationLinesOn_data() { addEveryCategory(); }
    void loggingRulesTurnTheInformationLinesOn() {
        QFETCH(Category, category);
        // The rule names only the info level, so debug must stay off.
        QLoggingCategory::setFilterRules(QStringLiteral("morselight.*.info=true"));
        QVERIFY(category().isInfoEnabled());
        QVERIFY(!category().isDebugEnabled());
    }
};

// The rules of the shell that runs the test would decide the levels instead of the program's own.
int main(int argc, char* argv[]) {
    // Both must go before the application is constructed, because Qt reads them then.
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
    const QCoreApplication application(argc, argv);
    LogCategoriesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LogCategoriesTest.moc"
