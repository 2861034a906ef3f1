/*
 * Finds the first character at which two strings part and words it for the student. The shared
 * length is compared first, and only when it matches do the sizes decide between a missing and an
 * extra character. The wording turns the position, counted from 0, into an ordinal counted from 1.
 */
#include "content/ReplyDifference.h"

#include <QStringList>
#include <algorithm>

std::optional<ReplyDifference> ReplyDifference::between(const QString& expected, const QString& keyed) {
    const qsizetype common = std::min(expected.size(), keyed.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (expected.at(i) != keyed.at(i))
            return ReplyDifference{Kind::Different, i};
    }
    // Here the shorter string is a prefix of the longer. Expected "ABC" against keyed "AB" gives
    // Missing at 2, described as "the third character is missing"; an empty reply gives Missing at
    // 0.
    if (keyed.size() < expected.size())
        return ReplyDifference{Kind::Missing, common};
    if (keyed.size() > expected.size())
        return ReplyDifference{Kind::Extra, common};
    return std::nullopt;
}

QString ReplyDifference::describe() const {
    QString character = QStringLiteral("the %1 character").arg(ordinal(position + 1));
    switch (kind) {
    case Kind::Missing:
        return character + QStringLiteral(" is missing");
    case Kind::Extra:
        return character + QStringLiteral(" is one too many");
    case Kind::Different:
        // A wrong character gets no ending: the ordinal alone points to it.
        break;
    }
    return character;
}

QString ReplyDifference::ordinal(qsizetype number) {
    static const QStringList kWords = {QStringLiteral("first"),   QStringLiteral("second"),
                                       QStringLiteral("third"),   QStringLiteral("fourth"),
                                       QStringLiteral("fifth"),   QStringLiteral("sixth"),
                                       QStringLiteral("seventh"), QStringLiteral("eighth"),
                                       QStringLiteral("ninth"),   QStringLiteral("tenth")};
    if (number >= 1 && number <= kWords.size())
        return kWords.at(number - 1);
    const qsizetype lastTwo = number % 100;
    const qsizetype last = number % 10;
    QString suffix = QStringLiteral("th");
    // Numbers ending in 11, 12 or 13 keep "th" whatever their last digit: 111 leaves 11 and
    // becomes "111th", while 121 leaves 21, ends in 1 and becomes "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = QStringLiteral("st");
        else if (last == 2)
            suffix = QStringLiteral("nd");
        else if (last == 3)
            suffix = QStringLiteral("rd");
    }
    return QString::number(number) + suffix;
}
