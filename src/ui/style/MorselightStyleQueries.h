#pragma once

#include "ui/style/MorselightLook.h"

#include <QLatin1StringView>
#include <QMargins>
#include <QSize>

class QColor;
class QWidget;

// What the style asks of a widget and its look, both where it polishes the widget and where it
// draws and measures it.
namespace MorselightStyleQueries {

bool hasAncestorNamed(const QWidget* widget, QLatin1StringView name);
bool inScope(const QWidget* widget, MorselightLook::Scope scope);
// Whether the look draws a box of its own behind the widget.
bool hasBox(const MorselightLook::Look& look);
double typeScaleOf(const QWidget* widget);
QColor inkOf(const MorselightLook::Look& look, bool enabled);
QMargins frameOf(const MorselightLook::Look& look);
QSize boxedSize(const MorselightLook::Look& look, QSize contents, double typeScale);
// Buttons, entries and dropdowns, which the style paints whole.
bool drawsOwnControl(const QWidget* widget);
bool isDropdownList(const QWidget* widget);

} // namespace MorselightStyleQueries
