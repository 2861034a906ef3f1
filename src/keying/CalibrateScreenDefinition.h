#pragma once

#include <QColor>
#include <QString>

// The texts and colours of the calibration screen; its widgets are part of the standard layout.
struct CalibrateScreenDefinition {
    QString dotText;
    QString dashText;
    QString dotCaption;
    QString dashCaption;
    // The calibrate button's colour while a calibration runs, and otherwise.
    QColor calibratingColour;
    QColor normalColour;

    static const CalibrateScreenDefinition& standard();
};
