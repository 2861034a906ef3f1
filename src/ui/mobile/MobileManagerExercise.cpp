// The touch layout controller's choice of the exercise that the transmit button starts, the
// student's own text for custom messages and the calibration of the student's keying.

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "ui/layout/FirstStartHint.h"
#include "ui/mobile/MobileLayoutData.h"
#include "ui/mobile/MobileLayoutDefinition.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TouchKeyArea.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Can be null, so the handlers test the result before they use it.
GameManager* game() {
    return GameManager::instance;
}

void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// The kinds for which showExerciseSettings shows keyingRow; another kind gets that row only when
// it is added here.
bool keys(GameModes mode) {
    return mode == GameModes::PRACTICE_XMIT || mode == GameModes::CONVERSATION;
}

const QString kDotMode = QStringLiteral("Dot");
const QString kDashMode = QStringLiteral("Dash");

} // namespace

// Takes the layout's widgets over, connects their signals and then shows the controller's state
// once, because connecting emits no signal by itself. A null widget is kept as null and its
// connection is left out.
void MobileManager::bindExerciseControls(const MobileLayoutDefinition& layout) {
    exerciseKindDropdown = layout.exerciseKindDropdown;
    exerciseKindText = layout.exerciseKindText;
    firstStartHint = layout.firstStartHint;
    if (layout.transmitBtn)
        connect(layout.transmitBtn, &QPushButton::clicked, this, [this] {
            // Remembered because showExerciseSettings sets the hint's visibility again on each
            // call; hiding the label alone would last only until the next change of kind or
            // training mode.
            m_exerciseBegun = true;
            setShown(firstStartHint, false);
        });
    customTextRow = layout.customTextRow;
    customTextInput = layout.customTextInput;
    customTextSummary = layout.customTextSummary;
    conversationTypeRow = layout.conversationTypeRow;
    conversationTypeDropdown = layout.conversationTypeDropdown;
    keyingRow = layout.keyingRow;
    dotTimeText = layout.dotTimeText;
    dashTimeText = layout.dashTimeText;
    calibrateDotBtn = layout.calibrateDotBtn;
    calibrateDashBtn = layout.calibrateDashBtn;
    calibrationPanel = layout.calibrationScreen.panel;
    calibrationKeyArea = layout.calibrationKeyArea;
    // The resting place has to be read before ShowCalibrationPanel first moves the panel, since
    // HideCalibrationPanel puts it back to exactly these offsets.
    if (calibrationPanel) {
        calibrationPanelOffsetMin = calibrationPanel->offsetMin();
        calibrationPanelOffsetMax = calibrationPanel->offsetMax();
    }

    if (exerciseKindDropdown)
        connect(exerciseKindDropdown, &QComboBox::currentIndexChanged, this, &MobileManager::SetExerciseKind);
    if (conversationTypeDropdown)
        connect(conversationTypeDropdown, &QComboBox::currentIndexChanged, this,
                &MobileManager::SetConversationType);
    if (customTextInput)
        connect(customTextInput, &QLineEdit::textChanged, this, &MobileManager::SetCustomText);
    bindCustomTextKeys(layout);
    if (calibrateDotBtn)
        connect(calibrateDotBtn, &QPushButton::clicked, this, [this] { Calibrate(kDotMode); });
    if (calibrateDashBtn)
        connect(calibrateDashBtn, &QPushButton::clicked, this, [this] { Calibrate(kDashMode); });
    showExerciseSettings();
}

void MobileManager::bindCustomTextKeys(const MobileLayoutDefinition& layout) {
    // The character is copied from the key's label at binding time, so a label changed later would
    // still type the old one.
    for (QPushButton* key : layout.customTextKeys)
        connect(key, &QPushButton::clicked, this,
                [this, character = key->text()] { typeIntoCustomText(character); });
    if (layout.customTextSpaceKey)
        connect(layout.customTextSpaceKey, &QPushButton::clicked, this,
                [this] { typeIntoCustomText(QStringLiteral(" ")); });
    if (layout.customTextBackspaceKey)
        connect(layout.customTextBackspaceKey, &QPushButton::clicked, this,
                &MobileManager::eraseLastOfCustomText);
}

// The options stand for the kinds in the order of their values. Conversation always starts from
// the auto trainer, as in the other layout.
void MobileManager::SetExerciseKind() {
    GameManager* controller = game();
    const int index = exerciseKindDropdown ? exerciseKindDropdown->currentIndex() : -1;
    // The index is -1 when there is no dropdown or nothing is chosen. The range check keeps the
    // cast below to values between the first and the last kind.
    if (!controller || index < int(GameModes::PRACTICE_RECV) || index > int(GameModes::CONVERSATION))
        return;
    controller->gameMode = GameModes(index);
    if (trainingModeMobileDropdown) {
        const bool conversation = controller->gameMode == GameModes::CONVERSATION;
        // Disabling stops only the user, so the index can still be set from code. If it changes,
        // the signal runs SetTrainingMode, which must already find the new gameMode. Leaving
        // conversation enables the dropdown again but does not bring back the earlier choice.
        trainingModeMobileDropdown->setEnabled(!conversation);
        if (conversation)
            trainingModeMobileDropdown->setCurrentIndex(0);
    }
    // Needed even after the dropdown was set to 0: an index that was 0 already emits no signal,
    // and so refreshes nothing.
    showExerciseSettings();
    saveSettings();
}

