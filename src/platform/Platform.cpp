/*
 * Answers the program's questions about its machine, with each answer coming from the
 * constructor's options or, where an option is absent, from Qt and the build. The constructor
 * settles the folders, settings store and clock, trims Qt's shared thread pool, and last publishes
 * the object through a file-wide pointer that current() hands out. Instances nest: each remembers
 * the one it replaced and its destructor puts that one back. The network client is left until the
 * first http() call, while displays are looked up anew on each call.
 */
#include "platform/Platform.h"

#include "platform/HttpClient.h"
#include "platform/LocalFileSystem.h"
#include "platform/LogCategories.h"
#include "platform/NoHttpClient.h"
#include "platform/OwnFiles.h"
#include "platform/ServiceModule.h"
#include "platform/StudentNotices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>

namespace platform {

namespace {
Platform* g_current = nullptr;

constexpr int kSharedThreads = 2;
constexpr int kSharedThreadExpiryMs = 1000;

// Qt paints and converts large pictures on its shared thread pool, by default with a thread for
// every core, each keeping a stack and a heap arena of its own for the rest of the run. Two
// threads keep the frames within their time, and they go soon after their work.
// The network stack is loaded with the network module, at the first request.
std::unique_ptr<HttpClient> machineHttpClient() {
    using Make = HttpClient* (*)();
    // The entry is found by name and cast, so the compiler cannot check it: the module's function
    // must keep exactly this signature.
    const auto make =
        reinterpret_cast<Make>(ServiceModule::entry(QStringLiteral("network"), "morselightMakeHttpClient"));
    // A failed load still yields a client, one that carries the reason, so http() has an object to
    // return.
    if (!make)
        return std::make_unique<NoHttpClient>(
            QStringLiteral("The program's network module could not be loaded: %1")
                .arg(ServiceModule::failureOf(QStringLiteral("network"))));
    // The module's function returns a raw pointer, and ownership passes to the caller here.
    return std::unique_ptr<HttpClient>(make());
}

void limitSharedPaintingThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // Only ever lowers the limit: a pool of 16 becomes 2, while a pool of 1 stays at 1.
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), kSharedThreads));
    pool->setExpiryTimeout(kSharedThreadExpiryMs);
}
} // namespace

Platform::Platform(Options options)
    : m_kind(options.kind.value_or(buildPlatform()))
    , m_contentFolder(options.contentFolder.isEmpty() ? defaultContentFolder() : options.contentFolder)
    , m_dataFolder(options.dataFolder.isEmpty() ? defaultDataFolder() : options.dataFolder)
    , m_displays(std::move(options.displays))
    , m_quit(std::move(options.quit))
    , m_now(options.now ? std::move(options.now) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_files(options.files ? std::move(options.files) : std::make_shared<LocalFileSystem>())
    , m_makeHttp(std::move(options.http))
    , m_webRequestSeconds(options.webRequestSeconds)
    , m_notices(std::make_unique<StudentNotices>())
    , m_previous(g_current) {
    m_settings = options.settingsFile.isEmpty()
                     ? std::make_unique<QSettings>(QStringLiteral("Morselight"), QStringLiteral("Morselight"))
                     : std::make_unique<QSettings>(options.settingsFile, QSettings::IniFormat);
    // A failure here is logged and construction goes on.
    if (!OwnFiles::makePrivateFolders(m_dataFolder))
        qCWarning(lcPlatform) << "Cannot create the per-user data folder" << m_dataFolder;
    qCDebug(lcPlatform).noquote() << "Content files from" << m_contentFolder;
    limitSharedPaintingThreads();
    // Published only once the settings and folders are set. m_previous took the old pointer in the
    // initialiser list, so this must not move ahead of that.
    g_current = this;
}

Platform::~Platform() {
    // Instances should go newest first, because m_previous is a plain pointer that does not keep
    // the earlier platform alive.
    if (g_current == this)
        g_current = m_previous;
}

Platform& Platform::current() {
    Q_ASSERT_X(g_current, "Platform::current", "no platform has been set up");
    return *g_current;
}

// Android is tested before Linux because Qt defines Q_OS_LINUX on Android too.
PlatformKind Platform::buildPlatform() {
#if defined(Q_OS_ANDROID)
    return PlatformKind::Android;
#elif defined(Q_OS_IOS)
    return PlatformKind::IPhone;
#elif defined(Q_OS_WIN)
    return PlatformKind::WindowsDesktop;
#elif defined(Q_OS_MACOS)
    return PlatformKind::MacDesktop;
#elif defined(Q_OS_LINUX)
    return PlatformKind::LinuxDesktop;
#else
    return PlatformKind::OtherDesktop;
#endif
}

QString Platform::versionString() const {
    return QStringLiteral(MORSELIGHT_VERSION);
}

QList<QSize> Platform::displays() const {
    // A list that was given but is empty still counts as given, so the real screens are not
    // consulted.
    if (m_displays)
        return *m_displays;
    QList<QSize> sizes;
    // Screens exist only under a QGuiApplication; with a console application, or none yet, the
    // list is empty.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return sizes;
    for (const QScreen* screen : QGuiApplication::screens())
        sizes.append(screen->size() * screen->devicePixelRatio());
    return sizes;
}

QList<QRect> Platform::displayAreas() const {
    QList<QRect> areas;
    if (m_displays) {
        int left = 0;
        for (const QSize& size : *m_displays) {
            areas.append(QRect(QPoint(left, 0), size));
            // Widths add up: displays 1920 and 1280 wide start at x = 0 and x = 1920.
            left += size.width();
        }
        return areas;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return areas;
    // Unlike displays(), these stay in Qt's device-independent coordinates. Both walk the same
    // screen list, so an index means the same display in each.
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QString Platform::displayPreferenceKey() {
    return QStringLiteral("Display/SelectedIndex");
}

int Platform::preferredDisplay() const {
    bool stored = false;
    const int index = m_settings->value(displayPreferenceKey()).toInt(&stored);
    // With one display attached, a stored 1 gives 0. The stored value is left alone, so the choice
    // works again once that display returns. With no displays the result is also 0, so it does not
    // prove that one exists.
    if (!stored || index < 0 || index >= int(displays().size()))
        return 0;
    return index;
}

HttpClient& Platform::http() {
    // A supplied factory must not return null, as the result is dereferenced at once.
    if (!m_http)
        m_http = m_makeHttp ? m_makeHttp() : machineHttpClient();
    return *m_http;
}

QDateTime Platform::now() const {
    return m_now();
}

void Platform::quit() {
    if (m_quit)
        m_quit();
    else
        QCoreApplication::quit();
}

QString Platform::defaultContentFolder() {
    // The environment variable wins outright, without a check that the folder exists.
    QString fromEnvironment = qEnvironmentVariable("MORSELIGHT_CONTENT");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return contentFolderFor(QCoreApplication::applicationDirPath());
}

QString Platform::contentFolderFor(const QString& programFolder) {
    const QDir program(programFolder);
    const QString besideTheBuild = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../content")));
    const QString installed =
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/morselight/content")));
    // Order matters: a content folder beside the build is preferred to an installed one.
    for (const QString& candidate : {besideTheBuild, installed}) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    const QString onTheDesktop =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("morselight/content"),
                               QStandardPaths::LocateDirectory);
    return onTheDesktop.isEmpty() ? besideTheBuild : onTheDesktop;
}

QString Platform::defaultDataFolder() {
    // Qt builds this path from the application and organisation names, so they must be set before
    // a Platform is made without a data folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace platform
