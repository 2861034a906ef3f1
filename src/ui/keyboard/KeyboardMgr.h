#pragma once

#include "platform/SceneObject.h"

#include <QPointer>

class QPushButton;
class QWidget;
struct KeyboardLayoutDefinition;

// Builds the on-screen keyboard of the standard layout: one key per character of the
// difficult-character panel, as that panel stands when the keyboard is shown. The keyboard
// does not follow later changes of level until it is shown again.
class KeyboardMgr : public platform::SceneObject {
    Q_OBJECT
public:
    explicit KeyboardMgr(const KeyboardLayoutDefinition& layout);

    // Discards the keys of the previous build and lays out new ones.
    void CreateKeyboard();

    QPointer<QPushButton> letterBtn;
    QPointer<QWidget> keyboardPanel;
    float numBtnsPerRow = 6.0f;
    float numRows = 1.0f;

private:
    void bindButtons(const KeyboardLayoutDefinition& layout);
    void destroyKeys();
    void fitPanelToGrid(int columns, int rows, float cellSize);
};
