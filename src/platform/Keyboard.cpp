#include "platform/Keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <iterator>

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
    emit changeQueued();
}

void Keyboard::release(int key) {
    m_queue.push_back({key, false});
    m_pressedState.remove(key);
    emit changeQueued();
}

void Keyboard::releaseAll() {
    const QSet<int> pressed = m_pressedState;
    for (int key : pressed)
        release(key);
}

// The X server repeats a held key as a release and a press with one timestamp. Qt marks the pair
// as a repeat only when the press is already waiting as the release is read, which a busy
// program misses; a dash held past the repeat delay would then split in two. A release that
// has not reached a frame yet and is followed by a press of the same moment is such a pair.
bool Keyboard::takeBackRepeatedRelease(int key, quint64 timestamp) {
    const auto queued = m_queuedReleaseTimes.constFind(key);
    if (queued == m_queuedReleaseTimes.constEnd() || *queued != timestamp || timestamp == 0)
        return false;
    m_queuedReleaseTimes.remove(key);
    for (auto change = m_queue.rbegin(); change != m_queue.rend(); ++change) {
        if (change->key == key && !change->down) {
            m_queue.erase(std::next(change).base());
            m_pressedState.insert(key);
            return true;
        }
    }
    return false;
}

void Keyboard::beginFrame() {
    m_queuedReleaseTimes.clear();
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
        if (event->type() == QEvent::KeyPress) {
            if (!takeBackRepeatedRelease(keyEvent->key(), keyEvent->timestamp()))
                press(keyEvent->key());
        } else {
            release(keyEvent->key());
            m_queuedReleaseTimes.insert(keyEvent->key(), keyEvent->timestamp());
        }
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
