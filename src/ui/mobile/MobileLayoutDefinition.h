#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The widget tree of the mobile (touch) layout's transmit screen.
struct MobileLayoutDefinition {
    QWidget* checkLogPanel = nullptr;
    QLineEdit* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QWidget* checkLogBtnGO = nullptr;
    QWidget* checkLogInput = nullptr;
    QWidget* replayXmitBtnGO = nullptr;
    QWidget* nextXmitBtnGO = nullptr;
    QWidget* doubleFlashBtn = nullptr;
    QWidget* checkLogAnswerBox = nullptr;

    static MobileLayoutDefinition build(QWidget* canvas);
};
