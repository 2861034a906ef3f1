#pragma once

#include "platform/Event.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class Program;

// The screenshot tour of grading by alignment and of the next level's offer: a student who has
// chosen "Grade by: alignment" and whose last nine exercises at the level were right copies an
// auto-trainer message with a missed and an extra character. The picture shows the missed
// character's filler in its place, the extra one struck through, and the check log's offer of
// the next level. It works the standard layout's controls from the end of each frame of the
// program's own clock, and fails with a message when a step does not come about in time or the
// check log does not show what it should.
class GradingScreenshotTour : public QObject {
    Q_OBJECT
public:
    GradingScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);
    ~GradingScreenshotTour() override;
    GradingScreenshotTour(const GradingScreenshotTour&) = delete;
    GradingScreenshotTour& operator=(const GradingScreenshotTour&) = delete;

    void start();
    void fail(const QString& why);

    bool isFinished() const { return m_step == Step::Finished; }
    bool succeeded() const { return isFinished() && m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    QStringList savedFiles() const { return m_saved; }

    // Seeds a fresh per-user folder with the earlier exercises and the grading choice, runs the
    // tour on a program of its own, and writes what it saved, or why it stopped, on the standard
    // streams; returns the process exit code.
    static int run(const QString& folder);

signals:
    void finished();

private:
    enum class Step {
        NotStarted,
        WaitingForInterface,
        SettlingMenu,
        WaitingForMessage,
        SettlingGrade,
        Finished
    };

    void onFrameFinished();
    void advance(double now);
    void waitForInterface(double now);
    void pressTransmit(double now);
    void copyWithSlipsAndCheck(double now);
    void takeGradedPicture();
    void moveTo(Step step, double now, double allowedSeconds);

    Program& m_program;
    QSize m_windowSize;
    QString m_folder;
    Step m_step = Step::NotStarted;
    double m_stepBegan = 0.0;
    double m_deadline = 0.0;
    int m_messagesDone = 0;
    QString m_copy;
    QString m_failure;
    QStringList m_saved;
    platform::Event<>::Handle m_done = 0;
};
