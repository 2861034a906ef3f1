#pragma once

#include <QSize>
#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;
class ReservedSlot;
class ToggleSwitch;

// The sidetone's controls as one group of settings: the switch that turns the tone on, the
// note that says why it cannot sound, its pitch typed in hertz with the accepted range shown
// after a refusal, and its volume on a slider. Both layouts build it, each at its own size.
struct SidetoneSettingsDefinition {
    struct Sizes {
        QString names;      // put before every object name, so that each layout's are its own
        int rowHeight = 28; // of the typed pitch and the slider
        QSize switchSize;   // empty: the switch's own size
        bool captionsAbove = false;
        int spacing = 4;
    };
    static Sizes desktop();
    static Sizes touch();

    QWidget* group = nullptr;
    ToggleSwitch* sidetoneOn = nullptr;
    QLabel* unavailableNote = nullptr;
    QWidget* toneSettings = nullptr;
    // Where the note and the tone's settings show in turn, in room kept for the larger.
    ReservedSlot* switchedPart = nullptr;
    QLineEdit* frequency = nullptr;
    QLabel* frequencyRangeHint = nullptr;
    QSlider* volume = nullptr;

    QString rangeHint;
    double rangeHintSeconds = 4.0;

    static SidetoneSettingsDefinition build(QWidget* parent, QBoxLayout* into, const Sizes& sizes);
};
