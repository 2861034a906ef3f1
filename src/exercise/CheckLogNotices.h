#pragma once

#include <QString>

// What the check log says when a request cannot give the student a message.
namespace CheckLogNotices {

inline QString chooseInstructionalText() {
    return QStringLiteral("Choose a preset under Instructional text, then press Transmit again.");
}

inline QString typeCustomText() {
    return QStringLiteral("Type your text under Custom text, then press Transmit again.");
}

} // namespace CheckLogNotices
