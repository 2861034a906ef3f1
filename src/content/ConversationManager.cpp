#include "content/ConversationManager.h"

// Conversation mode fills these in; until then the controller's calls change nothing.

ConversationManager::ConversationManager()
    : SceneObject(QStringLiteral("ConversationManager")) {
    claimInstance(this);
}

ConversationManager::~ConversationManager() {
    releaseInstance(this);
}

void ConversationManager::Reset() {}

void ConversationManager::ShowConversation() {}

void ConversationManager::ProcessConversation() {}

void ConversationManager::GenerateDirectionalMessage(const QString&) {}

void ConversationManager::GenerateUnknowStationMessage(const QString&) {}
