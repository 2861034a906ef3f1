#include "exercise/PersistentDataManager.h"
#include "platform/ProgramIdentity.h"
#include "platform/ProgramInstanceGuard.h"
#include "platform/Stage.h"
#include "scenes/Program.h"
#include "scenes/ScreenshotTour.h"
#include "ui/layout/LayoutChoice.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// glibc raises its threshold for serving a block from its own mapping each time such a block is
// freed, so once the start's large temporary pictures are gone, later pictures of that size come
// from the heap, which keeps their pages after they are freed. A fixed threshold keeps every
// picture in a mapping of its own, given back whole when the picture goes.
void keepLargeBlocksInTheirOwnMappings() {
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void bringToTheFront(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

// A second run on the same per-user folder would overwrite the first one's settings with its
// own at its next save; it hands over to the first run instead.
bool anotherRunHolds(platform::ProgramInstanceGuard& guard) {
    switch (guard.claim()) {
    case platform::ProgramInstanceGuard::Claim::Taken:
    case platform::ProgramInstanceGuard::Claim::Unguarded:
    // The window opens with the notice of what to do: the student can practise meanwhile, and
    // sees the line where a message on a terminal would go unread.
    case platform::ProgramInstanceGuard::Claim::Refused:
        return false;
    case platform::ProgramInstanceGuard::Claim::HeldElsewhereAndAsked:
        std::fputs("Morselight is already running; its window was brought to the front.\n", stderr);
        return true;
    case platform::ProgramInstanceGuard::Claim::HeldElsewhere:
        std::fputs("Morselight is already running on these settings, and its window could not be reached.\n",
                   stderr);
        return true;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    keepLargeBlocksInTheirOwnMappings();
    QApplication application(argc, argv);
    platform::ProgramIdentity::nameTheApplication();

    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Morselight, a trainer for Morse code by light."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    const QCommandLineOption shots(
        QStringLiteral("shots"),
        QStringLiteral("Take a short tour of the trainer on its own temporary settings, save pictures of it "
                       "into <folder> and quit."),
        QStringLiteral("folder"));
    arguments.addOption(shots);
    const QCommandLineOption layout(
        QStringLiteral("layout"), QStringLiteral("Open in the <layout> layout: mobile (touch) or standard."),
        QStringLiteral("layout"));
    arguments.addOption(layout);
    arguments.process(application);
    if (arguments.isSet(shots))
        return ScreenshotTour::runAll(arguments.value(shots));

    Program::Options options;
    if (arguments.isSet(layout)) {
        const std::optional<LayoutModes> forced = LayoutChoice::fromName(arguments.value(layout));
        if (!forced) {
            std::fprintf(stderr, "morselight: --layout must be mobile or standard, not '%s'.\n",
                         qPrintable(arguments.value(layout)));
            return 2;
        }
        options.layout = *forced;
    }
    Program program(options);
    platform::ProgramInstanceGuard guard(program.platform().dataFolder(), program.platform().notices());
    if (anotherRunHolds(guard))
        return 0;
    QObject::connect(&guard, &platform::ProgramInstanceGuard::comeToTheFrontRequested, &program.stage(),
                     [&program] { bringToTheFront(program.stage()); });
    program.boot();
    program.showWindow();
    const int exitCode = QApplication::exec();
    // The last change's save may still be on the writer thread; it lands before the claim on
    // the folder is given up, so that a run started next reads it.
    PersistentDataManager::WaitForQueuedSaves();
    return exitCode;
}
