#pragma once

#include "morse/MorseCharacter.h"

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <optional>

// The option lists and graded-copy colours that both layouts offer. Option 0 of the word,
// group-length and frequency lists is the random or off choice; every other option carries its
// number as text. The auto trainer also takes the number of word and group-length options as
// the bound of its random counts, so both layouts must offer the same counts.
namespace OptionLists {

inline QStringList numbered(int first, int last) {
    QStringList options;
    for (int value = first; value <= last; ++value)
        options.append(QString::number(value));
    return options;
}

inline const QStringList kTrainingModes = {QStringLiteral("Auto Trainer"), QStringLiteral("Instructional"),
                                           QStringLiteral("Custom")};
// Level 1 up to the last position of the 44-character level list.
inline const QStringList kLevels = numbered(1, 43);

// A level's option names the characters it teaches beside its number, so that a student picks a
// level by what it holds; the number travels with the option, as the settings keep the number.
inline QString levelCaption(int level) {
    return QString::number(level) + QStringLiteral(" \u00b7 ") +
           MorseCharacter::charactersTaughtUpTo(level).join(QLatin1Char(' '));
}

inline void offerLevels(QComboBox* dropdown) {
    for (const QString& level : kLevels)
        dropdown->addItem(levelCaption(level.toInt()), level.toInt());
}

// The level chosen in a dropdown filled by offerLevels; nothing while no level is chosen.
inline std::optional<int> chosenLevel(const QComboBox* dropdown) {
    const QVariant carried = dropdown ? dropdown->currentData() : QVariant();
    bool ok = false;
    const int level = carried.toInt(&ok);
    return carried.isValid() && ok ? std::optional<int>(level) : std::nullopt;
}
inline QStringList wordsPerMessage(const QString& randomOption) {
    return QStringList{randomOption} + numbered(1, 10);
}
inline QStringList charactersPerGroup(const QString& randomOption) {
    return QStringList{randomOption} + numbered(1, 7);
}
inline const QStringList kFrequencies =
    QStringList{QStringLiteral("Off")} +
    QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"),
                QStringLiteral("90"), QStringLiteral("100")};
// Written with a full stop, whatever the student's locale: the controllers read them so.
inline const QStringList kSpacingFactors = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"),
                                            QStringLiteral("2.5"), QStringLiteral("3")};
inline const QStringList kLightDistances = {QStringLiteral("0.25"), QStringLiteral("0.5"),
                                            QStringLiteral("0.75"), QStringLiteral("1")};

// The graded copy: a right character in a light teal-green, a wrong one in a darker orange-red,
// and underlined. They differ in lightness as much as in hue, so that a student who cannot tell
// red from green still sees at a glance which characters were wrong; both stay readable on the
// dark check log.
inline const QColor kRightColour(0x7e, 0xf0, 0xc0);
inline const QColor kWrongColour(0xe4, 0x57, 0x2e);

} // namespace OptionLists
