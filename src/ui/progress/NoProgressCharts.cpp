/*
 * Puts a word-wrapped label with a fixed reason where a chart would be.
 */
#include "ui/progress/NoProgressCharts.h"

#include <QLabel>

NoProgressCharts::NoProgressCharts(QString reason)
    : m_reason(std::move(reason)) {}

QWidget* NoProgressCharts::makeView(const QString& name, const QString& title,
                                    const ProgressScreenData::Fit& fit, QWidget* parent) {
    // Without a title the reason stands alone, with no blank line above it.
    auto* note = new QLabel(title.isEmpty() ? m_reason : title + QLatin1Char('\n') + m_reason, parent);
    note->setObjectName(name);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setMinimumHeight(fit.chartHeight / 2);
    return note;
}
