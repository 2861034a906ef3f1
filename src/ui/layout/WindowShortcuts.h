#pragma once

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
// check log. Alt Gr plays each chord too.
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
    WindowShortcuts(QWidget* window, Actions actions, QObject* parent = nullptr);
    ~WindowShortcuts() override;

private:
    void add(QWidget* window, Qt::Key key, std::function<void()> action);

    QList<QPointer<QShortcut>> m_shortcuts;
};
