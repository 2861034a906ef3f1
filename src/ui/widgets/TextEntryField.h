#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRect>

class QLabel;

// A single-line text field whose text may carry colour tags, <color=NAME>...</color>, as the
// check log writes a graded copy. text() keeps the tags, because a graded copy is graded again
// from them; the field shows the tagged pieces in their colours, and a style may add an
// underline, so that a cue remains for students who cannot tell the colours apart, or a line
// through them, for characters typed that the message does not have.
//
// A graded copy stands under the message it was graded against, character for character, so
// the field can follow the line breaks of the label that shows the message: the copy then
// wraps where the message wraps, grows to show every line, and is drawn smaller should a line
// not fit at the field's own size.
class TextEntryField : public QLineEdit {
    Q_OBJECT
public:
    // One piece of the shown text, with the colour and underline it is drawn in.
    struct Run {
        QString text;
        QColor colour; // invalid: the field's own text colour
        bool underlined = false;
        bool struckThrough = false;
        bool operator==(const Run&) const = default;
    };

    explicit TextEntryField(QWidget* parent = nullptr);

    // Whether the student can type into the field.
    void setInteractive(bool interactive);
    bool isInteractive() const { return isEnabled(); }

    // How a tag's colour name is drawn; a name without a style is drawn as Qt reads the name.
    void setTagStyle(const QString& colourName, const QColor& colour, bool underlined,
                     bool struckThrough = false);

    // The text as the field shows it: the tags resolved into runs, in order.
    QList<Run> shownRuns() const;
    bool hasColourTags() const;

    // Breaks a tagged text into lines where the word-wrapped `message` breaks its text.
    void wrapLike(QLabel* message);
    // Where each shown line begins, counted in characters of the shown text (tags removed).
    QList<qsizetype> shownLineStarts() const;
    // Where the shown character at `index` is drawn, in the field's coordinates; empty when the
    // field draws no such character.
    QRect shownCharacterRect(qsizetype index) const;
    // Where the word-wrapped label's own lines begin.
    static QList<qsizetype> lineStartsOf(const QLabel* label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A label placed inside the field is its placeholder: it stays shown or hidden as the
    // layout says, but is drawn only while the field is empty, so it never covers the text.
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TagStyle {
        QColor colour;
        bool underlined = false;
        bool struckThrough = false;
    };
    // The shown text laid out in lines: each line's first character, and the font it is drawn in.
    struct Lines {
        QString text;
        QList<qsizetype> starts;
        QFont font;
        QRect area;
    };
    TagStyle styleFor(const QString& colourName) const;
    void paintRuns(const QList<Run>& runs);
    QRect textArea() const;
    QList<qsizetype> guideLineStarts(const QString& shown, const QFont& font, int width) const;
    // Whether the lines are made to fit the field's width only, as for the height the field asks
    // for, or its given height too, as for drawing them.
    enum class Fit { Width, WidthAndHeight };
    Lines layOut(Fit fit = Fit::WidthAndHeight) const;
    // Where each shown character is drawn, in order.
    QList<QRect> cellsOf(const Lines& lines) const;
    int lineSpacing(const Lines& lines) const;
    void followGuide();

    QHash<QString, TagStyle> m_tagStyles;
    QPointer<QLabel> m_guide;
    // Compared with, never followed: the label sends events while it is destroyed, when reading
    // it through its typed pointer would treat a half-destroyed widget as a label.
    const QObject* m_guideIdentity = nullptr;
};
