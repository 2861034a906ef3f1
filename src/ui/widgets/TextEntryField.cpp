/*
 * Draws a line edit whose text holds colour tags, and leaves untagged text to QLineEdit. The raw
 * text is resolved into runs, layOut joins them and picks line starts and a font that fits,
 * cellsOf gives each character a rectangle, and paintRuns draws run by run into those cells. Size
 * hints and character lookups use the same layout, so they agree with the painting. Positions in
 * runs, line starts and cells count shown characters, without tags, whereas text() still includes
 * them.
 */
#include "ui/widgets/TextEntryField.h"

#include "content/Utils.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

namespace {

// The tags the check log writes, matched as the copy grader strips them.
const QRegularExpression& colourTag() {
    // The lazy group stops at the first closing bracket, so two tags on one line stay two matches.
    // The group takes part only in an opening tag, which is how shownRuns tells the two kinds
    // apart.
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
    // The length check keeps a lone quote from being treated as a quoted name.
    if (tagValue.size() >= 2 &&
        (tagValue.front() == QLatin1Char('"') || tagValue.front() == QLatin1Char('\'')))
        tagValue = tagValue.mid(1, tagValue.size() - 2);
    return tagValue.trimmed().toLower();
}

void appendRun(QList<TextEntryField::Run>& runs, const QString& text, const QColor& colour, bool underlined,
               bool struckThrough) {
    if (text.isEmpty())
        return;
    // Neighbouring pieces that look alike become one run: two green tags around "a" and "b" with
    // nothing between them give a single green "ab".
    if (!runs.isEmpty() && runs.last().colour == colour && runs.last().underlined == underlined &&
        runs.last().struckThrough == struckThrough) {
        runs.last().text += text;
        return;
    }
    runs.append({text, colour, underlined, struckThrough});
}

// The same side margin inside the contents rectangle at which QLineEdit draws its own text.
constexpr int kSideMargin = 2;
// Smaller than this a copy would no longer be read; a longer line is clipped instead.
constexpr qreal kSmallestShrink = 0.3;

QFont scaled(QFont font, qreal factor) {
    // A QFont holds its size either in pixels or in points, and pixelSize() is -1 in the second
    // case, so the unit in use is the one scaled. The floor of 1 keeps the size positive, as Qt
    // requires.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    else
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    return font;
}

QString lineOf(const QString& text, const QList<qsizetype>& starts, qsizetype line) {
    const qsizetype end = line + 1 < starts.size() ? starts.at(line + 1) : text.size();
    return text.mid(starts.at(line), end - starts.at(line));
}

qreal widestLine(const QString& text, const QList<qsizetype>& starts, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal widest = 0.0;
    for (qsizetype line = 0; line < starts.size(); ++line)
        widest = std::max(widest, metrics.horizontalAdvance(lineOf(text, starts, line)));
    return widest;
}

bool editsText(const QKeyEvent* event) {
    // These shortcuts can carry a control character as their text, so they must be ruled out
    // before the text test below; otherwise copying from a graded text would strip its tags.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return false;
    return !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

} // namespace

TextEntryField::TextEntryField(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Whether a placeholder label is painted depends on the text being empty, so each one has
        // to repaint when the text changes.
        for (QLabel* placeholder : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            placeholder->update();
        followGuide();
    });
}

void TextEntryField::wrapLike(QLabel* message) {
    // The former message must stop reporting here, or its resizes would still arrive at this
    // filter.
    if (m_guide)
        m_guide->removeEventFilter(this);
    m_guide = message;
    m_guideIdentity = message;
    if (m_guide)
        m_guide->installEventFilter(this);
    followGuide();
}

// A new text, or a new width of the field or of the message, may change the number of lines.
void TextEntryField::followGuide() {
    updateGeometry();
    update();
}

QList<qsizetype> TextEntryField::lineStartsOf(const QLabel* label) {
    // At least one start is returned in every case, so callers can rely on a first line at 0.
    QList<qsizetype> starts{0};
    if (!label || !label->wordWrap() || label->text().isEmpty())
        return starts;
    // A label draws plain text as QPainter does with word wrap: a text layout that breaks
    // between words, in the label's contents rectangle less its margin and indent.
    const int indent = std::max(0, label->indent());
    const int width = label->contentsRect().width() - 2 * label->margin() - indent;
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    starts.clear();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, and the next createLine continues from
        // there, so it has to be set before the loop advances.
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts.isEmpty() ? QList<qsizetype>{0} : starts;
}

void TextEntryField::childEvent(QChildEvent* event) {
    // A child is announced while its constructor is still running, when it is not yet recognisable
    // as a QLabel. Every child widget is therefore watched, and the label test waits until
    // eventFilter.
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QLineEdit::childEvent(event);
}

bool TextEntryField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_guideIdentity) {
        if (event->type() == QEvent::Resize)
            followGuide();
        return QLineEdit::eventFilter(watched, event);
    }
    // Returning true swallows the paint event, so the placeholder stays visible to the layout but
    // draws nothing over the text.
    if (event->type() == QEvent::Paint && !text().isEmpty() && qobject_cast<QLabel*>(watched))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

