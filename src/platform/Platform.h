#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

class FileSystem;
class HttpClient;
class StudentNotices;

enum class PlatformKind { Android, IPhone, WindowsDesktop, LinuxDesktop, MacDesktop, OtherDesktop };

// What the program asks of the machine it runs on: which platform it is, its version, where
// its content and per-user data live, the settings store, the displays, and how to quit.
// A test builds one with its own folders and settings file.
class Platform {
public:
    struct Options {
        std::optional<PlatformKind> kind;     // default: the build's platform
        QString contentFolder;                // a folder path or a URL; default beside the program
        QString dataFolder;                   // default: the per-user application data folder
        QString settingsFile;                 // default: the platform's native settings store
        std::optional<QList<QSize>> displays; // default: the screens Qt reports
        std::function<void()> quit;           // default: quit the application
        std::shared_ptr<FileSystem> files;    // default: the machine's own files
        std::function<std::unique_ptr<HttpClient>()> http; // default: the network module's client
        // How long a web request may take, start to last byte, on the frame clock.
        double webRequestSeconds = 30.0;
        std::function<QDateTime()> now; // default: the machine's clock, in UTC
    };

    explicit Platform(Options options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();

    PlatformKind kind() const { return m_kind; }
    static PlatformKind buildPlatform();
    QString versionString() const;

    // The read-only folder of installed files, as a path or as a URL.
    QString contentFolder() const { return m_contentFolder; }
    // The per-user writable folder; it exists.
    QString dataFolder() const { return m_dataFolder; }

    QSettings& settings() { return *m_settings; }
    // The file operations on the per-user folder.
    FileSystem& files() { return *m_files; }
    // Where failures that cost the student something are told; the window shows them.
    StudentNotices& notices() { return *m_notices; }
    // The network client, made at the first request.
    HttpClient& http();
    double webRequestSeconds() const { return m_webRequestSeconds; }

    // Native sizes of the attached displays, the primary first.
    QList<QSize> displays() const;
    // The part of each display a window may take (without the desktop's panels), in desktop
    // coordinates, in the order of displays(). Displays given to the platform stand side by
    // side from the desktop's origin, wholly free.
    QList<QRect> displayAreas() const;
    // The settings-store entry that holds the display the program opens on at its next start.
    static QString displayPreferenceKey();
    // That display's index: the stored choice, or the first display when none was stored or the
    // stored one is no longer attached.
    int preferredDisplay() const;
    void quit();
    // The date and time of day, as the program stamps what the student did.
    QDateTime now() const;

    // Where the content files are for a program in `programFolder`: beside the build
    // (<build>/content), in the installed tree (<prefix>/share/morselight/content), or in the
    // data folders of the desktop; the folder beside the build when none has them.
    static QString contentFolderFor(const QString& programFolder);

private:
    static QString defaultContentFolder();
    static QString defaultDataFolder();

    PlatformKind m_kind;
    QString m_contentFolder;
    QString m_dataFolder;
    std::unique_ptr<QSettings> m_settings;
    std::optional<QList<QSize>> m_displays;
    std::function<void()> m_quit;
    std::function<QDateTime()> m_now;
    std::shared_ptr<FileSystem> m_files;
    std::function<std::unique_ptr<HttpClient>()> m_makeHttp;
    std::unique_ptr<HttpClient> m_http;
    double m_webRequestSeconds;
    std::unique_ptr<StudentNotices> m_notices;
    Platform* m_previous = nullptr;
};

} // namespace platform
