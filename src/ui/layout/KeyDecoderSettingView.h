#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "ui/layout/KeyDecoderSettingDefinition.h"

#include <QPointer>

class QPushButton;

// Binds one layout's decoder dropdown to the key decoder: choosing an option makes that decoder
// read the keying and stores the choice, and the dropdown shows the decoder in force, also after
// the other layout changed it. The layout's reset puts the default decoder back.
class KeyDecoderSettingView : public platform::SceneObject {
    Q_OBJECT
public:
    KeyDecoderSettingView(const KeyDecoderSettingDefinition& controls, QPushButton* resetConfirm);
    ~KeyDecoderSettingView() override;

protected:
    void start() override;

private:
    void optionChosen(int index);
    void showInForce();

    KeyDecoderSettingDefinition m_controls;
    QPointer<QPushButton> m_resetConfirm;
    platform::Event<>::Handle m_chosen = 0;
};
