#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <vector>

namespace platform {

// The keyboard as the frame sees it: which keys are held, and which went down or came up since
// the previous frame. Key events between frames are queued and applied when a frame begins,
// so a press and release within one frame still shows as both "went down" and "came up".
class Keyboard : public QObject {
    Q_OBJECT
public:
    // Feeds this keyboard from the application's key events (not consumed).
    void listenToApplication();

    // Queue a key change, as the application's events do; tests call these between frames.
    void press(int key);
    void release(int key);
    void releaseAll();

    void beginFrame();

    bool held(int key) const { return m_held.contains(key); }
    bool wentDown(int key) const { return m_wentDown.contains(key); }
    bool cameUp(int key) const { return m_cameUp.contains(key); }
    // No key held, none went down or came up this frame, and no change waits for the next one.
    bool isQuiet() const {
        return m_queue.empty() && m_held.isEmpty() && m_wentDown.isEmpty() && m_cameUp.isEmpty();
    }

signals:
    // A key change was queued for the next frame.
    void changeQueued();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press at `timestamp` undoes the not yet applied release of the same key.
    bool takeBackRepeatedRelease(int key, quint64 timestamp);

    struct Change {
        int key;
        bool down;
    };

    std::vector<Change> m_queue;
    QSet<int> m_pressedState; // as of the last queued change
    QSet<int> m_held;
    QSet<int> m_wentDown;
    QSet<int> m_cameUp;
    QHash<int, quint64> m_queuedReleaseTimes; // key releases of the coming frame, by timestamp
    bool m_listening = false;
};

} // namespace platform
