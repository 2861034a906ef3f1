/*
 * Connects the two buttons of a confirmation popup to their answers. A click first raises the
 * matching static event, then hides the question through the current LayoutView; a confirmation
 * goes on to reset the settings there. The events belong to the class, so their listeners are
 * shared by all instances and outlive each of them.
 */
#include "ui/widgets/PopupScreen.h"

#include "morse/LayoutView.h"

#include <QLabel>
#include <QPushButton>

namespace {
QLabel* questionLabelIn(QWidget* box) {
    if (!box)
        return nullptr;
    // A label passed directly is taken as it is, because findChild searches only below the box and
    // would miss it.
    if (auto* label = qobject_cast<QLabel*>(box))
        return label;
    return box->findChild<QLabel*>();
}
} // namespace

PopupScreen::PopupScreen(QPushButton* confirmBtn, QPushButton* cancelBtn, QWidget* popupTextBox,
                         SceneObject* parent)
    : SceneObject(QStringLiteral("PopupScreen"), parent)
    , ConfirmBtn(confirmBtn)
    , CancelBtn(cancelBtn)
    , PopupTextBox(popupTextBox) {
    if (ConfirmBtn)
        connect(ConfirmBtn, &QPushButton::clicked, this, &PopupScreen::OnConfirm);
    if (CancelBtn)
        connect(CancelBtn, &QPushButton::clicked, this, &PopupScreen::OnCancel);
}

QString PopupScreen::resetQuestion() {
    return QStringLiteral("Are you sure you want to reset to the default values?");
}

void PopupScreen::start() {
    AddText(resetQuestion());
}

void PopupScreen::AddText(const QString& txt) {
    // Without a box, or with no label in it, the text is dropped.
    if (QLabel* label = questionLabelIn(PopupTextBox))
        label->setText(txt);
}

void PopupScreen::OnConfirm() {
    PopupConfirmEvent.raise();
    LayoutView& layout = LayoutView::current();
    layout.hideResetQuestion();
    layout.resetToDefaults();
}

void PopupScreen::OnCancel() {
    PopupCancelEvent.raise();
    LayoutView::current().hideResetQuestion();
}

void PopupScreen::RemoveListeners() {
    PopupConfirmEvent.clear();
    PopupCancelEvent.clear();
}
