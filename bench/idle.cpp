// What the trainer costs while a student leaves it in its menu: wake-ups a second, share of one
// core and resident memory, measured from /proc while the release program runs under its own
// X server; and the share of a core over the animated sea by day. Prints figures, asserts none.
#include "QuickRun.h"
#include "RecordSamples.h"
#include "TrainerProcess.h"
#include "XServer.h"
#include "exercise/PlayerDataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <optional>

namespace {

constexpr int kMemorySampleMs = 3000; // resident memory is read this long after the start
constexpr int kSettleMs = 5000;       // by then the menu has opened and its fades have ended

struct Counters {
    qint64 switches = 0; // voluntary and involuntary context switches of all threads
    qint64 runNs = 0;    // time on a CPU of all threads
};

QByteArray readProcFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 statusField(const QByteArray& status, const QByteArray& name) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// schedstat gives each thread's CPU time in nanoseconds; stat's clock ticks are too coarse
// for a program that should stay under a twentieth of a percent.
Counters readCounters(qint64 pid) {
    Counters counters;
    const QString taskFolder = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(taskFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = taskFolder + QLatin1Char('/') + task;
        const QByteArray status = readProcFile(folder + QStringLiteral("/status"));
        counters.switches += statusField(status, "voluntary_ctxt_switches") +
                             statusField(status, "nonvoluntary_ctxt_switches");
        counters.runNs += readProcFile(folder + QStringLiteral("/schedstat")).split(' ').first().toLongLong();
    }
    return counters;
}

double residentMiB(qint64 pid) {
    return double(statusField(readProcFile(QStringLiteral("/proc/%1/status").arg(pid)), "VmRSS")) / 1024.0;
}

int threadCount(qint64 pid) {
    return int(statusField(readProcFile(QStringLiteral("/proc/%1/status").arg(pid)), "Threads"));
}

struct Figures {
    double wakeupsPerSecond = 0.0;
    double cpuPercent = 0.0;
    double rssMiB = 0.0;
    int threads = 0;
};

// Starts the program, reads its memory 3 s after the start, lets the menu settle and measures.
std::optional<Figures> measure(const QString& program, const XServer& display, TrainerProcess& trainer,
                               int measureMs, QString* error) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!trainer.start(program, display, QString())) {
        *error = trainer.error();
        return std::nullopt;
    }
    const qint64 pid = trainer.processId();
    Figures figures;
    QThread::msleep(quint64(kMemorySampleMs));
    if (!trainer.isRunning()) {
        *error = QStringLiteral("the program ended at start; its log: %1").arg(trainer.log().path());
        return std::nullopt;
    }
    figures.rssMiB = residentMiB(pid);
    QThread::msleep(quint64(std::max<qint64>(0, kSettleMs - sinceStart.elapsed())));
    const Counters before = readCounters(pid);
    QElapsedTimer window;
    window.start();
    QThread::msleep(quint64(measureMs));
    const Counters after = readCounters(pid);
    const double seconds = double(window.nsecsElapsed()) / 1e9;
    if (!trainer.isRunning()) {
        *error = QStringLiteral("the program ended while it was measured");
        return std::nullopt;
    }
    figures.wakeupsPerSecond = double(after.switches - before.switches) / seconds;
    figures.cpuPercent = 100.0 * double(after.runNs - before.runNs) / 1e9 / seconds;
    figures.threads = threadCount(pid);
    trainer.stop();
    return figures;
}

// The sea by day with the first ship, as a student who chose it last time finds it at start.
bool chooseTheOceanByDay(const TrainerProcess& trainer) {
    PlayerData record = RecordSamples::storedDefaults();
    record.BackgroundEnvironment = Background::LAWRENCE;
    record.BgdEnvIndex = int(Background::LAWRENCE);
    const QString folder = trainer.home() + QStringLiteral("/.local/share/Morselight/Morselight");
    QFile file(folder + QStringLiteral("/MCPlayerData.dat"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
           file.write(PlayerDataFile::encode(record)) > 0;
}

int fail(const QString& why) {
    std::printf("bench_idle: not measured: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int measureMs = isQuickRun(argc, argv) ? 2000 : 10000;
    const QString program =
        QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/morselight"))
            .absoluteFilePath();
    if (!QFileInfo(program).isExecutable())
        return fail(QStringLiteral("no program at %1; build the app target first").arg(program));
    for (const QString& tool : {QStringLiteral("Xvfb"), QStringLiteral("xauth"), QStringLiteral("xdotool")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return fail(
                QStringLiteral("%1 is not installed (./dev installs xvfb, xauth and xdotool)").arg(tool));
    }
    XServer display;
    if (!display.start(QStringLiteral("1920x1080")))
        return fail(display.error());

    QString error;
    TrainerProcess overLamp;
    const std::optional<Figures> lamp = measure(program, display, overLamp, measureMs, &error);
    if (!lamp)
        return fail(QStringLiteral("signal lamp: ") + error);
    std::printf("idle_wakeups_per_s=%.2f idle_cpu_pct=%.3f rss_mib=%.1f\n", lamp->wakeupsPerSecond,
                lamp->cpuPercent, lamp->rssMiB);
    std::fflush(stdout);
    std::fprintf(stderr, "(signal lamp: %d threads)\n", lamp->threads);

    TrainerProcess overSea;
    if (!chooseTheOceanByDay(overSea))
        return fail(QStringLiteral("could not write the data file that chooses the ocean"));
    const std::optional<Figures> sea = measure(program, display, overSea, measureMs, &error);
    if (!sea)
        return fail(QStringLiteral("ocean: ") + error);
    std::printf("scene=Ocean menu_cpu_pct=%.2f\n", sea->cpuPercent);
    std::fprintf(stderr, "(ocean: %.2f wake-ups/s, %.1f MiB, %d threads)\n", sea->wakeupsPerSecond,
                 sea->rssMiB, sea->threads);
    return 0;
}
