/*
 * Checks that a control can be hit at its centre, then sends mouse and key events to the native
 * handle of its top-level window. Clicks pass through whyNotClickable first, while keys are sent
 * without such a check. replaceText and choose both begin with a click, because the keys they send
 * afterwards depend on the focus or the popup which that click brings about.
 */
#include "StudentInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace student {

namespace {

// Null for a null widget, and also while the top-level widget has no native window yet.
QWindow* handleOf(QWidget* window) {
    return window ? window->window()->windowHandle() : nullptr;
}

// Events go to the window, so the centre is given in its coordinates: a 100 by 40 control at (10,
// 20) is hit at (59, 39).
QPoint centreInWindow(QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

} // namespace

// The checks run from the window inwards and the first that fails gives the reason.
QString whyNotClickable(QWidget* control) {
    if (!control)
        return QStringLiteral("there is no such control");
    QWidget* window = control->window();
    const QString name = control->objectName();
    if (!window->isVisible())
        return name + QStringLiteral(": its window is not shown");
    // Asked relative to the window, so a hidden parent between the two counts as well.
    if (!control->isVisibleTo(window))
        return name + QStringLiteral(": it is hidden");
    if (!control->isEnabled())
        return name + QStringLiteral(": it is disabled");
    // childAt returns the deepest visible child, so a label inside a button is accepted as a hit
    // on the button.
    const QWidget* hit = window->childAt(centreInWindow(control));
    if (!hit || (hit != control && !control->isAncestorOf(hit))) {
        const QString cover =
            hit ? QString::fromLatin1(hit->metaObject()->className()) + QLatin1Char(' ') + hit->objectName()
                : QStringLiteral("nothing (outside the window)");
        return name + QStringLiteral(": its centre shows ") + cover;
    }
    return QString();
}

bool canClick(QWidget* control) {
    return whyNotClickable(control).isEmpty();
}

bool click(QWidget* control, Qt::MouseButton button) {
    if (!canClick(control))
        return false;
    QTest::mouseClick(handleOf(control), button, Qt::NoModifier, centreInWindow(control));
    return true;
}

void keyClick(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    keyPress(window, key, modifiers);
    keyRelease(window, key, modifiers);
}

namespace {

// Keys beyond the printable range (Escape, Tab, the modifiers, ...) carry no text, as a real
// keyboard's do for the widgets that act on them; Qt's test helpers cannot name every one.
void sendKey(QTest::KeyAction action, QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    // Key_Escape is the lowest of Qt's non-character key codes. Return, Delete and the arrows
    // therefore take this branch, while Key_A goes to the helpers below.
    if (key >= Qt::Key_Escape)
        QTest::sendKeyEvent(action, handleOf(window), Qt::Key(key), QString(), modifiers);
    else if (action == QTest::Press)
        QTest::keyPress(handleOf(window), Qt::Key(key), modifiers);
    else
        QTest::keyRelease(handleOf(window), Qt::Key(key), modifiers);
}

} // namespace

void keyPress(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    sendKey(QTest::Press, window, key, modifiers);
}

void keyRelease(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    sendKey(QTest::Release, window, key, modifiers);
}

void typeText(QWidget* window, const QString& text) {
    QWindow* handle = handleOf(window);
    for (const QChar character : text) {
        // toLatin1 gives 0 for a character outside Latin-1.
        const char latin = character.toLatin1();
        if (latin != 0) {
            QTest::keyClick(handle, latin);
            continue;
        }
        // Beyond Latin-1 there is no key to name; the text travels as a key event does.
        QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

bool replaceText(QLineEdit* field, const QString& text) {
    if (!click(field))
        return false;
    QWidget* window = field->window();
    // Deleting the selection first means that an empty text still clears the field.
    keyClick(window, Qt::Key_A, Qt::ControlModifier);
    keyClick(window, Qt::Key_Delete);
    typeText(window, text);
    keyClick(window, Qt::Key_Return);
    return true;
}

// The range is checked before the click, so a bad option leaves the popup closed.
bool choose(QComboBox* dropdown, int option) {
    if (!dropdown || option < 0 || option >= dropdown->count() || !click(dropdown))
        return false;
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    // The sign gives the direction: from row 1 to option 3 is two presses of Down, to option 0 one
    // of Up. With 0 steps only Return is sent.
    const int steps = option - dropdown->view()->currentIndex().row();
    for (int i = 0; i < std::abs(steps); ++i)
        keyClick(popup, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    keyClick(popup, Qt::Key_Return);
    // Reads the result from the dropdown itself, so arrows that ended on another row give false.
    return dropdown->currentIndex() == option;
}

} // namespace student
