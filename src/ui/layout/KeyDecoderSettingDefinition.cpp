/*
 * Builds the decoder setting from a set of sizes, so that both layouts share one construction and
 * differ only in names, spacing and where the caption stands. Nothing is connected here;
 * KeyDecoderSettingView later binds the dropdown to the transmitter.
 */
#include "ui/layout/KeyDecoderSettingDefinition.h"

#include "keying/KeyDecoderChoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {

// The list shows this many characters at the least, as the other lists of the menu do.
constexpr int kMinimumCharacters = 3;
const QString kCaption = QStringLiteral("Decoder");
const QString kToolTip = QStringLiteral(
    "Follows my keying: learns your own dot, dash and gaps as you key, also when your speed "
    "changes. Calibrated: judges every press by your calibration and every gap by the speed set.");

// Keeps camel case when a prefix is put in front: "touch" and "keyDecoder" give "touchKeyDecoder".
// Without a prefix the name is unchanged.
QString named(const KeyDecoderSettingDefinition::Sizes& sizes, const QString& name) {
    if (sizes.names.isEmpty())
        return name;
    return sizes.names + name.left(1).toUpper() + name.mid(1);
}

} // namespace

// Takes the defaults of Sizes: no prefix, a 28-pixel row and the caption beside the dropdown.
KeyDecoderSettingDefinition::Sizes KeyDecoderSettingDefinition::desktop() {
    return {};
}

KeyDecoderSettingDefinition::Sizes KeyDecoderSettingDefinition::touch() {
    Sizes sizes;
    sizes.names = QStringLiteral("touch");
    sizes.rowHeight = 56;
    sizes.captionAbove = true;
    sizes.spacing = 12;
    return sizes;
}

KeyDecoderSettingDefinition KeyDecoderSettingDefinition::build(QWidget* parent, const Sizes& sizes) {
    KeyDecoderSettingDefinition d;
    d.group = new QWidget(parent);
    d.group->setObjectName(named(sizes, QStringLiteral("keyDecoderSetting")));
    // The casts give both branches the common type that the conditional operator needs.
    QBoxLayout* layout = sizes.captionAbove ? static_cast<QBoxLayout*>(new QVBoxLayout(d.group))
                                            : static_cast<QBoxLayout*>(new QHBoxLayout(d.group));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(sizes.spacing);

    d.caption = new QLabel(kCaption, d.group);
    d.caption->setObjectName(named(sizes, QStringLiteral("keyDecoderCaption")));
    d.caption->setProperty("settingCaption", sizes.captionAbove);
    d.decoder = new QComboBox(d.group);
    d.decoder->setObjectName(named(sizes, QStringLiteral("keyDecoder")));
    d.decoder->addItems(KeyDecoderChoice::optionNames());
    // Only a starting value; the view replaces it with the decoder in force once it starts and a
    // transmitter exists.
    d.decoder->setCurrentIndex(KeyDecoderChoice::indexOf(KeyDecoderChoice::kDefault));
    d.decoder->setMinimumHeight(sizes.rowHeight);
    // As narrow as the menu's other lists, so that the choice never pushes its column wider.
    d.decoder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this size policy the dropdown's width hint follows this number, not its longest
    // option, so long decoder names do not widen it.
    d.decoder->setMinimumContentsLength(kMinimumCharacters);
    d.decoder->setToolTip(kToolTip);
    d.decoder->setAccessibleName(kCaption);
    d.caption->setBuddy(d.decoder);
    layout->addWidget(d.caption);
    // The stretch gives the dropdown the width left over when the caption stands beside it.
    layout->addWidget(d.decoder, 1);
    return d;
}