void MobileManager::SetConversationType() {
    GameManager* controller = game();
    // An index below 0 means that nothing is chosen; without this test an empty text would replace
    // the stored type.
    if (!controller || !conversationTypeDropdown || conversationTypeDropdown->currentIndex() < 0)
        return;
    controller->ConversationModeType = conversationTypeDropdown->currentText();
    saveSettings();
}

// The shared handler keeps the other layout's field and the controller in step and stores the text.
void MobileManager::SetCustomText(const QString& text) {
    const QString upper = text.toUpper();
    // Lower case is rewritten in the field first. With "CQd", setText("CQD") emits textChanged and
    // so calls this method again; that inner call finds the text equal and stores it, and the
    // outer one returns without storing it twice.
    if (customTextInput && customTextInput->text() != upper) {
        // setText moves the cursor to the end, so the position is kept and restored; otherwise a
        // letter typed in the middle would throw the student to the end of the text.
        const int caret = customTextInput->cursorPosition();
        customTextInput->setText(upper);
        customTextInput->setCursorPosition(caret);
        return;
    }
    if (UIManager::instance)
        UIManager::instance->SetCustomText(upper);
    else if (game())
        game()->customText = upper;
    if (customTextSummary)
        customTextSummary->setText(upper);
}

// Adds at the end, wherever the cursor stands. The new text reaches the controller through the
// field's textChanged signal and SetCustomText, so nothing is stored here.
void MobileManager::typeIntoCustomText(const QString& characters) {
    if (customTextInput)
        customTextInput->setText(customTextInput->text() + characters);
}

// Takes the last character off whatever the cursor's position, "CQD" becoming "CQ", and relies on
// textChanged for storing, as typing does.
void MobileManager::eraseLastOfCustomText() {
    if (customTextInput && !customTextInput->text().isEmpty())
        customTextInput->setText(customTextInput->text().chopped(1));
}

// Derives each row's visibility from the controller's kind and training mode, so it has to run
// after either changes. Sending practice with custom training shows customTextRow and keyingRow;
// conversation shows conversationTypeRow and keyingRow, never customTextRow. Without a controller
// the kind counts as PRACTICE_RECV.
void MobileManager::showExerciseSettings() {
    const GameManager* controller = game();
    const GameModes mode = controller ? controller->gameMode : GameModes::PRACTICE_RECV;
    const bool custom = controller && controller->trainingMode == TrainingModes::CUSTOM;
    setShown(customTextRow, custom && mode != GameModes::CONVERSATION);
    setShown(conversationTypeRow, mode == GameModes::CONVERSATION);
    setShown(keyingRow, keys(mode));
    // The kind's value is the index into the names, so their order must follow the enumeration; a
    // kind beyond the list leaves the old text.
    if (exerciseKindText && int(mode) < MobileLayoutData::kExerciseKinds.size())
        exerciseKindText->setText(MobileLayoutData::kExerciseKinds.at(int(mode)));
    if (firstStartHint) {
        firstStartHint->setText(FirstStartHint::forKind(mode, QStringLiteral("the key")));
        firstStartHint->setVisible(!m_exerciseBegun);
    }
    if (controller && customTextSummary)
        customTextSummary->setText(controller->customText);
    if (controller && dotTimeText)
        dotTimeText->setText(QStringLiteral("Dot: ") + CalibrateScreen::timeText(controller->UserDotTime()));
    if (controller && dashTimeText)
        dashTimeText->setText(QStringLiteral("Dash: ") +
                              CalibrateScreen::timeText(controller->UserDashTime()));
}

// The mode is set before the panel appears. Without a calibrateScreen the panel still opens, with
// nothing prepared.
void MobileManager::Calibrate(const QString& mode) {
    if (calibrateScreen) {
        calibrateScreen->dotText = MobileLayoutData::kCalibrationDotText;
        calibrateScreen->dashText = MobileLayoutData::kCalibrationDashText;
        calibrateScreen->setCalibrationMode(mode);
    }
    ShowCalibrationPanel();
}

void MobileManager::ShowCalibrationPanel() {
    HideAllScreens();
    if (calibrationPanel)
        calibrationPanel->setPlacement(SlidingPanel::filling());
    if (calibrationKeyArea)
        calibrationKeyArea->setHintShown(true);
}

// Undoes only the placement; the screens hidden when the panel opened are not brought back here.
void MobileManager::HideCalibrationPanel() {
    if (calibrationPanel)
        calibrationPanel->setPlacement({calibrationPanelOffsetMin, calibrationPanelOffsetMax});
}
