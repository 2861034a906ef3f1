#include "ui/progress/QtProgressCharts.h"

#include "ui/progress/ProgressOverview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFontInfo>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

using namespace ProgressScreenData;

constexpr int kChartLeastWidth = 200;
constexpr double kFullScore = 100.0;
constexpr double kSpeedHeadroom = 1.2;
constexpr double kLeastSpeedRange = 5.0;
constexpr qint64 kHalfDayMs = qint64{12} * 60 * 60 * 1000;

QFont chartFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(bold);
    return font;
}

// A chart drawn in the type of the window it is in: its title and legend take the type the style
// gives the view, which grows with the window, and its axis labels a size smaller in proportion.
class TypeFollowingChartView : public QChartView {
public:
    TypeFollowingChartView(QChart* chart, const Fit& fit, QWidget* parent)
        : QChartView(chart, parent)
        , m_fit(fit) {
        followType();
    }

    void followType() {
        // The fit's sizes are those of the layout's own type; the view's type is that grown.
        const double scale = double(QFontInfo(font()).pixelSize()) / m_fit.textPixels;
        const auto grown = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
        chart()->setTitleFont(chartFont(grown(m_fit.textPixels), true));
        chart()->legend()->setFont(chartFont(grown(m_fit.textPixels)));
        const QFont labels = chartFont(grown(std::max(m_fit.textPixels - 2, 11)));
        for (QAbstractAxis* axis : chart()->axes())
            axis->setLabelsFont(labels);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            followType();
        QChartView::changeEvent(event);
    }

private:
    Fit m_fit;
};

// Removing the series also deletes them, but removeAxis hands the axis back to the caller, so each
// one is deleted here. Without this, every new showing would leave its old axes behind.
void clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

template <typename Axis> Axis* styled(Axis* axis) {
    axis->setLabelsColor(kChartQuietText);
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
    auto* axis = styled(new QDateTimeAxis());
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

QValueAxis* valueAxis(double top) {
    auto* axis = styled(new QValueAxis());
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

// A chart on the panel's own backdrop, its title and legend in the trainer's type; the
// controller gives it its series and axes.
QChartView* chartView(const QString& name, const QString& title, const Fit& fit, QWidget* parent) {
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setTitleBrush(kChartText);
    chart->setBackgroundBrush(kChartBackground);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setLabelColor(kChartText);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new TypeFollowingChartView(chart, fit, parent);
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

// New axes take the labels of the view's type.
void labelInType(QWidget* view) {
    static_cast<TypeFollowingChartView*>(view)->followType();
}

} // namespace

QWidget* QtProgressCharts::makeView(const QString& name, const QString& title, const Fit& fit,
                                    QWidget* parent) {
    return chartView(name, title, fit, parent);
}

void QtProgressCharts::showScores(QWidget* view, const ProgressOverview& overview, const Fit& fit) {
    QChart* chart = chartOf(view);
    clear(chart);
    QDateTimeAxis* x = timeAxis(overview.days + overview.sessions, fit);
    QValueAxis* y = valueAxis(kFullScore);
    QLineSeries* byDay = lineOf(kByDay, kByDayLine);
    for (const PeriodFigures& day : overview.days)
        byDay->append(static_cast<qreal>(timeOf(day)), day.averageScore);
    QLineSeries* bySession = lineOf(kBySession, kBySessionLine);
    for (const PeriodFigures& session : overview.sessions)
        bySession->append(static_cast<qreal>(timeOf(session)), session.averageScore);
    attach(chart, bySession, x, y);
    attach(chart, byDay, x, y);
    labelInType(view);
    chart->legend()->setVisible(true);
}

void QtProgressCharts::showAccuracy(QWidget* view, const ProgressOverview& overview, const Fit& /*fit*/) {
    QChart* chart = chartOf(view);
    clear(chart);
    chart->setTitle(kAccuracyChartTitle.arg(scopeName(overview.scope)));
    auto* set = new QBarSet(kTableAccuracy);
    set->setColor(kAccuracyBar);
    set->setBorderColor(kAccuracyBar);
    QStringList characters;
    for (const CharacterAccuracy& accuracy : overview.characterAccuracy) {
        if (!accuracy.measured())
            continue;
        characters.append(accuracy.character);
        set->append(accuracy.percent());
    }
    auto* series = new QBarSeries();
    series->append(set);
    auto* x = styled(new QBarCategoryAxis());
    x->append(characters);
    attach(chart, series, x, valueAxis(kFullScore));
    labelInType(view);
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
    attach(chart, speed, timeAxis(overview.days, fit),
           valueAxis(std::max(fastest * kSpeedHeadroom, kLeastSpeedRange)));
    labelInType(view);
    chart->legend()->setVisible(false);
}
