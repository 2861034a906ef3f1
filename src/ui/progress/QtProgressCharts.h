/*
 * A chart maker that adds no fields of its own: makeView returns a plain QWidget, and the three
 * show methods take such a widget back together with the progress overview and the fit to draw.
 */
#pragma once

#include "ui/progress/ProgressChartMaker.h"

// The progress screen's charts drawn with Qt Charts; the charts module holds it.
class QtProgressCharts : public ProgressChartMaker {
public:
    QWidget* makeView(const QString& name, const QString& title, const ProgressScreenData::Fit& fit,
                      QWidget* parent) override;
    void showScores(QWidget* view, const ProgressOverview& overview,
                    const ProgressScreenData::Fit& fit) override;
    void showAccuracy(QWidget* view, const ProgressOverview& overview,
                      const ProgressScreenData::Fit& fit) override;
    void showSpeed(QWidget* view, const ProgressOverview& overview,
                   const ProgressScreenData::Fit& fit) override;
};
