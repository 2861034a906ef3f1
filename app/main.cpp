#include "platform/Stage.h"
#include "scenes/Program.h"
#include "scenes/ScreenshotTour.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morselight"));
    QApplication::setOrganizationName(QStringLiteral("Morselight"));
    QApplication::setApplicationVersion(QStringLiteral(MORSELIGHT_VERSION));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Morselight, a trainer for Morse code by light."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    const QCommandLineOption shots(
        QStringLiteral("shots"),
        QStringLiteral("Take a short tour of the trainer on its own temporary settings, save pictures of it "
                       "into <folder> and quit."),
        QStringLiteral("folder"));
    arguments.addOption(shots);
    arguments.process(application);
    if (arguments.isSet(shots))
        return ScreenshotTour::runAll(arguments.value(shots));

    Program program(Program::Options{});
    program.boot();
    program.showWindow();
    return QApplication::exec();
}
