#include "exercise/GameManager.h"

#include "morse/MorseCodeProcessor.h"

GameManager::GameManager(MorseCodeProcessor* flashPlayer)
    : SceneObject(QStringLiteral("GameManager"))
    , MCP(flashPlayer) {
    claimInstance(this);
}

GameManager::~GameManager() {
    releaseInstance(this);
}
