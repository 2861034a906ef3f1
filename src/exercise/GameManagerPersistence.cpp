// The exercise controller's loading and storing of its settings.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/ShownSettings.h"
#include "exercise/StoreNotices.h"
#include "exercise/StoredSettings.h"
#include "platform/StudentNotices.h"

using namespace exercise;

namespace {

bool isOceanBackground(Background background) {
    return background == Background::LAWRENCE || background == Background::NIMITZ ||
           background == Background::LCS_FREEDOM || background == Background::NIGHT;
}

bool isFlashlightBackground(Background background) {
    return background == Background::FLASHLIGHT1 || background == Background::FLASHLIGHT2;
}

} // namespace

void GameManager::SavePlayerPrefs() {
    if (isInitializing)
        return;
    writeSettingsInto(data);
    writeControlsInto(data);
    PersistentDataManager::StoreTempValue();
    // Told from the writer's thread, shown on the window's; the notices outlive the controller,
    // which waits for its saves when it goes.
    platform::StudentNotices* notices = &m_notices;
    PersistentDataManager::QueueSave(data, [notices] {
        QMetaObject::invokeMethod(
            notices, [notices] { notices->tell(StoreNotices::settingsNotSaved()); }, Qt::QueuedConnection);
    });
}

void GameManager::writeSettingsInto(PlayerData& record) const {
    StoredSettings::store(*this, record);
}

void GameManager::writeControlsInto(PlayerData& record) const {
    ShownSettings::writeInto(record);
}

void GameManager::SaveCustomText() {
    if (isInitializing)
        return;
    const bool stored = PersistentDataManager::StoreCustomText(customText);
    // Told once as the store begins to refuse, not at every key typed.
    if (!stored && !m_customTextUnstored)
        m_notices.tell(StoreNotices::customTextNotSaved());
    m_customTextUnstored = !stored;
}

void GameManager::LoadPlayerPrefs() {
    PersistentDataManager::RemoveStaleTemporaryFiles();
    customText = PersistentDataManager::StoredCustomText();
    PersistentDataManager::Unreadable unreadable = PersistentDataManager::Unreadable::None;
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame(&unreadable);
    if (unreadable == PersistentDataManager::Unreadable::KeptAside)
        m_notices.tell(StoreNotices::dataFileKeptAside());
    else if (unreadable == PersistentDataManager::Unreadable::LeftInPlace)
        m_notices.tell(StoreNotices::dataFileInTheWay());
    if (!stored) {
        // First run, or a damaged file kept aside: the defaults, and no file until the first change.
        data = PlayerData{};
        SetDefaults();
        if (!layout().fillsControlsFromLoadedSettings()) {
            finishInitialising();
            return;
        }
        // The standard controls show the defaults too; the record's level is the one the
        // difficult-character list is built for.
        data.autoTrainerLevel = autoTrainerLevel;
        SetUIControls();
        return;
    }
    data = *stored;
    applyRecord(data);
    keepBackgroundOfferedByLayout();
    // The stored settings are pushed into the layout's controls while still initialising, so
    // that the change handlers the push runs store nothing; the push ends initialising.
    if (layout().fillsControlsFromLoadedSettings())
        SetUIControls();
    else if (mobileControlsInForce())
        SetMobileControls();
    else
        finishInitialising();
}

void GameManager::applyRecord(const PlayerData& record) {
    StoredSettings::load(*this, record);
}

// The touch layout offers no ocean scene and the standard layout no flashlight.
void GameManager::keepBackgroundOfferedByLayout() {
    const bool offered = (!isOceanBackground(_backgroundEnvironment) || layout().offersOceanScenes()) &&
                         (!isFlashlightBackground(_backgroundEnvironment) || layout().offersFlashlights());
    if (offered)
        return;
    setBackgroundEnvironment(Background::SIGNAL_LAMP_ONLY);
    BgdEnvIndex = 0;
}

void GameManager::finishInitialising() {
    isInitializing = false;
    // The setters ran before the layout's controls were there to show it.
    showEffectiveSpeed();
}
