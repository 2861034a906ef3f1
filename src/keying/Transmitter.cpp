#include "keying/Transmitter.h"

Transmitter::Transmitter()
    : SceneObject(QStringLiteral("Transmitter")) {
    claimInstance(this);
}

Transmitter::~Transmitter() {
    releaseInstance(this);
}

void Transmitter::ResetTransmitter() {
    previousTime = 0.0f;
    downTime = 0.0f;
    currentCharTime = 0.0f;
    currentTime = 0.0f;
    runningTime = 0.0f;
    usersMessage.clear();
}
