#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace shots {

// A press of a key or of a finger: when it goes down and comes up, in seconds of the program's clock.
struct Press {
    double down = 0.0;
    double up = 0.0;
};

// The presses of a step, and when the rest after them is over.
struct Presses {
    QList<Press> presses;
    double restUntil = 0.0;
};

// One thing a tour does to the program, or waits for. A tour is a list of them that the runner
// plays on the program's own clock: the steps that do something, and the pictures, follow one
// another within a frame; a step that waits takes the end of a later frame at the earliest, and
// the tour fails when what it waits for has not come about within its allowance.
struct Step {
    enum class Kind {
        Do,      // `act` once; it returns why it failed, or nothing
        WaitFor, // until `ready` holds, for `seconds` at most
        Settle,  // `seconds` of the clock, for fades and loads to finish
        Frames,  // `frames` frames
        Press,   // the presses `plan` gives for the step's start, through `key`; `seconds` at most
        Picture  // a picture of the window saved as `what`, once `check` finds nothing wrong in it
    };

    Kind kind = Kind::Do;
    // What the step does or waits for, as a failure tells it; for a picture, its name.
    QString what;
    double seconds = 0.0;
    int frames = 0;
    std::function<QString()> act;
    std::function<bool()> ready;
    // The presses on the clock's times, planned in the frame the step begins at `began`.
    std::function<Presses(double began)> plan;
    // Puts the key or the finger down (true) or lifts it; returns why it could not.
    std::function<QString(bool down)> key;
    // Why the picture does not show what it should; nothing when it does.
    std::function<QString(const QImage&)> check;
};

// A tour: the window's size, where its pictures go and how its failures are told, and its steps.
struct Tour {
    QSize window;
    // Put before each picture's name in its file name, and before each failure.
    QString picturePrefix;
    QString failurePrefix;
    std::vector<Step> steps;
};

// How long a step that waits for the program may take, in seconds of its clock.
constexpr double kInterfaceAllowance = 20.0;

Step doing(const QString& what, std::function<QString()> act);
Step waitFor(const QString& what, double allowedSeconds, std::function<bool()> ready);
Step settle(const QString& what, double seconds);
Step frames(int count);
Step pressing(const QString& what, double allowedSeconds, std::function<Presses(double began)> plan,
              std::function<QString(bool down)> key);
Step picture(const QString& name, std::function<QString(const QImage&)> check = {});

// A click of the control that `find` gives, as a button's own click; `what` names it when it
// cannot be pressed.
Step click(const QString& what, std::function<QWidget*()> find);
// Chooses the option in the dropdown that `find` gives, where there is one.
Step choose(std::function<QWidget*()> find, int option);
// Types `text` key by key into the field that `find` gives, after selecting what it holds, and
// ends it with Return, where there is such a field.
Step enter(std::function<QWidget*()> find, const QString& text);

// One key press and release, as the keyboard delivers them to a field.
void pressKey(QWidget* target, int key, const QString& text);
// Types `text` key by key; letters, digits and blanks, which is all a copy holds.
void typeInto(QWidget* target, const QString& text);
bool usable(const QWidget* widget);
QString sizeName(QSize size);
// A keying hand, in seconds: the dot, the dash and the gaps after an element, a character and a
// word; one press of them, where `longPress` counts it from 0, may be held `longHold` instead.
struct Hand {
    double dot = 0.0;
    double dash = 0.0;
    double elementGap = 0.0;
    double characterGap = 0.0;
    double wordGap = 0.0;
    qsizetype longPress = -1;
    double longHold = 0.0;
};
// The presses of the dots and dashes of `text` by `hand` from `start` on, and a rest of `rest`
// after the last word's gap.
Presses keyedBy(const Hand& hand, const QString& text, double start, double rest);

} // namespace shots
