#include "ui/keyboard/KeyboardMgr.h"

#include "platform/FrameLoop.h"
#include "ui/keyboard/Grid.h"
#include "ui/keyboard/KeyboardLayoutDefinition.h"
#include "ui/standard/UIManager.h"

#include <QPushButton>
#include <QWidget>
#include <cmath>

KeyboardMgr::KeyboardMgr(const KeyboardLayoutDefinition& layout)
    : SceneObject(QStringLiteral("KeyboardMgr"))
    , letterBtn(layout.letterBtn)
    , keyboardPanel(layout.keyArea)
    , numBtnsPerRow(layout.numBtnsPerRow) {
    bindButtons(layout);
}

void KeyboardMgr::bindButtons(const KeyboardLayoutDefinition& layout) {
    // Showing the keyboard is what builds it, so it always offers the characters of the
    // level chosen last.
    connect(layout.ShowKeyboardBtn, &QPushButton::clicked, this, [this] {
        if (UIManager::instance)
            UIManager::instance->ShowKeyboardPanel();
        CreateKeyboard();
    });
    connect(layout.HideKeyboardBtn, &QPushButton::clicked, this, [] {
        if (UIManager::instance)
            UIManager::instance->HideKeyboardPanel();
    });
}

void KeyboardMgr::CreateKeyboard() {
    if (!letterBtn || !keyboardPanel)
        return;
    const qsizetype characters = UIManager::instance ? UIManager::instance->diffCharItems.size() : 0;
    numRows = std::ceil(float(characters) / numBtnsPerRow);
    const int rows = int(numRows);
    const int columns = int(numBtnsPerRow);
    destroyKeys();
    const float cellSize = float(letterBtn->width());
    // The keys live on as children of the panel; the grid that placed them is not kept.
    [[maybe_unused]] const Grid placing{columns, rows, cellSize, letterBtn, keyboardPanel};
    fitPanelToGrid(columns, rows, cellSize);
}

void KeyboardMgr::destroyKeys() {
    platform::FrameLoop* loop = platform::FrameLoop::current();
    for (QObject* child : keyboardPanel->children()) {
        // Gone from sight at once, gone for good at the end of the frame, as every scene
        // object is.
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->hide();
        if (loop)
            loop->destroyAtEndOfFrame(child);
        else
            child->deleteLater();
    }
}

// The keys are placed by hand, so the panel's layout learns their extent from here.
void KeyboardMgr::fitPanelToGrid(int columns, int rows, float cellSize) {
    keyboardPanel->setFixedSize(qRound(float(columns) * cellSize), qRound(float(rows) * cellSize));
}
