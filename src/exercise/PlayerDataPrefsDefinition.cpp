/*
 * Creates the panel and its children and returns plain pointers to them. Qt's parent chain owns
 * the widgets, so the returned struct can be copied or dropped freely.
 */
#include "exercise/PlayerDataPrefsDefinition.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlayerDataPrefsDefinition PlayerDataPrefsDefinition::build(QWidget* parent) {
    PlayerDataPrefsDefinition d;
    d.panel = new QWidget(parent);
    d.panel->setObjectName(QStringLiteral("PlayerDataPrefs"));
    // Constructing the layout on the panel installs it there.
    auto* layout = new QVBoxLayout(d.panel);

    d.userInput = new QLineEdit(d.panel);
    d.userInput->setObjectName(QStringLiteral("userInput"));
    d.value2 = new QLabel(d.panel);
    d.value2->setObjectName(QStringLiteral("value2"));
    d.storeButton = new QPushButton(QStringLiteral("Store"), d.panel);
    d.storeButton->setObjectName(QStringLiteral("storeButton"));

    layout->addWidget(d.userInput);
    layout->addWidget(d.value2);
    layout->addWidget(d.storeButton);
    return d;
}
