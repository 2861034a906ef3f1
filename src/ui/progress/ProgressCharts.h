#pragma once

#include "progress/ProgressFigures.h"
#include "ui/progress/ProgressScreenDefinition.h"

struct ProgressOverview;

// Puts an overview of the history onto the progress screen's widgets: the series and axes of
// its three charts, the rows of its accuracy table and its list of confusions, or the empty
// state when there is nothing to show yet.
class ProgressCharts {
public:
    explicit ProgressCharts(const ProgressScreenDefinition& screen);

    void show(const ProgressOverview& overview);
    // How the screen names an exercise's time.
    static QString exerciseTime(const ExerciseSummary& exercise);

private:
    void showAccuracyTable(const ProgressOverview& overview);
    void showConfusions(const ProgressOverview& overview);
    void showExercises(const ProgressOverview& overview);

    ProgressScreenDefinition m_screen;
};
