#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Task.h"
#include "platform/ToneStream.h"

#include <QList>
#include <QPointer>
#include <QString>

class CalibrateScreen;

namespace platform {
class StudentNotices;
}

// The optional sidetone: a tone that sounds while the light is lit, as the flash player or the
// student's key lights it, and while the student holds the space bar to key or to calibrate.
// It is off unless the student turns it on; then it opens the sound output, and without a
// device it stays off and says why. Nothing is asked of the sound system while it is off. It says
// that it sounds once the output takes its samples; an output that takes none is told to the
// student, as a device that plays nothing.
class Sidetone : public platform::SceneObject, public platform::SingleInstance<Sidetone> {
    Q_OBJECT
public:
    // How long a started output may take before its first request for samples.
    static constexpr double kFirstSamplesSeconds = 0.5;

    explicit Sidetone(platform::StudentNotices& notices);
    ~Sidetone() override;

    // The student's choice as stored, whether or not a device lets it sound.
    bool chosen() const { return m_chosen; }
    // Chosen and playing on a device.
    bool sounding() const;
    int frequencyHz() const { return m_frequencyHz; }
    int volumePercent() const { return m_volumePercent; }
    // Why the tone cannot sound, once that is known; empty while it can or nobody has asked.
    QString unavailableReason() const { return m_unavailableReason; }

    // Turning the tone on looks for a device, again after none was found; without one the tone
    // stays off, the stored choice is kept as it was and false is returned.
    bool choose(bool on);
    // Refused (false) outside the range, leaving the setting as it was.
    bool setFrequencyHz(int hz);
    bool setVolumePercent(int percent);
    // The defaults, stored.
    void resetToDefaults();

    // Raised after any change of the settings or of the device.
    platform::Event<> changed;

    // A calibration screen, whose presses sound while it measures.
    void addCalibration(CalibrateScreen* screen);

    // The stream the output plays, for the tests that stand in for the output.
    const platform::ToneStream& stream() const { return m_stream; }

protected:
    void start() override;
    void frameTick() override;

private:
    void loadStored();
    bool openOutput();
    void closeOutput();
    void deviceCame();
    void lightChanged(bool lit);
    void followKey();
    bool studentKeys() const;
    void sound(bool on);
    platform::ToneVoice voice() const;
    platform::Task confirmSounding(quint64 start);

    platform::StudentNotices& m_notices;
    quint64 m_starts = 0;

    bool m_chosen = false;
    int m_frequencyHz = 600;
    int m_volumePercent = 50;
    QString m_unavailableReason;
    bool m_lightLit = false;
    bool m_keyHeld = false;
    platform::ToneStream m_stream;
    QList<QPointer<CalibrateScreen>> m_calibrations;
    bool m_watchingDevices = false;
    platform::Event<>::Handle m_lightOn = 0;
    platform::Event<>::Handle m_lightOff = 0;
    platform::Event<>::Handle m_devices = 0;
};
