/*
 * Builds the conversation panel's widgets and returns them as plain pointers, together with the
 * texts and colours to write into them. The panel is made first, since both helpers use it as
 * parent, and the order in which they are called is the order from top to bottom. Qt's parents own
 * the widgets, so copies of the returned struct refer to the same ones.
 */
#include "ui/standard/ConversationViewDefinition.h"

#include "ui/layout/OptionLists.h"
#include "ui/widgets/SlidingPanel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The upper left, where the menu lies while no exercise runs: clear of the lamp the student
// reads, of the check log along the bottom right and of the on-screen keyboard below.
const QPointF kAnchorMin(0.0, 0.6);
// Fractions of the canvas, with 1.0 at the top: the panel takes the left 36 percent of the width
// and the upper 40 percent of the height, less the gaps.
const QPointF kAnchorMax(0.36, 1.0);
constexpr qreal kEdgeGap = 8.0;
const SlidingPanel::Placement kPanelPlace{{kEdgeGap, kEdgeGap}, {0.0, -kEdgeGap}};
constexpr int kReplyPointSize = 18;

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

void buildExchange(ConversationViewDefinition& d, QVBoxLayout* into) {
    QWidget* panel = d.panel;
    into->addWidget(
        label(QStringLiteral("conversationCaption"), QStringLiteral("The exchange so far"), panel));
    d.exchangeScroll = new QScrollArea(panel);
    d.exchangeScroll->setObjectName(QStringLiteral("conversationExchangeScroll"));
    // The label takes the viewport's width, which word wrap needs, and its height grows with the
    // text, which changes the scroll range.
    d.exchangeScroll->setWidgetResizable(true);
    d.exchangeScroll->setFrameShape(QFrame::NoFrame);
    // The space bar keys the lamp here; nothing on this screen takes the focus from it.
    d.exchangeScroll->setFocusPolicy(Qt::NoFocus);
    d.exchangeText = label(QStringLiteral("conversationExchange"), QString(), d.exchangeScroll);
    // Set outright, since Qt's guess could take an escaped text without tags for plain text and
    // show its entities literally.
    d.exchangeText->setTextFormat(Qt::RichText);
    d.exchangeText->setWordWrap(true);
    d.exchangeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d.exchangeText->setAccessibleName(QStringLiteral("The exchange so far"));
    d.exchangeText->setAccessibleDescription(
        QStringLiteral("The station's lines and the words you keyed, each marked accepted or not accepted"));
    // The scroll area takes the label over and deletes it with itself.
    d.exchangeScroll->setWidget(d.exchangeText);
    // The stretch of 1 gives spare height to the exchange, while the reply row keeps its natural
    // height.
    into->addWidget(d.exchangeScroll, 1);
}

void buildExpectedReply(ConversationViewDefinition& d, QVBoxLayout* into) {
    // Caption and reply share one widget, so that hiding the row removes both and leaves no gap.
    d.expectedReplyRow = new QWidget(d.panel);
    d.expectedReplyRow->setObjectName(QStringLiteral("conversationExpectedReplyRow"));
    auto* row = new QHBoxLayout(d.expectedReplyRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(QStringLiteral("conversationExpectedReplyCaption"),
                         QStringLiteral("Key as your reply:"), d.expectedReplyRow));
    d.expectedReply = label(QStringLiteral("conversationExpectedReply"), QString(), d.expectedReplyRow);
    // The view hands the reply over unescaped, so it must not be read as markup.
    d.expectedReply->setTextFormat(Qt::PlainText);
    // Starts from the label's own font, so that the family stays and only size and weight change.
    QFont replyFont = d.expectedReply->font();
    replyFont.setPointSize(kReplyPointSize);
    replyFont.setBold(true);
    d.expectedReply->setFont(replyFont);
    d.expectedReply->setAccessibleName(QStringLiteral("Expected reply"));
    d.expectedReply->setAccessibleDescription(QStringLiteral("The reply the station waits for now"));
    row->addWidget(d.expectedReply, 1);
    into->addWidget(d.expectedReplyRow);
}

} // namespace

ConversationViewDefinition ConversationViewDefinition::build(QWidget* canvas) {
    ConversationViewDefinition d;
    d.stationSpeaker = QStringLiteral("Station");
    d.studentSpeaker = QStringLiteral("You");
    // The narrow literal has to be compiled as UTF-8, because fromUtf8 reads its bytes as such.
    d.acceptedMark = QString::fromUtf8("\u2713 accepted");
    d.notAcceptedMark = QString::fromUtf8("\u2717 not accepted");
    d.waitingForStation = QStringLiteral("(waiting for the station)");
    d.exchangeComplete = QStringLiteral("nothing more, the exchange is complete");
    d.acceptedColour = OptionLists::kRightColour;
    d.notAcceptedColour = OptionLists::kWrongColour;

    d.panel = new SlidingPanel(canvas, kAnchorMin, kAnchorMax, kPanelPlace, SlidingPanel::AtRest::Shown);
    d.panel->setObjectName(QStringLiteral("conversationPanel"));
    d.panel->setAutoFillBackground(true);
    d.panel->setAccessibleName(QStringLiteral("Conversation"));
    auto* layout = new QVBoxLayout(d.panel);
    buildExchange(d, layout);
    buildExpectedReply(d, layout);
    // Hidden explicitly, since Qt would otherwise show the panel along with its canvas; the view's
    // frameTick() shows it when a conversation runs.
    d.panel->hide();
    return d;
}
