#pragma once

#include <QString>

// How the instructional-text choice names a text: its number, counted from 1, and a title taken
// from the text itself, whose file holds one whole message a line and no heading. The title is
// the message's first clause, up to a comma, a colon, a semicolon or a dash between words, cut
// at a word with an ellipsis when it would be too long to read in a list.
class InstructionalTitle {
public:
    InstructionalTitle() = delete;

    // The longest title, in characters, before the ellipsis.
    static constexpr qsizetype kLongest = 32;

    static QString of(const QString& text);
    // "3 · WHAT IS YOUR DRAFT?": what the list shows for the text at `number`.
    static QString caption(qsizetype number, const QString& text);
};
