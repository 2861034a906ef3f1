#pragma once

#include "platform/SingleInstance.h"

#include <QString>

// Conversation mode: the system and the student exchange the lines of a scripted signalling
// conversation, built around an auto-trainer message.
class ConversationManager : public platform::SceneObject,
                            public platform::SingleInstance<ConversationManager> {
    Q_OBJECT
public:
    ConversationManager();
    ~ConversationManager() override;

    void Reset();
    void ShowConversation();
    void ProcessConversation();
    void GenerateDirectionalMessage(const QString& message);
    void GenerateUnknowStationMessage(const QString& message);
};
