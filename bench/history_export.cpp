// Exports a history of 100,000 exercises as the progress screen does, and measures how long the
// window's thread was kept from its events meanwhile: the longest gap between two turns of its
// event loop, as a timer that fires every millisecond sees it. For comparison it prints how long
// the same export takes start to end, which is how long the window stood still when the export
// ran on its thread.
#include "QuickRun.h"
#include "platform/LocalFileSystem.h"
#include "platform/Platform.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryExport.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/progress/ProgressScreenDefinition.h"
#include "ui/style/MorselightStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kExercises = 100'000;
constexpr int kQuickExercises = 2'000;
// Written through the history's own writes; the rest are copies of them, which the export reads
// the same way.
constexpr int kRecorded = 500;

void fill(const QString& path, int exercises) {
    platform::LocalFileSystem files;
    {
        ExerciseHistory history(path, files);
        QDateTime gradedAt(QDate(2025, 1, 6), QTime(18, 0), QTimeZone::utc());
        for (int n = 0; n < std::min(kRecorded, exercises); ++n) {
            ExerciseRecord record;
            record.gradedAt = gradedAt.addSecs(qint64(60) * n);
            record.level = 1 + n % 30;
            record.characterWpm = 15;
            record.wordSpacing = 2.0;
            record.effectiveWpm = 11.9;
            record.message = QStringLiteral("KMRS UAPT LOWI NJE=");
            // Now and then a copy that a spreadsheet would take for a formula.
            record.copy = n % 50 == 0 ? QStringLiteral("=KMRS UAPT") : QStringLiteral("KMRS UAPT LOWI NJE=");
            record.score = 90.0;
            history.record(record);
        }
    }
    const QString connection = QStringLiteral("bench_history_export_fill");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        for (qint64 have = kRecorded; have < exercises; have *= 2) {
            query.exec(QStringLiteral("INSERT INTO exercises (graded_at, mode, source, level, character_wpm, "
                                      "character_spacing, word_spacing, message, copy, score, effective_wpm) "
                                      "SELECT graded_at + %1, mode, source, level, character_wpm, "
                                      "character_spacing, word_spacing, message, copy, score, effective_wpm "
                                      "FROM exercises")
                           .arg(have * 60'000));
        }
        query.exec(QStringLiteral("DELETE FROM exercises WHERE id > %1").arg(exercises));
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The longest time between two ticks of a timer that asks for one every millisecond.
class GapWatch {
public:
    GapWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.nsecsElapsed());
            m_sinceLast.restart();
        });
    }
    void start() {
        m_longest = 0;
        m_sinceLast.start();
        m_timer.start();
    }
    double longestMs() {
        m_timer.stop();
        return std::max(m_longest, m_sinceLast.nsecsElapsed()) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int exercises = isQuickRun(argc, argv) ? kQuickExercises : kExercises;

    QTemporaryDir folder;
    platform::Platform::Options options;
    options.dataFolder = folder.filePath(QStringLiteral("user"));
    options.settingsFile = folder.filePath(QStringLiteral("settings.ini"));
    options.contentFolder = folder.path();
    platform::Platform platform(std::move(options));
    const QString historyPath = ExerciseHistory::pathIn(platform.dataFolder());
    fill(historyPath, exercises);

    // The whole export on this thread, as the window ran it before.
    QElapsedTimer onThisThread;
    onThisThread.start();
    const HistoryExport::Outcome direct = HistoryExport::run(
        historyPath, folder.filePath(QStringLiteral("direct.csv")), platform.files(), [](int) {});
    const double directMs = onThisThread.nsecsElapsed() / 1e6;

    // The progress screen's own export, with the window shown.
    QWidget window;
    window.resize(1280, 720);
    MorselightStyle::applyTo(&window);
    window.show();
    ProgressScreen screen(
        [&window] { return ProgressScreenDefinition::build(&window, ProgressScreenData::kDesktop); }, nullptr,
        {}, nullptr);
    screen.shown();
    QEventLoop ended;
    QObject::connect(&screen, &ProgressScreen::exportFinished, &ended, &QEventLoop::quit);
    GapWatch watch;
    QElapsedTimer whole;
    watch.start();
    whole.start();
    screen.exportTo(folder.filePath(QStringLiteral("exported.csv")));
    if (screen.isExporting())
        ended.exec();
    const double blockedMs = watch.longestMs();
    const double wholeMs = whole.nsecsElapsed() / 1e6;

    if (!direct.written || direct.exercises != exercises)
        std::printf("history_export: the export did not write every exercise\n");
    std::printf("history_export rows=%d window_blocked_ms=%.1f export_ms=%.0f\n", exercises, blockedMs,
                wholeMs);
    std::printf("history_export_on_window_thread rows=%d window_blocked_ms=%.0f\n", exercises, directMs);
    return 0;
}
