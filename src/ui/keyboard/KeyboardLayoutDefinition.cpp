/*
 * Each builder fills a keyboard panel with everything but the character keys and returns the
 * pointers. It makes a hidden key template, an empty key area, the row of editing keys and the
 * button that hides the panel. KeyboardMgr takes over from there: when the show button is clicked
 * it reads the template's width as the cell size, has the keys placed in the key area and fixes
 * that area's size. The widgets belong to their Qt parents, so the returned struct owns nothing
 * and may be copied. Each builder puts a layout on the panel, so a panel can go through only one
 * of them, once.
 */
#include "ui/keyboard/KeyboardLayoutDefinition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Large enough to hit with a finger and to read the 40-pixel caption from a distance.
constexpr int kKeySide = 64;

// The style draws a key inside a small margin of its own, unless the key is marked as spaced:
// keys with room around them draw their whole face.
enum class KeySpacing { Margin, Spaced };

// The side given here becomes the grid's cell size, because KeyboardMgr::CreateKeyboard measures
// cells by this button's width. Changing it rescales the whole keyboard.
QPushButton* keyTemplate(QWidget* keyboardPanel, int side, KeySpacing spacing) {
    auto* key = new QPushButton(keyboardPanel);
    key->setObjectName(QStringLiteral("letterBtn"));
    key->setFixedSize(side, side);
    // Pressing a key must not take the focus from whichever widget has it.
    key->setFocusPolicy(Qt::NoFocus);
    key->setProperty(KeyboardLayoutDefinition::kSpacedKeyProperty, spacing == KeySpacing::Spaced);
    auto* caption = new QLabel(key);
    caption->setObjectName(QStringLiteral("letterBtnText"));
    caption->setAlignment(Qt::AlignCenter);
    // The caption covers the whole face of the key, so presses have to pass through it to the
    // button beneath.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    auto* layout = new QHBoxLayout(key);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    // Without an explicit hide, Qt would show the template together with its panel.
    key->hide();
    return key;
}

// The keys that edit rather than add a character of the level.
QPushButton* editKey(const QString& name, const QString& caption, const QString& accessibleName,
                     QWidget* parent) {
    // The minimum height is 64 - 8 = 56 pixels; buildForTouch replaces it with its own key side.
    // The width is left to the row's stretch factors.
    auto* key = new QPushButton(caption, parent);
    key->setObjectName(name);
    key->setFocusPolicy(Qt::NoFocus);
    key->setAccessibleName(accessibleName);
    key->setMinimumHeight(kKeySide - 8);
    return key;
}

// Fills in both pointers as well as the row. Space gets three parts of the width to backspace's
// one; buildForTouch adds its hide button as one more part, making 3:1:1.
void addEditKeys(KeyboardLayoutDefinition& definition, QWidget* keyboardPanel, QHBoxLayout* row) {
    definition.spaceBtn = editKey(QStringLiteral("spaceKeyBtn"), QStringLiteral("Space"),
                                  QStringLiteral("Space"), keyboardPanel);
    definition.backspaceBtn = editKey(QStringLiteral("backspaceKeyBtn"), QString::fromUtf8("\u232b"),
                                      QStringLiteral("Backspace"), keyboardPanel);
    row->addWidget(definition.spaceBtn, 3);
    row->addWidget(definition.backspaceBtn, 1);
}

} // namespace

KeyboardLayoutDefinition KeyboardLayoutDefinition::build(QWidget* keyboardPanel,
                                                         QPushButton* showKeyboardButton) {
    KeyboardLayoutDefinition definition;
    definition.ShowKeyboardBtn = showKeyboardButton;
    definition.letterBtn = keyTemplate(keyboardPanel, kKeySide, KeySpacing::Margin);
    // Stays empty until KeyboardMgr builds the keys. With the default six keys a row and 64-pixel
    // cells the area then becomes 384 pixels wide.
    definition.keyArea = new QWidget(keyboardPanel);
    definition.keyArea->setObjectName(QStringLiteral("keyboardKeys"));
    definition.HideKeyboardBtn = new QPushButton(QStringLiteral("Hide keyboard"), keyboardPanel);
    definition.HideKeyboardBtn->setObjectName(QStringLiteral("HideKeyboardBtn"));

    auto* layout = new QVBoxLayout(keyboardPanel);
    layout->addWidget(definition.keyArea, 0, Qt::AlignHCenter);
    auto* editRow = new QHBoxLayout();
    addEditKeys(definition, keyboardPanel, editRow);
    layout->addLayout(editRow);
    layout->addWidget(definition.HideKeyboardBtn, 0, Qt::AlignRight);
    return definition;
}

KeyboardLayoutDefinition KeyboardLayoutDefinition::buildForTouch(QWidget* keyboardPanel,
                                                                 QPushButton* showKeyboardButton, int columns,
                                                                 int keySide, int keyGap, int visibleRows) {
    KeyboardLayoutDefinition definition;
    definition.ShowKeyboardBtn = showKeyboardButton;
    definition.numBtnsPerRow = float(columns);
    definition.keyGap = keyGap;
    // The template is as large as the whole cell, gap included, and the gap is passed on
    // separately. With keySide 56 and keyGap 8, cells are 64 pixels apart.
    const int cell = keySide + keyGap;
    definition.letterBtn = keyTemplate(keyboardPanel, cell, KeySpacing::Spaced);

    auto* scroll = new QScrollArea(keyboardPanel);
    scroll->setObjectName(QStringLiteral("keyboardKeysScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Limits the height to whole rows: four visible rows of 64-pixel cells make 256 pixels, and
    // further rows are reached by scrolling. The minimum width matters because there is no
    // horizontal scroll bar to reach a column that does not fit.
    scroll->setMaximumHeight(visibleRows * cell);
    scroll->setMinimumWidth(columns * cell);
    definition.keyArea = new QWidget(scroll);
    definition.keyArea->setObjectName(QStringLiteral("keyboardKeys"));
    // The scroll area is not told to resize its widget, so the key area keeps the fixed size
    // KeyboardMgr gives it after each build.
    scroll->setWidget(definition.keyArea);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QVBoxLayout(keyboardPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(keyGap);
    layout->addWidget(scroll, 0, Qt::AlignHCenter);
    auto* editRow = new QHBoxLayout();
    editRow->setSpacing(keyGap + 4);
    addEditKeys(definition, keyboardPanel, editRow);
    definition.HideKeyboardBtn = new QPushButton(QStringLiteral("Hide"), keyboardPanel);
    definition.HideKeyboardBtn->setObjectName(QStringLiteral("HideKeyboardBtn"));
    definition.HideKeyboardBtn->setMinimumHeight(keySide);
    editRow->addWidget(definition.HideKeyboardBtn, 1);
    for (QPushButton* key : {definition.spaceBtn, definition.backspaceBtn})
        key->setMinimumHeight(keySide);
    layout->addLayout(editRow);
    return definition;
}
