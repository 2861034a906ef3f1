// The touch layout controller's setting handlers and what each one shows in the summary.

#include "exercise/GameManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/SettingControls.h"
#include "ui/standard/UIManager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace {

GameManager* game() {
    return GameManager::instance;
}

void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

// Surrounding blanks are allowed, so " 20 " gives 20, while "", "12a" and a number too large for
// int give no value. A negative number passes; judging the range is left to the setters.
std::optional<int> wholeNumberIn(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString chosenText(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentText() : QString();
}

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

// False as well when there is no layout manager, so callers then leave their label alone.
bool mobileLayoutActive() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

// The handlers that both layouts share act on the active layout's controls.
void runShared(void (UIManager::*handler)()) {
    if (UIManager::instance)
        (UIManager::instance->*handler)();
}

} // namespace

// Works on the member pointers, not on the layout passed in, so they must be set before this runs;
// a dropdown or field that is null at this moment stays unconnected.
void MobileManager::bindSettingHandlers(const MobileLayoutDefinition&) {
    const auto onChoice = [this](QComboBox* dropdown, void (MobileManager::*handler)()) {
        if (dropdown)
            connect(dropdown, &QComboBox::currentIndexChanged, this, handler);
    };
    onChoice(kochLvlDropdown, &MobileManager::SetAutoTrainerLevel);
    onChoice(trainingModeMobileDropdown, &MobileManager::SetTrainingMode);
    onChoice(numWordsDropdown, &MobileManager::SetNumOfWords);
    onChoice(charWordDropdown, &MobileManager::SetNumOfCharWord);
    onChoice(newCharFreqDropdown, &MobileManager::SetNewCharFrequency);
    onChoice(diffCharFreqDropdown, &MobileManager::SetDifficultCharFrequency);
    // Every change of the text counts, the settings' own pushes included.
    if (wpmInput) {
        // Typing 25 therefore applies 2 first and then 25. A refused value may stand in the field
        // while the user is typing and is replaced only when editing finishes.
        connect(wpmInput, &QLineEdit::textChanged, this, &MobileManager::SetWPM);
        connect(wpmInput, &QLineEdit::editingFinished, this, [this] {
            if (game())
                restoreTypedSettingShown(wpmInput, game()->WPM());
        });
    }
    if (transDelInput) {
        connect(transDelInput, &QLineEdit::textChanged, this, &MobileManager::SetTCDealy);
        connect(transDelInput, &QLineEdit::editingFinished, this, [this] {
            if (game())
                restoreTypedSettingShown(transDelInput, game()->TCDelay());
        });
    }
}

// A field left with a value that was refused shows the one in force again.
void MobileManager::restoreTypedSettingShown(QLineEdit* input, int inForce) {
    // An empty optional differs from every int, so unreadable text is replaced too: with 20 in
    // force, "abc" becomes "20", while " 20 " is left as typed. The setText triggers the field's
    // handler once more, now with the value in force.
    if (input && wholeNumberIn(input->text()) != inForce)
        input->setText(QString::number(inForce));
}

void MobileManager::SetWPM() {
    if (!game() || !wpmInput)
        return;
    // An emptied field gives no number: the speed stays, the label shows it again and nothing is
    // saved.
    const std::optional<int> speed = wholeNumberIn(wpmInput->text());
    if (speed)
        game()->setWPM(*speed);
    // The speed in force, also when the typed one is refused.
    setLabel(wpmText, QString::number(game()->WPM()));
    if (speed)
        saveSettings();
}

void MobileManager::SetTCDealy() {
    if (!game() || !transDelInput)
        return;
    const std::optional<int> delay = wholeNumberIn(transDelInput->text());
    if (delay)
        game()->setTCDelay(*delay);
    // The delay is set and saved in either layout; only the label waits for the touch layout to be
    // active.
    if (mobileLayoutActive())
        setLabel(TransDelText, QStringLiteral("T: ") + QString::number(game()->TCDelay()));
    if (delay)
        saveSettings();
}

void MobileManager::SetTransmitLightDistance() {
    runShared(&UIManager::SetTransmitLightDistance);
}

void MobileManager::SetAutoTrainerLevel() {
    // Changes of the dropdown while the controller is initialising are not passed on to the shared
    // handler.
    if (game() && game()->isInitializing)
        return;
    runShared(&UIManager::SetAutoTrainerLevel);
}

void MobileManager::UpdateLvlCharText() {
    // With no level chosen the label keeps its prefix and shows no number.
    const std::optional<int> level = OptionLists::chosenLevel(kochLvlDropdown);
    setLabel(LvlCharText, QStringLiteral("L: ") + (level ? QString::number(*level) : QString()));
}

// The order matters: showExerciseSettings reads the controller's training mode, so it has to
// follow the shared handler, or customTextRow could reflect the mode before the change.
void MobileManager::SetTrainingMode() {
    runShared(&UIManager::SetTrainingMode);
    showExerciseSettings();
}

// A pointer to member serves twice: it tells dropdownShownBy which setting is meant, and applied
// to this object it yields the dropdown to read. On false the callers return without refreshing a
// text or saving.
bool MobileManager::takeChosenOption(QPointer<QComboBox> MobileManager::*dropdown) {
    return SettingControls::takeOptionOf(SettingControls::dropdownShownBy(dropdown), this->*dropdown, game());
}

void MobileManager::SetNumOfWords() {
    if (!game() || !takeChosenOption(&MobileManager::numWordsDropdown))
        return;
    // Comes after the option has been taken, so that the text is set with the new value in place.
    game()->SetPrefSplashText();
    saveSettings();
}

void MobileManager::SetNumOfCharWord() {
    if (!game() || !takeChosenOption(&MobileManager::charWordDropdown))
        return;
    game()->SetPrefSplashText();
    saveSettings();
}

void MobileManager::SetNewCharFrequency() {
    if (!game() || !takeChosenOption(&MobileManager::newCharFreqDropdown))
        return;
    // Uses the option's own wording from the dropdown, and is reached only once the option was
    // taken, so a choice not taken leaves the label as it was.
    setLabel(NewCharPctText, QStringLiteral("N/F: ") + chosenText(newCharFreqDropdown));
    saveSettings();
}

void MobileManager::SetDifficultCharFrequency() {
    if (!game() || !takeChosenOption(&MobileManager::diffCharFreqDropdown))
        return;
    setLabel(DiffCharFreqText, QStringLiteral("D/F: ") + chosenText(diffCharFreqDropdown));
    saveSettings();
}
