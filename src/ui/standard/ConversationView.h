#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "ui/standard/ConversationViewDefinition.h"

#include <QPointer>

class QPushButton;
class ToggleSwitch;
struct StandardLayoutDefinition;

// The conversation screen of the standard layout: while a conversation runs it shows the
// exchange so far, the station's lines and the student's keyed words marked accepted or not,
// and the reply the station waits for, which the menu's switch hides for students who know
// the procedure. The switch's choice is kept in the settings store.
class ConversationView : public platform::SceneObject {
    Q_OBJECT
public:
    // Takes the menu's switch for the expected reply, the conversation type it follows in the
    // tab order, and the reset confirmation, which puts the switch back on.
    ConversationView(const ConversationViewDefinition& layout, const StandardLayoutDefinition& menu);
    ~ConversationView() override;

protected:
    void start() override;
    void frameTick() override;

private:
    void showExpectedReplyChanged(bool show);
    void restoreDefault();
    void showExchange();
    QString exchangeAsRichText() const;
    QString expectedReplyText() const;
    bool conversationRuns() const;
    void keepLatestTurnInSight();

    ConversationViewDefinition m_layout;
    QPointer<ToggleSwitch> m_showExpectedReply;
    QPointer<QWidget> m_tabPredecessor;
    platform::Event<>::Handle m_exchangeSubscription = 0;
    platform::Event<bool>::Handle m_switchSubscription = 0;
};
