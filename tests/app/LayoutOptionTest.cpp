/*
 * Starts the real program as a child process with different layout arguments and judges it by its
 * output and exit code. Each run gets its own temporary home and a prepared environment, so the
 * settings of the person running the tests play no part. An accepted layout is awaited in the log
 * and the program then killed; a refused one must make the program end by itself.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The layout option on the program's command line, as a person or a launcher passes it.
class LayoutOptionTest : public QObject {
    Q_OBJECT

    QProcessEnvironment environmentIn(const QTemporaryDir& home, const QString& forcedLayout) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its windows on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("morselight.ui.debug=true"));
        // A value inherited from the caller's shell would otherwise reach the program. An empty
        // forcedLayout leaves the variable unset, which is not the same as setting it to an empty
        // string.
        environment.remove(QStringLiteral("MORSELIGHT_LAYOUT"));
        if (!forcedLayout.isEmpty())
            environment.insert(QStringLiteral("MORSELIGHT_LAYOUT"), forcedLayout);
        return environment;
    }

private slots:
    void aLayoutNamedOnTheCommandLineIsTheOneTheProgramOpensIn_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("mobile") << QStringList{"--layout=mobile"} << QString() << "mobile";
        QTest::newRow("in capitals, as a separate word")
            << QStringList{"--layout", "MOBILE"} << QString() << "mobile";
        // Both sources name a layout here, and they differ, so the result shows which one wins.
        QTest::newRow("standard over the environment's mobile")
            << QStringList{"--layout=standard"} << "mobile"
            << "standard";
    }

    void aLayoutNamedOnTheCommandLineIsTheOneTheProgramOpensIn() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, chosen);
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(environmentIn(home, environment));
        // Log messages and ordinary output come through different channels; merged, one readAll()
        // sees both.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(MORSELIGHT_PROGRAM), arguments);
        QString output;
        const QString expected = QStringLiteral("Layout chosen: ") + chosen;
        // The macro evaluates this expression again and again. Each readAll() empties the buffer,
        // so the pieces are added up in output; the awaited line may arrive split over two reads.
        QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(program.readAll())).contains(expected), 20000);
        // An accepted layout leaves the program running, so it is ended here. If the check above
        // fails and returns early, QProcess's destructor kills it.
        program.kill();
        program.waitForFinished(5000);
    }

    void anUnknownLayoutIsRefusedWithTheReasonBeforeAnythingOpens() {
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(environmentIn(home, QString()));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(MORSELIGHT_PROGRAM), {QStringLiteral("--layout=tablet")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 2);
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(output.contains(QStringLiteral("--layout must be mobile or standard, not 'tablet'")),
                 qPrintable(output));
        // The refusal has to come before a layout is chosen, so the log line the other test waits
        // for must be missing.
        QVERIFY2(!output.contains(QStringLiteral("Layout chosen")), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(LayoutOptionTest)
#include "LayoutOptionTest.moc"
