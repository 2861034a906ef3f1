/*
 * Turns a box layout between side by side and a given narrow direction as the room for it changes.
 * Events on the watched widget that can alter its width or the columns' measure lead to a
 * comparison of the two. The callback runs once at construction, with the direction found there,
 * and then only when the direction changes.
 */
#include "ui/widgets/ColumnReflow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

ColumnReflow::ColumnReflow(QWidget* space, QBoxLayout* columns, QBoxLayout::Direction narrow,
                           std::function<void(bool)> followed)
    : QObject(space)
    , m_space(space)
    , m_columns(columns)
    , m_narrow(narrow)
    , m_followed(std::move(followed)) {
    space->installEventFilter(this);
    if (m_followed)
        m_followed(isSideBySide());
}

bool ColumnReflow::isSideBySide() const {
    return m_columns && m_columns->direction() == QBoxLayout::LeftToRight;
}

bool ColumnReflow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_space && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                               event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        follow();
    return QObject::eventFilter(watched, event);
}

// The narrowest the columns can be side by side, whichever way they lie now.
int ColumnReflow::widthSideBySide() const {
    // Columns of 300 and 400 with a spacing of 10 and margins of 12 on either side need 734.
    int width = 0;
    int shown = 0;
    for (int i = 0; i < m_columns->count(); ++i) {
        const QWidget* column = m_columns->itemAt(i)->widget();
        // Spacers and hidden columns take no part, nor does the spacing beside them.
        if (!column || column->isHidden())
            continue;
        width += column->minimumSizeHint().width();
        ++shown;
    }
    const QWidget* holder = m_columns->parentWidget();
    const QMargins margins = holder && holder->layout() ? holder->layout()->contentsMargins() : QMargins();
    return width + std::max(0, shown - 1) * m_columns->spacing() + margins.left() + margins.right();
}

void ColumnReflow::follow() {
    // Either may be destroyed before this object; the guarded pointers are then null.
    if (!m_space || !m_columns)
        return;
    const QBoxLayout::Direction wanted =
        m_space->width() >= widthSideBySide() ? QBoxLayout::LeftToRight : m_narrow;
    if (m_columns->direction() == wanted)
        return;
    m_columns->setDirection(wanted);
    if (m_followed)
        m_followed(isSideBySide());
}
