#pragma once

#include "ui/progress/ProgressScreenData.h"

class QWidget;
struct ProgressOverview;

// Draws the progress screen's charts. The machine's maker lives in the charts module, with Qt
// Charts, loaded when the screen is first built: a run that never opens the screen does not load
// the charts library.
class ProgressChartMaker {
public:
    // Inline, so that the charts module needs nothing else of the program.
    virtual ~ProgressChartMaker() = default;

    // The charts module's maker, or, when it cannot be loaded, one that says so where each chart
    // would be.
    static ProgressChartMaker& current();

    // A chart with `title` (which may be empty) in the fit's type, named `name`, on `parent`; the
    // show functions below give it its figures.
    virtual QWidget* makeView(const QString& name, const QString& title, const ProgressScreenData::Fit& fit,
                              QWidget* parent) = 0;
    // The average score by day and by session.
    virtual void showScores(QWidget* view, const ProgressOverview& overview,
                            const ProgressScreenData::Fit& fit) = 0;
    // A bar for each character of the level sent so far.
    virtual void showAccuracy(QWidget* view, const ProgressOverview& overview,
                              const ProgressScreenData::Fit& fit) = 0;
    // The effective speed by day.
    virtual void showSpeed(QWidget* view, const ProgressOverview& overview,
                           const ProgressScreenData::Fit& fit) = 0;
};
