#pragma once

#include <QString>
#include <QWidget>

// A place on the screen that is a key: holding a finger (or the mouse button) on it holds the
// space bar as the keyboard snapshot sees it, and lifting it lets the space bar go. Whatever
// reads the space bar from the snapshot, the key decoder above all, cannot tell the two apart.
// A touch is taken as a touch, so the mouse press that the window system would make of it
// never arrives to key a second time.
class TouchKeyArea : public QWidget {
    Q_OBJECT
public:
    explicit TouchKeyArea(const QString& hint, QWidget* parent = nullptr);

    bool isHeld() const { return m_held; }
    // The words drawn along its foot; none while there is nothing to key.
    void setHintShown(bool shown);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hold();
    void letGo();

    QString m_hint;
    bool m_hintShown = true;
    bool m_held = false;
};
