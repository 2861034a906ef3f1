#pragma once

#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

// The widgets of an on-screen keyboard inside a layout's keyboard panel: the key template, the
// area the keys are placed in, the space and backspace keys beside them and the button that
// hides the panel. The button that shows the panel sits in the check log and is handed in by
// the layout.
struct KeyboardLayoutDefinition {
    // Never shown itself: every key is a copy of it. Its width is the side of a grid cell.
    QPushButton* letterBtn = nullptr;
    // The parent of the keys; the keys are placed by hand, so it has no layout of its own.
    QWidget* keyArea = nullptr;
    QPushButton* spaceBtn = nullptr;
    QPushButton* backspaceBtn = nullptr;
    QPushButton* ShowKeyboardBtn = nullptr;
    QPushButton* HideKeyboardBtn = nullptr;
    float numBtnsPerRow = 6.0f;
    // Room left free around each key inside its cell, so that fingers find one key at a time.
    int keyGap = 0;
    // The characters offered; by default those of the standard layout's difficult-character panel.
    std::function<QStringList()> characters;
    // Shows or hides the panel; by default the standard layout's keyboard panel is slid in and out.
    std::function<void(bool shown)> showPanel;

    // Marks a key whose face fills it, with no margin of its own: the keys laid out with gaps.
    static constexpr const char* kSpacedKeyProperty = "spacedKey";

    static KeyboardLayoutDefinition build(QWidget* keyboardPanel, QPushButton* showKeyboardButton);
    // The same keyboard sized for fingers: `columns` keys a row, each `keySide` square with
    // `keyGap` pixels around it; the key area scrolls once it holds more than `visibleRows` rows.
    static KeyboardLayoutDefinition buildForTouch(QWidget* keyboardPanel, QPushButton* showKeyboardButton,
                                                  int columns, int keySide, int keyGap, int visibleRows);
};
