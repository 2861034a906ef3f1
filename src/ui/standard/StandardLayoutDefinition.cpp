#include "ui/standard/StandardLayoutDefinition.h"

#include "ui/widgets/TextEntryField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList numbered(int first, int last) {
    QStringList options;
    for (int value = first; value <= last; ++value)
        options.append(QString::number(value));
    return options;
}

// Option lists. Option 0 of the word, group-length and frequency lists is the random or off
// choice; every other option carries its number as text. The auto trainer also takes the
// number of word and group-length options as the bound of its random counts.
const QStringList kTrainingModes = {QStringLiteral("Auto Trainer"), QStringLiteral("Instructional"),
                                    QStringLiteral("Custom")};
const QStringList kConversationTypes = {QStringLiteral("Directional"), QStringLiteral("Unknown Station")};
const QStringList kLevels = numbered(1, 43);
const QStringList kWordsPerMessage = QStringList{QStringLiteral("Random")} + numbered(1, 10);
const QStringList kCharactersPerGroup = QStringList{QStringLiteral("Random")} + numbered(1, 7);
const QStringList kFrequencies = {QStringLiteral("Off"), QStringLiteral("10"), QStringLiteral("20"),
                                  QStringLiteral("30"),  QStringLiteral("40"), QStringLiteral("50"),
                                  QStringLiteral("60"),  QStringLiteral("70"), QStringLiteral("80"),
                                  QStringLiteral("90"),  QStringLiteral("100")};
const QStringList kSpacingFactors = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"),
                                     QStringLiteral("2.5"), QStringLiteral("3")};
const QStringList kLightDistances = {QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("0.75"),
                                     QStringLiteral("1")};
const QStringList kBackgrounds = {QStringLiteral("Signal Lamp Only"),
                                  QString::fromUtf8("Ship \u2013 Lawrence"),
                                  QString::fromUtf8("Ship \u2013 Nimitz"),
                                  QString::fromUtf8("Ship \u2013 LCS Freedom"), QStringLiteral("Night Mode")};
const QStringList kInstructionalBeforeReading = {QStringLiteral("- Select One -")};

// Colours of the graded copy; a wrong character is also underlined.
const QColor kRightColour(0x1b, 0x7a, 0x32);
const QColor kWrongColour(0xc6, 0x28, 0x28);

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

QCheckBox* toggle(const QString& name, const QString& text, bool on, QWidget* parent) {
    auto* widget = new QCheckBox(text, parent);
    widget->setObjectName(name);
    widget->setChecked(on);
    return widget;
}

QComboBox* dropdown(const QString& name, const QStringList& options, int selected, QWidget* parent) {
    auto* widget = new QComboBox(parent);
    widget->setObjectName(name);
    widget->addItems(options);
    widget->setCurrentIndex(selected);
    return widget;
}

QLineEdit* shownOnlyField(const QString& name, QWidget* parent) {
    auto* widget = new QLineEdit(parent);
    widget->setObjectName(name);
    widget->setReadOnly(true);
    return widget;
}

// A button whose caption is a label of its own, so that the caption can fade on its own.
QPushButton* buttonWithCaptionLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* widget = button(name, QString(), parent);
    auto* captionLabel = label(name + QStringLiteral("Text"), caption, widget);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(captionLabel);
    widget->setMinimumHeight(36);
    return widget;
}

QHBoxLayout* fieldWithButton(QWidget* field, QPushButton* action) {
    auto* row = new QHBoxLayout();
    row->addWidget(field, 1);
    row->addWidget(action);
    return row;
}

void buildExerciseChoice(StandardLayoutDefinition& d, QFormLayout* form) {
    QWidget* panel = d.menuPanel;
    d.practiceRecvMode =
        toggle(QStringLiteral("practiceRecvMode"), QStringLiteral("Receive practice"), true, panel);
    d.practiceXmitMode =
        toggle(QStringLiteral("practiceXmitMode"), QStringLiteral("Transmit practice"), false, panel);
    d.conversationMode =
        toggle(QStringLiteral("conversationMode"), QStringLiteral("Conversation"), false, panel);
    auto* kinds = new QHBoxLayout();
    for (QCheckBox* kind : {d.practiceRecvMode, d.practiceXmitMode, d.conversationMode})
        kinds->addWidget(kind);
    form->addRow(QStringLiteral("Exercise"), kinds);
    d.trainingModeDropdown = dropdown(QStringLiteral("trainingModeDropdown"), kTrainingModes, 0, panel);
    form->addRow(QStringLiteral("Messages"), d.trainingModeDropdown);
    d.conversationModeType = dropdown(QStringLiteral("conversationModeType"), kConversationTypes, 0, panel);
    form->addRow(QStringLiteral("Conversation"), d.conversationModeType);
}

