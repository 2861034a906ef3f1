#pragma once

#include "platform/Event.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class Program;
class QWidget;

// The screenshot tour of the touch layout in a phone's window: the menu, one settings screen,
// the transmit screen while the lamp flashes, the graded copy and the progress screen. It works the screens as a
// student does, halting each word with the double-flash button and writing it down, from the
// end of each frame of the program's own clock. It fails with a message when a step does not
// come about within its time, or when a picture does not show what it should.
class TouchScreenshotTour : public QObject {
    Q_OBJECT
public:
    TouchScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);
    ~TouchScreenshotTour() override;
    TouchScreenshotTour(const TouchScreenshotTour&) = delete;
    TouchScreenshotTour& operator=(const TouchScreenshotTour&) = delete;

    void start();

    bool isFinished() const { return m_step == Step::Finished; }
    bool succeeded() const { return isFinished() && m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    QStringList savedFiles() const { return m_saved; }
    // Controls that lie over one another or that their screen cuts off, after the picture's name.
    QStringList layoutFindings() const { return m_layoutFindings; }
    void fail(const QString& why);

    // Runs the tour once at a phone's size on a program of its own in the touch layout, with a
    // fresh per-user folder; writes what it saved, or why it stopped, on the standard streams and
    // returns the process exit code.
    static int run(const QString& folder);

signals:
    void finished();

private:
    enum class Step {
        NotStarted,
        WaitingForInterface,
        SettlingMenu,
        SettlingSettingsScreen,
        WaitingForLight,
        CopyingWords,
        SettlingGrade,
        ReturningToMenu,
        SettlingProgress,
        Finished
    };

    void onFrameFinished();
    void advance(double now);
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

    void moveTo(Step step, double now, double allowedSeconds);
    bool save(const QString& name);

    Program& m_program;
    QSize m_windowSize;
    QString m_folder;
    Step m_step = Step::NotStarted;
    double m_stepBegan = 0.0;
    double m_deadline = 0.0;
    qint64 m_lightOnFrame = -1;
    int m_flashesSinceResume = 0;
    QStringList m_words;
    int m_wordsCopied = 0;
    bool m_halting = false;
    QString m_copy;
    QString m_failure;
    QStringList m_saved;
    QStringList m_layoutFindings;
    platform::Event<>::Handle m_lightOn = 0;
    platform::Event<>::Handle m_lightOff = 0;
};
