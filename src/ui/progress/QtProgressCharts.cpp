/*
 * Draws the score, accuracy and speed charts with Qt Charts. makeView creates a styled view
 * without data; each show method then empties that view's chart and builds fresh series and axes
 * from the overview, so showing again replaces the old figures instead of adding to them. Points
 * and time axes both count in milliseconds since the epoch. The two charts over time need at least
 * one period, because their axis starts from the first.
 */
#include "ui/progress/QtProgressCharts.h"

#include "ui/progress/ProgressOverview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

using namespace ProgressScreenData;

constexpr int kChartLeastWidth = 200;
constexpr double kFullScore = 100.0;
constexpr double kSpeedHeadroom = 1.2;
constexpr double kLeastSpeedRange = 5.0;
constexpr qint64 kHalfDayMs = qint64{12} * 60 * 60 * 1000;

QFont axisFont(const Fit& fit) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Two pixels below the fit's type but never under 11: 13 gives 11 on the desktop, 16 gives 14
    // for touch.
    font.setPixelSize(std::max(fit.textPixels - 2, 11));
    return font;
}

// Removing the series also deletes them, but removeAxis hands the axis back to the caller, so each
// one is deleted here. Without this, every new showing would leave its old axes behind.
void clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// Returns the axis in its own type, so a caller can create, style and go on configuring it in one
// expression.
template <typename Axis> Axis* styled(Axis* axis, const Fit& fit) {
    axis->setLabelsColor(kChartQuietText);
    axis->setLabelsFont(axisFont(fit));
    axis->setGridLineColor(kGridLine);
    axis->setLinePenColor(kGridLine);
    return axis;
}

// The series has no owner until attach adds it to a chart, which then takes it over.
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
    // The list must not be empty. The loop looks at every period instead of just the two ends,
    // because the score chart passes the days followed by the sessions, which are not in time
    // order as a whole.
    qint64 first = timeOf(periods.constFirst());
    qint64 last = first;
    for (const PeriodFigures& period : periods) {
        first = std::min(first, timeOf(period));
        last = std::max(last, timeOf(period));
    }
    // A range of no length would give the points nothing to be scaled against. A lone period at
    // 15:00 gets an axis from twelve hours before to twelve hours after.
    if (first == last) {
        first -= kHalfDayMs;
        last += kHalfDayMs;
    }
    // The number of ticks set next follows the number of periods, within limits: one period still
    // gets 2, while ten get 6 on the desktop and 4 on a phone.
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

// The order matters: a series can only be attached to axes once it and they are on the same chart.
// An axis that is there already is not added again, which lets two series share one pair.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    if (!chart->axes(Qt::Horizontal).contains(x))
        chart->addAxis(x, Qt::AlignBottom);
    if (!chart->axes(Qt::Vertical).contains(y))
        chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QFont chartFont(const Fit& fit, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(fit.textPixels);
    font.setBold(bold);
    return font;
}

// A chart on the panel's own backdrop, its title and legend in the trainer's type; the
// controller gives it its series and axes.
QChartView* chartView(const QString& name, const QString& title, const Fit& fit, QWidget* parent) {
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setTitleFont(chartFont(fit, true));
    chart->setTitleBrush(kChartText);
    chart->setBackgroundBrush(kChartBackground);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setLabelColor(kChartText);
    chart->legend()->setFont(chartFont(fit));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, and the parent that of the view.
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    // Wider than any chart's own least width, so that the view keeps one size however its chart is laid out.
    view->setMinimumSize(kChartLeastWidth, fit.chartHeight);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

// The cast is not checked, so the widget must be one that makeView returned.
QChart* chartOf(QWidget* view) {
    return static_cast<QChartView*>(view)->chart();
}

} // namespace

QWidget* QtProgressCharts::makeView(const QString& name, const QString& title, const Fit& fit,
                                    QWidget* parent) {
    return chartView(name, title, fit, parent);
}

void QtProgressCharts::showScores(QWidget* view, const ProgressOverview& overview, const Fit& fit) {
    QChart* chart = chartOf(view);
    clear(chart);
    // Spans days and sessions together, so that neither line runs off the shared axis.
    QDateTimeAxis* x = timeAxis(overview.days + overview.sessions, fit);
    QValueAxis* y = valueAxis(kFullScore, fit);
    QLineSeries* byDay = lineOf(kByDay, kByDayLine);
    for (const PeriodFigures& day : overview.days)
        byDay->append(static_cast<qreal>(timeOf(day)), day.averageScore);
    QLineSeries* bySession = lineOf(kBySession, kBySessionLine);
    for (const PeriodFigures& session : overview.sessions)
        bySession->append(static_cast<qreal>(timeOf(session)), session.averageScore);
    // The first call puts the axes on the chart; the second finds them there and only attaches its
    // line.
    attach(chart, bySession, x, y);
    attach(chart, byDay, x, y);
    chart->legend()->setVisible(true);
}

void QtProgressCharts::showAccuracy(QWidget* view, const ProgressOverview& overview, const Fit& fit) {
    QChart* chart = chartOf(view);
    clear(chart);
    // Set at every showing, since the level may have changed since the last one.
    chart->setTitle(kAccuracyChartTitle.arg(overview.level));
    auto* set = new QBarSet(kTableAccuracy);
    set->setColor(kAccuracyBar);
    set->setBorderColor(kAccuracyBar);
    QStringList characters;
    // A character never sent is left out, as a bar of zero would look like one always copied
    // wrong. Label and value are appended together because bars and categories are matched by
    // position: K at 50, R at 80 and M not sent give the categories K, R and the values 50, 80.
    for (const CharacterAccuracy& accuracy : overview.levelAccuracy) {
        if (!accuracy.measured())
            continue;
        characters.append(accuracy.character);
        set->append(accuracy.percent());
    }
    auto* series = new QBarSeries();
    series->append(set);
    auto* x = styled(new QBarCategoryAxis(), fit);
    x->append(characters);
    attach(chart, series, x, valueAxis(kFullScore, fit));
    chart->legend()->setVisible(false);
}

void QtProgressCharts::showSpeed(QWidget* view, const ProgressOverview& overview, const Fit& fit) {
    QChart* chart = chartOf(view);
    clear(chart);
    QLineSeries* speed = lineOf(kByDay, kSpeedLine);
    double fastest = 0.0;
    for (const PeriodFigures& day : overview.days) {
        speed->append(static_cast<qreal>(timeOf(day)), day.averageEffectiveWpm);
        fastest = std::max(fastest, day.averageEffectiveWpm);
    }
    // The axis ends a fifth above the fastest day, but never below 5: a best of 20 WPM gives 24,
    // while a best of 3 would give 3.6 and gets 5. The lower limit also keeps the range from
    // collapsing when all speeds are zero.
    attach(chart, speed, timeAxis(overview.days, fit),
           valueAxis(std::max(fastest * kSpeedHeadroom, kLeastSpeedRange), fit));
    chart->legend()->setVisible(false);
}
