#include "ui/layout/WindowShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace {

// Alt Gr arrives as its own modifier; a student who reaches for the right-hand Alt means the
// same chord.
QList<QKeySequence> altChords(Qt::Key key) {
    return {QKeySequence(QKeyCombination(Qt::AltModifier, key)),
            QKeySequence(QKeyCombination(Qt::GroupSwitchModifier, key))};
}

} // namespace

WindowShortcuts::WindowShortcuts(QWidget* window, Actions actions, QObject* parent)
    : QObject(parent) {
    add(window, Qt::Key_M, std::move(actions.menu));
    add(window, Qt::Key_B, std::move(actions.binoculars));
    add(window, Qt::Key_P, std::move(actions.progress));
    add(window, Qt::Key_Escape, std::move(actions.quit));
}

// The shortcuts belong to the window, which outlives the interface that acts on them.
WindowShortcuts::~WindowShortcuts() {
    for (const QPointer<QShortcut>& shortcut : std::as_const(m_shortcuts))
        delete shortcut.data();
}

void WindowShortcuts::add(QWidget* window, Qt::Key key, std::function<void()> action) {
    if (!window || !action)
        return;
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(altChords(key));
    shortcut->setContext(Qt::WindowShortcut);
    // A held chord's key repeats while Alt stays down; the menu is toggled once per press.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
    m_shortcuts.append(shortcut);
}
