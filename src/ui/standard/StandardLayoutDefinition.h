#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The widget tree of the standard (desktop) layout: what is where, with its texts.
// The controller binds behaviour to these widgets; this file holds none.
struct StandardLayoutDefinition {
    QWidget* menuPanel = nullptr;
    QPushButton* transmit = nullptr;
    QPushButton* transmitContinous = nullptr;

    QWidget* checkLogPanel = nullptr;
    QLabel* morseCodeMessage = nullptr;
    QLineEdit* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QLabel* checkLogPercent = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QPushButton* CheckLogReplayBtn = nullptr;
    QPushButton* CheckLogNextBtn = nullptr;
    QWidget* DoubleFlashBtnHolder = nullptr;
    QPushButton* DoubleFlashBtn = nullptr;
    QPushButton* MenuBtn = nullptr;

    static StandardLayoutDefinition build(QWidget* canvas);
};