void buildMessageSettings(StandardLayoutDefinition& d, QFormLayout* form) {
    QWidget* panel = d.menuPanel;
    d.autoTrainerLevel = dropdown(QStringLiteral("autoTrainerLevel"), kLevels, 0, panel);
    form->addRow(QStringLiteral("Level"), d.autoTrainerLevel);
    d.numOfWords = dropdown(QStringLiteral("numOfWords"), kWordsPerMessage, 1, panel);
    form->addRow(QStringLiteral("Groups per message"), d.numOfWords);
    d.numOfCharsWord = dropdown(QStringLiteral("numOfCharsWord"), kCharactersPerGroup, 1, panel);
    form->addRow(QStringLiteral("Characters per group"), d.numOfCharsWord);
    d.newCharFrequency = dropdown(QStringLiteral("newCharFrequency"), kFrequencies, 0, panel);
    form->addRow(QStringLiteral("New character %"), d.newCharFrequency);
    d.diffCharFrequency = dropdown(QStringLiteral("diffCharFrequency"), kFrequencies, 0, panel);
    form->addRow(QStringLiteral("Difficult characters %"), d.diffCharFrequency);
    d.hideNewChar =
        toggle(QStringLiteral("hideNewChar"), QStringLiteral("Hide the new character"), false, panel);
    form->addRow(QString(), d.hideNewChar);
    d.instructionalListDropDown =
        dropdown(QStringLiteral("instructionalListDropDown"), kInstructionalBeforeReading, 0, panel);
    form->addRow(QStringLiteral("Instructional text"), d.instructionalListDropDown);
}

void buildSignalSettings(StandardLayoutDefinition& d, QFormLayout* form) {
    QWidget* panel = d.menuPanel;
    d.charSpacingIncrease = dropdown(QStringLiteral("charSpacingIncrease"), kSpacingFactors, 0, panel);
    form->addRow(QStringLiteral("Character spacing"), d.charSpacingIncrease);
    d.wordSpacingIncrease = dropdown(QStringLiteral("wordSpacingIncrease"), kSpacingFactors, 0, panel);
    form->addRow(QStringLiteral("Word spacing"), d.wordSpacingIncrease);
    d.transmitLightDistance = dropdown(QStringLiteral("transmitLightDistance"), kLightDistances, 0, panel);
    form->addRow(QStringLiteral("Light distance"), d.transmitLightDistance);
    d.backgroundSelection = dropdown(QStringLiteral("backgroundSelection"), kBackgrounds, 0, panel);
    form->addRow(QStringLiteral("Background"), d.backgroundSelection);
    d.UIDotTime = shownOnlyField(QStringLiteral("UIDotTime"), panel);
    d.calibrateDotBtn = button(QStringLiteral("calibrateDotBtn"), QStringLiteral("Calibrate"), panel);
    form->addRow(QStringLiteral("Your dot"), fieldWithButton(d.UIDotTime, d.calibrateDotBtn));
    d.UIDashTime = shownOnlyField(QStringLiteral("UIDashTime"), panel);
    d.calibrateDashBtn = button(QStringLiteral("calibrateDashBtn"), QStringLiteral("Calibrate"), panel);
    form->addRow(QStringLiteral("Your dash"), fieldWithButton(d.UIDashTime, d.calibrateDashBtn));
    d.ShowXmitLight =
        toggle(QStringLiteral("ShowXmitLight"), QStringLiteral("Light up while I key"), false, panel);
    form->addRow(QString(), d.ShowXmitLight);
    d.UseAssessMode =
        toggle(QStringLiteral("UseAssessMode"), QStringLiteral("Assessment mode"), false, panel);
    form->addRow(QString(), d.UseAssessMode);
}

