#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <Qt>
#include <functional>

class QShortcut;
class QWidget;

// The trainer's Alt shortcuts, made the window's own. Qt's shortcut handling reads Alt from the
// key event that carries the letter, so a chord pressed and let go between two frames, or Alt
// latched by Sticky Keys, reaches them as surely as Alt held down does; and a key taken as a
// shortcut never reaches the widget with the focus, so the M of Alt + M is not typed into the
// check log. Alt Gr plays each chord too: where the key event carries it as a modifier, through
// the same shortcuts; where it does not (X11 sends Alt Gr as a level shift that Qt does not
// report), by the window's key events, Alt Gr's own press and release among them.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> menu;       // Alt + M
        std::function<void()> binoculars; // Alt + B
        std::function<void()> progress;   // Alt + P
        std::function<void()> quit;       // Alt + Escape
    };

    // The shortcuts act while `window` is the active window; they go when this object does.
    WindowShortcuts(QWidget* window, const Actions& actions, QObject* parent = nullptr);
    ~WindowShortcuts() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(QWidget* window, Qt::Key key, const std::function<void()>& action);
    // Whether the event is a key press of a chord played with Alt Gr held; if so, acts on it.
    bool takeAltGrChord(const QObject* watched, const QEvent* event);

    QPointer<QWidget> m_window;
    QHash<int, std::function<void()>> m_actions;
    QList<QPointer<QShortcut>> m_shortcuts;
    bool m_altGrDown = false;
};
