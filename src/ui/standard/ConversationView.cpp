/*
 * Writes the conversation's turns and the expected reply into the layout's labels, and shows their
 * panel only while a conversation runs. Both subscriptions, to the exchange event and to the
 * switch, are made in start() and end in showExchange(), which rebuilds the texts from the
 * ConversationManager. Visibility takes another path: frameTick() asks for the layout, game mode
 * and menu state itself. A longer text widens the scroll range, and that signal moves the view to
 * the newest turn.
 */
#include "ui/standard/ConversationView.h"

#include "content/ConversationManager.h"
#include "exercise/GameManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/ExpectedReplySetting.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The html goes in as it is, so callers escape plain text first. Both values are filled in by one
// arg call, so a %1 inside the text is left alone instead of being replaced.
QString coloured(const QString& html, const QColor& colour) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), html);
}

} // namespace

// Only the signals are connected here; the switch's value, the subscriptions and the first texts
// wait for start(). The menu's widgets may be null, but the layout's scroll area must exist.
ConversationView::ConversationView(const ConversationViewDefinition& layout,
                                   const StandardLayoutDefinition& menu)
    : SceneObject(QStringLiteral("ConversationView"))
    , m_layout(layout)
    , m_showExpectedReply(menu.showExpectedReply)
    , m_tabPredecessor(menu.conversationModeType) {
    if (menu.popupConfirmBtn)
        connect(menu.popupConfirmBtn, &QPushButton::clicked, this, &ConversationView::restoreDefault);
    // The scroll area follows the newest turn whenever the text grows.
    if (QScrollBar* bar = m_layout.exchangeScroll->verticalScrollBar())
        connect(bar, &QScrollBar::rangeChanged, this, [this] { keepLatestTurnInSight(); });
}

ConversationView::~ConversationView() {
    // The exchange's event belongs to its class and outlives this view.
    ConversationManager::ExchangeChangedEvent.unsubscribe(m_exchangeSubscription);
    // The QPointer is null once the switch has been destroyed, and then there is no event left to
    // leave.
    if (m_showExpectedReply)
        m_showExpectedReply->valueChanged.unsubscribe(m_switchSubscription);
}

void ConversationView::start() {
    // At start, once the layout's own tab order is in place, so that it is not undone.
    if (m_showExpectedReply && m_tabPredecessor)
        QWidget::setTabOrder(m_tabPredecessor, m_showExpectedReply);
    if (m_showExpectedReply) {
        // Set before listening, so that showing the stored choice does not store it again.
        m_showExpectedReply->setIsOn(ExpectedReplySetting::load());
        m_switchSubscription = m_showExpectedReply->valueChanged.subscribe(
            [this](bool show) { showExpectedReplyChanged(show); });
    }
    m_exchangeSubscription = ConversationManager::ExchangeChangedEvent.subscribe([this] { showExchange(); });
    // Drawn once without waiting for an event, so that the waiting text or an exchange already
    // begun shows at once.
    showExchange();
}

void ConversationView::frameTick() {
    const bool runs = conversationRuns();
    if (m_layout.panel && m_layout.panel->isVisible() != runs)
        m_layout.panel->setVisible(runs);
}

// The argument is only stored; showExchange() asks the switch itself whether the row is to be
// visible.
void ConversationView::showExpectedReplyChanged(bool show) {
    ExpectedReplySetting::store(show);
    showExchange();
}

// Goes through the switch rather than the store, so that a change reaches
// showExpectedReplyChanged(), which stores it and redraws.
void ConversationView::restoreDefault() {
    if (m_showExpectedReply)
        m_showExpectedReply->setIsOn(ExpectedReplySetting::kDefault);
}

void ConversationView::showExchange() {
    m_layout.exchangeText->setText(exchangeAsRichText());
    m_layout.expectedReply->setText(expectedReplyText());
    // Without a switch there is no way to ask for the reply, so it stays visible.
    const bool showReply = !m_showExpectedReply || m_showExpectedReply->isOn();
    m_layout.expectedReplyRow->setVisible(showReply);
}

// One line a turn, oldest first as the manager keeps them. Each text is escaped before it is
// wrapped, since the label reads the result as HTML and a keyed less-than sign would otherwise
// open a tag.
QString ConversationView::exchangeAsRichText() const {
    const ConversationManager* manager = ConversationManager::instance;
    if (!manager || manager->exchange().isEmpty())
        return m_layout.waitingForStation.toHtmlEscaped();
    QStringList lines;
    for (const ConversationManager::Turn& turn : manager->exchange()) {
        const QString text = turn.text.toHtmlEscaped();
        if (turn.speaker == ConversationManager::Turn::Speaker::Station) {
            lines.append(QStringLiteral("<b>%1:</b> %2").arg(m_layout.stationSpeaker.toHtmlEscaped(), text));
            continue;
        }
        // Struck through as well as red, so that the mark does not rest on colour alone.
        const QString word =
            turn.accepted ? coloured(text, m_layout.acceptedColour)
                          : coloured(QStringLiteral("<s>%1</s>").arg(text), m_layout.notAcceptedColour);
        const QString mark =
            turn.accepted ? coloured(m_layout.acceptedMark.toHtmlEscaped(), m_layout.acceptedColour)
                          : coloured(m_layout.notAcceptedMark.toHtmlEscaped(), m_layout.notAcceptedColour);
        lines.append(
            QStringLiteral("<b>%1:</b> %2 %3").arg(m_layout.studentSpeaker.toHtmlEscaped(), word, mark));
    }
    return lines.join(QStringLiteral("<br>"));
}

QString ConversationView::expectedReplyText() const {
    const ConversationManager* manager = ConversationManager::instance;
    if (!manager)
        return QString();
    // Being over is not enough: with no turns yet, the manager's own reply is shown instead of the
    // completion text. The result is not escaped, because its label shows plain text.
    if (manager->isExchangeOver() && !manager->exchange().isEmpty())
        return m_layout.exchangeComplete;
    return manager->expectedReply();
}

// A manager that does not exist counts as a condition not met, so the panel stays hidden until all
// three are there.
bool ConversationView::conversationRuns() const {
    const bool standardLayout =
        LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::STANDARD;
    const bool conversationMode =
        GameManager::instance && GameManager::instance->gameMode == GameModes::CONVERSATION;
    const bool menuClosed = UIManager::instance && !UIManager::instance->isMenuOn;
    return standardLayout && conversationMode && menuClosed;
}

// Called from rangeChanged, when maximum() already counts the new text. Straight after setText()
// the label may not be laid out yet, and the bar would stop at the old end.
void ConversationView::keepLatestTurnInSight() {
    if (QScrollBar* bar = m_layout.exchangeScroll->verticalScrollBar())
        bar->setValue(bar->maximum());
}
