#pragma once

#include "platform/AudioOutput.h"
#include "platform/Event.h"
#include "ui/widgets/PillShape.h"

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;

// A sliding on/off switch: a rounded track with a knob that slides to the side of the state.
// The track is blue when on and grey when off, so that the state does not rest on telling red
// from green; the knob's side tells it as well. Colours and slide move on the frame clock.
//
// Every assignment of the state notifies the subscribers of valueChanged, also one that leaves
// the state as it was: the mobile layout relies on that to bring its lists in line.
// A switch is enabled as it is created and again whenever it is shown after being hidden; it
// then shows its state afresh and tells the subscribers of that moment.
class ToggleSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn)
public:
    using ValueChanged = platform::Event<bool>::Handler;
    enum class Sound { Click, None };

    explicit ToggleSwitch(QWidget* parent = nullptr, Sound sound = Sound::Click);

    bool isOn() const { return _isOn; }
    // Stores the state and shows it without a click; the subscribers hear of it.
    void setIsOn(bool value);

    void Toggle(bool value, bool playSFX = true);

    void SetLabelText(const QString& lblText);
    QString GetLabelText() const;

    // Where the click sound of every switch comes from; the sound output loads it once for all.
    static QString clickSoundUrl();
    static constexpr double kClickVolume = 0.6;

    platform::Event<bool> valueChanged;

    QPointer<PillShape> toggleIndicator;
    QPointer<PillShape> backgroundImage;
    QColor onColor;
    QColor onColorToggleIndicator; // the knob's colour while the switch is off
    QColor offColor;
    QColor offColorToggleIndicator; // the knob's colour while the switch is on
    float tweenTime = 0.25f;
    // The switch's label; the layout supplies it, and an entry of a list may share it.
    QPointer<QLabel> lblTextField;
    float offX = 0.0f;
    float onX = 0.0f;
    // The sound output that plays the shared click, from this switch's first click on.
    platform::AudioOutput* audioSource = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToType();
    static bool isToggleKey(int key);
    void buildTrackAndKnob();
    void playClick();
    void whenEnabled();
    void animateColours(bool on);
    void slideKnob(bool on);
    void tween(QVariantAnimation& animation, const QVariant& from, const QVariant& to);

    // The size the switch last set itself to, and the one its layout gave it at creation.
    QSize m_fittedSize;
    QSize m_givenSize;
    bool _isOn = false;
    bool m_clicks = false;
    bool m_hiddenSinceShown = false;
    QVariantAnimation m_trackColour;
    QVariantAnimation m_knobColour;
    QVariantAnimation m_knobSlide;
};
