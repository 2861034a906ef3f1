/*
 * Lays a wrapping notice and a button in one row that offer() fills and shows and withdraw() hides
 * again, leaving the last texts in place. A click raises a static event and leaves the row as it
 * is, so the row stays up until the next offer() or withdraw().
 */
#include "ui/widgets/NextLevelOffer.h"

#include "morse/LayoutView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

NextLevelOffer::NextLevelOffer(QWidget* parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_button(new QPushButton(this)) {
    setObjectName(QStringLiteral("nextLevelOffer"));
    m_notice->setObjectName(QStringLiteral("nextLevelNotice"));
    m_notice->setWordWrap(true);
    m_button->setObjectName(QStringLiteral("nextLevelBtn"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_notice, 1);
    row->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [] { LayoutView::NextLevelButtonClickEvent.raise(); });
    // Hidden explicitly, so that showing the parent does not bring the empty row up with it.
    hide();
}

void NextLevelOffer::offer(const QString& notice, const QString& buttonCaption) {
    m_notice->setText(notice);
    m_button->setText(buttonCaption);
    // Without a caption the notice stands alone, as the confirmation of a move it offered.
    m_button->setVisible(!buttonCaption.isEmpty());
    show();
}

void NextLevelOffer::withdraw() {
    hide();
}
