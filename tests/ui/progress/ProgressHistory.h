#pragma once

#include <QString>
#include <QStringList>

// Histories written into a test's per-user folder through the history's own writes, before the
// program boots on that folder, as a student's earlier practice leaves them.
namespace ProgressHistory {

inline constexpr int kExercises = 10;
inline constexpr int kDays = 3;

// The level's characters in teaching order.
QStringList characters(int level);
QString pathIn(const QString& fixtureFolder);

// Ten exercises over three days, one session a day, each of the message c0 c1 c2 of the
// level's first three characters: c0 always copied right, c1 right five times and copied as c0
// otherwise, c2 right eight times and copied as c1 otherwise. The fourth character is never sent.
void writeScripted(const QString& fixtureFolder, int level);
// The same exercises copied without a slip.
void writeAllRight(const QString& fixtureFolder, int level);
// The first `count` exercises of the scripted history.
void writeFirstExercises(const QString& fixtureFolder, int level, int count);
// The scripted exercises of the first `days` days only, and how many they are.
void writeFirstDays(const QString& fixtureFolder, int level, int days);
int exercisesOfFirstDays(int days);

// One exercise of a custom text, at the level and after the scripted ones: the level's second
// character `length` times, copied without a slip.
void addLongCustomText(const QString& fixtureFolder, int level, int length);

// The average score and effective speed of day `day` of the scripted history.
double dayScore(int day);
double daySpeed(int day);

} // namespace ProgressHistory
