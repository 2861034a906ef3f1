#pragma once

#include "scenes/Program.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QTemporaryDir;
class QWidget;

// What every screenshot tour runs on: one step at a time, looked at from the end of each frame
// of the program's own clock, real or stepped, each step with the time it may take and a name for
// what it waits for; pictures of the window saved with what they show of the layout; and a
// failure with its reason when a step does not come about in time.
class TourSteps : public QObject {
    Q_OBJECT
public:
    ~TourSteps() override;
    TourSteps(const TourSteps&) = delete;
    TourSteps& operator=(const TourSteps&) = delete;

    // Gives the window its size, shows it and begins with the next frame.
    void start();

    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_finished && m_failure.isEmpty(); }
    // Why the tour stopped early; empty when it went through.
    QString failure() const { return m_failure; }
    // The pictures saved, in the order they were taken.
    QStringList savedFiles() const { return m_saved; }
    // Controls that lie over one another or that their panel cuts off, each after the name of its
    // picture. They are reported, not failed on.
    QStringList layoutFindings() const { return m_layoutFindings; }
    void fail(const QString& why);

signals:
    void finished();

protected:
    using Action = std::function<void(double now)>;

    // Pictures are saved in `folder` under `picturePrefix` and the picture's name; a failure is
    // told after `failurePrefix`.
    TourSteps(Program& program, QSize windowSize, QString folder, QString picturePrefix,
              QString failurePrefix, QObject* parent);

    // The first step, at the end of the first frame after the start.
    virtual void begin(double now) = 0;
    // From now on `action` runs at the end of every frame until the next step, for `allowedSeconds`
    // of the program's clock at most; then the tour fails, waiting for `awaited`.
    void moveTo(const QString& awaited, double allowedSeconds, Action action);
    // Lets the window settle for `seconds`, then runs `then` once.
    void settleThen(const QString& awaited, double seconds, Action then);
    double secondsInStep(double now) const { return now - m_stepBegan; }
    void finish();

    Program& program() const { return m_program; }
    QSize windowSize() const { return m_windowSize; }
    QImage takePicture() const;
    bool save(const QImage& picture, const QString& name);

    static QString sizeName(QSize size);
    // One key press and release, as the keyboard delivers them to a field.
    static void pressKey(QWidget* target, int key, const QString& text);
    // Types `text` key by key; letters, digits and blanks, which is all a copy holds.
    static void typeInto(QWidget* target, const QString& text);
    static bool usable(const QWidget* widget);
    // A program of its own for one tour, on a fresh per-user folder and settings store.
    static Program::Options freshProgram(const QTemporaryDir& userFolder);
    // Runs the tour until it ends, or fails it when the wall clock runs out first; tells what it
    // saved, or why it stopped, on the standard streams.
    static bool runToEnd(TourSteps& tour);

    // How long a tour may take by the wall clock, for a clock that stops.
    static constexpr int kWallClockLimitMs = 300000;
    // How long a step that waits for the program may take, in seconds of its clock.
    static constexpr double kInterfaceAllowance = 20.0;

private:
    void onFrameFinished();

    Program& m_program;
    QSize m_windowSize;
    QString m_folder;
    QString m_picturePrefix;
    QString m_failurePrefix;
    bool m_started = false;
    bool m_finished = false;
    QString m_awaited;
    Action m_action;
    double m_stepBegan = 0.0;
    double m_deadline = 0.0;
    QString m_failure;
    QStringList m_saved;
    QStringList m_layoutFindings;
};
