#include "ui/widgets/TimingStrip.h"

#include "ui/widgets/WordTimingRow.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString named(const TimingStripLook& look, const QString& name) {
    if (look.names.isEmpty())
        return name;
    return look.names + name.left(1).toUpper() + name.mid(1);
}

} // namespace

TimingStrip::TimingStrip(const TimingStripLook& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_scroll(new QScrollArea(this))
    , m_list(new QWidget(m_scroll)) {
    setObjectName(named(look, QStringLiteral("timingStrip")));
    m_scroll->setObjectName(named(look, QStringLiteral("timingStripList")));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The space bar keys the lamp; the list must not take the focus from it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_list->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_list);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(look.spacing * 2);
    m_column->addStretch();
    m_scroll->setWidget(m_list);
    m_scroll->viewport()->setAutoFillBackground(false);
    setToolTip(look.toolTip);
    setAccessibleName(look.keyedRow + QStringLiteral(" / ") + look.idealRow);

    // Whenever the list grows, its newest word comes into sight.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { keepNewestInSight(); });
    hide();
}

void TimingStrip::showTiming(const KeyedWordTiming& timing) {
    auto* row = new WordTimingRow(m_look, timing, m_list);
    // Above the stretch that keeps the rows together at the top.
    m_column->insertWidget(m_column->count() - 1, row);
    setAccessibleDescription(timing.word + QStringLiteral(": ") + timing.figures);
    show();
    updateGeometry();
    keepNewestInSight();
}

void TimingStrip::clear() {
    for (WordTimingRow* row : rows())
        delete row;
    setAccessibleDescription(QString());
    hide();
    updateGeometry();
}

QList<WordTimingRow*> TimingStrip::rows() const {
    return m_list->findChildren<WordTimingRow*>(QString(), Qt::FindDirectChildrenOnly);
}

WordTimingRow* TimingStrip::latest() const {
    const QList<WordTimingRow*> all = rows();
    return all.isEmpty() ? nullptr : all.last();
}

int TimingStrip::rowsHeight(qsizetype count) const {
    const QList<WordTimingRow*> all = rows();
    const int width = std::max(m_scroll->viewport()->width(), m_look.labelWidth * 4);
    int height = 0;
    for (qsizetype i = std::max<qsizetype>(0, all.size() - count); i < all.size(); ++i)
        height += all.at(i)->heightForWidth(width) + (height > 0 ? m_column->spacing() : 0);
    return height;
}

// As many of the newest words as the look shows at once; the list scrolls to the rest.
QSize TimingStrip::sizeHint() const {
    return {m_look.labelWidth * 4, rowsHeight(m_look.wordsInSight)};
}

QSize TimingStrip::minimumSizeHint() const {
    return {m_look.labelWidth * 2, rowsHeight(1)};
}

// The list fills the strip; the strip's own size comes from its words, not from the list's.
void TimingStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // The figures wrap differently at another width, and so the words take another height.
    if (event->oldSize().width() != width())
        updateGeometry();
}

void TimingStrip::keepNewestInSight() {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}
