#include "platform/Keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

void Keyboard::listenToApplication() {
    if (m_listening || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_listening = true;
}

void Keyboard::press(int key) {
    m_queue.push_back({key, true});
    m_pressedState.insert(key);
}

void Keyboard::release(int key) {
    m_queue.push_back({key, false});
    m_pressedState.remove(key);
}

void Keyboard::releaseAll() {
    const QSet<int> pressed = m_pressedState;
    for (int key : pressed)
        release(key);
}

void Keyboard::beginFrame() {
    m_wentDown.clear();
    m_cameUp.clear();
    for (const Change& change : m_queue) {
        if (change.down) {
            if (!m_held.contains(change.key))
                m_wentDown.insert(change.key);
            m_held.insert(change.key);
        } else {
            if (m_held.contains(change.key))
                m_cameUp.insert(change.key);
            m_held.remove(change.key);
        }
    }
    m_queue.clear();
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Qt delivers one key event to several objects on its way to the focus widget; only
        // the one addressed to a window is taken, so each press counts once.
        if (!watched->isWindowType())
            break;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyPress)
            press(keyEvent->key());
        else
            release(keyEvent->key());
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys released while another program has the focus never reach us.
        releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