void buildLastAssessment(StandardLayoutDefinition& d, QVBoxLayout* menu) {
    d.lastAssessmentGO = new QWidget(d.menuPanel);
    d.lastAssessmentGO->setObjectName(QStringLiteral("lastAssessmentGO"));
    auto* row = new QHBoxLayout(d.lastAssessmentGO);
    row->addWidget(label(QStringLiteral("lastAssessmentCaption"), QStringLiteral("Last assessment:"),
                         d.lastAssessmentGO));
    d.lastWpmTxt = label(QStringLiteral("lastWpmTxt"), QString(), d.lastAssessmentGO);
    d.lastLvlTxt = label(QStringLiteral("lastLvlTxt"), QString(), d.lastAssessmentGO);
    d.lastNumWordsTxt = label(QStringLiteral("lastNumWordsTxt"), QString(), d.lastAssessmentGO);
    d.lastScoreTxt = label(QStringLiteral("lastScoreTxt"), QString(), d.lastAssessmentGO);
    d.lastCsTxt = label(QStringLiteral("lastCsTxt"), QString(), d.lastAssessmentGO);
    for (QLabel* figure : {d.lastWpmTxt, d.lastLvlTxt, d.lastNumWordsTxt, d.lastScoreTxt, d.lastCsTxt})
        row->addWidget(figure);
    // Shown once an assessed check has a score.
    d.lastAssessmentGO->hide();
    menu->addWidget(d.lastAssessmentGO);
}

void buildMenu(StandardLayoutDefinition& d, QWidget* canvas) {
    d.menuPanel = new QWidget(canvas);
    d.menuPanel->setObjectName(QStringLiteral("menuPanel"));
    auto* layout = new QVBoxLayout(d.menuPanel);
    auto* form = new QFormLayout();
    buildExerciseChoice(d, form);
    buildMessageSettings(d, form);
    buildSignalSettings(d, form);
    layout->addLayout(form);
    buildLastAssessment(d, layout);
    d.transmit = button(QStringLiteral("transmit"), QStringLiteral("Transmit"), d.menuPanel);
    d.transmitContinous =
        button(QStringLiteral("transmitContinous"), QStringLiteral("Transmit continuously"), d.menuPanel);
    layout->addWidget(d.transmit);
    layout->addWidget(d.transmitContinous);
    layout->addStretch();
    // The menu is opened at start-up.
    d.menuPanel->hide();
}

TextEntryField* checkLogEntry(QWidget* parent) {
    auto* entry = new TextEntryField(parent);
    entry->setObjectName(QStringLiteral("checkLogEntryInput"));
    entry->setTagStyle(QStringLiteral("green"), kRightColour, false);
    entry->setTagStyle(QStringLiteral("red"), kWrongColour, true);
    return entry;
}

