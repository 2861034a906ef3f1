#pragma once

#include <QStringList>

class QWidget;

// What keeps the controls of a window from being used with a finger: a control smaller than a
// fingertip, two controls too close to tell apart, text too small to read at arm's length, and,
// as for any window, a control cut off or lying over another. Lists that scroll are scrolled to
// each of their controls in turn, so a control counts as cut off only when it cannot be seen
// whole even then. Controls covered by a screen above them are not the student's to use and
// are left out.
class TouchLayoutFindings {
public:
    struct Rules {
        int targetSide = 48;
        int targetGap = 8;
        int textPixels = 16;
    };

    // One line per finding about the shown controls inside `root`, a part of `window`, naming
    // the controls; empty when every one of them can be used.
    static QStringList inWindow(QWidget* window, const QWidget* root, const Rules& rules);
    static QStringList inWindow(QWidget* window, const QWidget* root) {
        return inWindow(window, root, Rules());
    }
};
