/*
 * Each row of the test builds a small folder tree in a temporary folder and asks the platform
 * which content folder belongs to a program folder in it. Paths in the rows are relative to that
 * tree and are joined to its root only in the test body. The lookup also reads the desktop's data
 * folders from the environment, so init() points those at folders that do not exist before each
 * row runs.
 */
#include "platform/Platform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The program finds its content files wherever it was built or installed.
class ContentFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // No folder of the desktop's own holds content unless a case puts one there.
        qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/no-home")).toUtf8());
        qputenv("XDG_DATA_DIRS", (m_root.path() + QStringLiteral("/no-dirs")).toUtf8());
    }

    void theProgramFindsTheContentFolderOfItsTree_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");

        QTest::newRow("beside the build") << QStringList{"build/app", "build/content"} << "build/app"
                                          << "build/content";
        QTest::newRow("installed under a prefix")
            << QStringList{"usr/bin", "usr/share/morselight/content"} << "usr/bin"
            << "usr/share/morselight/content";
        QTest::newRow("the build's folder first when both are there")
            << QStringList{"x/bin", "x/content", "x/share/morselight/content"} << "x/bin"
            << "x/content";
        QTest::newRow("in the desktop's data folders")
            << QStringList{"opt/bin", "dirs/morselight/content"} << "opt/bin"
            << "dirs/morselight/content";
        // Nothing is found here, yet the answer is still a path, "lonely/content", although that
        // folder does not exist.
        QTest::newRow("none: the folder beside the build, for the error to name")
            << QStringList{"lonely/bin"} << "lonely/bin"
            << "lonely/content";
    }

    void theProgramFindsTheContentFolderOfItsTree() {
        QFETCH(QStringList, folders);
        QFETCH(QString, program);
        QFETCH(QString, expected);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        for (const QString& folder : std::as_const(folders))
            QVERIFY(QDir(tree.path()).mkpath(folder));
        // Replaces the value from init(). Only the row that creates "dirs/morselight/content" has
        // anything to find there; in the others the folder "dirs" does not exist.
        qputenv("XDG_DATA_DIRS", (tree.path() + QStringLiteral("/dirs")).toUtf8());

        QCOMPARE(platform::Platform::contentFolderFor(tree.path() + QLatin1Char('/') + program),
                 QDir::cleanPath(tree.path() + QLatin1Char('/') + expected));
    }

private:
    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(ContentFolderTest)
#include "ContentFolderTest.moc"
