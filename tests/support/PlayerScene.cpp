/*
 * Boots the program, puts the flash player into a fixed state and then lets a test send element
 * lists and run frames until something holds. Waiting is counted in frames of the manual clock,
 * never in real time. The player and the aid settings are reached through the controller's global
 * instance, so they can be used only while the program is booted.
 */
#include "PlayerScene.h"

#include "exercise/GameManager.h"
#include "morse/MorseCharacter.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

ProgramFixture::Setup setupFor(LayoutModes layout, double frameDuration) {
    ProgramFixture::Setup setup;
    // The layout itself is not forced, as setup.layout keeps its default; only the platform kind
    // differs.
    setup.platformKind = layout == LayoutModes::MOBILE ? platform::PlatformKind::Android
                                                       : platform::PlatformKind::WindowsDesktop;
    setup.frameDuration = frameDuration;
    return setup;
}

MorseCodeProcessor* flashPlayer() {
    return GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
}

} // namespace

PlayerScene::PlayerScene(LayoutModes layout, double frameDuration)
    : fixture(setupFor(layout, frameDuration)) {
    fixture.boot();
    // Whatever the stored settings say, every scenario starts from the same timing and aids.
    MorseCharacter::restoreInitialTiming();
    MorseCharacter::setUnit(10);
    setAid(false);
    player().repeat = false;
    // Made last, so that events raised by booting or by the settings above stay out of the
    // recording.
    m_trace = std::make_unique<LightTrace>(fixture.loop());
}

MorseCodeProcessor& PlayerScene::player() const {
    return *flashPlayer();
}

void PlayerScene::setAid(bool doubleFlash, bool assessment) {
    GameManager::instance->setDoubleFlashActive(doubleFlash);
    GameManager::instance->assessModeOn = assessment;
}

void PlayerScene::send(const ElementList& list, float delay) {
    // Set before the list is handed over, so that an event raised within send() itself still
    // belongs to the new reading.
    m_trace->setOrigin();
    player().send(list, delay);
}

void PlayerScene::pressAid() {
    UIManager::DoubleFlashButtonClickEvent.raise();
}

bool PlayerScene::runUntil(const std::function<bool()>& done, double maxSeconds) {
    // Rounded up with one frame to spare: 1.1 s in frames of 0.25 s gives ceil(4.4) + 1 = 6
    // frames.
    return fixture.clock().stepUntil(done, int(std::ceil(maxSeconds / frameDuration())) + 1);
}

bool PlayerScene::runUntilEvents(LightEdge::Kind kind, int total, double maxSeconds) {
    // `total` counts from the start of the recording, not from the last send(): waiting for the
    // end of a second play takes a total of 2.
    return runUntil([this, kind, total] { return m_trace->count(kind) >= total; }, maxSeconds);
}

ElementList shared(const QStringList& tokens) {
    return std::make_shared<QStringList>(tokens);
}

QWidget* currentAidButton() {
    return LayoutManager::instance->CurDblFlashButton();
}

QLabel* checkLogCaption() {
    QPushButton* button = UIManager::instance->CheckLogBtn;
    return button ? button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
