/*
 * Recolours one label as the pointer enters and leaves the widget. The label is found by a task
 * queued in the constructor, since no children exist at that time; until it has run, or without a
 * current frame loop, the colour changes do nothing.
 */
#include "ui/widgets/TextHighlight.h"

#include "platform/FrameLoop.h"

#include <QLabel>

TextHighlight::TextHighlight(QWidget* parent)
    : QWidget(parent) {
    if (platform::FrameLoop* loop = platform::FrameLoop::current())
        loop->tasks().invoke(this, QStringLiteral("TakeFirstLabel"), 0.0, [this] { takeFirstLabel(); });
}

void TextHighlight::takeFirstLabel() {
    label = findChild<QLabel*>();
}

void TextHighlight::ChangeHighlightColor() {
    colourLabel(highlightTextColor);
}

void TextHighlight::ChangeNormalColor() {
    colourLabel(normalTextColor);
}

void TextHighlight::colourLabel(const QColor& colour) {
    if (!label)
        return;
    QPalette palette = label->palette();
    // Changing a copy of the label's palette keeps its other colours.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void TextHighlight::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    ChangeHighlightColor();
}

void TextHighlight::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    ChangeNormalColor();
}
