#include "ui/mobile/MobileLayoutDefinition.h"

#include "ui/layout/CaptionedButton.h"
#include "ui/layout/OptionLists.h"
#include "ui/widgets/TextEntryField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace OptionLists;
const QStringList kWordsPerMessage = wordsPerMessage(QStringLiteral("R"));
const QStringList kCharactersPerGroup = charactersPerGroup(QStringLiteral("R"));
// Only the flashlights and the signal lamp are offered as backgrounds here.
const QStringList kBackgrounds = {QStringLiteral("Signal Lamp Only"), QStringLiteral("Flashlight 1"),
                                  QStringLiteral("Flashlight 2")};

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    widget->setMinimumHeight(56);
    return widget;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

QCheckBox* toggle(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QCheckBox(text, parent);
    widget->setObjectName(name);
    return widget;
}

QComboBox* dropdown(const QString& name, const QStringList& options, int selected, QWidget* parent) {
    auto* widget = new QComboBox(parent);
    widget->setObjectName(name);
    widget->addItems(options);
    widget->setCurrentIndex(selected);
    widget->setMinimumHeight(48);
    return widget;
}

void buildSettings(MobileLayoutDefinition& d, QFormLayout* form) {
    QWidget* menu = d.mobileMenuPanel;
    d.trainingModeMobileDropdown =
        dropdown(QStringLiteral("trainingModeMobileDropdown"), kTrainingModes, 0, menu);
    form->addRow(QStringLiteral("Messages"), d.trainingModeMobileDropdown);
    d.kochLvlDropdown = dropdown(QStringLiteral("kochLvlDropdown"), kLevels, 0, menu);
    form->addRow(QStringLiteral("Level"), d.kochLvlDropdown);
    d.numWordsDropdown = dropdown(QStringLiteral("numWordsDropdown"), kWordsPerMessage, 1, menu);
    form->addRow(QStringLiteral("Groups"), d.numWordsDropdown);
    d.charWordDropdown = dropdown(QStringLiteral("charWordDropdown"), kCharactersPerGroup, 1, menu);
    form->addRow(QStringLiteral("Group length"), d.charWordDropdown);
    d.newCharFreqDropdown = dropdown(QStringLiteral("newCharFreqDropdown"), kFrequencies, 0, menu);
    form->addRow(QStringLiteral("New character %"), d.newCharFreqDropdown);
    d.diffCharFreqDropdown = dropdown(QStringLiteral("diffCharFreqDropdown"), kFrequencies, 0, menu);
    form->addRow(QStringLiteral("Difficult %"), d.diffCharFreqDropdown);
    d.charSpcIncDropdown = dropdown(QStringLiteral("charSpcIncDropdown"), kSpacingFactors, 0, menu);
    form->addRow(QStringLiteral("Character spacing"), d.charSpcIncDropdown);
    d.wordSpcIncDropdown = dropdown(QStringLiteral("wordSpcIncDropdown"), kSpacingFactors, 0, menu);
    form->addRow(QStringLiteral("Word spacing"), d.wordSpcIncDropdown);
    d.transLightDistDropdown = dropdown(QStringLiteral("transLightDistDropdown"), kLightDistances, 0, menu);
    form->addRow(QStringLiteral("Distance"), d.transLightDistDropdown);
    d.lightOptionsDropdown = dropdown(QStringLiteral("lightOptionsDropdown"), kBackgrounds, 0, menu);
    form->addRow(QStringLiteral("Light"), d.lightOptionsDropdown);
    d.hideNewCharTs = toggle(QStringLiteral("hideNewCharTs"), QStringLiteral("Hide the new character"), menu);
    form->addRow(QString(), d.hideNewCharTs);
    d.assessModeTS = toggle(QStringLiteral("assessModeTS"), QStringLiteral("Assessment mode"), menu);
    form->addRow(QString(), d.assessModeTS);
}

void buildLastAssessment(MobileLayoutDefinition& d, QVBoxLayout* menu) {
    d.lastAssessmentGO = new QWidget(d.mobileMenuPanel);
    d.lastAssessmentGO->setObjectName(QStringLiteral("lastAssessmentGO"));
    auto* row = new QHBoxLayout(d.lastAssessmentGO);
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

void buildMenuScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    d.mobileMenuPanel = new QWidget(canvas);
    d.mobileMenuPanel->setObjectName(QStringLiteral("mobileMenuPanel"));
    auto* layout = new QVBoxLayout(d.mobileMenuPanel);
    auto* form = new QFormLayout();
    buildSettings(d, form);
    layout->addLayout(form);
    buildLastAssessment(d, layout);
    d.transmitBtn = button(QStringLiteral("transmitBtn"), QStringLiteral("Transmit"), d.mobileMenuPanel);
    layout->addWidget(d.transmitBtn);
    layout->addStretch();
    // The menu is opened at start-up.
    d.mobileMenuPanel->hide();
}

