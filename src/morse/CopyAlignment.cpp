/*
 * Aligns a copy with its message as a minimum edit distance problem, and scores the result. A
 * table gets the cheapest cost of turning each prefix of the message into each prefix of the copy,
 * then a walk back from its last cell recovers one cheapest script as positions. The counts and
 * the score are read from those positions alone, together with the message length stored beside
 * them.
 */
#include "morse/CopyAlignment.h"

#include <algorithm>
#include <vector>

namespace {

constexpr QChar kBacktick = u'`';

// The position grader's rule: absent new characters, none, or a leading space switch the
// backtick off.
QList<QChar> backtickCharacters(const std::optional<QList<QChar>>& newChar) {
    if (!newChar || newChar->isEmpty() || newChar->first() == u' ')
        return {};
    return *newChar;
}

// Costs of the edit table, ordered first by the number of edits and then by the number of
// missed and extra characters among them, held in one integer so that one comparison does both.
class EditCosts {
public:
    // The edit weight exceeds the number of gaps any script can hold, so gaps only break ties
    // between equal edit counts. For a message of 5 and a copy of 4 it is 10: two substitutions
    // cost 20, a missed plus an extra character 22, yet one gap at 11 still beats two
    // substitutions.
    EditCosts(qsizetype messageLength, qsizetype copyLength)
        : m_columns(copyLength + 1)
        , m_gapWeight(1)
        , m_editWeight(static_cast<int>(messageLength + copyLength + 1))
        , m_cells(static_cast<size_t>((messageLength + 1) * (copyLength + 1)), 0) {}

    int& at(qsizetype row, qsizetype column) {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    int substitution() const { return m_editWeight; }
    int gap() const { return m_editWeight + m_gapWeight; }

private:
    qsizetype m_columns;
    int m_gapWeight;
    int m_editWeight;
    std::vector<int> m_cells;
};

} // namespace

CopyAlignment CopyAlignment::align(const QString& copy, const QString& message,
                                   const std::optional<QList<QChar>>& newChar) {
    const QString copied = copy.toUpper();
    const QString sent = message.toUpper();
    const QList<QChar> backtickFor = backtickCharacters(newChar);
    // Rows and columns count characters consumed, so cell (row, column) compares the characters at
    // row - 1 and column - 1; row 0 and column 0 stand for empty prefixes.
    const auto same = [&](qsizetype row, qsizetype column) {
        const QChar s = sent.at(row - 1);
        const QChar c = copied.at(column - 1);
        return c == s || (c == kBacktick && backtickFor.contains(s));
    };

    const qsizetype rows = sent.size();
    const qsizetype columns = copied.size();
    EditCosts costs(rows, columns);
    for (qsizetype row = 1; row <= rows; ++row)
        costs.at(row, 0) = costs.at(row - 1, 0) + costs.gap();
    for (qsizetype column = 1; column <= columns; ++column)
        costs.at(0, column) = costs.at(0, column - 1) + costs.gap();
    for (qsizetype row = 1; row <= rows; ++row) {
        for (qsizetype column = 1; column <= columns; ++column) {
            const int diagonal =
                costs.at(row - 1, column - 1) + (same(row, column) ? 0 : costs.substitution());
            const int missed = costs.at(row - 1, column) + costs.gap();
            const int extra = costs.at(row, column - 1) + costs.gap();
            costs.at(row, column) = std::min({diagonal, missed, extra});
        }
    }

    // Walking back from the end and taking the pairing step first pushes every gap as far
    // towards the start as the cheapest script allows.
    CopyAlignment result;
    result.m_messageLength = rows;
    qsizetype row = rows;
    qsizetype column = columns;
    // For "HELO" against "HELLO", O and the last L pair up first; at row 3, column 2 pairing L
    // with E would cost 21 against the cell's 11, so the first L is missed.
    while (row > 0 || column > 0) {
        if (row > 0 && column > 0) {
            const bool match = same(row, column);
            const int diagonal = costs.at(row - 1, column - 1) + (match ? 0 : costs.substitution());
            if (diagonal == costs.at(row, column)) {
                result.m_positions.append(
                    {match ? Step::Match : Step::Substitution, sent.at(row - 1), copied.at(column - 1)});
                --row;
                --column;
                continue;
            }
        }
        if (row > 0 && costs.at(row - 1, column) + costs.gap() == costs.at(row, column)) {
            result.m_positions.append({Step::Missed, sent.at(row - 1), QChar()});
            --row;
            continue;
        }
        // Column is above 0 here: in column 0 each cell is the one above plus a gap, so the missed
        // step has already been taken.
        result.m_positions.append({Step::Extra, QChar(), copied.at(column - 1)});
        --column;
    }
    std::reverse(result.m_positions.begin(), result.m_positions.end());
    return result;
}

qsizetype CopyAlignment::count(Step step) const {
    return std::count_if(m_positions.cbegin(), m_positions.cend(),
                         [step](const Position& position) { return position.step == step; });
}

double CopyAlignment::score() const {
    if (m_messageLength == 0)
        return 0.0;
    // "HELLOX" for "HELLO" has 5 matches over 5 + 1 graded positions, about 83.3.
    const qsizetype graded = m_messageLength + count(Step::Extra);
    return static_cast<double>(count(Step::Match)) / static_cast<double>(graded) * 100.0;
}
