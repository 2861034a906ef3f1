#pragma once

#include "platform/SingleInstance.h"

#include <QString>

// The key decoder: turns the student's keying with the space bar into text. It lives for the
// whole run; the message sources tell it when to listen.
class Transmitter : public platform::SceneObject, public platform::SingleInstance<Transmitter> {
    Q_OBJECT
public:
    Transmitter();
    ~Transmitter() override;

    // Forgets the message keyed so far and the timing of the last presses.
    void ResetTransmitter();

    // Key presses are taken only while set.
    bool Listen = false;

    float downTime = 0.0f;
    float currentTime = 0.0f;
    float previousTime = 0.0f;
    float currentCharTime = 0.0f;
    float runningTime = 0.0f;
    QString usersMessage;
};
