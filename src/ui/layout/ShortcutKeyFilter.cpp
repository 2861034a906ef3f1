/*
 * Stops the trainer's Alt shortcuts on their way to a widget. Installed on the application, the
 * filter is asked about events before their receivers are, and swallows those that
 * isShortcutForAWidget picks out.
 */
#include "ui/layout/ShortcutKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

ShortcutKeyFilter::ShortcutKeyFilter(QObject* parent)
    : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ShortcutKeyFilter::~ShortcutKeyFilter() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool ShortcutKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (isShortcutForAWidget(watched, event)) {
        // An accepted ShortcutOverride makes Qt send the key as an ordinary press instead of
        // firing a shortcut; that press is then stopped here too.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The window's own event is left alone: the keyboard snapshot reads that one.
bool ShortcutKeyFilter::isShortcutForAWidget(const QObject* watched, const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Further modifiers do not matter: Alt + Shift + M is stopped as well.
    if (!(key->modifiers() & (Qt::AltModifier | Qt::GroupSwitchModifier)))
        return false;
    return key->key() == Qt::Key_M || key->key() == Qt::Key_B || key->key() == Qt::Key_P ||
           key->key() == Qt::Key_Escape;
}
