#include "ui/widgets/TimingStrip.h"

#include "keying/KeyingFigures.h"
#include "ui/widgets/ReservedSlot.h"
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
    // A prefix keeps object names of several strips apart: "trainer" and "timingStripWord" give
    // "trainerTimingStripWord".
    return look.names + name.left(1).toUpper() + name.mid(1);
}

// A word as wide as a keyed word's row gets: a long word, each figure with two digits before
// the point, so that the figures of any word keyed wrap onto no more lines than these.
KeyedWordTiming widestWord() {
    KeyingFigures figures;
    figures.dot = 10.0;
    figures.dash = 30.0;
    figures.elementGap = 10.0;
    figures.characterGap = 30.0;
    figures.wordGap = 70.0;
    figures.keyedWpm = 40.0;
    return {QStringLiteral("MMMMMM"), {}, {}, figures.line()};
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
    leaveRoomBelowNewest();
    keepNewestInSight();
}

void TimingStrip::clear() {
    for (WordTimingRow* row : rows())
        delete row;
    setAccessibleDescription(QString());
    hide();
    updateGeometry();
}

void TimingStrip::holdRoomForAWord(bool held) {
    if (held == holdsRoom())
        return;
    if (held) {
        m_heldRoom = new WordTimingRow(m_look, widestWord(), this);
        m_heldRoom->hide();
    } else {
        delete m_heldRoom;
        m_heldRoom = nullptr;
    }
    keepRoomWhileHidden(this, held);
    updateGeometry();
}

QList<WordTimingRow*> TimingStrip::rows() const {
    return m_list->findChildren<WordTimingRow*>(QString(), Qt::FindDirectChildrenOnly);
}

WordTimingRow* TimingStrip::latest() const {
    const QList<WordTimingRow*> all = rows();
    return all.isEmpty() ? nullptr : all.last();
}

int TimingStrip::listWidth() const {
    return std::max(m_scroll->viewport()->width(), m_look.labelWidth * 4);
}

int TimingStrip::rowsHeight(qsizetype count) const {
    const QList<WordTimingRow*> all = rows();
    const int width = listWidth();
    int height = 0;
    for (qsizetype i = std::max<qsizetype>(0, all.size() - count); i < all.size(); ++i)
        height += all.at(i)->heightForWidth(width) + (height > 0 ? m_column->spacing() : 0);
    return height;
}

// As many of the newest words as the look shows at once; the list scrolls to the rest. While
// the room is held, the strip takes that room and no other, so that its words never change it.
QSize TimingStrip::sizeHint() const {
    if (m_heldRoom)
        return {m_look.labelWidth * 4, heldHeight(width())};
    return {m_look.labelWidth * 4, rowsHeight(m_look.wordsInSight)};
}

QSize TimingStrip::minimumSizeHint() const {
    if (m_heldRoom)
        return {m_look.labelWidth * 2, heldHeight(width())};
    return {m_look.labelWidth * 2, rowsHeight(1)};
}

// The held room is asked for at the width the strip will get: a hidden strip learns of its new
// width only once it shows.
bool TimingStrip::hasHeightForWidth() const {
    return holdsRoom();
}

int TimingStrip::heightForWidth(int width) const {
    return m_heldRoom ? heldHeight(width) : QWidget::heightForWidth(width);
}

int TimingStrip::heldHeight(int width) const {
    return m_heldRoom->heightForWidth(std::max(width, m_look.labelWidth * 4));
}

// The list fills the strip; the strip's own size comes from its words, not from the list's.
void TimingStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // The figures wrap differently at another width, and so the words take another height.
    if (event->oldSize().width() != width())
        updateGeometry();
    leaveRoomBelowNewest();
}

// The held room can be taller than the newest word: the list leaves the difference below it, so
// that the newest word scrolls to the top of the room and no part of the one before it shows.
void TimingStrip::leaveRoomBelowNewest() {
    const WordTimingRow* newest = latest();
    int room = 0;
    if (m_heldRoom && newest)
        room = std::max(0, m_scroll->viewport()->height() - newest->heightForWidth(listWidth()));
    m_column->setContentsMargins(0, 0, 0, room);
}

void TimingStrip::keepNewestInSight() {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}
