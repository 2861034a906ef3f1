#pragma once

class QPushButton;
class QWidget;

// The widgets of the on-screen keyboard inside the standard layout's keyboard panel: the key
// template, the area the keys are placed in and the button that hides the panel. The button
// that shows the panel sits in the check log and is handed in by the standard layout.
struct KeyboardLayoutDefinition {
    // Never shown itself: every key is a copy of it. Its width is the side of a grid cell.
    QPushButton* letterBtn = nullptr;
    // The parent of the keys; the keys are placed by hand, so it has no layout of its own.
    QWidget* keyArea = nullptr;
    QPushButton* ShowKeyboardBtn = nullptr;
    QPushButton* HideKeyboardBtn = nullptr;
    float numBtnsPerRow = 6.0f;

    static KeyboardLayoutDefinition build(QWidget* keyboardPanel, QPushButton* showKeyboardButton);
};
