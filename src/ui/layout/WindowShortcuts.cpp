#include "ui/layout/WindowShortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// Alt Gr arrives as its own modifier; a student who reaches for the right-hand Alt means the
// same chord.
QList<QKeySequence> altChords(Qt::Key key) {
    return {QKeySequence(QKeyCombination(Qt::AltModifier, key)),
            QKeySequence(QKeyCombination(Qt::GroupSwitchModifier, key))};
}

} // namespace

WindowShortcuts::WindowShortcuts(QWidget* window, const Actions& actions, QObject* parent)
    : QObject(parent)
    , m_window(window) {
    add(window, Qt::Key_M, actions.menu);
    add(window, Qt::Key_B, actions.binoculars);
    add(window, Qt::Key_P, actions.progress);
    add(window, Qt::Key_Escape, actions.quit);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

// The shortcuts belong to the window, which outlives the interface that acts on them.
WindowShortcuts::~WindowShortcuts() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    for (const QPointer<QShortcut>& shortcut : std::as_const(m_shortcuts))
        delete shortcut.data();
}

void WindowShortcuts::add(QWidget* window, Qt::Key key, const std::function<void()>& action) {
    if (!window || !action)
        return;
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(altChords(key));
    shortcut->setContext(Qt::WindowShortcut);
    // A held chord's key repeats while Alt stays down; the menu is toggled once per press.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, action);
    m_shortcuts.append(shortcut);
    m_actions.insert(key, action);
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationDeactivate)
        m_altGrDown = false; // its release goes to the program that has the focus then
    if (takeAltGrChord(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

// Only the event addressed to the window is read: it comes before the focused widget's, which
// is then never sent, so the letter is not typed.
bool WindowShortcuts::takeAltGrChord(const QObject* watched, const QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !m_window || watched != m_window->windowHandle())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_AltGr) {
        m_altGrDown = press;
        return false;
    }
    const auto action = m_actions.constFind(key->key());
    if (!m_altGrDown || action == m_actions.constEnd())
        return false;
    if (press && !key->isAutoRepeat())
        (*action)();
    return true;
}
