#pragma once

// The small helpers that several of the exercise controller's files use.
#include "content/ConversationManager.h"
#include "exercise/CopyGrading.h"
#include "keying/Transmitter.h"
#include "morse/LayoutView.h"

#include <QChar>
#include <QString>

namespace exercise {

inline const QString kDirectionalConversation = QStringLiteral("Directional");
constexpr QChar kNewCharacterMark = CopyGrading::kNewCharacterMark;
constexpr float kRequestDelay = 3.0f;

inline LayoutView& layout() {
    return LayoutView::current();
}

// Shortest form with at most seven significant digits and no trailing zeros: 10, 1.5, 66.66667.
inline QString generalNumber(float value) {
    return QString::number(double(value), 'g', 7);
}

inline void setListening(bool listen) {
    if (Transmitter::instance)
        Transmitter::instance->Listen = listen;
}

inline ConversationManager* conversation() {
    return ConversationManager::instance;
}

} // namespace exercise
