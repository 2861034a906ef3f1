#pragma once

#include <QBoxLayout>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Lays the columns of a box side by side while the box is wide enough for all of them, and one
// below the other when it is not, so that a narrow window scrolls down instead of sideways.
class ColumnReflow : public QObject {
    Q_OBJECT
public:
    // `columns` is the layout of the columns; the width of `space`, the room the columns' widget
    // is given (a scroll area's viewport, say), decides. `narrow` is how they lie when they do not
    // fit side by side: the first on top, or the last. `followed`, when given, learns each way the
    // columns come to lie: true side by side.
    ColumnReflow(QWidget* space, QBoxLayout* columns, QBoxLayout::Direction narrow = QBoxLayout::TopToBottom,
                 std::function<void(bool)> followed = {});

    bool isSideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthSideBySide() const;
    void follow();

    QPointer<QWidget> m_space;
    QPointer<QBoxLayout> m_columns;
    QBoxLayout::Direction m_narrow;
    std::function<void(bool)> m_followed;
};
