#include "ui/layout/LayoutManager.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LayoutManager::LayoutManager(QWidget* standardCanvas_, QWidget* mobileCanvas_, QLabel* versionTxt)
    : SceneObject(QStringLiteral("LayoutManager"))
    , standardCanvas(standardCanvas_)
    , mobileCanvas(mobileCanvas_)
    , VersionTxt(versionTxt) {
    claimInstance(this);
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

QWidget* LayoutManager::CurDblFlashButton() const {
    return isMobile() ? MobileManager::instance->doubleFlashBtn.data()
                      : UIManager::instance->DoubleFlashBtnHolder.data();
}

QLineEdit* LayoutManager::CurCheckLogEntry() const {
    return isMobile() ? MobileManager::instance->checkLogEntryInput.data()
                      : UIManager::instance->checkLogEntryInput.data();
}

QPushButton* LayoutManager::CurCheckLogButton() const {
    return isMobile() ? MobileManager::instance->CheckLogBtn.data() : UIManager::instance->CheckLogBtn.data();
}

QLabel* LayoutManager::CurCheckLogPlaceholder() const {
    return isMobile() ? MobileManager::instance->checkLogInputPlaceholder.data()
                      : UIManager::instance->checkLogInputPlaceholder.data();
}

QWidget* LayoutManager::CurCheckLogPanel() const {
    return isMobile() ? MobileManager::instance->checkLogPanel.data() : UIManager::instance->checkLogPanel.data();
}
