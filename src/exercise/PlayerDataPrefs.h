#pragma once

#include "exercise/PlayerData.h"
#include "platform/SceneObject.h"

#include <QPointer>

class QLabel;
class QLineEdit;
struct PlayerDataPrefsDefinition;

// A developer's panel for the data file: it shows the record's free text at start and stores
// the typed text into the record.
class PlayerDataPrefs : public platform::SceneObject {
    Q_OBJECT
public:
    explicit PlayerDataPrefs(const PlayerDataPrefsDefinition& panel);

    void SetPlayerPref();

    QPointer<QLineEdit> userInput;
    QPointer<QLabel> value2;
    PlayerData data;

protected:
    void start() override;
};
