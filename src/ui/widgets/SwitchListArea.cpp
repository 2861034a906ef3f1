#include "ui/widgets/SwitchListArea.h"

#include <QEvent>
#include <QScrollBar>

SwitchListArea::SwitchListArea(QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SwitchListArea::setContents(QWidget* contents) {
    setWidget(contents);
    contents->installEventFilter(this);
}

QSize SwitchListArea::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // Room for the scroll bar, so that a list that has to scroll does not cover its entries.
    const int bar = verticalScrollBar()->sizeHint().width();
    return widget()->sizeHint() + QSize(frame + bar, frame);
}

// Entries come and go while the list may be hidden, when no layout request reaches it; their
// arrival and departure tell it too.
bool SwitchListArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            updateGeometry();
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
