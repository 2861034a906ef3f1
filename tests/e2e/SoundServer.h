#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

// A private PulseAudio server for one end-to-end run: a null sink that plays into nothing, whose
// monitor can be recorded, on a runtime folder of its own, so that nothing of the machine's
// sound is heard or read. It runs as root too, as a per-user server that never exits by itself.
class SoundServer {
public:
    static constexpr int kSampleRate = 48000;

    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    enum class Sink { Present, Later };

    // Starts the server, with its sink or, for a device plugged in later, without any; false,
    // with the reason in error(), when it could not.
    bool start(Sink sink = Sink::Present);
    // Plugs the sink in, as a student plugs in a headset.
    bool addSink();
    // The streams that play into the sink now.
    int streamsPlaying() const;
    void stop();
    // What PULSE_SERVER says to reach it.
    QString address() const;

    // Records the sink's monitor, as mono 16-bit samples at kSampleRate, from now on.
    bool startRecording();
    // The samples recorded so far.
    std::vector<qint16> recorded() const;
    void stopRecording();

    QString error() const { return m_error; }

private:
    QProcessEnvironment environment() const;
    QString socketPath() const { return m_folder.filePath(QStringLiteral("native")); }
    QString recordingPath() const { return m_folder.filePath(QStringLiteral("monitor.raw")); }
    bool answers() const;
    bool hasSink() const;
    std::optional<QString> control(const QStringList& arguments) const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_recorder;
    QString m_error;
};
