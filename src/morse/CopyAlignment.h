#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

// Lines a copy up with its message by the fewest edits, so that one missed or extra character
// costs one position instead of every position after it. Copy and message are compared as the
// position grader compares them: uppercased, a space counting like a letter, and a backtick
// right where the message holds one of the new characters.
//
// Ties between equally short edit scripts are settled the same way every time: a substitution
// is preferred to a missed character plus an extra one (a swapped pair reads as two wrong
// letters), and a missed or extra character stands at the earliest place it can ("HELO" for
// "HELLO" misses the first L).
class CopyAlignment {
public:
    enum class Step { Match, Substitution, Missed, Extra };

    // One position of the aligned pair. A missed position has no copied character and an extra
    // one no sent character (both hold a null QChar there).
    struct Position {
        Step step;
        QChar sent;
        QChar copied;

        bool isRight() const { return step == Step::Match; }
    };

    static CopyAlignment align(const QString& copy, const QString& message,
                               const std::optional<QList<QChar>>& newChar = std::nullopt);

    // The positions in message order; an extra character stands where it was typed.
    const QList<Position>& positions() const { return m_positions; }
    qsizetype messageLength() const { return m_messageLength; }
    qsizetype count(Step step) const;
    // Matched characters over the message's length plus the extra characters typed, as a
    // percentage: a copy padded with extra characters cannot score as if it were exact. 0 for an
    // empty message, which leaves nothing to get right.
    double score() const;

private:
    QList<Position> m_positions;
    qsizetype m_messageLength = 0;
};
