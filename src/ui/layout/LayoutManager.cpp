#include "ui/layout/LayoutManager.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "ui/layout/ShortcutKeyFilter.h"
#include "ui/layout/SpaceBarKeyingFilter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

LayoutManager::LayoutManager(QWidget* standardCanvas_, QWidget* mobileCanvas_, QLabel* versionTxt)
    : SceneObject(QStringLiteral("LayoutManager"))
    , standardCanvas(standardCanvas_)
    , mobileCanvas(mobileCanvas_)
    , VersionTxt(versionTxt) {
    claimInstance(this);
    new SpaceBarKeyingFilter(this);
    new ShortcutKeyFilter(this);
    overrideModeinEditor = layoutFromEnvironment();
    const LayoutModes choice =
        overrideModeinEditor != LayoutModes::NONE ? overrideModeinEditor : layoutForPlatform();
    _currentLayout = choice;
    SetLayoutMode(choice);
    _version = QStringLiteral("Version : ") + platform::Platform::current().versionString();
}

LayoutManager::~LayoutManager() {
    releaseInstance(this);
}

void LayoutManager::start() {
    if (VersionTxt)
        VersionTxt->setText(_version);
}

LayoutModes LayoutManager::layoutForPlatform() {
    switch (platform::Platform::current().kind()) {
    case platform::PlatformKind::Android:
    case platform::PlatformKind::IPhone:
        return LayoutModes::MOBILE;
    default:
        return LayoutModes::STANDARD;
    }
}

LayoutModes LayoutManager::layoutFromEnvironment() {
    const QString forced = qEnvironmentVariable("MORSELIGHT_LAYOUT").trimmed().toLower();
    if (forced == QLatin1String("mobile"))
        return LayoutModes::MOBILE;
    if (forced == QLatin1String("standard"))
        return LayoutModes::STANDARD;
    if (!forced.isEmpty())
        qCWarning(lcUi) << "MORSELIGHT_LAYOUT must be 'standard' or 'mobile', not" << forced;
    return LayoutModes::NONE;
}

void LayoutManager::SetLayoutMode(LayoutModes mode) {
    _currentLayout = mode;
    QWidget* shown = mode == LayoutModes::STANDARD ? standardCanvas.data() : mobileCanvas.data();
    QWidget* hidden = mode == LayoutModes::STANDARD ? mobileCanvas.data() : standardCanvas.data();
    if (shown)
        shown->show();
    if (hidden)
        hidden->hide();
}

// The accessors read the control from the layout controller at every call: nothing is cached.

QComboBox* LayoutManager::CurLvlDropdown() const {
    return isMobile() ? MobileManager::instance->kochLvlDropdown.data()
                      : UIManager::instance->autoTrainerLevel.data();
}

QComboBox* LayoutManager::CurTrainingModeDropdown() const {
    return isMobile() ? MobileManager::instance->trainingModeMobileDropdown.data()
                      : UIManager::instance->trainingModeDropdown.data();
}

QComboBox* LayoutManager::CurLightDistDropdown() const {
    return isMobile() ? MobileManager::instance->transLightDistDropdown.data()
                      : UIManager::instance->transmitLightDistance.data();
}

QComboBox* LayoutManager::WordSpcIncDropdown() const {
    return isMobile() ? MobileManager::instance->wordSpcIncDropdown.data()
                      : UIManager::instance->wordSpacingIncrease.data();
}

QComboBox* LayoutManager::CharSpcIncDropdown() const {
    return isMobile() ? MobileManager::instance->charSpcIncDropdown.data()
                      : UIManager::instance->charSpacingIncrease.data();
}

QComboBox* LayoutManager::CurBackgroundDropdown() const {
    return isMobile() ? MobileManager::instance->lightOptionsDropdown.data()
                      : UIManager::instance->backgroundSelection.data();
}

QWidget* LayoutManager::CurCheckLogPanel() const {
    return isMobile() ? MobileManager::instance->checkLogPanel.data()
                      : UIManager::instance->checkLogPanel.data();
}

TextEntryField* LayoutManager::CurCheckLogEntry() const {
    return isMobile() ? MobileManager::instance->checkLogEntryInput.data()
                      : UIManager::instance->checkLogEntryInput.data();
}

QWidget* LayoutManager::CurDblFlashButton() const {
    return isMobile() ? MobileManager::instance->doubleFlashBtn.data()
                      : UIManager::instance->DoubleFlashBtnHolder.data();
}

QPushButton* LayoutManager::CurCheckLogButton() const {
    return isMobile() ? MobileManager::instance->CheckLogBtn.data() : UIManager::instance->CheckLogBtn.data();
}

QLabel* LayoutManager::CurCheckLogPlaceholder() const {
    return isMobile() ? MobileManager::instance->checkLogInputPlaceholder.data()
                      : UIManager::instance->checkLogInputPlaceholder.data();
}

QWidget* LayoutManager::CurLastAssessmentGO() const {
    return isMobile() ? MobileManager::instance->lastAssessmentGO.data()
                      : UIManager::instance->lastAssessmentGO.data();
}

QLabel* LayoutManager::CurLastWpm() const {
    return isMobile() ? MobileManager::instance->lastWpmTxt.data() : UIManager::instance->lastWpmTxt.data();
}

QLabel* LayoutManager::CurLastLvl() const {
    return isMobile() ? MobileManager::instance->lastLvlTxt.data() : UIManager::instance->lastLvlTxt.data();
}

QLabel* LayoutManager::CurLastNumWords() const {
    return isMobile() ? MobileManager::instance->lastNumWordsTxt.data()
                      : UIManager::instance->lastNumWordsTxt.data();
}

QLabel* LayoutManager::CurLastScore() const {
    return isMobile() ? MobileManager::instance->lastScoreTxt.data()
                      : UIManager::instance->lastScoreTxt.data();
}

QLabel* LayoutManager::CurLastCs() const {
    return isMobile() ? MobileManager::instance->lastCsTxt.data() : UIManager::instance->lastCsTxt.data();
}
