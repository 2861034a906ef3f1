#include "platform/StudentNotices.h"

#include "platform/LogCategories.h"

namespace platform {

namespace {
// A run that keeps failing (a store that cannot be written at every change) lists the newest
// lines only.
constexpr qsizetype kLinesKept = 8;
} // namespace

StudentNotices::StudentNotices(QObject* parent)
    : QObject(parent) {}

void StudentNotices::tell(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return;
    qCWarning(lcPlatform).noquote() << "Told the student:" << trimmed;
    m_lines.removeAll(trimmed);
    m_lines.append(trimmed);
    while (m_lines.size() > kLinesKept)
        m_lines.removeFirst();
    emit told(trimmed);
}

void StudentNotices::dismissAll() {
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    emit dismissed();
}

} // namespace platform
