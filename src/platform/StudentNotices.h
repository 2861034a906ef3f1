#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

// Failures that cost the student something (a settings file kept aside, a history that could
// not be opened, a store that cannot be written, a content file refused) are told here in one
// short line each; the window shows the newest line in either layout. A line told again while it
// is still listed is not listed twice.
class StudentNotices : public QObject {
    Q_OBJECT
public:
    explicit StudentNotices(QObject* parent = nullptr);

    // Lists the line, logs it as a warning and announces it.
    void tell(const QString& line);
    // The lines told and not yet dismissed, oldest first.
    QStringList lines() const { return m_lines; }
    QString newest() const { return m_lines.isEmpty() ? QString() : m_lines.constLast(); }
    // The student has read them.
    void dismissAll();

signals:
    void told(const QString& line);
    void dismissed();

private:
    QStringList m_lines;
};

} // namespace platform
