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
    if (claimInstance(this))
        LayoutView::handOutFrom(this);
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
    LayoutView::stopHandingOutFrom(this);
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

// The accessors read the control from the active layout's view at every call: nothing is cached.

LayoutView* LayoutManager::activeView() const {
    if (isMobile())
        return MobileManager::instance;
    return UIManager::instance;
}

LayoutView& LayoutManager::view() const {
    LayoutView* active = activeView();
    return active ? *active : LayoutView::current();
}

QComboBox* LayoutManager::CurLvlDropdown() const {
    return view().levelControl();
}

QComboBox* LayoutManager::CurTrainingModeDropdown() const {
    return view().trainingModeControl();
}

QComboBox* LayoutManager::CurLightDistDropdown() const {
    return view().lightDistanceControl();
}

QComboBox* LayoutManager::WordSpcIncDropdown() const {
    return view().wordSpacingControl();
}

QComboBox* LayoutManager::CharSpcIncDropdown() const {
    return view().charSpacingControl();
}

QComboBox* LayoutManager::CurBackgroundDropdown() const {
    return view().backgroundControl();
}

QWidget* LayoutManager::CurCheckLogPanel() const {
    return view().checkLogPanelControl();
}

TextEntryField* LayoutManager::CurCheckLogEntry() const {
    return qobject_cast<TextEntryField*>(view().copyEntryControl());
}

QWidget* LayoutManager::CurDblFlashButton() const {
    return view().doubleFlashControl();
}

QPushButton* LayoutManager::CurCheckLogButton() const {
    return view().checkButtonControl();
}

QLabel* LayoutManager::CurCheckLogPlaceholder() const {
    return view().copyPlaceholderControl();
}

QWidget* LayoutManager::CurLastAssessmentGO() const {
    return view().lastAssessmentControl();
}

QLabel* LayoutManager::CurLastWpm() const {
    return view().lastWpmControl();
}

QLabel* LayoutManager::CurLastLvl() const {
    return view().lastLevelControl();
}

QLabel* LayoutManager::CurLastNumWords() const {
    return view().lastGroupsControl();
}

QLabel* LayoutManager::CurLastScore() const {
    return view().lastScoreControl();
}

QLabel* LayoutManager::CurLastCs() const {
    return view().lastCharSpacingControl();
}
