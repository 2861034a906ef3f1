#pragma once

#include "ui/progress/ProgressScreenData.h"
#include "ui/widgets/SlidingPanel.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QWidget;

// The widget tree of the progress screen: a header with the way back, the empty state, the
// figures (the charts of score, accuracy and speed, the accuracy table and the confusions) and
// the actions below them. The screen fills its canvas while shown and rests out of sight
// otherwise. The controller fills and binds these widgets; this file holds no behaviour.
struct ProgressScreenDefinition {
    SlidingPanel* screen = nullptr;
    // Where the screen rests, out of sight and hidden.
    SlidingPanel::Placement hidden;
    QPushButton* backButton = nullptr;
    QLabel* title = nullptr;
    QLabel* summary = nullptr;
    // Which exercises the per-character figures count: the auto trainer's at the level, or the
    // other sources'.
    QComboBox* scopeChoice = nullptr;

    // Shown instead of the figures while the history holds no exercise.
    QLabel* emptyState = nullptr;
    QScrollArea* figuresScroll = nullptr;
    QWidget* figures = nullptr;
    // The charts, made by the chart maker (a chart view, or a note when charts are missing).
    QWidget* scoreChart = nullptr;
    QWidget* accuracyChart = nullptr;
    QTableWidget* accuracyTable = nullptr;
    QListWidget* confusions = nullptr;
    // The newest exercises, each holding its stored id, for deleting one of them.
    QListWidget* exercises = nullptr;
    QWidget* speedChart = nullptr;

    QPushButton* drillButton = nullptr;
    QLabel* drillResult = nullptr;
    // Shown once a drill has chosen characters: starts a receive exercise of the auto trainer.
    QPushButton* drillStartButton = nullptr;
    QPushButton* exportButton = nullptr;
    QLabel* exportResult = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLabel* historyResult = nullptr;

    ProgressScreenData::Fit fit;

    // Builds the screen on `canvas`, above what the canvas holds already.
    static ProgressScreenDefinition build(QWidget* canvas, const ProgressScreenData::Fit& fit);
};
