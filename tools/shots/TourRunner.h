#pragma once

#include "Tour.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

class Program;

namespace shots {

// Plays a tour's steps on a program, looking at it from the end of each frame of its own clock,
// real or stepped: the steps that act run in the frame the step before them ended, and each wait
// is looked at from the next frame on. It saves the pictures into a folder with what they show
// of the layout, and stops at the first step that fails or does not come about within its time.
class TourRunner : public QObject {
    Q_OBJECT
public:
    TourRunner(Program& program, Tour tour, QString folder, QObject* parent = nullptr);
    ~TourRunner() override;
    TourRunner(const TourRunner&) = delete;
    TourRunner& operator=(const TourRunner&) = delete;

    // Gives the window the tour's size, shows it and plays the steps up to the first wait.
    void start();
    // Stops the tour with `why`, unless it has ended already.
    void fail(const QString& why);

    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_finished && m_failure.isEmpty(); }
    // Why the tour stopped early, after the tour's failure prefix; empty when it went through.
    QString failure() const { return m_failure; }
    // The pictures saved, in the order they were taken.
    QStringList savedFiles() const { return m_saved; }
    // Controls that lie over one another or that their panel cuts off, each after the name of its
    // picture. They are reported, not failed on.
    QStringList layoutFindings() const { return m_layoutFindings; }

    // Plays the tour until it ends, or fails it when the wall clock runs out first, for a clock
    // that stops; tells what it saved, or why it stopped, on the standard streams.
    bool runToEnd();

signals:
    void finished();

private:
    void onFrameFinished();
    // Runs the steps from the current one on until one has to wait for a later frame.
    void playFrom(double now);
    void enter(double now);
    // Whether the current step, a wait, is over at the end of this frame.
    bool waitIsOver(double now);
    bool pressAsPlanned(double now);
    QString takeAndSave(const Step& step);
    void failLate(double now);
    void finish();

    Program& m_program;
    Tour m_tour;
    QString m_folder;
    bool m_started = false;
    bool m_finished = false;
    size_t m_current = 0;
    double m_stepBegan = 0.0;
    double m_deadline = 0.0;
    int m_framesInStep = 0;
    Presses m_presses;
    qsizetype m_nextPress = 0;
    bool m_keyDown = false;
    QString m_failure;
    QStringList m_saved;
    QStringList m_layoutFindings;
};

} // namespace shots
