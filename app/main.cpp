#include "platform/Stage.h"
#include "scenes/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morselight"));
    QApplication::setOrganizationName(QStringLiteral("Morselight"));
    QApplication::setApplicationVersion(QStringLiteral(MORSELIGHT_VERSION));

    Program program(Program::Options{});
    program.boot();
    program.stage().show();
    return QApplication::exec();
}
