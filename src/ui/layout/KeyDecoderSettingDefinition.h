#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

// The choice of key decoder as one setting: its caption and a dropdown of the two decoders.
// Both layouts build it beside their other keying settings, each at its own size.
struct KeyDecoderSettingDefinition {
    struct Sizes {
        QString names;      // put before every object name, so that each layout's are its own
        int rowHeight = 28; // of the dropdown
        bool captionAbove = false;
        int spacing = 4;
    };
    static Sizes desktop();
    static Sizes touch();

    QWidget* group = nullptr;
    QLabel* caption = nullptr;
    QComboBox* decoder = nullptr;

    static KeyDecoderSettingDefinition build(QWidget* parent, const Sizes& sizes);
};
