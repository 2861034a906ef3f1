#pragma once

#include "progress/ProgressFigures.h"

#include <QColor>
#include <QString>

// What the progress screen says and how it looks: its texts, the colours of its charts (a style
// sheet cannot reach into a chart) and the sizes of the two fits, the desktop's and the
// finger's.
namespace ProgressScreenData {

// --- Texts.
inline const QString kTitle = QStringLiteral("Progress");
inline const QString kOpen = QStringLiteral("Progress");
inline const QString kBack = QStringLiteral("Back to the menu");
inline const QString kEmptyState =
    QStringLiteral("No exercises yet.\nCheck a few copies and your scores, your weakest characters and "
                   "your speed appear here.");
inline const QString kScoreChartTitle = QStringLiteral("Score over time (%)");
inline const QString kByDay = QStringLiteral("By day");
inline const QString kBySession = QStringLiteral("By session");
inline const QString kAccuracyChartTitle = QStringLiteral("Accuracy per character: %1 (%)");
// The choice of exercises the per-character figures count.
inline const QString kScopeAutoTrainer = QStringLiteral("Auto trainer exercises at level %1");
inline const QString kScopeOtherSources = QStringLiteral("Instructional and custom exercises");
inline QString scopeName(const ExerciseScope& scope) {
    return scope.kind == ExerciseScope::Kind::AutoTrainerLevel ? kScopeAutoTrainer.arg(scope.level)
                                                               : kScopeOtherSources;
}
inline const QString kSpeedChartTitle = QStringLiteral("Effective speed over time (WPM)");
inline const QString kConfusionsTitle = QStringLiteral("Most frequent confusions");
inline const QString kNoConfusions = QStringLiteral("No confusions yet.");
// The sent character, the copied one and how often.
inline const QString kConfusion = QStringLiteral("sent %1, copied %2 (%3\u00d7)");
inline const QString kTableCharacter = QStringLiteral("Character");
inline const QString kTableSent = QStringLiteral("Sent");
inline const QString kTableRight = QStringLiteral("Right");
inline const QString kTableAccuracy = QStringLiteral("Accuracy");
inline const QString kNotYetSent = QStringLiteral("not yet sent");
inline const QString kPercent = QStringLiteral("%1 %");
// "1 exercise", "12 exercises".
inline QString exercisesCounted(qsizetype count) {
    return count == 1 ? QStringLiteral("1 exercise") : QStringLiteral("%1 exercises").arg(count);
}
inline const QString kSummary = QStringLiteral("%1, level %2");
inline const QString kDateFormat = QStringLiteral("d MMM");

inline const QString kDrill = QStringLiteral("Drill my weak characters");
inline const QString kDrillChosen = QStringLiteral(
    "Difficult characters now: %1, at %2 %: they come that much more often in the auto trainer's exercises.");
inline const QString kDrillStart = QStringLiteral("Start a drill exercise");
inline const QString kNoneWeak = QStringLiteral(
    "No weak characters: every character of this level sent so far is copied at 90 % or better.");

inline const QString kExercisesTitle = QStringLiteral("Exercises, newest first");
// The exercise's date and time, its source, its level and its score.
inline const QString kExerciseEntry = QStringLiteral("%1 \u00b7 %2 \u00b7 level %3 \u00b7 %4 %");
inline const QString kExerciseTimeFormat = QStringLiteral("d MMM yyyy HH:mm");
inline const QString kSourceAutoTrainer = QStringLiteral("Auto trainer");
inline const QString kSourceInstructional = QStringLiteral("Instructional");
inline const QString kSourceCustom = QStringLiteral("Custom text");
inline const QString kDelete = QStringLiteral("Delete the chosen exercise\u2026");
inline const QString kClear = QStringLiteral("Clear the history\u2026");
inline const QString kQuestionTitle = QStringLiteral("Progress");
inline const QString kDeleteQuestion =
    QStringLiteral("Delete the exercise of %1 from the history? Its characters leave the statistics.");
inline const QString kClearQuestion = QStringLiteral(
    "Clear the whole history? All %1 exercises leave the statistics; your settings stay as they are.");
inline const QString kChooseExerciseFirst = QStringLiteral("Choose an exercise in the list first.");
inline const QString kDeleted = QStringLiteral("The exercise of %1 is deleted.");
inline const QString kCleared = QStringLiteral("The history is cleared: %1 exercises removed.");
inline const QString kHistoryUnchanged =
    QStringLiteral("The history was not changed: it cannot be written just now. Try again later.");

inline const QString kExport = QStringLiteral("Export history as CSV\u2026");
inline const QString kExportDialogTitle = QStringLiteral("Export the exercise history");
inline const QString kExportFilter = QStringLiteral("CSV files (*.csv)");
inline const QString kExportFileName = QStringLiteral("morselight-history.csv");
inline const QString kExported = QStringLiteral("%1 written to %2");
inline const QString kExporting = QStringLiteral("Exporting\u2026 %1 %");
inline const QString kExportFailed = QStringLiteral("The history was not exported: %1");
inline const QString kNoCharts =
    QStringLiteral("No charts: the program's charts module could not be loaded.");
inline const QString kHistoryClosed = QStringLiteral("the exercise history cannot be opened");

// The difficult-character frequency a drill sets when it is off.
inline const QString kDrillFrequency = QStringLiteral("50");

// --- Chart colours, on the trainer's dark panels.
inline const QColor kChartBackground(9, 14, 28, 0);
inline const QColor kChartText(0xe3, 0xea, 0xf4);
inline const QColor kChartQuietText(0x9a, 0xab, 0xc2);
inline const QColor kGridLine(0x2a, 0x36, 0x4c);
inline const QColor kByDayLine(0x1f, 0x6f, 0xeb);
inline const QColor kBySessionLine(0xff, 0xd2, 0x7a);
inline const QColor kAccuracyBar(0x3d, 0x84, 0xf5);
inline const QColor kSpeedLine(0xff, 0xe6, 0xb5);

// --- Sizes, in logical pixels.
struct Fit {
    int columns = 3;       // charts side by side
    int chartHeight = 260; // each chart's least height
    int buttonHeight = 32; // least height of a button
    int buttonWidth = 32;  // least width of a button
    int textPixels = 13;   // type of the table and the notes
    int margin = 12;
    int spacing = 10;
};
inline constexpr Fit kDesktop{};
// A finger needs a target of 48 x 48 and type of 16 px.
inline constexpr Fit kTouch{1, 240, 48, 48, 16, 16, 12};

} // namespace ProgressScreenData
