#include "ui/layout/SidetoneSettingsDefinition.h"

#include "ui/widgets/ReservedSlot.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

const QString kSwitchText = QStringLiteral("Sidetone");
const QString kSwitchHint = QStringLiteral("A tone while the light is lit and while you key");
const QString kFrequencyCaption = QStringLiteral("Tone pitch (Hz)");
const QString kVolumeCaption = QStringLiteral("Tone volume");
const QString kRangeHint = QStringLiteral("A pitch from 300 to 1,200 Hz.");
constexpr int kVolumeStep = 5;

// Keeps object names distinct when both layouts exist side by side. With the prefix "touch",
// "sidetoneOn" becomes "touchSidetoneOn"; with an empty prefix the name stays as it is.
QString named(const SidetoneSettingsDefinition::Sizes& sizes, const QString& name) {
    if (sizes.names.isEmpty())
        return name;
    return sizes.names + name.left(1).toUpper() + name.mid(1);
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->setWordWrap(true);
    return widget;
}

// The switch keeps its track in the middle of a larger target when the layout asks for one.
ToggleSwitch* sizedSwitch(const SidetoneSettingsDefinition::Sizes& sizes, QWidget* parent) {
    auto* widget = new ToggleSwitch(parent);
    // A QSize that was never set counts as empty, so the desktop sizes leave the switch as
    // ToggleSwitch made it.
    if (sizes.switchSize.isEmpty())
        return widget;
    widget->setFixedSize(sizes.switchSize);
    if (widget->backgroundImage) {
        // Half of the spare room goes on each side: in a target of 64 by 48, a track of 40 by 24
        // would move to 12, 12. The position is worked out once, which is enough because the
        // switch's size is fixed.
        const QRect track = widget->backgroundImage->geometry();
        widget->backgroundImage->move((sizes.switchSize.width() - track.width()) / 2,
                                      (sizes.switchSize.height() - track.height()) / 2);
    }
    return widget;
}

void buildSwitchRow(SidetoneSettingsDefinition& d, const SidetoneSettingsDefinition::Sizes& sizes,
                    QBoxLayout* into) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sizes.spacing);
    d.sidetoneOn = sizedSwitch(sizes, d.group);
    d.sidetoneOn->setObjectName(named(sizes, QStringLiteral("sidetoneOn")));
    d.sidetoneOn->lblTextField = label(named(sizes, QStringLiteral("sidetoneOnLabel")), kSwitchText, d.group);
    d.sidetoneOn->lblTextField->setBuddy(d.sidetoneOn);
    d.sidetoneOn->setAccessibleName(kSwitchText);
    d.sidetoneOn->setToolTip(kSwitchHint);
    d.sidetoneOn->setAccessibleDescription(kSwitchHint);
    d.sidetoneOn->lblTextField->setToolTip(kSwitchHint);
    // The touch layout puts its switches at the end of the row, the desktop at its start.
    if (sizes.captionsAbove) {
        row->addWidget(d.sidetoneOn->lblTextField, 1);
        row->addWidget(d.sidetoneOn);
    } else {
        row->addWidget(d.sidetoneOn);
        row->addWidget(d.sidetoneOn->lblTextField, 1);
    }
    into->addLayout(row);
}

void addSetting(const SidetoneSettingsDefinition::Sizes& sizes, QGridLayout* grid, int row,
                const QString& name, const QString& caption, QWidget* control, QWidget* below = nullptr) {
    QLabel* text = label(name, caption, control->parentWidget());
    text->setBuddy(control);
    text->setProperty("settingCaption", sizes.captionsAbove);
    auto* field = new QVBoxLayout();
    field->setSpacing(2);
    field->addWidget(control);
    if (sizes.captionsAbove) {
        if (below)
            field->addWidget(below);
        grid->addWidget(text, 2 * row, 0);
        grid->addLayout(field, 2 * row + 1, 0);
        return;
    }
    grid->addWidget(text, 2 * row, 0);
    grid->addLayout(field, 2 * row, 1);
    // Below the caption and the field, across both: one line where the field alone would wrap.
    if (below)
        grid->addWidget(below, 2 * row + 1, 0, 1, 2);
}

