#pragma once

#include <QColor>
#include <QHash>
#include <QLineEdit>
#include <QList>

// A single-line text field whose text may carry colour tags, <color=NAME>...</color>, as the
// check log writes a graded copy. text() keeps the tags, because a graded copy is graded again
// from them; the field shows the tagged pieces in their colours, and a style may add an
// underline, so that a cue remains for students who cannot tell the colours apart.
class TextEntryField : public QLineEdit {
    Q_OBJECT
public:
    // One piece of the shown text, with the colour and underline it is drawn in.
    struct Run {
        QString text;
        QColor colour; // invalid: the field's own text colour
        bool underlined = false;
        bool operator==(const Run&) const = default;
    };

    explicit TextEntryField(QWidget* parent = nullptr);

    // Whether the student can type into the field.
    void setInteractive(bool interactive);
    bool isInteractive() const { return isEnabled(); }

    // How a tag's colour name is drawn; a name without a style is drawn as Qt reads the name.
    void setTagStyle(const QString& colourName, const QColor& colour, bool underlined);

    // The text as the field shows it: the tags resolved into runs, in order.
    QList<Run> shownRuns() const;
    bool hasColourTags() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A label placed inside the field is its placeholder: it stays shown or hidden as the
    // layout says, but is drawn only while the field is empty, so it never covers the text.
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TagStyle {
        QColor colour;
        bool underlined = false;
    };
    TagStyle styleFor(const QString& colourName) const;
    void paintRuns(const QList<Run>& runs);

    QHash<QString, TagStyle> m_tagStyles;
};
