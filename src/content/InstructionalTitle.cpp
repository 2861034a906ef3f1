#include "content/InstructionalTitle.h"

#include <QRegularExpression>

namespace {

const QChar kEllipsis(0x2026);

// Where the first clause ends: a comma, colon or semicolon, or a dash with a space on each side
// (a dash inside a figure, as in 51-02N, belongs to the figure).
qsizetype clauseEnd(const QString& text) {
    static const QRegularExpression end(QStringLiteral("[,:;]|\\s-\\s"));
    const QRegularExpressionMatch match = end.match(text);
    return match.hasMatch() ? match.capturedStart() : text.size();
}

QString cutAtAWord(const QString& clause) {
    if (clause.size() <= InstructionalTitle::kLongest)
        return clause;
    QString cut = clause.left(InstructionalTitle::kLongest + 1);
    const qsizetype lastSpace = cut.lastIndexOf(u' ');
    // One word longer than a title is cut inside it.
    cut = lastSpace > 0 ? cut.left(lastSpace) : cut.left(InstructionalTitle::kLongest);
    return cut.trimmed() + kEllipsis;
}

} // namespace

QString InstructionalTitle::of(const QString& text) {
    const QString simplified = text.simplified();
    const QString clause = simplified.left(clauseEnd(simplified)).trimmed();
    // A text that opens with its punctuation keeps its own opening as the title.
    return cutAtAWord(clause.isEmpty() ? simplified : clause);
}

QString InstructionalTitle::caption(qsizetype number, const QString& text) {
    return QString::number(number) + QStringLiteral(" \u00b7 ") + of(text);
}