void buildCheckLog(MobileLayoutDefinition& d, QWidget* screen) {
    d.checkLogPanel = new QWidget(screen);
    d.checkLogPanel->setObjectName(QStringLiteral("checkLogPanel"));
    auto* panelLayout = new QVBoxLayout(d.checkLogPanel);

    d.checkLogInput = new QWidget(d.checkLogPanel);
    d.checkLogInput->setObjectName(QStringLiteral("checkLogInput"));
    auto* inputLayout = new QVBoxLayout(d.checkLogInput);
    d.checkLogEntryInput = new TextEntryField(d.checkLogInput);
    d.checkLogEntryInput->setObjectName(QStringLiteral("checkLogEntryInput"));
    d.checkLogEntryInput->setTagStyle(QStringLiteral("green"), kRightColour, false);
    d.checkLogEntryInput->setTagStyle(QStringLiteral("red"), kWrongColour, true);
    d.checkLogInputPlaceholder = label(QStringLiteral("checkLogInputPlaceholder"),
                                       QStringLiteral("Type what you read..."), d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    inputLayout->addWidget(d.checkLogEntryInput);

    d.checkLogAnswerBox = new QWidget(d.checkLogPanel);
    d.checkLogAnswerBox->setObjectName(QStringLiteral("checkLogAnswerBox"));
    auto* answerLayout = new QVBoxLayout(d.checkLogAnswerBox);
    d.morseCodeMessage = label(QStringLiteral("morseCodeMessage"), QString(), d.checkLogAnswerBox);
    d.morseCodeMessage->setWordWrap(true);
    d.checkLogEntryInput->wrapLike(d.morseCodeMessage);
    d.checkLogPercent = label(QStringLiteral("checkLogPercent"), QString(), d.checkLogAnswerBox);
    answerLayout->addWidget(d.morseCodeMessage);
    answerLayout->addWidget(d.checkLogPercent);

    auto* buttons = new QHBoxLayout();
    d.CheckLogBtn =
        buttonWithCaptionLabel(QStringLiteral("CheckLogBtn"), QStringLiteral("Check"), 56, d.checkLogPanel);
    d.checkLogBtnGO = d.CheckLogBtn;
    d.CheckLogReplayBtn =
        button(QStringLiteral("replayXmitBtnGO"), QStringLiteral("Replay"), d.checkLogPanel);
    d.replayXmitBtnGO = d.CheckLogReplayBtn;
    d.CheckLogNextBtn = button(QStringLiteral("nextXmitBtnGO"), QStringLiteral("Next"), d.checkLogPanel);
    d.nextXmitBtnGO = d.CheckLogNextBtn;
    d.doubleFlashBtn = button(QStringLiteral("doubleFlashBtn"), QStringLiteral("Next word"), d.checkLogPanel);
    for (QWidget* widget :
         {d.checkLogBtnGO, d.replayXmitBtnGO, d.nextXmitBtnGO, static_cast<QWidget*>(d.doubleFlashBtn)})
        buttons->addWidget(widget);

    panelLayout->addWidget(d.checkLogInput);
    panelLayout->addWidget(d.checkLogAnswerBox);
    panelLayout->addLayout(buttons);
    // Shown when a practice message is on its way.
    d.checkLogPanel->hide();
}

void buildTransmitScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    d.transScreenGO = new QWidget(canvas);
    d.transScreenGO->setObjectName(QStringLiteral("transScreenGO"));
    auto* layout = new QVBoxLayout(d.transScreenGO);
    d.xmitHeaderText = label(QStringLiteral("xmitHeaderText"), QString(), d.transScreenGO);
    d.xmitHeaderText->setTextFormat(Qt::RichText);
    d.xmitMenuBtn = button(QStringLiteral("xmitMenuBtn"), QStringLiteral("Menu"), d.transScreenGO);
    auto* header = new QHBoxLayout();
    header->addWidget(d.xmitHeaderText, 1);
    header->addWidget(d.xmitMenuBtn);
    layout->addLayout(header);
    layout->addStretch();
    buildCheckLog(d, d.transScreenGO);
    layout->addWidget(d.checkLogPanel);
    d.transScreenGO->hide();
}

} // namespace

MobileLayoutDefinition MobileLayoutDefinition::build(QWidget* canvas) {
    MobileLayoutDefinition d;
    auto* layout = new QVBoxLayout(canvas);
    buildMenuScreen(d, canvas);
    buildTransmitScreen(d, canvas);
    layout->addWidget(d.mobileMenuPanel);
    layout->addWidget(d.transScreenGO);
    return d;
}
