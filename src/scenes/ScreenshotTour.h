#pragma once

#include "exercise/Background.h"
#include "platform/Event.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Program;

// A short tour of the running trainer that saves pictures of it for people to look at: the
// menu, a receive exercise with the lamp lit, the graded check log, the progress screen over a
// practice history written before the start, and then every background
// with its light dark and lit, and the sea through the binoculars. The tour drives the
// program through its controls, as a student does, from the end of each frame, so it follows
// the program's own clock, real or stepped. It fails with a message when a step does not come
// about within its time, or when a picture does not show what it should.
class ScreenshotTour : public QObject {
    Q_OBJECT
public:
    ScreenshotTour(Program& program, QSize windowSize, QString folder, QObject* parent = nullptr);
    ~ScreenshotTour() override;
    ScreenshotTour(const ScreenshotTour&) = delete;
    ScreenshotTour& operator=(const ScreenshotTour&) = delete;

    // Gives the window its size, shows it and begins with the next frame.
    void start();

    bool isFinished() const { return m_step == Step::Finished; }
    bool succeeded() const { return isFinished() && m_failure.isEmpty(); }
    // Why the tour stopped early; empty when it went through.
    QString failure() const { return m_failure; }
    // The pictures saved, in the order they were taken.
    QStringList savedFiles() const { return m_saved; }
    // What the pictures show of the layout: controls that lie over one another or that their
    // panel cuts off, each after the name of its picture. They are reported, not failed on.
    QStringList layoutFindings() const { return m_layoutFindings; }

    // Runs the tour on the real-time clock once for every window size, each time on a program of
    // its own with a fresh temporary per-user folder and settings store, so that the student's
    // own settings are never read or touched, and then the touch layout's tour in a phone's
    // window. Returns the process exit code: 0 when every tour went through, 1 otherwise; tells
    // what it saved, or why it stopped, on the standard streams.
    static int runAll(const QString& folder);

signals:
    void finished();

private:
    enum class Step {
        NotStarted,
        WaitingForInterface,
        SettlingMenu,
        WaitingForLight,
        WaitingForCopy,
        SettlingGrade,
        ShowingBackgrounds,
        Finished
    };
    // One step of the background gallery: what it does, and how long the picture settles after it.
    struct GalleryStep {
        std::function<QString()> act; // returns why it failed, or nothing
        double settleSeconds = 0.0;
    };

    void onFrameFinished();
    void advance(double now);
    void waitForInterface(double now);
    void chooseExercise();
    void pressTransmit(double now);
    void takeFlashingPicture(double now);
    void typeCopyAndCheck(double now);
    void takeGradedPicture(double now);
    void planGallery();
    void addProgressScreenToGallery();
    void addBackgroundToGallery(Background background, const QString& name);
    void runGallery(double now);
    // Chooses the background in the menu's list where the menu offers it, else as the layout
    // that offers it would.
    QString chooseBackground(Background background);
    QString pictureLight(const QString& name, bool lit);
    static QString lightSwitch(bool on);
    static QString pressBinocularButton();
    // Lightness (0-255) of the lens centre of whichever view shows the light; -1 when no view
    // shows a lens.
    int lensLightnessInAnyView(const QImage& picture) const;

    void moveTo(Step step, double now, double allowedSeconds);
    void fail(const QString& why);
    bool save(const QImage& picture, const QString& name);
    QImage takePicture() const;
    // Lightness (0-255) of the lamp's lens centre in a picture of the whole window; -1 when the
    // signal lamp is not the background.
    int lensLightness(const QImage& picture) const;
    bool lampIsLit() const;

    Program& m_program;
    QSize m_windowSize;
    QString m_folder;
    Step m_step = Step::NotStarted;
    double m_stepBegan = 0.0;
    double m_deadline = 0.0;
    double m_transmitPressed = 0.0;
    qint64 m_lightOnFrame = -1;
    int m_messagesDone = 0;
    int m_darkLensLightness = -1;
    QString m_copy;
    QString m_failure;
    QStringList m_saved;
    QStringList m_layoutFindings;
    std::vector<GalleryStep> m_gallery;
    size_t m_nextGalleryStep = 0;
    int m_galleryDarkLightness = -1;
    platform::Event<>::Handle m_lightOn = 0;
    platform::Event<>::Handle m_lightOff = 0;
    platform::Event<>::Handle m_done = 0;
};
