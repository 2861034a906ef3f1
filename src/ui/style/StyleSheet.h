#pragma once

#include <QString>

class QWidget;

// The look of the whole trainer: one Qt style sheet, Morselight.qss, built into the program and
// applied to the window, so that every panel and control inside it follows, those made later
// included. What a style sheet cannot say is finished in code once the interface is built.
class StyleSheet {
public:
    // The style sheet's text; empty when it is missing from the program's resources.
    static QString text();

    // Gives `window` the style sheet. False when there is none to give.
    static bool applyTo(QWidget* window);

    // Finishes the interface built inside `interfaceLayer`: the hint of every check-log entry
    // follows the entry's text, and every sliding panel has its background, borders and rounded
    // corners drawn by the style sheet.
    static void finishInterface(QWidget* interfaceLayer);
};
