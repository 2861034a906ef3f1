#include "ui/widgets/TextEntryField.h"

#include "content/Utils.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The tags the check log writes, matched as the copy grader strips them.
const QRegularExpression& colourTag() {
    static const QRegularExpression tag(QStringLiteral("<color(.*?)>|</color>"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

// "=green", "=\"green\"" or "=#00ff00" to the bare colour name.
QString colourNameOf(QString tagValue) {
    tagValue = tagValue.trimmed();
    if (tagValue.startsWith(QLatin1Char('=')))
        tagValue.remove(0, 1);
    tagValue = tagValue.trimmed();
    if (tagValue.size() >= 2 &&
        (tagValue.front() == QLatin1Char('"') || tagValue.front() == QLatin1Char('\'')))
        tagValue = tagValue.mid(1, tagValue.size() - 2);
    return tagValue.trimmed().toLower();
}

void appendRun(QList<TextEntryField::Run>& runs, const QString& text, const QColor& colour, bool underlined) {
    if (text.isEmpty())
        return;
    if (!runs.isEmpty() && runs.last().colour == colour && runs.last().underlined == underlined) {
        runs.last().text += text;
        return;
    }
    runs.append({text, colour, underlined});
}

bool editsText(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return false;
    return !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

} // namespace

TextEntryField::TextEntryField(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        for (QLabel* placeholder : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            placeholder->update();
    });
}

void TextEntryField::childEvent(QChildEvent* event) {
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QLineEdit::childEvent(event);
}

bool TextEntryField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !text().isEmpty() && qobject_cast<QLabel*>(watched))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

void TextEntryField::setInteractive(bool interactive) {
    setEnabled(interactive);
}

void TextEntryField::setTagStyle(const QString& colourName, const QColor& colour, bool underlined) {
    m_tagStyles.insert(colourName.toLower(), {colour, underlined});
    update();
}

TextEntryField::TagStyle TextEntryField::styleFor(const QString& colourName) const {
    const auto styled = m_tagStyles.constFind(colourName);
    if (styled != m_tagStyles.constEnd())
        return *styled;
    return {QColor(colourName), false};
}

bool TextEntryField::hasColourTags() const {
    return colourTag().match(text()).hasMatch();
}

QList<TextEntryField::Run> TextEntryField::shownRuns() const {
    const QString raw = text();
    QList<Run> runs;
    // Tags nest: a closing tag returns to the colour of the enclosing one.
    QList<TagStyle> open;
    const auto current = [&open]() { return open.isEmpty() ? TagStyle{} : open.last(); };
    qsizetype at = 0;
    auto tags = colourTag().globalMatch(raw);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        appendRun(runs, raw.mid(at, tag.capturedStart() - at), current().colour, current().underlined);
        if (tag.capturedStart(1) >= 0)
            open.append(styleFor(colourNameOf(tag.captured(1))));
        else if (!open.isEmpty())
            open.removeLast();
        at = tag.capturedEnd();
    }
    appendRun(runs, raw.mid(at), current().colour, current().underlined);
    return runs;
}

void TextEntryField::paintEvent(QPaintEvent* event) {
    if (!hasColourTags()) {
        QLineEdit::paintEvent(event);
        return;
    }
    paintRuns(shownRuns());
}

void TextEntryField::paintRuns(const QList<Run>& runs) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // The same inner rectangle and side margin in which QLineEdit draws its own text.
    constexpr int kSideMargin = 2;
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(area);
    const QColor ownText =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QFontMetrics metrics(font());
    const int baseline = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();
    int x = area.left() + kSideMargin;
    for (const Run& run : runs) {
        QFont runFont = font();
        runFont.setUnderline(run.underlined);
        painter.setFont(runFont);
        painter.setPen(run.colour.isValid() ? run.colour : ownText);
        painter.drawText(x, baseline, run.text);
        x += QFontMetrics(runFont).horizontalAdvance(run.text);
    }
}

void TextEntryField::keyPressEvent(QKeyEvent* event) {
    // The caret of the tagged text would sit among invisible tags: an edit of a graded copy
    // goes on from its plain text.
    if (hasColourTags() && !isReadOnly() && editsText(event)) {
        setText(Utils::StripHtmlTags(text()));
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}
