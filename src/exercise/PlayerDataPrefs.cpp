/*
 * Binds the panel's widgets to one PlayerData copy held in memory. start() fills that copy from
 * storage and a click writes it back whole, so start() has to run before the first store.
 */
#include "exercise/PlayerDataPrefs.h"

#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerDataPrefsDefinition.h"
#include "platform/LogCategories.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PlayerDataPrefs::PlayerDataPrefs(const PlayerDataPrefsDefinition& panel)
    : SceneObject(QStringLiteral("PlayerDataPrefs"))
    , userInput(panel.userInput)
    , value2(panel.value2) {
    connect(panel.storeButton, &QPushButton::clicked, this, &PlayerDataPrefs::SetPlayerPref);
}

void PlayerDataPrefs::start() {
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    // With nothing stored, a default record is kept, so a later store still has a complete record
    // to write.
    data = stored.value_or(PlayerData{});
    if (value2)
        value2->setText(stored ? stored->savedValue.value_or(QString())
                               : QStringLiteral("No Persistent Data Found"));
}

void PlayerDataPrefs::SetPlayerPref() {
    PersistentDataManager::StoreTempValue();
    const QString text = userInput ? userInput->text() : QString();
    data.savedValue = text;
    PersistentDataManager::SaveGame(data);
    qCInfo(lcExercise).noquote() << QStringLiteral("Stored in the data file: ") + text;
}
