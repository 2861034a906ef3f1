/*
 * Shows and hides the parent widget as the box's window, and passes text to labels that may be
 * absent.
 */
#include "ui/widgets/PopUpWindowController.h"

#include <QLabel>

PopUpWindowController::PopUpWindowController(QWidget* parent)
    : QWidget(parent) {}

void PopUpWindowController::SetSize(int width, int Height) {
    resize(width, Height);
}

void PopUpWindowController::SetText(const QString& text) {
    if (QWidget* window = parentWidget())
        window->show();
    if (ScreenText)
        ScreenText->setText(text);
}

void PopUpWindowController::OnOKButtonClick() {
    // Hidden before the event is raised, so a handler that sets a new message leaves the window
    // open.
    if (QWidget* window = parentWidget())
        window->hide();
    ButtonOKClickEvent.raise();
}

void PopUpWindowController::ShowClock(const QString& time) {
    if (!clockPanel)
        return;
    clockPanel->show();
    // The time goes into the first label found in the panel.
    if (auto* clockText = clockPanel->findChild<QLabel*>())
        clockText->setText(time);
}
