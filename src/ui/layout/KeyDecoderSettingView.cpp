/*
 * Passes a choice from the dropdown to the Transmitter and shows the decoder the Transmitter then
 * reports. The dropdown is never the source of truth: start, each choice and each
 * DecoderChosenEvent read the state back through showInForce.
 */
#include "ui/layout/KeyDecoderSettingView.h"

#include "keying/Transmitter.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

KeyDecoderSettingView::KeyDecoderSettingView(const KeyDecoderSettingDefinition& controls,
                                             QPushButton* resetConfirm)
    : SceneObject(QStringLiteral("KeyDecoderSettingView"))
    , m_controls(controls)
    , m_resetConfirm(resetConfirm) {}

// The subscribed lambda holds this object, so it must not outlive it.
KeyDecoderSettingView::~KeyDecoderSettingView() {
    Transmitter::DecoderChosenEvent.unsubscribe(m_chosen);
}

void KeyDecoderSettingView::start() {
    showInForce();
    m_chosen = Transmitter::DecoderChosenEvent.subscribe([this] { showInForce(); });
    // The activated signal comes only from the user's own choice, not from setCurrentIndex.
    connect(m_controls.decoder, &QComboBox::activated, this, &KeyDecoderSettingView::optionChosen);
    if (m_resetConfirm)
        connect(m_resetConfirm, &QPushButton::clicked, this, [] {
            if (Transmitter::instance)
                Transmitter::instance->chooseDecoder(KeyDecoderChoice::kDefault);
        });
}

void KeyDecoderSettingView::optionChosen(int index) {
    if (Transmitter::instance)
        Transmitter::instance->chooseDecoder(KeyDecoderChoice::atIndex(index));
    // Reads the result back, so the list shows the decoder in force even if it differs from the
    // option picked.
    showInForce();
}

void KeyDecoderSettingView::showInForce() {
    if (!Transmitter::instance || !m_controls.decoder)
        return;
    const QSignalBlocker quiet(m_controls.decoder);
    m_controls.decoder->setCurrentIndex(KeyDecoderChoice::indexOf(Transmitter::instance->decoder()));
}
