/*
 * Shows one keyed word as two rows of bars, the set timing above the keyed one, with the word and
 * its figures below. The bars are painted, while the texts are labels in a layout that leaves the
 * bars' height free at the top. Both timings are lists of durations in which presses and gaps
 * alternate, starting with a press. One scale turns them into pixels, so that the rows can be
 * compared by eye.
 */
#include "ui/widgets/WordTimingRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr int kIdealRow = 0;
constexpr int kKeyedRow = 1;
// The narrowest a bar is drawn, so that even a press of one frame shows.
constexpr double kThinnestBar = 2.0;

double totalOf(const QList<double>& stretches) {
    return std::accumulate(stretches.begin(), stretches.end(), 0.0);
}

// With the prefix "touch", "timingStripRow" becomes "touchTimingStripRow"; without a prefix the
// name stays as it is.
QString named(const TimingStripLook& look, const QString& name) {
    if (look.names.isEmpty())
        return name;
    return look.names + name.left(1).toUpper() + name.mid(1);
}

} // namespace

WordTimingRow::WordTimingRow(const TimingStripLook& look, const KeyedWordTiming& timing, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_timing(timing)
    , m_word(new QLabel(this))
    , m_figures(new QLabel(this)) {
    setObjectName(named(look, QStringLiteral("timingStripRow")));
    m_word->setObjectName(named(look, QStringLiteral("timingStripWord")));
    m_figures->setObjectName(named(look, QStringLiteral("timingStripFigures")));
    m_figures->setWordWrap(true);
    for (QLabel* label : {m_word, m_figures}) {
        QFont font = label->font();
        font.setPointSize(look.pointSize);
        label->setFont(font);
    }
    // Copied after the loop, so that the bold font keeps the point size set there.
    QFont bold = m_word->font();
    bold.setBold(true);
    m_word->setFont(bold);
    m_word->setText(timing.word);
    m_figures->setText(timing.figures);
    setToolTip(look.toolTip);
    setAccessibleName(look.keyedRow + QStringLiteral(" / ") + look.idealRow);
    setAccessibleDescription(timing.word + QStringLiteral(": ") + timing.figures);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look.spacing);
    // Nothing but this spacing keeps the labels off the painted bars.
    column->addSpacing(barsHeight());
    auto* figuresRow = new QHBoxLayout();
    figuresRow->setContentsMargins(0, 0, 0, 0);
    figuresRow->setSpacing(look.spacing * 2);
    figuresRow->addWidget(m_word);
    figuresRow->addWidget(m_figures, 1);
    column->addLayout(figuresRow);
}

// With the default sizes this is 2 * 12 + 4 = 28 pixels.
int WordTimingRow::barsHeight() const {
    return 2 * m_look.rowHeight + m_look.rowGap;
}

QSize WordTimingRow::sizeHint() const {
    const QSize figures = layout()->sizeHint();
    return {std::max(figures.width(), m_look.labelWidth * 4), figures.height()};
}

// The figures wrap on a narrow screen, and the row grows to keep them whole.
bool WordTimingRow::hasHeightForWidth() const {
    return true;
}

int WordTimingRow::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

// The width asked for is less than that of sizeHint, so a narrow strip can squeeze the row and
// make the figures wrap.
QSize WordTimingRow::minimumSizeHint() const {
    return {m_look.labelWidth * 2, layout()->minimumSize().height()};
}

// With the default sizes the keyed row starts at x = 44, y = 16. A widget narrower than the name
// column gets a width of zero, not a negative one.
QRectF WordTimingRow::rowRect(int row) const {
    const double top = row * (m_look.rowHeight + m_look.rowGap);
    return {double(m_look.labelWidth), top, std::max(0.0, double(width() - m_look.labelWidth)),
            double(m_look.rowHeight)};
}

// One scale for both rows: the longer of the two fills the width.
double WordTimingRow::secondsToPixels() const {
    const double longest = std::max(totalOf(m_timing.ideal), totalOf(m_timing.keyed));
    // A 200 pixel row and a longest timing of 2 seconds give 100 pixels a second. Empty timings
    // give 0 instead of a division by zero.
    return longest > 0.0 ? rowRect(kIdealRow).width() / longest : 0.0;
}

bool WordTimingRow::strayed(int press) const {
    // Presses sit at the even places, so press 1 is entry 2. A press without a counterpart in the
    // set timing is not marked.
    const qsizetype at = qsizetype(press) * 2;
    if (at >= m_timing.ideal.size() || at >= m_timing.keyed.size() || m_timing.ideal.at(at) <= 0.0)
        return false;
    const double share = m_timing.keyed.at(at) / m_timing.ideal.at(at);
    // With a factor of 1.5, a share of 1.6 is too long, and 0.6 is too short since 0.6 * 1.5 =
    // 0.9; 0.8 gives 1.2 and passes.
    return share > m_look.strayFactor || share * m_look.strayFactor < 1.0;
}

QList<WordTimingRow::Bar> WordTimingRow::barsOf(const QList<double>& stretches, int row) const {
    QList<Bar> bars;
    const QRectF area = rowRect(row);
    const double scale = secondsToPixels();
    double at = 0.0;
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        const double length = stretches.at(i);
        if (i % 2 == 0) {
            Bar bar;
            // Only the drawn width is raised to the minimum.
            bar.rect = QRectF(area.left() + at * scale, area.top(), std::max(kThinnestBar, length * scale),
                              area.height());
            bar.strayed = row == kKeyedRow && strayed(int(i / 2));
            bars.append(bar);
        }
        // Gaps move the position on as well, and by the true length, so a widened bar does not
        // shift those after it.
        at += length;
    }
    return bars;
}

QList<WordTimingRow::Bar> WordTimingRow::idealBars() const {
    return barsOf(m_timing.ideal, kIdealRow);
}

QList<WordTimingRow::Bar> WordTimingRow::keyedBars() const {
    return barsOf(m_timing.keyed, kKeyedRow);
}

void WordTimingRow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSize(m_look.pointSize);
    painter.setFont(font);
    const QList<QPair<int, QString>> rows = {{kIdealRow, m_look.idealRow}, {kKeyedRow, m_look.keyedRow}};
    for (const auto& [row, name] : rows) {
        const QRectF area = rowRect(row);
        painter.setPen(m_look.rowText);
        // The names end 6 pixels before the bars begin.
        painter.drawText(QRectF(0.0, area.top(), m_look.labelWidth - 6.0, area.height()),
                         Qt::AlignRight | Qt::AlignVCenter, name);
        painter.fillRect(area, m_look.rowBackground);
    }
    painter.setPen(Qt::NoPen);
    for (const Bar& bar : idealBars())
        painter.fillRect(bar.rect, m_look.idealBar);
    for (const Bar& bar : keyedBars())
        painter.fillRect(bar.rect, bar.strayed ? m_look.strayedBar : m_look.keyedBar);
}
