#pragma once

#include "Tour.h"
#include "scenes/Program.h"

#include <QSize>
#include <QString>

namespace shots {

// Which of the program's layouts a tour finds its controls in.
enum class Layout { Desktop, Touch };

// Waits until the program's interface is loaded in `layout`, its exercise controller ready with a
// light, and the window at `window`: where every tour begins.
Step interfaceLoaded(Program& program, Layout layout, QSize window);

// The level the exercise tours choose, and up to which the practice history before them climbs.
constexpr int kTourLevel = 5;

// The menu, a receive exercise with the lamp lit, the graded check log, every background with
// its light dark and lit, the sea through the binoculars, and the progress screen, at `window`.
Tour exerciseTour(Program& program, QSize window);
// Transmit practice of a text of one's own in the desktop layout, keyed with the space bar by a
// hand that holds one dash far too long: the timing strip after the word, and the grade.
Tour keyingStripTour(Program& program);
// A copy with a missed and an extra character graded by alignment, after nine right copies at
// the level: the lined-up copy and the check log's offer of the next level.
Tour alignedGradingTour(Program& program);
// The touch layout in a phone's window: the menu, a settings screen, the lamp flashing, the copy
// halted and written down word by word and graded, and the progress screen.
Tour touchTour(Program& program);
// The touch layout's keying: transmit practice chosen, the calibration, a text of one's own typed
// on the screen's keys, and a message keyed with a finger and graded.
Tour touchKeyingTour(Program& program);

// What the tour of grading by alignment needs before its program starts: the earlier exercises
// and the grading chosen. Gives why it could not, or nothing.
QString prepareAlignedGrading(const Program::Options& options);

// Runs every tour on a program of its own, each with a fresh temporary per-user folder and
// settings store, so that the student's own are never read or touched, and saves the pictures
// into `folder`. Returns the process exit code: 0 when every tour went through, 1 otherwise.
int runAll(const QString& folder);

} // namespace shots
