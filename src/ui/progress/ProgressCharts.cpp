#include "ui/progress/ProgressCharts.h"

#include "ui/progress/ProgressOverview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QScrollArea>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>

namespace {

using namespace ProgressScreenData;

constexpr double kFullScore = 100.0;
constexpr double kSpeedHeadroom = 1.2;
constexpr double kLeastSpeedRange = 5.0;
constexpr qint64 kHalfDayMs = qint64{12} * 60 * 60 * 1000;

QFont axisFont(const Fit& fit) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(fit.textPixels - 2, 11));
    return font;
}

void clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

template <typename Axis> Axis* styled(Axis* axis, const Fit& fit) {
    axis->setLabelsColor(kChartQuietText);
    axis->setLabelsFont(axisFont(fit));
    axis->setGridLineColor(kGridLine);
    axis->setLinePenColor(kGridLine);
    return axis;
}

QLineSeries* lineOf(const QString& name, const QColor& colour) {
    auto* series = new QLineSeries();
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(2.0);
    series->setPen(pen);
    // A single period has no line to draw; its point still shows.
    series->setPointsVisible(true);
    return series;
}

qint64 timeOf(const PeriodFigures& period) {
    return period.start.toMSecsSinceEpoch();
}

// A time axis over the periods; a single moment gets a day around it.
QDateTimeAxis* timeAxis(const QList<PeriodFigures>& periods, const Fit& fit) {
    auto* axis = styled(new QDateTimeAxis(), fit);
    axis->setFormat(kDateFormat);
    qint64 first = timeOf(periods.constFirst());
    qint64 last = first;
    for (const PeriodFigures& period : periods) {
        first = std::min(first, timeOf(period));
        last = std::max(last, timeOf(period));
    }
    if (first == last) {
        first -= kHalfDayMs;
        last += kHalfDayMs;
    }
    axis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    // A phone's narrow chart has room for fewer dates.
    axis->setTickCount(std::clamp(static_cast<int>(periods.size()), 2, fit.columns > 1 ? 6 : 4));
    return axis;
}

QValueAxis* valueAxis(double top, const Fit& fit) {
    auto* axis = styled(new QValueAxis(), fit);
    axis->setRange(0.0, top);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    if (!chart->axes(Qt::Horizontal).contains(x))
        chart->addAxis(x, Qt::AlignBottom);
    if (!chart->axes(Qt::Vertical).contains(y))
        chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString percentText(double value) {
    return kPercent.arg(QString::number(value, 'f', 0));
}

} // namespace

ProgressCharts::ProgressCharts(const ProgressScreenDefinition& screen)
    : m_screen(screen) {}

void ProgressCharts::show(const ProgressOverview& overview) {
    m_screen.summary->setText(kSummary.arg(overview.exercises).arg(overview.level));
    m_screen.emptyState->setVisible(overview.isEmpty());
    m_screen.figuresScroll->setVisible(!overview.isEmpty());
    if (overview.isEmpty())
        return;
    showScores(overview);
    showAccuracy(overview);
    showAccuracyTable(overview);
    showConfusions(overview);
    showSpeed(overview);
}

void ProgressCharts::showScores(const ProgressOverview& overview) {
    QChart* chart = m_screen.scoreChart->chart();
    clear(chart);
    QDateTimeAxis* x = timeAxis(overview.days + overview.sessions, m_screen.fit);
    QValueAxis* y = valueAxis(kFullScore, m_screen.fit);
    QLineSeries* byDay = lineOf(kByDay, kByDayLine);
    for (const PeriodFigures& day : overview.days)
        byDay->append(static_cast<qreal>(timeOf(day)), day.averageScore);
    QLineSeries* bySession = lineOf(kBySession, kBySessionLine);
    for (const PeriodFigures& session : overview.sessions)
        bySession->append(static_cast<qreal>(timeOf(session)), session.averageScore);
    attach(chart, bySession, x, y);
    attach(chart, byDay, x, y);
    chart->legend()->setVisible(true);
}

// Only the characters sent so far have a bar; the table lists the others too.
void ProgressCharts::showAccuracy(const ProgressOverview& overview) {
    QChart* chart = m_screen.accuracyChart->chart();
    clear(chart);
    chart->setTitle(kAccuracyChartTitle.arg(overview.level));
    auto* set = new QBarSet(kTableAccuracy);
    set->setColor(kAccuracyBar);
    set->setBorderColor(kAccuracyBar);
    QStringList characters;
    for (const CharacterAccuracy& accuracy : overview.levelAccuracy) {
        if (!accuracy.measured())
            continue;
        characters.append(accuracy.character);
        set->append(accuracy.percent());
    }
    auto* series = new QBarSeries();
    series->append(set);
    auto* x = styled(new QBarCategoryAxis(), m_screen.fit);
    x->append(characters);
    attach(chart, series, x, valueAxis(kFullScore, m_screen.fit));
    chart->legend()->setVisible(false);
}

void ProgressCharts::showAccuracyTable(const ProgressOverview& overview) {
    QTableWidget* table = m_screen.accuracyTable;
    table->setRowCount(static_cast<int>(overview.levelAccuracy.size()));
    int row = 0;
    for (const CharacterAccuracy& accuracy : overview.levelAccuracy) {
        table->setItem(row, 0, cell(accuracy.character));
        table->setItem(row, 1, cell(QString::number(accuracy.sent)));
        table->setItem(row, 2, cell(QString::number(accuracy.right)));
        table->setItem(row, 3, cell(accuracy.measured() ? percentText(accuracy.percent()) : kNotYetSent));
        ++row;
    }
}

void ProgressCharts::showConfusions(const ProgressOverview& overview) {
    QListWidget* list = m_screen.confusions;
    list->clear();
    for (const Confusion& confusion : overview.confusions)
        list->addItem(kConfusion.arg(confusion.sent, confusion.copied).arg(confusion.count));
    if (overview.confusions.isEmpty())
        list->addItem(kNoConfusions);
}

void ProgressCharts::showSpeed(const ProgressOverview& overview) {
    QChart* chart = m_screen.speedChart->chart();
    clear(chart);
    QLineSeries* speed = lineOf(kByDay, kSpeedLine);
    double fastest = 0.0;
    for (const PeriodFigures& day : overview.days) {
        speed->append(static_cast<qreal>(timeOf(day)), day.averageEffectiveWpm);
        fastest = std::max(fastest, day.averageEffectiveWpm);
    }
    attach(chart, speed, timeAxis(overview.days, m_screen.fit),
           valueAxis(std::max(fastest * kSpeedHeadroom, kLeastSpeedRange), m_screen.fit));
    chart->legend()->setVisible(false);
}
