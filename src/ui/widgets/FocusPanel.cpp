/*
 * Accepts the press, so it is not passed on to the parent widget.
 */
#include "ui/widgets/FocusPanel.h"

#include <QMouseEvent>

FocusPanel::FocusPanel(QWidget* parent)
    : QWidget(parent)
    , panel(this) {}

void FocusPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (panel)
        panel->raise();
}
