#pragma once

#include "ExerciseScene.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The whole trainer on a content folder whose two conversation scripts the test writes; the
// procedural signs and instructional texts are the project's own.
class ConversationScene {
public:
    explicit ConversationScene(const QStringList& directional, const QStringList& unknownStation = {});

    ExerciseScene& scene() { return *m_scene; }

    // In the menu, as a student does it: the conversation switch, then Transmit; runs until the
    // station has begun flashing the first line of the exchange.
    bool startConversation();
    // Runs until the flash player announces the end of the next play.
    bool untilFlashingEnds(double maxSeconds = 30.0);

private:
    QTemporaryDir m_content;
    std::unique_ptr<ExerciseScene> m_scene;
};
