/*
 * Keeps a flat light's size in step with the chosen light distance. At the first frame it
 * subscribes to the distance event, registers the light with the exercise controller and records
 * the light's size. Later changes are computed from that record, so repeated changes do not add
 * up.
 */
#include "scenes/LightDetails.h"

#include "exercise/GameManager.h"
#include "scenes/LightImage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"

#include <QComboBox>

LightDetails::LightDetails(LightImage* light)
    : SceneObject(QStringLiteral("LightDetails"))
    , lightSource(light) {}

LightDetails::~LightDetails() {
    stopFollowingTheDistance();
}

void LightDetails::start() {
    m_distanceSubscription =
        UIManager::TransmitnLightDistanceChangedEvent.subscribe([this] { ChangeLightDistance(); });
    if (GameManager::instance && lightSource) {
        GameManager::instance->currentLightSource = lightSource;
        lightSource->setActive(false);
    }
    if (lightSource)
        startingLightSourceWidthHeight = lightSource->size();
    // The size must be recorded before this call, which subtracts from it.
    ChangeLightDistance();
}

// Disabling ends the subscription for good: it is made once, at the first frame.
void LightDetails::activeChanged(bool active) {
    if (!active)
        stopFollowingTheDistance();
}

void LightDetails::stopFollowingTheDistance() {
    // Both activeChanged and the destructor come here, so a second call must find nothing to undo.
    if (!m_distanceSubscription)
        return;
    UIManager::TransmitnLightDistanceChangedEvent.unsubscribe(*m_distanceSubscription);
    m_distanceSubscription.reset();
}

void LightDetails::ChangeLightDistance() {
    const std::optional<int> index = selectedLightDistanceIndex();
    if (!lightSource || !index)
        return;
    // At index 2 with a scaler of 20, a light of 200 by 150 becomes 160 by 110.
    const auto shrink = float(*index * scalerValue);
    lightSource->setSize(QSizeF(startingLightSourceWidthHeight.width() - shrink,
                                startingLightSourceWidthHeight.height() - shrink));
}

// The active layout's light-distance dropdown; none without the interface scene, or while the
// dropdown has no selection.
std::optional<int> LightDetails::selectedLightDistanceIndex() {
    if (!LayoutManager::instance || !UIManager::instance || !MobileManager::instance)
        return std::nullopt;
    const QComboBox* dropdown = LayoutManager::instance->CurLightDistDropdown();
    if (!dropdown || dropdown->currentIndex() < 0)
        return std::nullopt;
    return dropdown->currentIndex();
}
