#pragma once

#include <QScrollArea>

// A scrolling area for a list of switches whose entries come and go. It asks for the height of
// all its entries, so that the layout around it gives it that much where there is room and the
// controls after it follow right below; where there is less, the list scrolls. A plain scroll
// area keeps the size its contents had when it first measured them.
class SwitchListArea : public QScrollArea {
    Q_OBJECT
public:
    explicit SwitchListArea(QWidget* parent = nullptr);

    // Takes `contents` as the scrolled widget and follows its size from now on.
    void setContents(QWidget* contents);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
