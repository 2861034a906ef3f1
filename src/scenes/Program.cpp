/*
 * Owns the parts that live as long as the program (platform, frame loop, window stage, scene
 * manager and a clock driver) and builds what the Main, UI and background scenes hold. The
 * constructor makes the parts and registers one builder per scene name; boot() then loads Main and
 * makes the driver, and showWindow() opens the stage. Main has to be built before UI, because the
 * interface reaches Main's objects through static instance pointers. The builders and callbacks
 * keep plain pointers into the parts, so the parts are taken down in a fixed order.
 */
#include "scenes/Program.h"

#include "content/ConversationManager.h"
#include "content/MorseCharacterContent.h"
#include "exercise/GameManager.h"
#include "exercise/PlayerDataPrefs.h"
#include "exercise/PlayerDataPrefsDefinition.h"
#include "keying/CalibrateScreen.h"
#include "keying/Sidetone.h"
#include "keying/Transmitter.h"
#include "morse/LayoutView.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/ControlPlaces.h"
#include "platform/FrameLoop.h"
#include "platform/Light.h"
#include "platform/ManualDriver.h"
#include "platform/RealTimeDriver.h"
#include "platform/SceneManager.h"
#include "platform/SceneWidget.h"
#include "platform/Stage.h"
#include "scenes/BackgroundScene.h"
#include "scenes/BackgroundSceneDefinition.h"
#include "scenes/BackgroundSceneNames.h"
#include "scenes/BackgroundSwitcher.h"
#include "scenes/CameraManager.h"
#include "scenes/FlashlightView.h"
#include "scenes/LightDetails.h"
#include "scenes/LightImage.h"
#include "scenes/Loader.h"
#include "scenes/MainSceneDefaults.h"
#include "scenes/MoveFlaps.h"
#include "scenes/OceanSceneDefinition.h"
#include "scenes/OceanView.h"
#include "scenes/SignalLampView.h"
#include "scenes/SpatialObject.h"
#include "ui/keyboard/KeyboardLayoutDefinition.h"
#include "ui/keyboard/KeyboardMgr.h"
#include "ui/layout/ConversationCheckLog.h"
#include "ui/layout/KeyDecoderSettingView.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/SidetoneSettingsView.h"
#include "ui/layout/WindowShortcuts.h"
#include "ui/mobile/MobileLayoutDefinition.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/progress/ProgressScreenDefinition.h"
#include "ui/standard/ConversationView.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/standard/UIManager.h"
#include "ui/style/MorselightStyle.h"
#include "ui/widgets/FingerScroll.h"
#include "ui/widgets/NoticeBar.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/WheelScrollsUnfocusedControls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The interface's panels in sight over a view, in the view's coordinates; an overlay that lets
// clicks through, such as the binocular surround, is not a panel.
QRegion panelsShownOver(const QWidget* view, QWidget* interface) {
    QRegion covered;
    for (const SlidingPanel* panel : interface->findChildren<SlidingPanel*>()) {
        // QWidget::isVisible() is also false when a parent is hidden, so the panels of a canvas
        // that is not shown drop out here too.
        if (!panel->isVisible() || panel->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        // The view and the panels sit in separate layers and QWidget maps only to or from an
        // ancestor, so the corner goes up to the window and down again. A panel at x 300 in the
        // window over a view at x 100 gets x 200. Both must be in the same window.
        const QPoint inWindow = panel->mapTo(panel->window(), QPoint(0, 0));
        covered += QRect(view->mapFrom(view->window(), inWindow), panel->size());
    }
    return covered;
}

} // namespace

// Loads no scene and shows no window. The argument is moved into m_options at once, so the body
// must read m_options and not the emptied parameter. The loop comes before the scene manager,
// which is given a reference to it.
Program::Program(Options options)
    : m_options(std::move(options)) {
    // Each run starts from the class-level timing values a fresh program has.
    MorseCharacter::restoreInitialTiming();
    MorseCharacterContent::clearContentLists();
    m_platform = std::make_unique<platform::Platform>(m_options.platform);
    m_loop = std::make_unique<platform::FrameLoop>();
    m_loop->keyboard().listenToApplication();
    m_stage = std::make_unique<platform::Stage>();
    m_stage->setWindowTitle(QStringLiteral("Morselight"));
    MorselightStyle::applyTo(m_stage.get());
    m_scenes = std::make_unique<platform::SceneManager>(*m_loop);
    registerScenes();
}

