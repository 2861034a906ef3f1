#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "ui/layout/SidetoneSettingsDefinition.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QPointer>

class QPushButton;
class TimedHint;

// Binds one layout's sidetone controls to the sidetone: the switch turns it on or off, the
// typed pitch and the slider set its sound, and the controls show what is in force, also
// after the other layout changed it; the pitch and the volume show while the tone is on. Without a device the
// switch is off and the note beside it says why; a touch of the switch looks for a device again. The layout's
// reset puts the sidetone's defaults back.
class SidetoneSettingsView : public platform::SceneObject {
    Q_OBJECT
public:
    SidetoneSettingsView(const SidetoneSettingsDefinition& controls, QPushButton* resetConfirm);
    ~SidetoneSettingsView() override;

protected:
    void start() override;

private:
    void switchChanged(bool on);
    void frequencyTyped();
    void volumeMoved(int percent);
    void showInForce();

    SidetoneSettingsDefinition m_controls;
    QPointer<QPushButton> m_resetConfirm;
    // The switch goes with its layout's widgets, which a closing program may take down first.
    QPointer<ToggleSwitch> m_switchWidget;
    TimedHint* m_rangeHint = nullptr;
    bool m_showing = false;
    platform::Event<>::Handle m_changed = 0;
    platform::Event<bool>::Handle m_switch = 0;
};
