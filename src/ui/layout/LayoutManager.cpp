/*
 * Turns the launch circumstances into one layout mode, and from then on answers requests for a
 * control through that mode. The constructor settles the mode, switches the two canvases and sizes
 * the window; start() later writes the version text that the constructor prepared. The Cur...
 * accessors all go through view(), which asks activeView() for the controller matching
 * _currentLayout, so changing that field redirects them together.
 */
#include "ui/layout/LayoutManager.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutChoice.h"
#include "ui/layout/SpaceBarKeyingFilter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The canvases and the label are held as QPointer, so they read as null once Qt has deleted the
// widgets. Code here tests them before use for that reason.
LayoutManager::LayoutManager(QWidget* standardCanvas_, QWidget* mobileCanvas_, QLabel* versionTxt,
                             LayoutModes forced)
    : SceneObject(QStringLiteral("LayoutManager"))
    , standardCanvas(standardCanvas_)
    , mobileCanvas(mobileCanvas_)
    , VersionTxt(versionTxt) {
    // Only the object that wins the single-instance claim becomes the source of views; a second
    // manager would not take over that role here.
    if (claimInstance(this))
        LayoutView::handOutFrom(this);
    // Parented to this manager, so Qt deletes the filter with it, and the filter's destructor then
    // takes it off the application.
    new SpaceBarKeyingFilter(this);
    const LayoutChoice circumstances = LayoutChoice::ofThisMachine(forced);
    overrideModeinEditor = circumstances.environment;
    const LayoutModes choice = circumstances.chosen();
    _currentLayout = choice;
    SetLayoutMode(choice);
    fitWindowTo(choice);
    qCDebug(lcUi).noquote() << "Layout chosen:" << (choice == LayoutModes::MOBILE ? "mobile" : "standard");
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

// On a desktop the touch layout opens in a phone's portrait window; a phone's shell gives the
// window the whole screen itself.
void LayoutManager::fitWindowTo(LayoutModes layout) {
    // Resizing needs three things at once: the touch layout, a platform that is neither Android
    // nor iPhone, and a top-level window that is a Stage. For example, MOBILE on a desktop
    // resizes, while STANDARD on the same desktop returns early. A null canvas or another kind of
    // window makes the cast null and leaves the size alone.
    const platform::PlatformKind kind = platform::Platform::current().kind();
    const bool onAPhone = kind == platform::PlatformKind::Android || kind == platform::PlatformKind::IPhone;
    auto* stage = qobject_cast<platform::Stage*>(standardCanvas ? standardCanvas->window() : nullptr);
    if (layout != LayoutModes::MOBILE || onAPhone || !stage)
        return;
    stage->resizeCentred(LayoutChoice::windowSize(layout), LayoutChoice::smallestWindow(layout));
}

// Changes the mode and the visible canvas only; the window keeps its size, as fitWindowTo is a
// separate step. A control pointer fetched before the call still points into the previous layout,
// so fetch it again afterwards.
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
    // Can be null while the matching controller does not exist; view() covers that case for the
    // accessors.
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

// Null when the view's copy entry is missing or is not a TextEntryField, so callers must test the
// result.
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

// Answers with the view's groups label, although the name speaks of words.
QLabel* LayoutManager::CurLastNumWords() const {
    return view().lastGroupsControl();
}

QLabel* LayoutManager::CurLastScore() const {
    return view().lastScoreControl();
}

QLabel* LayoutManager::CurLastCs() const {
    return view().lastCharSpacingControl();
}
