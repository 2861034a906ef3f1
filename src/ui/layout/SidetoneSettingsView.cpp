/*
 * Keeps one set of sidetone controls and the shared Sidetone in step, in both directions. User
 * input goes through switchChanged, frequencyTyped and volumeMoved to the Sidetone, and
 * showInForce copies the resulting state back into the widgets. The m_showing flag separates the
 * two directions, so that a refresh is not taken for input. Nothing is bound until start() runs
 * with a Sidetone present.
 */
#include "ui/layout/SidetoneSettingsView.h"

#include "keying/Sidetone.h"
#include "ui/widgets/TimedHint.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

SidetoneSettingsView::SidetoneSettingsView(const SidetoneSettingsDefinition& controls,
                                           QPushButton* resetConfirm)
    : SceneObject(QStringLiteral("SidetoneSettingsView"))
    , m_controls(controls)
    , m_resetConfirm(resetConfirm) {
    m_rangeHint = new TimedHint(m_controls.frequencyRangeHint, m_controls.rangeHintSeconds, this);
}

// Both subscriptions capture this, so they must end before the object does. Either publisher may
// already be gone, hence the two checks; the Qt connections end by themselves.
SidetoneSettingsView::~SidetoneSettingsView() {
    if (Sidetone::instance)
        Sidetone::instance->changed.unsubscribe(m_changed);
    if (m_switchWidget)
        m_switchWidget->valueChanged.unsubscribe(m_switch);
}

void SidetoneSettingsView::start() {
    if (!Sidetone::instance)
        return;
    // Runs before anything is subscribed or connected, so filling in the first values cannot reach
    // the handlers.
    showInForce();
    m_changed = Sidetone::instance->changed.subscribe([this] { showInForce(); });
    m_switchWidget = m_controls.sidetoneOn;
    m_switch = m_controls.sidetoneOn->valueChanged.subscribe([this](bool on) { switchChanged(on); });
    connect(m_controls.frequency, &QLineEdit::editingFinished, this, &SidetoneSettingsView::frequencyTyped);
    connect(m_controls.volume, &QSlider::valueChanged, this, &SidetoneSettingsView::volumeMoved);
    if (m_resetConfirm)
        connect(m_resetConfirm, &QPushButton::clicked, this, [] {
            // Looked up at each click, as the Sidetone may have gone since start().
            if (Sidetone::instance)
                Sidetone::instance->resetToDefaults();
        });
}

// Showing the state in force moves the switch too, which must not count as the student's choice.
void SidetoneSettingsView::switchChanged(bool on) {
    if (m_showing || !Sidetone::instance)
        return;
    Sidetone::instance->choose(on);
    // The choice may not take effect: if the tone still does not sound after switching on, this
    // puts the switch back to off and shows the reason, if there is one.
    showInForce();
}

void SidetoneSettingsView::frequencyTyped() {
    if (m_showing || !Sidetone::instance)
        return;
    bool isNumber = false;
    const int hz = m_controls.frequency->text().trimmed().toInt(&isNumber);
    // editingFinished comes on Return and again when the focus leaves, so an unchanged pitch ends
    // here without another set.
    if (isNumber && hz == Sidetone::instance->frequencyHz())
        return;
    // Text such as "abc" fails to parse and never reaches setFrequencyHz; a number can still be
    // refused there. Either way the hint appears, and the refresh below restores the pitch in
    // force.
    if (!isNumber || !Sidetone::instance->setFrequencyHz(hz))
        m_rangeHint->show(m_controls.rangeHint);
    showInForce();
}

void SidetoneSettingsView::volumeMoved(int percent) {
    if (m_showing || !Sidetone::instance)
        return;
    Sidetone::instance->setVolumePercent(percent);
}

// Needs a live Sidetone, as the instance is dereferenced unchecked.
void SidetoneSettingsView::showInForce() {
    const Sidetone& sidetone = *Sidetone::instance;
    // Covers the whole refresh: hiding the tone settings can take the focus from the pitch field,
    // whose editingFinished would otherwise run frequencyTyped halfway through.
    m_showing = true;
    const QString reason = sidetone.unavailableReason();
    if (m_controls.sidetoneOn->isOn() != sidetone.sounding())
        m_controls.sidetoneOn->setIsOn(sidetone.sounding());
    // The switch stays usable without a device: a touch looks for one again.
    m_controls.unavailableNote->setText(reason);
    m_controls.unavailableNote->setVisible(!reason.isEmpty());
    // The pitch and the volume matter only while the tone sounds; hidden, they leave the menu
    // its room.
    m_controls.toneSettings->setVisible(sidetone.sounding());
    const QString frequency = QString::number(sidetone.frequencyHz());
    // Setting equal text again would still move the cursor and clear the undo history.
    if (m_controls.frequency->text() != frequency)
        m_controls.frequency->setText(frequency);
    const QSignalBlocker quiet(m_controls.volume);
    m_controls.volume->setValue(sidetone.volumePercent());
    m_showing = false;
}
