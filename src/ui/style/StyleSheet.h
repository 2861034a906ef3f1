#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The look of the whole trainer: one Qt style sheet, Morselight.qss, built into the program and
// applied to the window, so that every panel and control inside it follows, those made later
// included. What a style sheet cannot say is finished in code once the interface is built.
class StyleSheet {
public:
    // The graded copy: a right character in a light teal-green, a wrong one in a darker
    // orange-red, and underlined. They differ in lightness as much as in hue, so that a student
    // who cannot tell red from green still sees at a glance which characters were wrong.
    static QColor rightCopyColour() { return QColor(0x7e, 0xf0, 0xc0); }
    static QColor wrongCopyColour() { return QColor(0xe4, 0x57, 0x2e); }

    // The style sheet's text; empty when it is missing from the program's resources.
    static QString text();

    // Gives `window` the style sheet. False when there is none to give.
    static bool applyTo(QWidget* window);

    // Finishes the interface built inside `interfaceLayer`: every check-log entry draws the
    // graded copy in the two colours above, and every sliding panel has its background, borders
    // and rounded corners drawn by the style sheet.
    static void finishInterface(QWidget* interfaceLayer);
};
