/*
 * Shows rich text in a label inside a scroll area and keeps the view at its end. New text makes
 * the widget visible, asks the layout around it for a new size and scrolls down; clearing hides it
 * again. The preferred height follows the wrapped text between one line and a fixed number of
 * lines, past which the text scrolls.
 */
#include "ui/widgets/ExchangeLog.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// Two lines: one of the station's and the reply keyed to it.
constexpr int kFewestLines = 2;

} // namespace

ExchangeLog::ExchangeLog(int linesInSight, int pointSize, QWidget* parent)
    : QWidget(parent)
    , m_linesInSight(std::max(linesInSight, kFewestLines))
    , m_scroll(new QScrollArea(this))
    , m_text(new QLabel(m_scroll)) {
    m_scroll->setObjectName(QStringLiteral("exchangeLogScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The space bar keys the replies; nothing here takes the focus from it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_text->setObjectName(QStringLiteral("exchangeLogText"));
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = m_text->font();
    font.setPointSize(pointSize);
    m_text->setFont(font);
    m_scroll->setWidget(m_text);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The range follows the label's new height, which may come after showText() has scrolled;
    // without this the view would stop at the old end.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { keepNewestInSight(); });
    hide();
}

void ExchangeLog::showText(const QString& richText) {
    m_text->setText(richText);
    show();
    updateGeometry();
    keepNewestInSight();
}

void ExchangeLog::clear() {
    m_text->clear();
    hide();
    updateGeometry();
}

int ExchangeLog::lineHeight() const {
    return m_text->fontMetrics().lineSpacing();
}

// The whole text while it is short, else as many lines as may show at once.
QSize ExchangeLog::sizeHint() const {
    const int width = std::max(m_scroll->viewport()->width(), lineHeight() * 8);
    const int textHeight = m_text->heightForWidth(width);
    return {width, std::min(std::max(textHeight, lineHeight()), lineHeight() * m_linesInSight)};
}

QSize ExchangeLog::minimumSizeHint() const {
    return {lineHeight() * 8, lineHeight() * kFewestLines};
}

void ExchangeLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout holds the scroll area, so it is fitted by hand.
    m_scroll->setGeometry(rect());
    // A new width wraps the text anew and so changes the preferred height; a new height alone does
    // not.
    if (event->oldSize().width() != width())
        updateGeometry();
}

void ExchangeLog::keepNewestInSight() {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}
