#pragma once

#include "platform/Event.h"
#include "scenes/TourSteps.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class Program;
class QWidget;

// The screenshot tour of the touch layout in a phone's window: the menu, one settings screen,
// the transmit screen while the lamp flashes, the graded copy and the progress screen. It works the screens
// as a student does, halting each word with the double-flash button and writing it down, from the end of each
// frame of the program's own clock. It fails with a message when a step does not come about within its time,
// or when a picture does not show what it should.
class TouchScreenshotTour : public TourSteps {
    Q_OBJECT
public:
    TouchScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);
    ~TouchScreenshotTour() override;

    // Runs the tour once at a phone's size on a program of its own in the touch layout, with a
    // fresh per-user folder, and then the tour of the touch layout's keying; writes what it saved,
    // or why it stopped, on the standard streams and returns the process exit code.
    static int run(const QString& folder);

protected:
    void begin(double now) override;

private:
    void waitForInterface(double now);
    void chooseExercise();
    void openSettingsScreen(double now);
    void pressTransmit(double now);
    void takeFlashingPicture(double now);
    void copyWordByWord(double now);
    void checkCopy(double now);
    void takeGradedPicture(double now);
    void openProgressScreen(double now);
    void takeProgressPicture();
    bool tap(QWidget* control, const QString& what);

    qint64 m_lightOnFrame = -1;
    int m_flashesSinceResume = 0;
    QStringList m_words;
    int m_wordsCopied = 0;
    bool m_halting = false;
    QString m_copy;
    platform::Event<>::Handle m_lightOn = 0;
    platform::Event<>::Handle m_lightOff = 0;
};
