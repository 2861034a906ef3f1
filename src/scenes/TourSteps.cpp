/*
 * Drives a scripted run through the program's window, one step at a time, and saves pictures on
 * the way. A subclass supplies begin(); each step is an action that onFrameFinished() calls at the
 * end of frames until the action sets another, ends the tour or passes its deadline. Success and
 * failure both go through finish(), which emits finished() once, and runToEnd() waits for that
 * signal in a local event loop.
 */
#include "scenes/TourSteps.h"

#include "platform/FrameLoop.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutFindings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

TourSteps::TourSteps(Program& program, QSize windowSize, QString folder, QString picturePrefix,
                     QString failurePrefix, QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_windowSize(windowSize)
    , m_folder(std::move(folder))
    , m_picturePrefix(std::move(picturePrefix))
    , m_failurePrefix(std::move(failurePrefix)) {}

TourSteps::~TourSteps() {
    // finish() leaves the hold from start() in place, so it is given up here.
    m_program.loop().releaseEveryFrame(this);
}

void TourSteps::start() {
    platform::Stage& stage = m_program.stage();
    stage.move(0, 0);
    stage.resize(m_windowSize);
    stage.show();
    connect(&m_program.loop(), &platform::FrameLoop::frameFinished, this, &TourSteps::onFrameFinished);
    // The tour looks at the program at the end of frames: it keeps them coming while it runs.
    m_program.loop().holdEveryFrame(this);
    // A frame that ends while the stage is being set up is ignored: m_action is still empty then,
    // and calling an empty std::function throws.
    m_started = true;
    moveTo(QStringLiteral("the first frame"), kInterfaceAllowance, [this](double now) { begin(now); });
}

void TourSteps::onFrameFinished() {
    if (!m_started || m_finished)
        return;
    const double now = m_program.loop().time();
    // A frame exactly on the deadline still counts; a later one fails the step without running its
    // action again.
    if (now <= m_deadline) {
        // The action may move on to the next step; the one it runs is its own copy.
        const Action action = m_action;
        action(now);
        return;
    }
    const QSize shown = m_program.stage().size();
    if (shown != m_windowSize) {
        fail(QStringLiteral("the window is %1, not %2; is the screen smaller?")
                 .arg(sizeName(shown), sizeName(m_windowSize)));
        return;
    }
    fail(
        QStringLiteral("gave up waiting for %1 after %2 s").arg(m_awaited).arg(now - m_stepBegan, 0, 'f', 1));
}

void TourSteps::moveTo(const QString& awaited, double allowedSeconds, Action action) {
    const double now = m_program.loop().time();
    m_awaited = awaited;
    m_action = std::move(action);
    m_stepBegan = now;
    m_deadline = now + allowedSeconds;
}

// The allowance comes on top of the settling time: 0.5 s gives a deadline 20.5 s away. `then` has
// to set another step or end the tour, because this action stays in place and would call it again
// at the next frame.
void TourSteps::settleThen(const QString& awaited, double seconds, Action then) {
    moveTo(awaited, seconds + kInterfaceAllowance, [this, seconds, then = std::move(then)](double now) {
        if (secondsInStep(now) >= seconds)
            then(now);
    });
}

void TourSteps::finish() {
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

void TourSteps::fail(const QString& why) {
    if (m_finished)
        return;
    // The reason is stored before finish() emits, so that a listener already finds succeeded()
    // false. Only the first failure is kept.
    m_failure = m_failurePrefix + why;
    finish();
}

QImage TourSteps::takePicture() const {
    return m_program.stage().grab().toImage();
}

bool TourSteps::save(const QImage& picture, const QString& name) {
    if (picture.size() != m_windowSize) {
        fail(QStringLiteral("the picture \"%1\" is %2, not the window's size")
                 .arg(name, sizeName(picture.size())));
        return false;
    }
    const QString path = QDir(m_folder).filePath(m_picturePrefix + name + QStringLiteral(".png"));
    if (!picture.save(path, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    m_saved.append(path);
    // The findings come from the live window, not from `picture`, so save before the window
    // changes.
    const QStringList findings = LayoutFindings::inWindow(&m_program.stage());
    for (const QString& finding : findings)
        m_layoutFindings.append(name + QStringLiteral(": ") + finding);
    QTextStream out(stdout);
    out << "  " << name << ": "
        << (findings.isEmpty() ? QStringLiteral("no control overlaps another or is cut off")
                               : QString::number(findings.size()) + QStringLiteral(" layout findings"))
        << '\n';
    for (const QString& finding : findings)
        out << "    " << finding << '\n';
    return true;
}

QString TourSteps::sizeName(QSize size) {
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

void TourSteps::pressKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent() returns only after the target has handled the event; the target must outlive its
    // own key press to receive the release.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void TourSteps::typeInto(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        // Qt's codes for letters are those of the capitals: 'k' is sent as Key_K with the text
        // "k".
        const QChar upper = character.toUpper();
        const int key = upper == QLatin1Char(' ') ? int(Qt::Key_Space) : int(upper.unicode());
        pressKey(target, key, QString(character));
    }
}

bool TourSteps::usable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

// Only paths are set here; `userFolder` has to outlive the program that uses them.
Program::Options TourSteps::freshProgram(const QTemporaryDir& userFolder) {
    Program::Options options;
    options.platform.dataFolder = userFolder.filePath(QStringLiteral("user"));
    options.platform.settingsFile = userFolder.filePath(QStringLiteral("settings.ini"));
    return options;
}

bool TourSteps::runToEnd(TourSteps& tour) {
    QEventLoop wait;
    connect(&tour, &TourSteps::finished, &wait, &QEventLoop::quit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &tour, [&tour] {
        tour.fail(QStringLiteral("the tour did not end within %1 s of wall-clock time")
                      .arg(kWallClockLimitMs / 1000));
    });
    watchdog.start(kWallClockLimitMs);
    tour.start();
    // A quit() before exec() has no effect, so a tour that already ended within start() would wait
    // here forever: the watchdog's fail() does nothing once it is finished.
    if (!tour.isFinished())
        wait.exec();
    QTextStream out(stdout);
    for (const QString& file : tour.savedFiles())
        out << "  saved " << file << '\n';
    out.flush();
    if (!tour.succeeded()) {
        QTextStream(stderr) << "Screenshot tour failed at " << tour.failure() << '\n';
        return false;
    }
    return true;
}
