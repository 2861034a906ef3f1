/*
 * Shows how a copy was graded and, below that, an optional offer with a button. The offer's text
 * and button appear and vanish together. Pressing the button stores the choice through
 * GradeByControl, which also updates the bound switches, and removes the offer while the method
 * stays readable.
 */
#include "ui/layout/GradingNote.h"

#include "ui/layout/GradeByControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GradingNote::GradingNote(QWidget* parent)
    : QWidget(parent)
    , m_method(new QLabel(this))
    , m_offer(new QLabel(this))
    , m_switch(new QPushButton(QStringLiteral("Grade by alignment"), this)) {
    setObjectName(QStringLiteral("gradingNote"));
    m_method->setObjectName(QStringLiteral("checkLogGradedBy"));
    m_offer->setObjectName(QStringLiteral("gradeByAlignmentOffer"));
    m_offer->setWordWrap(true);
    m_switch->setObjectName(QStringLiteral("gradeByAlignmentBtn"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_method);
    auto* offerRow = new QHBoxLayout();
    offerRow->addWidget(m_offer, 1);
    offerRow->addWidget(m_switch);
    column->addLayout(offerRow);
    // Switched like the settings' switch, and stored as it is; this copy keeps its grade.
    connect(m_switch, &QPushButton::clicked, this, [this] {
        GradeByControl::choose(true);
        withdrawOffer();
    });
    // Child widgets appear along with their parent unless hidden explicitly, so without this an
    // empty offer and its button would show at first.
    withdrawOffer();
}

void GradingNote::showGrading(const QString& method, const QString& alignmentOffer) {
    m_method->setText(method);
    m_offer->setText(alignmentOffer);
    // Set both ways: an earlier withdrawal left the widgets hidden, and an empty offer must remove
    // the previous one.
    m_offer->setVisible(!alignmentOffer.isEmpty());
    m_switch->setVisible(!alignmentOffer.isEmpty());
}

void GradingNote::clear() {
    m_method->clear();
    withdrawOffer();
}

void GradingNote::withdrawOffer() {
    m_offer->clear();
    m_offer->hide();
    m_switch->hide();
}
