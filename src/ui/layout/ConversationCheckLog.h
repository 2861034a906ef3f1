#pragma once

#include "content/ConversationManager.h"
#include "platform/Event.h"
#include "platform/SceneObject.h"

#include <QPointer>

// The check log of a conversation, in both layouts: once the student has pressed Check, the
// exchange so far, each of the station's lines once with the words keyed to it, each marked
// accepted or not, and for a word not accepted what was expected and which character parted
// from it. Follows the exchange until the next one starts.
class ConversationCheckLog : public platform::SceneObject {
    Q_OBJECT
public:
    explicit ConversationCheckLog(ConversationManager* conversation);
    ~ConversationCheckLog() override;

    // The exchange as the check log shows it, one turn a line.
    static QString asRichText(const QList<ConversationManager::Turn>& exchange);
    // What the log says of a keyed word the station did not take.
    static QString whyNotAccepted(const ConversationManager::Turn& turn);

protected:
    void start() override;

private:
    void showExchange();

    QPointer<ConversationManager> m_conversation;
    platform::Event<>::Handle m_subscription = 0;
};