void TextEntryField::setInteractive(bool interactive) {
    setEnabled(interactive);
}

void TextEntryField::setTagStyle(const QString& colourName, const QColor& colour, bool underlined,
                                 bool struckThrough) {
    // Stored in lower case because colourNameOf lowers the tag's name as well: a style set for
    // "Green" is found for <color=GREEN>.
    m_tagStyles.insert(colourName.toLower(), {colour, underlined, struckThrough});
    update();
}

TextEntryField::TagStyle TextEntryField::styleFor(const QString& colourName) const {
    const auto styled = m_tagStyles.constFind(colourName);
    if (styled != m_tagStyles.constEnd())
        return *styled;
    // A name Qt does not know gives an invalid colour, which paintRuns replaces with the field's
    // own text colour.
    return {QColor(colourName), false};
}

bool TextEntryField::hasColourTags() const {
    return colourTag().match(text()).hasMatch();
}

// Walks the tags from left to right, emitting the text before each one in the style open at that
// point: "ab<color=green>c</color>d" gives "ab" plain, "c" green and "d" plain.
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
        appendRun(runs, raw.mid(at, tag.capturedStart() - at), current().colour, current().underlined,
                  current().struckThrough);
        // Group 1 has no start in a closing tag. A closing tag with nothing open is ignored but
        // still removed from the shown text.
        if (tag.capturedStart(1) >= 0)
            open.append(styleFor(colourNameOf(tag.captured(1))));
        else if (!open.isEmpty())
            open.removeLast();
        at = tag.capturedEnd();
    }
    appendRun(runs, raw.mid(at), current().colour, current().underlined, current().struckThrough);
    return runs;
}

void TextEntryField::paintEvent(QPaintEvent* event) {
    if (!hasColourTags()) {
        QLineEdit::paintEvent(event);
        return;
    }
    paintRuns(shownRuns());
}

// The same inner rectangle in which QLineEdit draws its own text.
QRect TextEntryField::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

// Takes over the message's line starts that fall inside the copy, then wraps whatever was typed
// beyond the message. Starts of 0, 12 and 24 with a copy of 15 characters leave 0 and 12.
QList<qsizetype> TextEntryField::guideLineStarts(const QString& shown, const QFont& font, int width) const {
    QList<qsizetype> starts;
    if (m_guide) {
        for (const qsizetype start : lineStartsOf(m_guide)) {
            if (start < shown.size())
                starts.append(start);
        }
    }
    if (starts.isEmpty() || starts.first() != 0)
        starts.prepend(0);
    // Characters typed past the end of the message go on in lines of the field's own width.
    const qsizetype guided = m_guide ? m_guide->text().size() : shown.size();
    const QFontMetricsF metrics(font);
    const qsizetype lineStart = starts.last();
    // The last guided line is already partly filled, so the extra characters begin at its width.
    // Taking at least one character keeps the loop from starting a second line at the same index.
    qreal x = metrics.horizontalAdvance(shown.mid(lineStart, std::max(guided, lineStart + 1) - lineStart));
    for (qsizetype i = std::max(guided, lineStart + 1); i < shown.size(); ++i) {
        const qreal advance = metrics.horizontalAdvance(shown.at(i));
        if (x + advance > width) {
            starts.append(i);
            x = 0.0;
        }
        x += advance;
    }
    return starts;
}

// Line breaks are chosen at the field's own font size and kept while the font shrinks, so the copy
// still breaks where the message does.
TextEntryField::Lines TextEntryField::layOut(Fit fit) const {
    Lines lines;
    for (const Run& run : shownRuns())
        lines.text += run.text;
    lines.area = textArea();
    lines.font = font();
    const int width = lines.area.width() - 2 * kSideMargin;
    lines.starts = hasColourTags() ? guideLineStarts(lines.text, lines.font, width) : QList<qsizetype>{0};
    const qreal widest = widestLine(lines.text, lines.starts, lines.font);
    // A widest line of 250 pixels in a width of 200 scales the font by 0.8. The check for a
    // positive width avoids shrinking before the field has a real size.
    if (widest > width && width > 0)
        lines.font = scaled(lines.font, std::max(kSmallestShrink, qreal(width) / widest));
    // A panel without room for every line gives the field less than it asks for: the lines
    // are then drawn smaller rather than cut off.
    const int needed = int(lines.starts.size()) * lineSpacing(lines);
    if (fit == Fit::WidthAndHeight && needed > lines.area.height() && lines.area.height() > 0)
        lines.font = scaled(lines.font, std::max(kSmallestShrink, qreal(lines.area.height()) / needed));
    return lines;
}

int TextEntryField::lineSpacing(const Lines& lines) const {
    return QFontMetrics(lines.font).lineSpacing();
}

QList<qsizetype> TextEntryField::shownLineStarts() const {
    return layOut().starts;
}

