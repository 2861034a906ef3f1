#include "ui/mobile/MobileManager.h"

#include "ui/mobile/MobileLayoutDefinition.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

MobileManager::MobileManager(const MobileLayoutDefinition& layout)
    : SceneObject(QStringLiteral("MobileManager"))
    , checkLogPanel(layout.checkLogPanel)
    , checkLogEntryInput(layout.checkLogEntryInput)
    , checkLogInputPlaceholder(layout.checkLogInputPlaceholder)
    , CheckLogBtn(layout.CheckLogBtn)
    , checkLogBtnGO(layout.checkLogBtnGO)
    , checkLogInput(layout.checkLogInput)
    , replayXmitBtnGO(layout.replayXmitBtnGO)
    , nextXmitBtnGO(layout.nextXmitBtnGO)
    , doubleFlashBtn(layout.doubleFlashBtn)
    , checkLogAnswerBox(layout.checkLogAnswerBox) {
    claimInstance(this);
}

MobileManager::~MobileManager() {
    releaseInstance(this);
}
