#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

// Colours the label inside it while the pointer is over it. The label is the first one among
// its children, looked up at the first frame, once the layout has filled the widget.
class TextHighlight : public QWidget {
    Q_OBJECT
public:
    explicit TextHighlight(QWidget* parent = nullptr);

    void ChangeHighlightColor();
    void ChangeNormalColor();

    QColor normalTextColor = QColor(0x1f, 0x23, 0x28);
    QColor highlightTextColor = QColor(0x09, 0x69, 0xda);
    QPointer<QLabel> label;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void takeFirstLabel();
    void colourLabel(const QColor& colour);
};
