/*
 * Renders a conversation's exchange as rich text and puts it into both layouts' check logs. start
 * subscribes to the exchange's event and draws once; each later event runs showExchange again,
 * which rebuilds the whole text instead of adding to it. While the check log has not been opened,
 * or once the conversation is gone, the logs are cleared instead. Station and student text is
 * escaped before markup goes round it.
 */
#include "ui/layout/ConversationCheckLog.h"

#include "content/ReplyDifference.h"
#include "ui/layout/CheckLog.h"
#include "ui/layout/OptionLists.h"

#include <QStringList>

namespace {

using Turn = ConversationManager::Turn;

// `html` goes in as it stands, so the caller escapes plain text first. Both arguments are filled
// in by one call, so a "%1" within the text is not taken for a place to fill.
QString coloured(const QString& html, const QColor& colour) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), html);
}

// The text with the character at `position` underlined, when it has one there.
QString marked(const QString& text, qsizetype position) {
    if (position < 0 || position >= text.size())
        return text.toHtmlEscaped();
    // Cut first, then escaped: in "A&B" the B is at 2, but escaping the whole text would move it
    // to 6 and the underline would land inside the entity.
    return text.left(position).toHtmlEscaped() + QStringLiteral("<u>") +
           text.mid(position, 1).toHtmlEscaped() + QStringLiteral("</u>") +
           text.mid(position + 1).toHtmlEscaped();
}

QString stationLine(const Turn& turn) {
    return QStringLiteral("<b>Station:</b> %1").arg(turn.text.toHtmlEscaped());
}

// Indented below the line it answers; struck through as well as red, so that the mark does
// not rest on colour alone.
QString studentLine(const Turn& turn) {
    static const QString kIndent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    if (turn.accepted) {
        return kIndent + QStringLiteral("<b>You:</b> %1 %2")
                             .arg(coloured(turn.text.toHtmlEscaped(), OptionLists::kRightColour),
                                  coloured(QString::fromUtf8("\u2713 accepted"), OptionLists::kRightColour));
    }
    const QString word =
        coloured(QStringLiteral("<s>%1</s>").arg(turn.text.toHtmlEscaped()), OptionLists::kWrongColour);
    // whyNotAccepted returns finished HTML; escaping it here would show its underline tags as
    // text.
    return kIndent +
           QStringLiteral("<b>You:</b> %1 %2")
               .arg(word, coloured(ConversationCheckLog::whyNotAccepted(turn), OptionLists::kWrongColour));
}

} // namespace

ConversationCheckLog::ConversationCheckLog(ConversationManager* conversation)
    : SceneObject(QStringLiteral("ConversationCheckLog"))
    , m_conversation(conversation) {}

ConversationCheckLog::~ConversationCheckLog() {
    // The exchange's event belongs to its class and outlives this log.
    ConversationManager::ExchangeChangedEvent.unsubscribe(m_subscription);
}

void ConversationCheckLog::start() {
    // The callback holds a bare `this`, which is why the destructor has to end the subscription.
    m_subscription = ConversationManager::ExchangeChangedEvent.subscribe([this] { showExchange(); });
    showExchange();
}

void ConversationCheckLog::showExchange() {
    // The pointer turns null when the conversation is deleted; `opened` is then false, which also
    // guards the use of it in the loop.
    const bool opened = m_conversation && m_conversation->checkLogClicked;
    for (const CheckLog& log : CheckLog::ofBothLayouts()) {
        if (opened)
            log.showExchange(asRichText(m_conversation->exchange()));
        else
            log.clearExchange();
    }
}

QString ConversationCheckLog::asRichText(const QList<Turn>& exchange) {
    if (exchange.isEmpty())
        return QStringLiteral("(waiting for the station)");
    QStringList lines;
    for (const Turn& turn : exchange)
        lines.append(turn.speaker == Turn::Speaker::Station ? stationLine(turn) : studentLine(turn));
    return lines.join(QStringLiteral("<br>"));
}

QString ConversationCheckLog::whyNotAccepted(const Turn& turn) {
    static const QString kNotAccepted = QString::fromUtf8("\u2717 not accepted");
    if (turn.expected.isEmpty())
        return kNotAccepted + QStringLiteral(": the exchange is over");
    const std::optional<ReplyDifference> difference = ReplyDifference::between(turn.expected, turn.text);
    // -1 makes marked underline nothing. One position serves both texts: at 1, with "AB" expected
    // and "A" keyed, the B is underlined and the keyed text stays plain.
    const qsizetype at = difference ? difference->position : -1;
    QString why =
        kNotAccepted +
        QStringLiteral(": expected %1, keyed %2").arg(marked(turn.expected, at), marked(turn.text, at));
    if (difference)
        why += QString::fromUtf8(" \u2014 ") + difference->describe().toHtmlEscaped();
    return why;
}
