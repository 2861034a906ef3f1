/*
 * Runs the widget test classes in turn under one QApplication and returns their summed failures as
 * exit status.
 */
#include "WidgetTests.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    failures += runToggleSwitchTests(argc, argv);
    failures += runPopupTests(argc, argv);
    failures += runPointerWidgetTests(argc, argv);
    failures += runFaderTests(argc, argv);
    return failures;
}