// The order matters. The drivers go first, so that no frame runs over half-destroyed objects. The
// scenes go while the loop and platform they were given still exist. The window's place is read
// while the stage and the settings are both there, and the stage goes before the loop because its
// views hold references to the loop.
Program::~Program() {
    MorseCharacterContent::instance = nullptr;
    m_realTime.reset();
    m_manual.reset();
    m_scenes.reset();
    rememberWindowPlace();
    m_stage.reset();
    m_loop.reset();
    m_platform.reset();
}

// Main is loaded before either driver exists, so the first driven frame already finds its objects.
// With the manual clock the real-time driver is not made at all.
void Program::boot() {
    m_scenes->loadNow(QStringLiteral("Main"));
    if (m_options.manualClock) {
        m_manual = std::make_unique<platform::ManualDriver>(*m_loop, m_options.manualFrameDuration);
        return;
    }
    m_realTime = std::make_unique<platform::RealTimeDriver>(*m_loop);
    // Frames follow the refresh of the display the window opens on.
    const QScreen* screen = preferredScreen();
    // The preferred display may be absent from Qt's list, and there may be no screen at all: the
    // rate then comes from the primary screen, or is 60 frames a second.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_realTime->start(screen ? screen->refreshRate() : 60.0);
}

void Program::showWindow() {
    const QList<QRect> areas = m_platform->displayAreas();
    const int display = m_platform->preferredDisplay();
    // A display number past the end gives an empty area: number 2 with two displays, numbered 0
    // and 1, does so.
    const QRect area = display < int(areas.size()) ? areas[display] : QRect();
    // Stays empty when the layout sizes the window, so that a place stored by an earlier run is
    // not applied to it.
    std::optional<platform::WindowPlace> last;
    if (!m_stage->sizedByLayout())
        last = platform::WindowPlace::restore(m_platform->settings(), areas, m_stage->minimumSize());
    m_stage->openOn(preferredScreen(), area, last);
    WheelScrollsUnfocusedControls::watch(m_stage.get());
    platform::ControlPlaces::watch(m_stage.get(), *m_loop);
}

// The touch layout on a desktop opens in its phone's window at every run; it is not remembered.
void Program::rememberWindowPlace() {
    if (m_stage->sizedByLayout())
        return;
    // Without a place to report, nothing is written and the one stored before stays.
    if (const std::optional<platform::WindowPlace> place = m_stage->place())
        place->store(m_platform->settings());
}

// Null when the preferred number is past the end of the list, so callers must allow for it. The
// screen belongs to Qt.
QScreen* Program::preferredScreen() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int display = m_platform->preferredDisplay();
    return display < int(screens.size()) ? screens[display] : nullptr;
}

void Program::registerScenes() {
    // These two builders ignore the scene they are handed and look it up by name, so the names
    // here must match those in buildMainScene() and buildInterfaceScene().
    m_scenes->registerScene(QStringLiteral("Main"), [this](platform::Scene&) { buildMainScene(); });
    m_scenes->registerScene(QStringLiteral("UI"), [this](platform::Scene&) { buildInterfaceScene(); });
    for (const QString& background : BackgroundSceneNames::all) {
        // One builder serves all the backgrounds and tells them apart by the scene's name when it
        // runs. A name matched by no branch below gets its definition and a BackgroundScene,
        // without a drawn view.
        m_scenes->registerScene(background, [this](platform::Scene& scene) {
            const bool ocean = scene.name() == BackgroundSceneNames::Ocean ||
                               scene.name() == BackgroundSceneNames::OceanNight;
            if (ocean) {
                buildOceanScene(scene);
                return;
            }
            const BackgroundSceneDefinition definition = BackgroundSceneDefinition::build(scene);
            scene.add(new BackgroundScene(definition.lamp));
            // Null if the lamp is of another type; the three scenes below pass it on unchecked, so
            // their definitions must supply a LightImage.
            auto* light = qobject_cast<LightImage*>(definition.lamp);
            if (scene.name() == BackgroundSceneNames::SignalLampOnly)
                addSignalLampView(scene, light);
            else if (scene.name() == BackgroundSceneNames::Flashlight1)
                addFlashlightView(scene, light, 1);
            else if (scene.name() == BackgroundSceneNames::Flashlight2)
                addFlashlightView(scene, light, 2);
        });
    }
}

