// Takes the screenshot tours of the trainer, each on a program of its own with temporary
// settings, saves their pictures into a folder and quits: ./dev shots DIR runs it under Xvfb.
//
//   morselight-shots DIR
#include "Tours.h"
#include "TrainerApplication.h"

#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    TrainerApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.setApplicationDescription(
        QStringLiteral("Takes the screenshot tours of Morselight on temporary settings of their own, saves "
                       "pictures of its screens into <folder> and quits."));
    arguments.addHelpOption();
    arguments.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
    arguments.process(application);
    if (arguments.positionalArguments().size() != 1)
        arguments.showHelp(2);
    return shots::runAll(arguments.positionalArguments().constFirst());
}
