#pragma once

#include "ui/layout/OptionLists.h"

#include <QString>
#include <QStringList>

// What the touch layout shows and how large: its option lists, the titles of its screens and
// the sizes that make every control easy to hit with a finger on a phone.
namespace MobileLayoutData {

// --- Option lists. Option 0 of the word, group-length and frequency lists gives -1; the other
// texts are numbers, as the handlers read them.
inline const QString kRandomOption = QStringLiteral("R");
inline const QString kDefaultOption = QStringLiteral("Default");
inline const QString kDoubleFlashOption = QStringLiteral("Dbl Flash");
inline const QStringList kLevels = OptionLists::kLevels;
inline const QStringList kWordsPerMessage = OptionLists::wordsPerMessage(kRandomOption);
inline const QStringList kCharactersPerGroup = OptionLists::charactersPerGroup(kRandomOption);
inline const QStringList kFrequencies = QStringList{kDefaultOption} + OptionLists::kFrequencies.mid(1);
// Option 0 is the factor 1; the summary names it and the double-flash aid's spacing by their
// option texts.
inline const QStringList kCharacterSpacing =
    QStringList{kDefaultOption} + OptionLists::kSpacingFactors.mid(1);
inline const QStringList kWordSpacing =
    QStringList{kDefaultOption} + OptionLists::kSpacingFactors.mid(1) + QStringList{kDoubleFlashOption};
// With the double-flash option the aid's halts part the words, so the word spacing itself stays
// the plain one.
constexpr double kDoubleFlashWordSpacing = 1.0;
// A phone has no room for the ships at sea: the lamp alone and the two flashlights.
inline const QStringList kBackgrounds = {QStringLiteral("Signal Lamp Only"), QStringLiteral("Flashlight 1"),
                                         QStringLiteral("Flashlight 2")};
inline const QStringList kTrainingModes = OptionLists::kTrainingModes;
// The exercise kinds, in the order of their values.
inline const QStringList kExerciseKinds = {
    QStringLiteral("Receive practice"), QStringLiteral("Transmit practice"), QStringLiteral("Conversation")};
inline const QStringList kConversationTypes = {QStringLiteral("Directional"),
                                               QStringLiteral("Unknown Station")};

// --- Texts.
inline const QString kAppTitle = QStringLiteral("Morselight");
inline const QString kBack = QStringLiteral("Back");
inline const QString kTransmit = QStringLiteral("Transmit");
inline const QString kMenu = QStringLiteral("Menu");
inline const QString kCheck = QStringLiteral("Check");
inline const QString kReplay = QStringLiteral("Replay");
inline const QString kNext = QStringLiteral("Next");
inline const QString kDoubleFlash = QStringLiteral("Next word");
inline const QString kCopyHint = QStringLiteral("Type what you read...");
inline const QString kKeyAreaHint = QStringLiteral("Hold here to key");
inline const QString kKeyboard = QStringLiteral("Keyboard");
inline const QString kResetQuestion = QStringLiteral("Reset every setting to its default?");
inline const QString kResetConfirm = QStringLiteral("Reset");
inline const QString kResetCancel = QStringLiteral("Cancel");
inline const QString kResetOffer = QStringLiteral("Reset to defaults");
inline const QString kCustomTextSummary = QStringLiteral("Custom text");
inline const QString kLastAssessment = QStringLiteral("Last assessment");
inline const QString kCustomTextHint = QStringLiteral("Type the text to practise");
inline const QString kCalibrateDot = QStringLiteral("Calibrate dot");
inline const QString kCalibrateDash = QStringLiteral("Calibrate dash");
inline const QString kCalibrationTitle = QStringLiteral("Calibration");
inline const QString kCalibrationKeyHint = QStringLiteral("Hold here for each press");
inline const QString kSpaceKey = QStringLiteral("Space");
inline const QString kBackspaceKey = QStringLiteral("\u232B");

// What the calibration screen asks of a finger, for the dot and for the dash.
inline QString calibrationSteps(const QString& element, const QString& elements) {
    return QStringLiteral("Tap Calibrate to begin.\n\n"
                          "Then hold a finger on the key area below and lift it three times, each "
                          "hold one %1 as you mean to key it.\n\n"
                          "The average of the three %2 sets the pace your keying is judged by. "
                          "You may calibrate again at any time; Back keeps the result.")
        .arg(element, elements);
}
inline const QString kCalibrationDotText = calibrationSteps(QStringLiteral("dot"), QStringLiteral("dots"));
inline const QString kCalibrationDashText =
    calibrationSteps(QStringLiteral("dash"), QStringLiteral("dashes"));
inline const QString kProgress = QStringLiteral("Progress");

// The eight settings screens, as the menu lists them.
struct ScreenTitles {
    QString levelAndCharacters = QStringLiteral("Level and characters");
    QString speed = QStringLiteral("Speed");
    QString display = QStringLiteral("Display");
    QString spacing = QStringLiteral("Spacing");
    QString difficultCharacters = QStringLiteral("Difficult characters");
    QString mode = QStringLiteral("Mode");
    QString proSigns = QStringLiteral("Procedural signs");
    QString general = QStringLiteral("General settings");
};
inline const ScreenTitles kTitles;

// A check button that cannot be used yet still says what it is for, dimmed.
constexpr double kDimmedCaptionOpacity = 0.45;

// --- Sizes, in logical pixels. A finger needs a target of 48 x 48 with 8 pixels to the next.
constexpr int kTargetSide = 48;
constexpr int kTargetHeight = 56;
constexpr int kTargetGap = 12;
constexpr int kScreenMargin = 16;
constexpr int kSwitchTargetWidth = 64;
// Far to the left, out of sight on any screen: where a screen rests while hidden.
constexpr double kHiddenOffset = -8000.0;

} // namespace MobileLayoutData
