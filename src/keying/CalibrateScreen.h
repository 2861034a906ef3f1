#pragma once

#include "platform/SceneObject.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct CalibrationScreenWidgets;

// The calibration screen: the student presses the space bar three times, and the three held
// times give their calibrated dot or dash (the average) and the tolerance of the dot (the spread).
class CalibrateScreen : public platform::SceneObject {
    Q_OBJECT
public:
    explicit CalibrateScreen(const CalibrationScreenWidgets& widgets);

    // "Dot" calibrates the dot; any other mode calibrates the dash. Setting the mode shows its
    // texts and its current time, and leaves a calibration in progress running.
    QString CalibrationMode() const { return _calibrationMode; }
    void setCalibrationMode(const QString& mode);

    // Starts a calibration: the next three releases of the space bar are measured.
    void CalibrateBtnClicked();
    void CloseScreen();

    static void SetButtonCalibrating(QPushButton* button);
    static void SetButtonNormal(QPushButton* button);
    // A calibrated time as the calibration and settings fields show it: two decimals and "(s)".
    static QString timeText(float seconds);

    QPointer<QLabel> screenText;
    QPointer<QPushButton> calibrateBtn;
    QPointer<QPushButton> closeButton;
    QPointer<QLineEdit> currentCalibrationTime;
    QPointer<QCheckBox> step1;
    QPointer<QCheckBox> step2;
    QPointer<QCheckBox> step3;

    QString _calibrationMode;
    // Held time of the last press.
    float timer = 0.0f;
    // Frame time of the last key-down; 0 after each recorded press.
    float downTime = 0.0f;
    int count = 0;
    float time1 = 0.0f;
    float time2 = 0.0f;
    float time3 = 0.0f;
    bool inCalibration = false;
    QString dotText;
    QString dashText;

    // Key-downs and releases are timed by frames throughout a calibration.
    bool needsEveryFrame() const override { return inCalibration; }

protected:
    void frameTick() override;

private:
    bool calibratesDot() const;
    // Returns whether the release was one of the three presses.
    bool recordPress(float held);
    void finishCalibration();
    void showTime(float seconds);
    void setCaption(const QString& caption);
    void clearSteps();
};
