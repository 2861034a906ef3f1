#pragma once

#include "platform/SceneObject.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;
struct KeyboardLayoutDefinition;

// Builds an on-screen keyboard: one key per character of the layout's difficult-character
// panel, as that panel stands when the keyboard is shown, beside a space and a backspace key.
// The keyboard does not follow later changes of level until it is shown again.
class KeyboardMgr : public platform::SceneObject {
    Q_OBJECT
public:
    explicit KeyboardMgr(const KeyboardLayoutDefinition& layout, platform::SceneObject* parent = nullptr);

    // Discards the keys of the previous build and lays out new ones.
    void CreateKeyboard();

    QPointer<QPushButton> letterBtn;
    QPointer<QWidget> keyboardPanel;
    float numBtnsPerRow = 6.0f;
    float numRows = 1.0f;
    int keyGap = 0;

private:
    QStringList charactersOnOffer() const;
    void showPanel(bool shown);
    void bindButtons(const KeyboardLayoutDefinition& layout);
    void destroyKeys();
    void fitPanelToGrid(int columns, int rows, float cellSize);

    std::function<QStringList()> m_characters;
    std::function<void(bool)> m_showPanel;
};
