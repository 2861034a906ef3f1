#include "ui/standard/UIManager.h"

#include "ui/layout/LayoutManager.h"
#include "ui/standard/StandardLayoutDefinition.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

UIManager::UIManager(const StandardLayoutDefinition& layout)
    : SceneObject(QStringLiteral("UIManager"))
    , menuPanel(layout.menuPanel)
    , transmit(layout.transmit)
    , transmitContinous(layout.transmitContinous)
    , checkLogPanel(layout.checkLogPanel)
    , morseCodeMessage(layout.morseCodeMessage)
    , checkLogEntryInput(layout.checkLogEntryInput)
    , checkLogInputPlaceholder(layout.checkLogInputPlaceholder)
    , checkLogPercent(layout.checkLogPercent)
    , CheckLogBtn(layout.CheckLogBtn)
    , CheckLogReplayBtn(layout.CheckLogReplayBtn)
    , CheckLogNextBtn(layout.CheckLogNextBtn)
    , DoubleFlashBtnHolder(layout.DoubleFlashBtnHolder)
    , DoubleFlashBtn(layout.DoubleFlashBtn)
    , MenuBtn(layout.MenuBtn) {
    claimInstance(this);
    bindButtons();
}

UIManager::~UIManager() {
    releaseInstance(this);
}

void UIManager::bindButtons() {
    connect(transmit, &QPushButton::clicked, this, &UIManager::TransmitButtonClicked);
    connect(transmitContinous, &QPushButton::clicked, this, &UIManager::TransmitContinuousButtonClicked);
    connect(CheckLogBtn, &QPushButton::clicked, this, &UIManager::CheckLogClicked);
    connect(DoubleFlashBtn, &QPushButton::clicked, this, &UIManager::DoubleFlashClicked);
    connect(MenuBtn, &QPushButton::clicked, this, &UIManager::CheckLogMenuBtnClicked);
    connect(CheckLogReplayBtn, &QPushButton::clicked, this, &UIManager::CheckLogReplayBtnClicked);
    connect(CheckLogNextBtn, &QPushButton::clicked, this, &UIManager::CheckLogNextBtnClicked);
}

void UIManager::TransmitButtonClicked() {
    TransmitButtonClickEvent.raise();
}

void UIManager::TransmitContinuousButtonClicked() {
    TransmitButtonContinuousClickEvent.raise();
}

void UIManager::CheckLogClicked() {
    CheckLogButtonClickEvent.raise();
}

void UIManager::DoubleFlashClicked() {
    DoubleFlashButtonClickEvent.raise();
}

void UIManager::CheckLogMenuBtnClicked() {
    MenuButtonClickEvent.raise();
}

void UIManager::CheckLogReplayBtnClicked() {
    CheckLogReplayButtonClickEvent.raise();
}

void UIManager::CheckLogNextBtnClicked() {
    CheckLogNextButtonClickEvent.raise();
}

void UIManager::DisableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->hide();
    if (QLineEdit* entry = layout->CurLogEntryInput())
        entry->setEnabled(false);
}

void UIManager::EnableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->show();
    if (QLineEdit* entry = layout->CurLogEntryInput())
        entry->setEnabled(true);
}