void buildCheckLog(StandardLayoutDefinition& d, QWidget* canvas) {
    d.checkLogPanel = new QWidget(canvas);
    d.checkLogPanel->setObjectName(QStringLiteral("checkLogPanel"));
    auto* layout = new QVBoxLayout(d.checkLogPanel);
    d.morseCodeMessage = label(QStringLiteral("morseCodeMessage"), QString(), d.checkLogPanel);
    d.checkLogEntryInput = checkLogEntry(d.checkLogPanel);
    d.checkLogInputPlaceholder = label(QStringLiteral("checkLogInputPlaceholder"),
                                       QStringLiteral("Type what you read..."), d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    d.checkLogPercent = label(QStringLiteral("checkLogPercent"), QString(), d.checkLogPanel);

    auto* buttons = new QHBoxLayout();
    d.CheckLogBtn =
        buttonWithCaptionLabel(QStringLiteral("CheckLogBtn"), QStringLiteral("Check"), d.checkLogPanel);
    d.CheckLogReplayBtn =
        button(QStringLiteral("CheckLogReplayBtn"), QStringLiteral("Replay"), d.checkLogPanel);
    d.CheckLogNextBtn = button(QStringLiteral("CheckLogNextBtn"), QStringLiteral("Next"), d.checkLogPanel);
    d.DoubleFlashBtnHolder = new QWidget(d.checkLogPanel);
    d.DoubleFlashBtnHolder->setObjectName(QStringLiteral("DoubleFlashBtnHolder"));
    auto* holderLayout = new QHBoxLayout(d.DoubleFlashBtnHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    d.DoubleFlashBtn =
        button(QStringLiteral("DoubleFlashBtn"), QStringLiteral("Halt / next word"), d.DoubleFlashBtnHolder);
    holderLayout->addWidget(d.DoubleFlashBtn);
    d.MenuBtn = button(QStringLiteral("MenuBtn"), QStringLiteral("Menu"), d.checkLogPanel);
    d.ShowKeyboardBtn =
        button(QStringLiteral("ShowKeyboardBtn"), QStringLiteral("Keyboard"), d.checkLogPanel);
    for (QWidget* widget :
         {static_cast<QWidget*>(d.CheckLogBtn), static_cast<QWidget*>(d.CheckLogReplayBtn),
          static_cast<QWidget*>(d.CheckLogNextBtn), d.DoubleFlashBtnHolder, static_cast<QWidget*>(d.MenuBtn)})
        buttons->addWidget(widget);
    buttons->addWidget(d.ShowKeyboardBtn);

    layout->addWidget(d.morseCodeMessage);
    layout->addWidget(d.checkLogEntryInput);
    layout->addWidget(d.checkLogPercent);
    layout->addLayout(buttons);
    d.keyboardPanel = new QWidget(d.checkLogPanel);
    d.keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    // Shown by its button; the keyboard lays out its own keys.
    d.keyboardPanel->hide();
    layout->addWidget(d.keyboardPanel);
    // Shown when a practice message is on its way.
    d.checkLogPanel->hide();
}

void buildBigEyes(StandardLayoutDefinition& d, QWidget* canvas) {
    d.bigEyesPanel = new QWidget(canvas);
    d.bigEyesPanel->setObjectName(QStringLiteral("bigEyesPanel"));
    auto* layout = new QVBoxLayout(d.bigEyesPanel);
    layout->addWidget(label(QStringLiteral("bigEyesCaption"), QStringLiteral("Binoculars"), d.bigEyesPanel));
    d.bigEyesPanel->hide();
}

// The space bar measures the presses here, so no button of the screen may take the focus and
// be clicked by it.
QPushButton* unfocusedButton(QPushButton* widget) {
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

// Ticked by the screen as the presses are recorded; the student does not tick them.
QCheckBox* stepSwitch(const QString& name, const QString& text, QWidget* parent) {
    QCheckBox* widget = toggle(name, text, false, parent);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void buildCalibrationScreen(StandardLayoutDefinition& d, QWidget* canvas) {
    d.calibrationScreen = new QWidget(canvas);
    d.calibrationScreen->setObjectName(QStringLiteral("calibrationScreen"));
    QWidget* panel = d.calibrationScreen;
    CalibrationScreenWidgets& c = d.calibration;
    auto* layout = new QVBoxLayout(panel);

    c.closeButton = unfocusedButton(button(QStringLiteral("closeButton"), QStringLiteral("X"), panel));
    layout->addWidget(c.closeButton, 0, Qt::AlignRight);
    c.screenText = label(QStringLiteral("screenText"), QString(), panel);
    c.screenText->setWordWrap(true);
    layout->addWidget(c.screenText);
    // The caption is set with the calibration mode.
    c.calibrateBtn =
        unfocusedButton(buttonWithCaptionLabel(QStringLiteral("calibrateBtn"), QString(), panel));
    c.calibrateBtn->setAutoFillBackground(true);
    layout->addWidget(c.calibrateBtn);

    auto* steps = new QHBoxLayout();
    c.step1 = stepSwitch(QStringLiteral("step1"), QStringLiteral("1"), panel);
    c.step2 = stepSwitch(QStringLiteral("step2"), QStringLiteral("2"), panel);
    c.step3 = stepSwitch(QStringLiteral("step3"), QStringLiteral("3"), panel);
    for (QCheckBox* step : {c.step1, c.step2, c.step3})
        steps->addWidget(step);
    layout->addLayout(steps);
    c.currentCalibrationTime = shownOnlyField(QStringLiteral("currentCalibrationTime"), panel);
    c.currentCalibrationTime->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(c.currentCalibrationTime);
    layout->addStretch();
    // Opened from the menu.
    panel->hide();
}

void buildConversationLamp(StandardLayoutDefinition& d, QWidget* canvas) {
    d.conversationLamp = new QWidget(canvas);
    d.conversationLamp->setObjectName(QStringLiteral("conversationLamp"));
    d.conversationLamp->setFixedSize(48, 48);
    d.conversationLamp->setStyleSheet(QStringLiteral("background-color: #fff3b0; border-radius: 24px;"));
    d.conversationLamp->hide();
}

} // namespace

StandardLayoutDefinition StandardLayoutDefinition::build(QWidget* canvas) {
    StandardLayoutDefinition definition;
    auto* layout = new QHBoxLayout(canvas);
    buildMenu(definition, canvas);
    buildCheckLog(definition, canvas);
    buildBigEyes(definition, canvas);
    layout->addWidget(definition.menuPanel);
    layout->addWidget(definition.checkLogPanel, 1);
    layout->addWidget(definition.bigEyesPanel);
    buildCalibrationScreen(definition, canvas);
    buildConversationLamp(definition, canvas);
    layout->addWidget(definition.calibrationScreen);
    layout->addWidget(definition.conversationLamp, 0, Qt::AlignTop);
    return definition;
}
