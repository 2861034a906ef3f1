#pragma once

#include "scenes/TourSteps.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class TouchKeyArea;

// The screenshot tour of the touch layout's keying in a phone's window: the mode screen with
// transmit practice chosen, the calibration while it measures, a text of the student's own typed
// on the screen's keys, the transmit screen with a message to key, and that message keyed with a
// finger on the key area and graded. It works the screens as a student does, from the end of each
// frame of the program's own clock.
class TouchKeyingScreenshotTour : public TourSteps {
    Q_OBJECT
public:
    TouchKeyingScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);

    // Runs the tour once at a phone's size on a program of its own in the touch layout, with a
    // fresh per-user folder; returns the process exit code.
    static int run(const QString& folder);

protected:
    void begin(double now) override;

private:
    // A press of the key area: when it goes down and comes up, in seconds of the program's clock.
    struct Press {
        double down = 0.0;
        double up = 0.0;
    };

    void waitForInterface();
    void chooseTransmitPractice();
    void openCalibration();
    void calibrated();
    void typeOwnText();
    void pressTransmit();
    void waitForMessageToKey();
    bool keyPlannedPresses(double now);
    void checkKeyedCopy();
    void takeGradedPicture();
    bool tap(QWidget* control, const QString& what);
    bool tapNamed(const QString& name, const QString& what);
    void planPresses(const QString& message, double start);
    void touchKeyArea(bool down);

    QPointer<TouchKeyArea> m_keyArea;
    QList<Press> m_presses;
    qsizetype m_nextPress = 0;
    bool m_keyDown = false;
    double m_keyingEnds = 0.0;
};
