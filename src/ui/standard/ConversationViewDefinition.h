#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;
class SlidingPanel;

// The widgets of the conversation screen: the exchange so far above the reply the station
// waits for, in a panel above the check log. The conversation view drives them.
struct ConversationViewDefinition {
    SlidingPanel* panel = nullptr;
    QScrollArea* exchangeScroll = nullptr;
    // The exchange as rich text, one turn a line.
    QLabel* exchangeText = nullptr;
    QWidget* expectedReplyRow = nullptr;
    QLabel* expectedReply = nullptr;

    // Texts and colours the view writes.
    QString stationSpeaker;
    QString studentSpeaker;
    QString acceptedMark;
    QString notAcceptedMark;
    QString waitingForStation;
    QString exchangeComplete;
    QColor acceptedColour;
    QColor notAcceptedColour;

    static ConversationViewDefinition build(QWidget* canvas);
};
