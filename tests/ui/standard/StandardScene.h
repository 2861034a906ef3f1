#pragma once

#include "ExerciseScene.h"
#include "exercise/PlayerData.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QScrollArea;
class QSize;
class ToggleSwitch;

// The standard layout's controls as the student uses them: choosing options, typing into a
// field and committing it, clicking a switch.
namespace standard {

QComboBox* dropdown(ExerciseScene& scene, const QString& name);
QLineEdit* field(ExerciseScene& scene, const QString& name);
ToggleSwitch* switchNamed(ExerciseScene& scene, const QString& name);

void choose(ExerciseScene& scene, const QString& dropdownName, int option);
// Replaces the field's text by `text` and presses Return.
void typeAndCommit(QLineEdit* field, const QString& text);
// A click on the switch, as the pointer gives it.
void click(ToggleSwitch* toggle);
// Does what a student does first to reach the control of that name: opens the advanced
// settings, chooses the exercise kind or the message source that shows it. Nothing for a
// control that is in reach from the start.
void openTheWayTo(ExerciseScene& scene, const QString& controlName);

// The window at that size at the top left of the screen, shown, as the student leaves it.
void showWindow(ExerciseScene& scene, QSize size);
// Lets the panels' fades and slides end.
void settle(ExerciseScene& scene);
QScrollArea* menuScroll(ExerciseScene& scene);

std::optional<PlayerData> storedRecord();
// Boots, stores `record` as the data file and restarts on it.
void restartWith(ExerciseScene& scene, const PlayerData& record);

// The labels of a list of switches, in order.
QStringList labelsOf(const QList<QPointer<ToggleSwitch>>& toggles);
QStringList switchedOn(const QList<QPointer<ToggleSwitch>>& toggles);
// The switches the difficult-character panel shows, in order.
QList<QPointer<ToggleSwitch>> difficultCharacterSwitches(ExerciseScene& scene);

} // namespace standard
