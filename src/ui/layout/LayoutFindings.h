#pragma once

#include <QStringList>

class QWidget;

// Where the shown controls of a window lie: the ones that lie over one another, and the ones that
// the panels around them cut off, so that part of them cannot be seen without scrolling. Both
// the screenshot tours and the layout tests read a window through it.
class LayoutFindings {
public:
    // One line per finding, naming the controls; empty when everything can be seen and used.
    static QStringList inWindow(const QWidget* window);
    // Whether the student can see and use the widget: a button, switch, field, dropdown or a
    // label with text, shown, and not inside a group that has faded out.
    static bool isShownControl(const QWidget* widget, const QWidget* window);
    // The widget's object name, or its class and the names of the widgets around it.
    static QString nameOf(const QWidget* widget);
};
