#pragma once

#include <QColor>
#include <QString>

// What the timing strip looks like in each layout: its colours, its sizes and its texts.
struct TimingStripLook {
    QColor idealBar;
    QColor keyedBar;
    // A press held far longer or shorter than the speed set asks for.
    QColor strayedBar;
    QColor rowBackground;
    QColor rowText;
    int rowHeight = 12;
    int rowGap = 4;
    int labelWidth = 44; // the row names' column, left of the bars
    int spacing = 4;     // between the bars and the figures below them
    int pointSize = 10;
    // A press counts as strayed when it is this many times as long as it should be, or as short.
    double strayFactor = 1.5;
    // How many of the message's words show at once before the list scrolls: one, so that the
    // strip takes no more room than a word needs; the check log's buttons above it stay where
    // the student found them, and on a small phone the key area keeps its room.
    int wordsInSight = 1;
    QString idealRow;
    QString keyedRow;
    QString toolTip;
    QString names; // put before every object name, so that each layout's are its own

    static TimingStripLook desktop();
    static TimingStripLook touch();
};
