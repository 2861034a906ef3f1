#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The widget tree of the diagnostic panel that reads and writes the record's free text.
// The controller binds behaviour to these widgets; this file holds none.
struct PlayerDataPrefsDefinition {
    QWidget* panel = nullptr;
    QLineEdit* userInput = nullptr;
    QLabel* value2 = nullptr;
    QPushButton* storeButton = nullptr;

    static PlayerDataPrefsDefinition build(QWidget* parent);
};
