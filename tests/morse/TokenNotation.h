#pragma once

#include <QString>
#include <QStringList>

// Element lists written compactly in the tests, one symbol per token:
//   '.' dot   '-' dash   '_' flash_space   'c' character_space   'w' word_space
// The token names are spelled out here rather than taken from UnitCharacterName, so that the
// tests also pin the strings themselves.
inline QStringList tokens(QStringView notation) {
    QStringList list;
    for (const QChar symbol : notation) {
        switch (symbol.unicode()) {
        case u'.':
            list.append(QStringLiteral("dot"));
            break;
        case u'-':
            list.append(QStringLiteral("dash"));
            break;
        case u'_':
            list.append(QStringLiteral("flash_space"));
            break;
        case u'c':
            list.append(QStringLiteral("character_space"));
            break;
        case u'w':
            list.append(QStringLiteral("word_space"));
            break;
        default:
            qFatal("unknown token symbol in test notation");
        }
    }
    return list;
}

// The code list of a Morse pattern such as ".-": its elements with one flash_space between each two.
inline QStringList codeOf(QStringView pattern) {
    QString notation;
    for (const QChar element : pattern) {
        if (!notation.isEmpty())
            notation.append(u'_');
        notation.append(element);
    }
    return tokens(notation);
}
