#pragma once

#include <QObject>

// While the student keys with the space bar (an exercise of transmit practice or conversation,
// or a calibration on screen), the space bar is the key and nothing else: no button, switch,
// dropdown or field acts on it, whichever has the focus. The keyboard snapshot still sees every
// press, as it takes the event addressed to the window before the window hands it to a widget.
class SpaceBarKeyingFilter : public QObject {
    Q_OBJECT
public:
    // Filters the key events of the whole application for as long as it lives.
    explicit SpaceBarKeyingFilter(QObject* parent = nullptr);
    ~SpaceBarKeyingFilter() override;

    // Whether a space now belongs to the key rather than to the controls.
    static bool spaceBarKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isSpaceForAWidget(const QObject* watched, const QEvent* event);
    static bool keyingExerciseUnderWay();
    static bool calibrationMeasuring();
};