// The sea with the chosen ship, the signal lamp aboard it, and the view through the scene's camera.
void Program::buildOceanScene(platform::Scene& scene) {
    const OceanSceneDefinition definition = OceanSceneDefinition::build(scene);
    OceanView* view = OceanView::addToScene(scene, definition.details, definition.night,
                                            m_stage->backgroundLayer(), *m_loop);
    QWidget* interface = m_stage->interfaceLayer();
    // The view asks again each time it works out what is in sight, so panels that have moved or
    // closed since are accounted for. The view holds this callback itself, so its own pointer is
    // valid whenever the callback runs.
    view->setCoveredArea([view, interface] { return panelsShownOver(view, interface); });
}

// A hand-held flashlight, its light shrinking with the chosen distance.
void Program::addFlashlightView(platform::Scene& scene, LightImage* light, int which) {
    scene.add(new LightDetails(light));
    FlashlightView::addToScene(scene, light, which, m_stage->backgroundLayer(), *m_loop);
}

// The lamp alone, drawn in the background layer, its light shrinking with the chosen distance.
void Program::addSignalLampView(platform::Scene& scene, LightImage* light) {
    scene.add(new LightDetails(light));
    auto* handles = new SpatialObject(QStringLiteral("Handles"), light);
    // The object turned here must be the same one the view is given below, or the drawn handles
    // would not follow it.
    scene.add(new MoveFlaps(handles));
    SignalLampView* view =
        SignalLampView::addToScene(scene, light, handles, m_stage->backgroundLayer(), *m_loop);
    if (m_options.manualClock)
        view->waitForLooksEveryFrame();
}

// Objects passed to keepAlive() are meant to outlast this scene, since the interface and the
// backgrounds use them later. The camera, MainSceneDefaults and Loader are left out and go with
// Main.
void Program::buildMainScene() {
    platform::Scene* scene = m_scenes->scene(QStringLiteral("Main"));
    auto* morseCharacter = scene->add(new platform::SceneObject(QStringLiteral("MorseCharacter")));
    MorseCharacterContent::instance = morseCharacter;
    m_scenes->keepAlive(morseCharacter);
    auto* flashPlayer = scene->add(new MorseCodeProcessor());
    flashPlayer->light = new platform::Light(QStringLiteral("FlashPlayerLight"), flashPlayer);
    // The clock is handed over as a function holding the platform's pointer, which stays valid
    // because the platform is destroyed last.
    auto* gameManager =
        scene->add(new GameManager(flashPlayer, *m_scenes, m_platform->notices(),
                                   [platform = m_platform.get()] { return platform->now(); }));
    m_scenes->keepAlive(flashPlayer);
    m_scenes->keepAlive(gameManager);
    m_scenes->keepAlive(scene->add(new Transmitter()));
    m_scenes->keepAlive(scene->add(new Sidetone(m_platform->notices())));
    m_scenes->keepAlive(scene->add(new ConversationManager()));
    auto* cameraManager = scene->add(new CameraManager());
    m_scenes->keepAlive(cameraManager);
    auto* backgroundSwitcher = scene->add(new BackgroundSwitcher(*m_scenes));
    m_scenes->keepAlive(backgroundSwitcher);
    auto* camera = scene->add(new platform::SceneObject(QStringLiteral("SignalLampOnlyCamera")));
    scene->add(new MainSceneDefaults(camera));
    scene->add(new Loader(*m_scenes));
}

// They go with the interface scene, whose objects they act on.
void Program::addWindowShortcuts(LayoutManager& layouts, ProgressScreen& progress) {
    WindowShortcuts::Actions actions;
    // The manager is looked up at each press, so a press while there is none does nothing.
    actions.menu = [] {
        if (GameManager::instance)
            GameManager::instance->MenuShortcutPressed();
    };
    actions.binoculars = [] { LayoutView::current().toggleBigEyes(); };
    // The guarded pointer turns null when the progress screen is destroyed, so a late press is
    // ignored.
    actions.progress = [screen = QPointer<ProgressScreen>(&progress)] {
        if (screen)
            screen->toggle();
    };
    actions.quit = [platform = m_platform.get()] { platform->quit(); };
    new WindowShortcuts(m_stage.get(), actions, &layouts);
}

