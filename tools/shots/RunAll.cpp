#include "ProgressTourHistory.h"
#include "TourRunner.h"
#include "Tours.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <vector>

namespace shots {

namespace {

// One tour on a program of its own: the layout the program is forced into, what is written into
// its fresh per-user folder before it starts, and the tour's steps for that program.
struct Outing {
    QString title;
    LayoutModes layout = LayoutModes::NONE;
    std::function<QString(const Program::Options&)> prepare;
    std::function<Tour(Program&)> tour;
};

// Weeks of practice, for the pictures of the progress screen.
QString writePracticeHistory(const Program::Options& options) {
    const QString failure = ProgressTourHistory::writeInto(options.platform.dataFolder, kTourLevel);
    return failure.isEmpty() ? QString() : QStringLiteral("cannot write the practice history: ") + failure;
}

std::vector<Outing> everyOuting() {
    std::vector<Outing> outings;
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        outings.push_back({QStringLiteral("Tour at ") + sizeName(size), LayoutModes::NONE,
                           writePracticeHistory,
                           [size](Program& program) { return exerciseTour(program, size); }});
    }
    outings.push_back({QStringLiteral("Tour of the touch layout at 412x915"), LayoutModes::MOBILE,
                       writePracticeHistory, touchTour});
    outings.push_back({QStringLiteral("Tour of the touch layout's keying at 412x915"),
                       LayoutModes::MOBILE,
                       {},
                       touchKeyingTour});
    outings.push_back(
        {QStringLiteral("Tour of the timing strip at 1280x720"), LayoutModes::NONE, {}, keyingStripTour});
    outings.push_back({QStringLiteral("Tour of grading by alignment"), LayoutModes::NONE,
                       prepareAlignedGrading, alignedGradingTour});
    return outings;
}

bool runOuting(const Outing& outing, const QString& folder) {
    QTextStream err(stderr);
    QTemporaryDir userFolder;
    if (!userFolder.isValid()) {
        err << "Cannot make a temporary per-user folder: " << userFolder.errorString() << '\n';
        return false;
    }
    QTextStream(stdout) << outing.title << '\n';
    Program::Options options;
    options.platform.dataFolder = userFolder.filePath(QStringLiteral("user"));
    options.platform.settingsFile = userFolder.filePath(QStringLiteral("settings.ini"));
    options.layout = outing.layout;
    if (outing.prepare) {
        if (const QString failure = outing.prepare(options); !failure.isEmpty()) {
            err << outing.title << ": " << failure << '\n';
            return false;
        }
    }
    // The program's parts are one of a kind: each program goes before the next one starts.
    Program program(options);
    program.boot();
    TourRunner runner(program, outing.tour(program), folder);
    return runner.runToEnd();
}

} // namespace

int runAll(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "Cannot create the folder " << folder << '\n';
        return 1;
    }
    const QString absoluteFolder = QDir(folder).absolutePath();
    for (const Outing& outing : everyOuting()) {
        if (!runOuting(outing, absoluteFolder))
            return 1;
    }
    return 0;
}

} // namespace shots
