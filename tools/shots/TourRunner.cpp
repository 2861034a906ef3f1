/*
 * Plays a tour as a state machine driven by the frame loop. playFrom() runs acting steps and
 * pictures back to back until it meets a wait, enter() fixes that wait's start, deadline and press
 * plan, and each finished frame then asks waitIsOver() whether to move on. Failures and the normal
 * end both go through finish(), after which frames are ignored. runToEnd() wraps this in an event
 * loop for callers that want to block.
 */
#include "TourRunner.h"

#include "platform/FrameLoop.h"
#include "platform/Stage.h"
#include "scenes/Program.h"
#include "ui/layout/LayoutFindings.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

namespace shots {

namespace {

// How long a tour may take by the wall clock, for a clock that stops.
constexpr int kWallClockLimitMs = 300000;

bool isWait(const Step& step) {
    return step.kind != Step::Kind::Do && step.kind != Step::Kind::Picture;
}

// How long past its start a wait may go on before the tour gives up on it.
double allowanceOf(const Step& step) {
    switch (step.kind) {
    case Step::Kind::Settle:
        // A settle of 1.5 s gets 21.5 s, so a frame that comes late does not fail a step that only
        // lets time pass.
        return step.seconds + kInterfaceAllowance;
    case Step::Kind::Frames:
        return kInterfaceAllowance;
    case Step::Kind::WaitFor:
    case Step::Kind::Press:
        return step.seconds;
    case Step::Kind::Do:
    case Step::Kind::Picture:
        break;
    }
    return 0.0;
}

} // namespace

TourRunner::TourRunner(Program& program, Tour tour, QString folder, QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_tour(std::move(tour))
    , m_folder(std::move(folder)) {}

TourRunner::~TourRunner() {
    // The program is held by reference and must outlive the runner, as this call still reaches
    // into its loop.
    m_program.loop().releaseEveryFrame(this);
}

void TourRunner::start() {
    platform::Stage& stage = m_program.stage();
    stage.move(0, 0);
    stage.resize(m_tour.window);
    stage.show();
    connect(&m_program.loop(), &platform::FrameLoop::frameFinished, this, &TourRunner::onFrameFinished);
    // The tour looks at the program at the end of frames: it keeps them coming while it runs.
    m_program.loop().holdEveryFrame(this);
    m_started = true;
    m_current = 0;
    playFrom(m_program.loop().time());
}

void TourRunner::onFrameFinished() {
    if (!m_started || m_finished)
        return;
    const double now = m_program.loop().time();
    // The deadline is tested first, so a wait that comes true only in a frame past it still fails.
    if (now > m_deadline) {
        failLate(now);
        return;
    }
    if (!waitIsOver(now))
        return;
    ++m_current;
    playFrom(now);
}

void TourRunner::playFrom(double now) {
    // A tour without steps, or one whose last step has run, falls through to finish(). m_finished
    // is tested each time round because an act may itself lead to a call of the public fail().
    while (!m_finished && m_current < m_tour.steps.size()) {
        const Step& step = m_tour.steps[m_current];
        if (isWait(step)) {
            enter(now);
            return;
        }
        const QString failure = step.kind == Step::Kind::Picture ? takeAndSave(step) : step.act();
        if (!failure.isEmpty()) {
            fail(failure);
            return;
        }
        ++m_current;
    }
    finish();
}

void TourRunner::enter(double now) {
    m_stepBegan = now;
    m_deadline = now + allowanceOf(m_tour.steps[m_current]);
    m_framesInStep = 0;
    // The plan is made in the frame the step begins, on the clock's own times.
    const Step& step = m_tour.steps[m_current];
    // Plans hold absolute clock times, so they are made from `now`; for other kinds an empty one
    // clears the last step's presses.
    m_presses = step.kind == Step::Kind::Press ? step.plan(now) : Presses();
    m_nextPress = 0;
    m_keyDown = false;
}

bool TourRunner::waitIsOver(double now) {
    const Step& step = m_tour.steps[m_current];
    // Counted before the test, so the first look makes it 1 and a Frames step of 1, or of 0, ends
    // there.
    ++m_framesInStep;
    const double inStep = now - m_stepBegan;
    switch (step.kind) {
    case Step::Kind::WaitFor:
        return step.ready();
    case Step::Kind::Settle:
        return inStep >= step.seconds;
    case Step::Kind::Frames:
        return m_framesInStep >= step.frames;
    case Step::Kind::Press:
        return pressAsPlanned(now);
    case Step::Kind::Do:
    case Step::Kind::Picture:
        break;
    }
    return true;
}

// Puts the key down and lifts it as planned; true once the last press is over and the rest after
// it has passed.
bool TourRunner::pressAsPlanned(double now) {
    if (m_nextPress >= m_presses.presses.size())
        return now >= m_presses.restUntil;
    const Press& press = m_presses.presses.at(m_nextPress);
    const bool due = m_keyDown ? now >= press.up : now >= press.down;
    if (!due)
        return false;
    // The key changes at most once a frame: a press planned from 1.00 to 1.01, with frames at 1.00
    // and 1.02, goes down in the first and up in the second.
    if (const QString failure = m_tour.steps[m_current].key(!m_keyDown); !failure.isEmpty()) {
        fail(failure);
        return false;
    }
    if (m_keyDown)
        ++m_nextPress;
    m_keyDown = !m_keyDown;
    return false;
}

QString TourRunner::takeAndSave(const Step& step) {
    const QImage shot = m_program.stage().grab().toImage();
    if (step.check) {
        if (QString wrong = step.check(shot); !wrong.isEmpty())
            return wrong;
    }
    // grab() yields device pixels, so at a scale factor of 2 a 400x300 window gives 800x600 and
    // fails here, before anything is written.
    if (shot.size() != m_tour.window) {
        return QStringLiteral("the picture \"%1\" is %2, not the window's size")
            .arg(step.what, sizeName(shot.size()));
    }
    const QString path = QDir(m_folder).filePath(m_tour.picturePrefix + step.what + QStringLiteral(".png"));
    if (!shot.save(path, "PNG"))
        return QStringLiteral("cannot write %1").arg(path);
    m_saved.append(path);
    const QStringList findings = LayoutFindings::inWindow(&m_program.stage());
    for (const QString& finding : findings)
        m_layoutFindings.append(step.what + QStringLiteral(": ") + finding);
    QTextStream out(stdout);
    out << "  " << step.what << ": "
        << (findings.isEmpty() ? QStringLiteral("no control overlaps another or is cut off")
                               : QString::number(findings.size()) + QStringLiteral(" layout findings"))
        << '\n';
    for (const QString& finding : findings)
        out << "    " << finding << '\n';
    return {};
}

void TourRunner::failLate(double now) {
    const QSize shown = m_program.stage().size();
    if (shown != m_tour.window) {
        fail(QStringLiteral("the window is %1, not %2; is the screen smaller?")
                 .arg(sizeName(shown), sizeName(m_tour.window)));
        return;
    }
    fail(QStringLiteral("gave up waiting for %1 after %2 s")
             .arg(m_tour.steps[m_current].what)
             .arg(now - m_stepBegan, 0, 'f', 1));
}

void TourRunner::fail(const QString& why) {
    if (m_finished)
        return;
    // Set before finish(), whose signal runs directly connected slots at once, and they may read
    // failure(). The first end wins: later calls change nothing.
    m_failure = m_tour.failurePrefix + why;
    finish();
}

void TourRunner::finish() {
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

bool TourRunner::runToEnd() {
    QEventLoop wait;
    connect(this, &TourRunner::finished, &wait, &QEventLoop::quit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("the tour did not end within %1 s of wall-clock time")
                 .arg(kWallClockLimitMs / 1000));
    });
    // The timer fires only from a running event loop, so it ends a tour whose clock stands still
    // but does not interrupt an act that blocks.
    watchdog.start(kWallClockLimitMs);
    start();
    // start() can end the tour by itself, for instance when the first step fails, and a quit()
    // that comes before exec() has no effect: entering the loop then would wait for a signal
    // already sent.
    if (!isFinished())
        wait.exec();
    QTextStream out(stdout);
    for (const QString& file : m_saved)
        out << "  saved " << file << '\n';
    // Flushed so that the list is out before the failure is written to the other stream.
    out.flush();
    if (!succeeded()) {
        QTextStream(stderr) << "Screenshot tour failed at " << m_failure << '\n';
        return false;
    }
    return true;
}

} // namespace shots
