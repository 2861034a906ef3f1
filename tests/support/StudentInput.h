#pragma once

#include <QString>
#include <Qt>

class QComboBox;
class QLineEdit;
class QWidget;

// Input as a person gives it: delivered to the control's top-level window, so that Qt's own
// delivery decides which widget receives it (the widget under the pointer for clicks, the focus
// widget for keys) and shortcuts and event filters take part.
namespace student {

// Whether a click at the centre of `control` would reach it: shown, usable, and not covered
// there by another widget.
bool canClick(QWidget* control);
// Why a click at the centre of `control` would not reach it; empty when it would.
QString whyNotClickable(QWidget* control);
// Clicks at the centre of `control`; false, with nothing clicked, when a student could not.
bool click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);

void keyClick(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void keyPress(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void keyRelease(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text key by key into whatever has the focus in that window.
void typeText(QWidget* window, const QString& text);

// Clicks into the field, selects what it holds, types `text` over it and presses Return.
bool replaceText(QLineEdit* field, const QString& text);
// Opens the dropdown with a click and picks the option with the arrow keys and Return.
bool choose(QComboBox* dropdown, int option);

} // namespace student
