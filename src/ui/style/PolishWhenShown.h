#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// Keeps the style from polishing a widget tree that is hidden until the tree is first shown.
//
// The style gives every widget it polishes a font and a palette of its own. A window polishes
// all of its widgets when it opens, hidden ones included, so a tree that a run never shows (the
// layout not chosen) would pay for a look that nobody sees. While the tree waits, the polish that Qt sends to
// its widgets is held back; when one of them is shown, the whole tree is polished and laid out anew before it
// is drawn, as if nothing had been held back.
class PolishWhenShown : public QObject {
    Q_OBJECT
public:
    // Holds back the polish of every widget tree made inside `parent` from now on, each until
    // it is first shown.
    static void holdEveryTreeAddedTo(QWidget* parent);
    // Polishes now the trees inside `parent` that are no longer hidden from it, those that will
    // be seen as soon as the window is; the hidden ones keep waiting.
    static void polishTreesShownIn(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches `tree` until it is shown; the watcher lives with the tree.
    explicit PolishWhenShown(QWidget* tree);

    bool liesInTree(const QObject* object) const;
    void polishTree();

    QPointer<QWidget> m_tree;
    bool m_done = false;
};
