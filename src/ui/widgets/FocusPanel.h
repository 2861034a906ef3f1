#pragma once

#include <QPointer>
#include <QWidget>

// A panel that comes to the front of its siblings when pressed, so that it is drawn above
// the panels it overlaps.
class FocusPanel : public QWidget {
    Q_OBJECT
public:
    explicit FocusPanel(QWidget* parent = nullptr);

    QPointer<QWidget> panel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
