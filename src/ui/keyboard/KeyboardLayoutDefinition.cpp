#include "ui/keyboard/KeyboardLayoutDefinition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Large enough to hit with a finger and to read the 40-pixel caption from a distance.
constexpr int kKeySide = 64;

const QString kKeyStyle = QStringLiteral("QPushButton { margin: 3px; border: 2px solid #35506b;"
                                         " border-radius: 8px; background: #f4f7fa; }"
                                         "QPushButton:hover { background: #dde9f5; }"
                                         "QPushButton:pressed { background: #b9d3ee; }");
const QString kCaptionStyle = QStringLiteral("QLabel { color: #102030; }");

QPushButton* keyTemplate(QWidget* keyboardPanel) {
    auto* key = new QPushButton(keyboardPanel);
    key->setObjectName(QStringLiteral("letterBtn"));
    key->setFixedSize(kKeySide, kKeySide);
    key->setFocusPolicy(Qt::NoFocus);
    key->setStyleSheet(kKeyStyle);
    auto* caption = new QLabel(key);
    caption->setObjectName(QStringLiteral("letterBtnText"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setStyleSheet(kCaptionStyle);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    auto* layout = new QHBoxLayout(key);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    key->hide();
    return key;
}

} // namespace

KeyboardLayoutDefinition KeyboardLayoutDefinition::build(QWidget* keyboardPanel,
                                                         QPushButton* showKeyboardButton) {
    KeyboardLayoutDefinition definition;
    definition.ShowKeyboardBtn = showKeyboardButton;
    definition.letterBtn = keyTemplate(keyboardPanel);
    definition.keyArea = new QWidget(keyboardPanel);
    definition.keyArea->setObjectName(QStringLiteral("keyboardKeys"));
    definition.HideKeyboardBtn = new QPushButton(QStringLiteral("Hide keyboard"), keyboardPanel);
    definition.HideKeyboardBtn->setObjectName(QStringLiteral("HideKeyboardBtn"));

    auto* layout = new QVBoxLayout(keyboardPanel);
    layout->addWidget(definition.keyArea, 0, Qt::AlignHCenter);
    layout->addWidget(definition.HideKeyboardBtn, 0, Qt::AlignRight);
    return definition;
}
