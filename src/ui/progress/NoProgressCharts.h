#pragma once

#include "ui/progress/ProgressChartMaker.h"

#include <QString>

// The chart maker of a program without its charts module: where each chart would be, a line
// that says why there is none; the table and the list of the screen still show every figure.
class NoProgressCharts : public ProgressChartMaker {
public:
    explicit NoProgressCharts(QString reason);

    QWidget* makeView(const QString& name, const QString& title, const ProgressScreenData::Fit& fit,
                      QWidget* parent) override;
    void showScores(QWidget* /*view*/, const ProgressOverview& /*overview*/,
                    const ProgressScreenData::Fit& /*fit*/) override {}
    void showAccuracy(QWidget* /*view*/, const ProgressOverview& /*overview*/,
                      const ProgressScreenData::Fit& /*fit*/) override {}
    void showSpeed(QWidget* /*view*/, const ProgressOverview& /*overview*/,
                   const ProgressScreenData::Fit& /*fit*/) override {}

private:
    QString m_reason;
};