void buildToneSettings(SidetoneSettingsDefinition& d, const SidetoneSettingsDefinition::Sizes& sizes) {
    d.toneSettings = new QWidget(d.group);
    d.toneSettings->setObjectName(named(sizes, QStringLiteral("sidetoneToneSettings")));
    auto* grid = new QGridLayout(d.toneSettings);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(sizes.spacing);
    grid->setColumnStretch(sizes.captionsAbove ? 0 : 1, 1);

    d.frequency = new QLineEdit(QStringLiteral("600"), d.toneSettings);
    d.frequency->setObjectName(named(sizes, QStringLiteral("sidetoneFrequency")));
    d.frequency->setMinimumHeight(sizes.rowHeight);
    // No validator: whatever is typed is answered, a refusal with the range beside the field.
    d.frequency->setInputMethodHints(Qt::ImhDigitsOnly);
    d.frequency->setToolTip(kRangeHint);
    d.frequency->setAccessibleName(kFrequencyCaption);
    d.frequency->setAccessibleDescription(kRangeHint);
    // The one text it shows, set now: hidden, it keeps its room, so that the volume stays put.
    d.frequencyRangeHint =
        label(named(sizes, QStringLiteral("sidetoneFrequencyRangeHint")), kRangeHint, d.toneSettings);
    keepRoomWhileHidden(d.frequencyRangeHint);
    d.frequencyRangeHint->hide();
    addSetting(sizes, grid, 0, named(sizes, QStringLiteral("sidetoneFrequencyCaption")), kFrequencyCaption,
               d.frequency, d.frequencyRangeHint);

    d.volume = new QSlider(Qt::Horizontal, d.toneSettings);
    d.volume->setObjectName(named(sizes, QStringLiteral("sidetoneVolume")));
    d.volume->setRange(0, 100);
    d.volume->setSingleStep(kVolumeStep);
    d.volume->setPageStep(4 * kVolumeStep);
    d.volume->setMinimumHeight(sizes.rowHeight);
    d.volume->setAccessibleName(kVolumeCaption);
    d.volume->setAccessibleDescription(QStringLiteral("How loud the tone sounds, from silent to full"));
    addSetting(sizes, grid, 1, named(sizes, QStringLiteral("sidetoneVolumeCaption")), kVolumeCaption,
               d.volume);
}

// Below the switch, one place for what shows in turn: the note that the tone cannot sound, or
// the pitch and the volume while it sounds. The place keeps the room of the larger, so that the
// switch and the settings after it stay put as either comes or goes.
void buildSwitchedPart(SidetoneSettingsDefinition& d, const SidetoneSettingsDefinition::Sizes& sizes,
                       QBoxLayout* into) {
    auto* slot = new ReservedSlot(d.group);
    d.switchedPart = slot;
    slot->setObjectName(named(sizes, QStringLiteral("sidetoneSwitchedPart")));
    d.unavailableNote = label(named(sizes, QStringLiteral("sidetoneUnavailable")), QString(), slot);
    d.unavailableNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d.unavailableNote->hide();
    slot->hold(d.unavailableNote);
    buildToneSettings(d, sizes);
    d.toneSettings->hide();
    slot->hold(d.toneSettings);
    into->addWidget(slot);
}

} // namespace

// Every default of Sizes is the desktop's: no name prefix, the switch's own size and captions
// beside the controls. Changing a default there changes the desktop layout.
SidetoneSettingsDefinition::Sizes SidetoneSettingsDefinition::desktop() {
    return {};
}

SidetoneSettingsDefinition::Sizes SidetoneSettingsDefinition::touch() {
    Sizes sizes;
    sizes.names = QStringLiteral("touch");
    sizes.rowHeight = 56;
    sizes.switchSize = QSize(64, 48);
    sizes.captionsAbove = true;
    sizes.spacing = 12;
    return sizes;
}

SidetoneSettingsDefinition SidetoneSettingsDefinition::build(QWidget* parent, QBoxLayout* into,
                                                             const Sizes& sizes) {
    SidetoneSettingsDefinition d;
    d.rangeHint = kRangeHint;
    d.group = new QWidget(parent);
    d.group->setObjectName(named(sizes, QStringLiteral("sidetoneSettings")));
    auto* column = new QVBoxLayout(d.group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sizes.spacing);
    buildSwitchRow(d, sizes, column);
    buildSwitchedPart(d, sizes, column);
    into->addWidget(d.group);
    return d;
}
