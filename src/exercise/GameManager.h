#pragma once

#include "platform/SingleInstance.h"

#include <QPointer>

class MorseCodeProcessor;

// The exercise controller: it owns the settings of the trainer and ties the message sources,
// the flash player, the key decoder and the check log together.
class GameManager : public platform::SceneObject, public platform::SingleInstance<GameManager> {
    Q_OBJECT
public:
    explicit GameManager(MorseCodeProcessor* flashPlayer);
    ~GameManager() override;

    bool DoubleFlashActive() const { return _doubleFlashActive; }
    void setDoubleFlashActive(bool active) { _doubleFlashActive = active; }

    QPointer<MorseCodeProcessor> MCP;
    bool assessModeOn = false;

private:
    bool _doubleFlashActive = false;
};
