#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The look of the whole trainer: one Qt style sheet, Morselight.qss, built into the program and
// applied to the window, so that every panel and control inside it follows, those made later
// included. What a style sheet cannot say is finished in code once the interface is built.
class StyleSheet {
public:
    // The style sheet's text; empty when it is missing from the program's resources.
    static QString text();

    // Gives `window` the style sheet, with its type grown to the window's size, now and at every
    // resize. False when there is none to give.
    static bool applyTo(QWidget* window);

    // How much larger than written the type of a window of that size is set.
    static double typeScaleFor(QSize window);
    // `sheet` with every font size in pixels multiplied by `scale`.
    static QString scaled(const QString& sheet, double scale);

    // Finishes the interface built inside `interfaceLayer`: the trees of it that are to be seen are
    // styled (the hidden ones wait until they are shown), the hint of every check-log entry
    // follows the entry's text, and every sliding panel has its background, borders and rounded
    // corners drawn by the style sheet.
    static void finishInterface(QWidget* interfaceLayer);
};