void Program::buildInterfaceScene() {
    platform::Scene* scene = m_scenes->scene(QStringLiteral("UI"));
    QWidget* layer = m_stage->interfaceLayer();
    // The layer outlives the scene, so a second build finds the layout made by the first and adds
    // to it; a widget can have only one layout.
    auto* layerLayout = qobject_cast<QVBoxLayout*>(layer->layout());
    if (!layerLayout) {
        layerLayout = new QVBoxLayout(layer);
        layerLayout->setContentsMargins(0, 0, 0, 0);
    }

    auto* standardCanvas = new QWidget(layer);
    standardCanvas->setObjectName(QStringLiteral("standardCanvas"));
    auto* mobileCanvas = new QWidget(layer);
    mobileCanvas->setObjectName(QStringLiteral("mobileCanvas"));
    auto* versionTxt = new QLabel(layer);
    versionTxt->setObjectName(QStringLiteral("VersionTxt"));
    // Both canvases have stretch 1 and would halve the height if shown together. A hidden widget
    // takes no room in a Qt layout, so the one shown alone fills it.
    for (QWidget* widget : {standardCanvas, mobileCanvas})
        layerLayout->addWidget(widget, 1);
    layerLayout->addWidget(versionTxt, 0, Qt::AlignRight);
    // The cast gives the list a single element type, without which the loop would not compile. The
    // object names must be set by now, as they become the scene names.
    for (QWidget* widget : {standardCanvas, mobileCanvas, static_cast<QWidget*>(versionTxt)})
        scene->add(new platform::SceneWidget(widget->objectName(), widget));

    const StandardLayoutDefinition standard = StandardLayoutDefinition::build(standardCanvas);
    const MobileLayoutDefinition mobile = MobileLayoutDefinition::build(mobileCanvas);
    for (QScrollArea* area : mobile.scrollAreas)
        new FingerScroll(area, *m_loop);
    auto* layouts = scene->add(new LayoutManager(standardCanvas, mobileCanvas, versionTxt, m_options.layout));
    const bool touch = layouts->currentLayout() == LayoutModes::MOBILE;
    // Made only now because it needs to know the layout in use, yet put at index 0 so that it sits
    // above the canvases.
    layerLayout->insertWidget(0, new NoticeBar(m_platform->notices(), touch, layer));
    auto* uiManager = scene->add(new UIManager(standard));
    auto* mobileManager = scene->add(new MobileManager(mobile));
    uiManager->calibrateScreen = scene->add(new CalibrateScreen(standard.calibration));
    mobileManager->calibrateScreen = scene->add(new CalibrateScreen(mobile.calibration));
    // Both layouts have a calibration screen of their own, and the one Sidetone is told of both,
    // whichever layout is in use.
    if (Sidetone::instance) {
        Sidetone::instance->addCalibration(uiManager->calibrateScreen);
        Sidetone::instance->addCalibration(mobileManager->calibrateScreen);
    }
    scene->add(new SidetoneSettingsView(standard.sidetone, standard.popupConfirmBtn));
    scene->add(new SidetoneSettingsView(mobile.sidetone, mobile.resetConfirmBtn));
    scene->add(new KeyDecoderSettingView(standard.keyDecoder, standard.popupConfirmBtn));
    scene->add(new KeyDecoderSettingView(mobile.keyDecoder, mobile.resetConfirmBtn));
    scene->add(new ConversationView(ConversationViewDefinition::build(standardCanvas), standard));
    // The conversation lives in the scene of the program's objects, built before this one.
    scene->add(new ConversationCheckLog(ConversationManager::instance));
    scene->add(
        new KeyboardMgr(KeyboardLayoutDefinition::build(standard.keyboardPanel, standard.ShowKeyboardBtn)));
    // The progress screen gets functions that build its controls, not the controls themselves;
    // nothing is built on these lines. The canvases are captured by value because these local
    // variables are gone once this method returns.
    const auto standardProgress = [standardCanvas] {
        return ProgressScreenDefinition::build(standardCanvas, ProgressScreenData::kDesktop);
    };
    const auto touchProgress = [mobileCanvas] {
        return ProgressScreenDefinition::build(mobileCanvas, ProgressScreenData::kTouch);
    };
    auto* progress = scene->add(
        new ProgressScreen(standardProgress, standard.progressBtn, touchProgress, mobile.progressBtn));
    addWindowShortcuts(*layouts, *progress);

    // The developers' data-file panel is part of the scene but never shown to the student.
    const PlayerDataPrefsDefinition prefs = PlayerDataPrefsDefinition::build(layer);
    prefs.panel->hide();
    scene->add(new platform::SceneWidget(prefs.panel->objectName(), prefs.panel));
    scene->add(new PlayerDataPrefs(prefs));
    // Comes last, when the layer holds all the widgets created above.
    MorselightStyle::finishInterface(layer);
}
