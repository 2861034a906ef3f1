#include "ui/keyboard/KeyboardMgr.h"

#include "platform/FrameLoop.h"
#include "ui/keyboard/Grid.h"
#include "ui/keyboard/KeyboardLayoutDefinition.h"
#include "ui/standard/UIManager.h"

#include <QPushButton>
#include <QWidget>
#include <cmath>

KeyboardMgr::KeyboardMgr(const KeyboardLayoutDefinition& layout, platform::SceneObject* parent)
    : SceneObject(QStringLiteral("KeyboardMgr"), parent)
    , letterBtn(layout.letterBtn)
    , keyboardPanel(layout.keyArea)
    , numBtnsPerRow(layout.numBtnsPerRow)
    , keyGap(layout.keyGap)
    , m_characters(layout.characters)
    , m_showPanel(layout.showPanel) {
    bindButtons(layout);
}

QStringList KeyboardMgr::charactersOnOffer() const {
    if (m_characters)
        return m_characters();
    return UIManager::instance ? UIManager::instance->diffCharItems : QStringList();
}

void KeyboardMgr::showPanel(bool shown) {
    if (m_showPanel) {
        m_showPanel(shown);
        return;
    }
    if (!UIManager::instance)
        return;
    if (shown)
        UIManager::instance->ShowKeyboardPanel();
    else
        UIManager::instance->HideKeyboardPanel();
}

void KeyboardMgr::bindButtons(const KeyboardLayoutDefinition& layout) {
    // Showing the keyboard is what builds it, so it always offers the characters of the
    // level chosen last.
    connect(layout.ShowKeyboardBtn, &QPushButton::clicked, this, [this] {
        showPanel(true);
        CreateKeyboard();
    });
    connect(layout.HideKeyboardBtn, &QPushButton::clicked, this, [this] { showPanel(false); });
    // Without a hardware keyboard these are the only way to part groups and mend a slip.
    if (layout.spaceBtn)
        connect(layout.spaceBtn, &QPushButton::clicked, this,
                [] { Grid::AddLetterToChecklog(QStringLiteral(" ")); });
    if (layout.backspaceBtn)
        connect(layout.backspaceBtn, &QPushButton::clicked, this,
                [] { Grid::RemoveLastLetterFromChecklog(); });
}

void KeyboardMgr::CreateKeyboard() {
    if (!letterBtn || !keyboardPanel)
        return;
    const QStringList characters = charactersOnOffer();
    numRows = std::ceil(float(characters.size()) / numBtnsPerRow);
    const int rows = int(numRows);
    const int columns = int(numBtnsPerRow);
    destroyKeys();
    const float cellSize = float(letterBtn->width());
    // The keys live on as children of the panel; the grid that placed them is not kept.
    [[maybe_unused]] const Grid placing{columns,       rows,       cellSize, letterBtn,
                                        keyboardPanel, characters, keyGap};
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
