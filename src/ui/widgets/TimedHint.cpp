/*
 * Shows a label with a text and starts a scheduled wait that hides it again.
 */
#include "ui/widgets/TimedHint.h"

#include "platform/Awaitables.h"

#include <QLabel>

TimedHint::TimedHint(QLabel* label, double seconds, QObject* parent)
    : QObject(parent)
    , m_label(label)
    , m_seconds(seconds) {
    if (m_label)
        m_label->hide();
}

void TimedHint::show(const QString& text) {
    if (!m_label)
        return;
    m_label->setText(text);
    m_label->show();
    platform::currentScheduler().start(this, hideWhenDue(++m_showings));
}

bool TimedHint::isShown() const {
    return m_label && !m_label->isHidden();
}

platform::Task TimedHint::hideWhenDue(quint64 showing) {
    co_await platform::wait(m_seconds);
    // After a second show, the first wait resumes with 1 while the counter is 2, so it leaves the
    // newer text alone.
    if (m_label && showing == m_showings)
        m_label->hide();
}
