#pragma once

#include "scenes/TourSteps.h"

#include <QList>
#include <QSize>
#include <QString>

// The screenshot tour of the timing strip in the desktop layout: transmit practice of a text of
// the student's own, keyed with the space bar by a hand that holds one dash far too long, the
// strip below the check log after the word, and the check's grade beside it. It works the menu's
// controls and the space bar from the end of each frame of the program's own clock.
class KeyingStripScreenshotTour : public TourSteps {
    Q_OBJECT
public:
    KeyingStripScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);

    // Runs the tour at the smaller desktop size on a program of its own, with a fresh per-user
    // folder; returns the process exit code.
    static int run(const QString& folder);

protected:
    void begin(double now) override;

private:
    // A press of the space bar: when it goes down and comes up, in seconds of the program's clock.
    struct Press {
        double down = 0.0;
        double up = 0.0;
    };

    void waitForInterface();
    void pressTransmit();
    void waitForMessageToKey();
    bool keyPlannedPresses(double now);
    void pictureTheStrip();
    void takeGradedPicture();
    void planPresses(const QString& text, double start);
    void sendSpaceBar(bool down);

    QList<Press> m_presses;
    qsizetype m_nextPress = 0;
    bool m_keyDown = false;
    double m_keyingEnds = 0.0;
};
