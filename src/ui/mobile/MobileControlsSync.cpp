/*
 * Copies the exercise controller's settings into the touch layout's controls and reads back the
 * texts chosen in three of its dropdowns. The free functions at the top accept a null control and
 * then do nothing or give an empty text, so a call made while a control is absent passes by
 * quietly. showSettingsOf fills the settings controls and ends in showExerciseOf, which sets those
 * that depend on the exercise kind. No setting is kept here: values pass from the GameManager to
 * widgets reached through the MobileManager.
 */
#include "ui/mobile/MobileControlsSync.h"

#include "exercise/GameManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// A stored index beyond the options chooses the last option, as the dropdown would.
void selectOption(QComboBox* dropdown, int index) {
    // An empty dropdown has to leave here, since clamping between 0 and -1 is undefined. With
    // three options, index 5 selects 2 and index -1 selects 0.
    if (!dropdown || dropdown->count() == 0)
        return;
    dropdown->setCurrentIndex(std::clamp(index, 0, dropdown->count() - 1));
}

void setText(QLineEdit* input, const QString& text) {
    if (input)
        input->setText(text);
}

void setText(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

void setSwitch(ToggleSwitch* toggle, bool on) {
    if (toggle)
        toggle->setIsOn(on);
}

QString chosenText(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentText() : QString();
}

} // namespace

// False as well while no LayoutManager exists, so it may be asked during start-up.
bool MobileControlsSync::inForce() const {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

void MobileControlsSync::showSettingsOf(const GameManager& game) {
    MobileManager& m = m_mobile;
    selectOption(m.charSpcIncDropdown, game.CharSpaceIncreaseIndex);
    selectOption(m.newCharFreqDropdown, game.newCharFreqIndex);
    selectOption(m.diffCharFreqDropdown, game.difficultCharFreqIndex);
    selectOption(m.numWordsDropdown, game.numOfWordsIndex);
    selectOption(m.charWordDropdown, game.numOfCharsWordIndex);
    selectOption(m.kochLvlDropdown, game.autoTrainerLevelIndex);
    // For the level last stored; while initialising this switches the stored characters on.
    m.BuildDiffCharPanel(game.data.autoTrainerLevel);
    setText(m.transDelInput, QString::number(game.TCDelay()));
    selectOption(m.lightOptionsDropdown, game.BgdEnvIndex);
    setText(m.wpmInput, QString::number(game.WPM()));
    selectOption(m.wordSpcIncDropdown, game.WordSpaceIncreaseIndex);
    selectOption(m.transLightDistDropdown, game.TransmitLightDistanceIndex);
    setSwitch(m.hideNewCharTs, game.hideNewChar);
    setSwitch(m.assessModeTS, game.assessModeOn);
    selectOption(m.trainingModeMobileDropdown, game.trainingModeIndex);
    showExerciseOf(game);
}

// The exercise kind is stored as the kind itself, the conversation by its name, the text as typed.
// Showing a stored conversation leaves the stored message source as it was, to be written back
// unchanged; only a conversation chosen by the student starts from the auto trainer.
void MobileControlsSync::showExerciseOf(const GameManager& game) {
    MobileManager& m = m_mobile;
    {
        // Setting the index would otherwise emit the dropdown's change signals, as if the student
        // had picked another kind. The braces end the blocking right after the selection, so later
        // choices are heard again.
        const QSignalBlocker shownOnly(m.exerciseKindDropdown);
        selectOption(m.exerciseKindDropdown, int(game.gameMode));
    }
    // A conversation leaves the dropdown for the messages greyed out, though it keeps showing the
    // stored training mode.
    if (m.trainingModeMobileDropdown)
        m.trainingModeMobileDropdown->setEnabled(game.gameMode != GameModes::CONVERSATION);
    if (m.conversationTypeDropdown) {
        // findText gives -1 for a name that is not among the options; the dropdown then keeps the
        // type it shows.
        const int type = m.conversationTypeDropdown->findText(game.ConversationModeType);
        if (type >= 0)
            m.conversationTypeDropdown->setCurrentIndex(type);
    }
    setText(m.customTextInput, game.customText);
    // Comes last, when the kind, the conversation type and the custom text already hold the stored
    // values.
    m.showExerciseSettings();
}

// Rewrites just these four controls; the others keep what they show.
void MobileControlsSync::showDefaultsOf(const GameManager& game) {
    setText(m_mobile.wpmInput, QString::number(game.WPM()));
    selectOption(m_mobile.charWordDropdown, game.numOfCharsWordIndex);
    setSwitch(m_mobile.assessModeTS, game.assessModeOn);
    setText(m_mobile.transDelInput, QString::number(game.TCDelay()));
}

void MobileControlsSync::showSummary(const Summary& summary) {
    setText(m_mobile.wpmText, summary.speed);
    setText(m_mobile.LightDistText, summary.distance);
    setText(m_mobile.ModeText, summary.mode);
    setText(m_mobile.LvlCharText, summary.level);
    setText(m_mobile.WordsLengthText, summary.groups);
    setText(m_mobile.NewCharPctText, summary.newCharFrequency);
    setText(m_mobile.DiffCharFreqText, summary.diffCharFrequency);
    setText(m_mobile.WordSpcText, summary.wordSpacing);
    setText(m_mobile.CharSpcText, summary.charSpacing);
    setText(m_mobile.TransDelText, summary.delay);
}

// The custom text and the level figures share one place in the summary: exactly one of the two
// panels is made visible, by whether the mode is CUSTOM.
void MobileControlsSync::showSummaryPanelFor(TrainingModes mode) {
    const bool custom = mode == TrainingModes::CUSTOM;
    if (m_mobile.customTextPanel)
        m_mobile.customTextPanel->setVisible(custom);
    if (m_mobile.lvlCharSplashPanel)
        m_mobile.lvlCharSplashPanel->setVisible(!custom);
    m_mobile.showExerciseSettings();
}

void MobileControlsSync::offerDifficultCharactersUpTo(int level) {
    m_mobile.BuildDiffCharPanel(level);
}

QString MobileControlsSync::chosenTrainingModeText() const {
    return chosenText(m_mobile.trainingModeMobileDropdown);
}

QString MobileControlsSync::chosenWordSpacingText() const {
    // The active layout's, as the summary is only shown while the touch layout is.
    const LayoutManager* layouts = LayoutManager::instance;
    // Without a layout manager the touch layout's own dropdown is read instead; if that is missing
    // too, the text is empty.
    return chosenText(layouts ? layouts->WordSpcIncDropdown() : m_mobile.wordSpcIncDropdown.data());
}

QString MobileControlsSync::chosenLevelText() const {
    // The level comes as a number from OptionLists rather than from the option's text, and no
    // chosen level gives an empty string, not "0".
    const std::optional<int> level = OptionLists::chosenLevel(m_mobile.kochLvlDropdown);
    return level ? QString::number(*level) : QString();
}
