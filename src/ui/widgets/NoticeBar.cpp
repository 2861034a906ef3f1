/*
 * Mirrors the student's notices in one line. Both signals of the notices object lead to
 * showNewest(), which reads the whole list again, so the bar keeps no state that could drift from
 * it. The Dismiss button does not touch the bar: it asks the notices object to drop its lines, and
 * the bar hides once showNewest() finds none.
 */
#include "ui/widgets/NoticeBar.h"

#include "platform/StudentNotices.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

NoticeBar::NoticeBar(platform::StudentNotices& notices, bool touchSized, QWidget* parent)
    : QFrame(parent)
    , m_notices(notices) {
    setObjectName(QStringLiteral("noticeBar"));
    // Set before the children are made, so that their look follows it from their first polish.
    setProperty("touchSized", touchSized);
    m_text = new QLabel(this);
    m_dismiss = new QPushButton(QStringLiteral("Dismiss"), this);
    m_text->setObjectName(QStringLiteral("noticeText"));
    m_text->setWordWrap(true);
    // Keeps a notice that contains tags from being read as rich text, which a label would
    // otherwise detect by itself.
    m_text->setTextFormat(Qt::PlainText);
    m_dismiss->setObjectName(QStringLiteral("noticeDismiss"));
    m_dismiss->setAccessibleName(QStringLiteral("Dismiss the notice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(m_text, 1);
    row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    connect(&m_notices, &platform::StudentNotices::told, this, &NoticeBar::showNewest);
    connect(&m_notices, &platform::StudentNotices::dismissed, this, &NoticeBar::showNewest);
    connect(m_dismiss, &QPushButton::clicked, &m_notices, &platform::StudentNotices::dismissAll);
    // Picks up notices told before the bar was built; with none, it hides the bar from the start.
    showNewest();
}

QString NoticeBar::shownText() const {
    // isHidden() is the bar's own state, so the text is reported even while the window around it
    // is not on screen.
    return isHidden() ? QString() : m_text->text();
}

void NoticeBar::showNewest() {
    const QStringList lines = m_notices.lines();
    if (lines.isEmpty()) {
        hide();
        return;
    }
    QString text = lines.constLast();
    // With three lines the last one is shown, followed by "(2 earlier)"; a single line stands
    // without a count.
    if (lines.size() > 1)
        text += QStringLiteral(" (%1 earlier)").arg(lines.size() - 1);
    m_text->setText(text);
    setAccessibleName(QStringLiteral("Notice"));
    setAccessibleDescription(text);
    show();
    // A screen reader says the line when it comes, as it does for an alert.
    QAccessibleEvent alert(m_text, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