QSize TextEntryField::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    if (!hasColourTags())
        return hint;
    // Fitted to the width only. If the present height counted too, a squeezed field would shrink
    // its lines, ask for less height and never grow back.
    const Lines lines = layOut(Fit::Width);
    const int oneLine = QFontMetrics(font()).height();
    const int allLines = int(lines.starts.size()) * lineSpacing(lines);
    // QLineEdit's hint already has room for one line, so only the rest is added: a hint of 24 with
    // a line height of 16 and three lines spaced 16 apart becomes 24 + 32 = 56.
    hint.setHeight(hint.height() + std::max(0, allLines - oneLine));
    return hint;
}

QSize TextEntryField::minimumSizeHint() const {
    QSize hint = QLineEdit::minimumSizeHint();
    // The minimum is raised to the full hint so that a layout respecting it does not squeeze the
    // wrapped lines.
    hint.setHeight(std::max(hint.height(), sizeHint().height()));
    return hint;
}

void TextEntryField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (hasColourTags())
        followGuide();
}

QList<QRect> TextEntryField::cellsOf(const Lines& lines) const {
    QList<QRect> cells;
    cells.reserve(lines.text.size());
    const QFontMetricsF metrics(lines.font);
    const int spacing = lineSpacing(lines);
    // Centres the block of lines: two lines of 15 in a height of 40 start 5 below the top. When
    // the lines are taller than the area, the block begins above it.
    const int firstTop = lines.area.top() + (lines.area.height() - int(lines.starts.size()) * spacing) / 2;
    qsizetype line = 0;
    qreal x = 0.0;
    for (qsizetype i = 0; i < lines.text.size(); ++i) {
        if (line + 1 < lines.starts.size() && i == lines.starts.at(line + 1)) {
            ++line;
            x = 0.0;
        }
        const qreal advance = metrics.horizontalAdvance(lines.text.at(i));
        const int left = lines.area.left() + kSideMargin + qRound(x);
        // The width is the difference of two rounded edges, so cells join without gaps or
        // overlaps: advances of 7.4 give edges at 0, 7, 15 and 22. Underlines of adjacent
        // characters thus form one unbroken line.
        cells.append(QRect(left, firstTop + int(line) * spacing, qRound(x + advance) - qRound(x), spacing));
        x += advance;
    }
    return cells;
}

QRect TextEntryField::shownCharacterRect(qsizetype index) const {
    if (!hasColourTags()) {
        if (index < 0 || index >= text().size())
            return {};
        const QFontMetrics metrics(font());
        const QRect area = textArea();
        const int x = area.left() + kSideMargin + metrics.horizontalAdvance(text().left(index));
        return {x, area.top(), metrics.horizontalAdvance(text().at(index)), area.height()};
    }
    const QList<QRect> cells = cellsOf(layOut());
    return index >= 0 && index < cells.size() ? cells.at(index) : QRect();
}

// The runs must be those shownRuns gives for the present text, because the cells come from a fresh
// layout of it and are matched to the runs' characters purely by count.
void TextEntryField::paintRuns(const QList<Run>& runs) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The base paintEvent is bypassed for tagged text, so the frame and background have to be
    // drawn here.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const Lines lines = layOut();
    painter.setClipRect(lines.area);
    painter.setFont(lines.font);
    const QColor ownText =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QFontMetrics metrics(lines.font);
    // Drawn by hand rather than by the font, so that every wrong character, a filler at the very
    // end included, carries the same line whatever glyph stands above it.
    const int underlineGap = std::max(1, metrics.underlinePos());
    const int underlineWidth = std::max(1, metrics.lineWidth());
    // Across the middle of a capital, where a hand would strike a letter out.
    const int strikeHeight = std::max(1, metrics.capHeight() / 2);

    const QList<QRect> cells = cellsOf(lines);
    // Line spacing may include leading beyond the font height; half of it goes above the glyphs.
    const int baselineInCell = (lineSpacing(lines) - metrics.height()) / 2 + metrics.ascent();
    qsizetype index = 0;
    for (const Run& run : runs) {
        const QColor colour = run.colour.isValid() ? run.colour : ownText;
        for (const QChar character : run.text) {
            // The index advances even for a character skipped below, or all later ones would land
            // in the wrong cells.
            const QRect cell = cells.at(index++);
            if (!cell.intersects(lines.area))
                continue;
            const int baseline = cell.top() + baselineInCell;
            painter.setPen(colour);
            painter.drawText(cell.left(), baseline, QString(character));
            if (run.underlined)
                painter.fillRect(cell.left(), baseline + underlineGap, cell.width(), underlineWidth, colour);
            if (run.struckThrough)
                painter.fillRect(cell.left(), baseline - strikeHeight, cell.width(), underlineWidth, colour);
        }
    }
}

void TextEntryField::keyPressEvent(QKeyEvent* event) {
    // The caret of the tagged text would sit among invisible tags: an edit of a graded copy
    // goes on from its plain text.
    if (hasColourTags() && !isReadOnly() && editsText(event)) {
        // setText also clears the undo history, so undo cannot bring the tags back. The key is
        // then handled by QLineEdit at the end of the plain text, where Backspace removes the last
        // shown character.
        setText(Utils::StripHtmlTags(text()));
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}
