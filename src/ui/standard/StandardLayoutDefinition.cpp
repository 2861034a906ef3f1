#include "ui/standard/StandardLayoutDefinition.h"

#include "platform/Platform.h"
#include "ui/layout/CaptionedButton.h"
#include "ui/layout/GradingNote.h"
#include "ui/layout/OptionLists.h"
#include "ui/standard/StandardLayoutAccessibility.h"
#include "ui/style/MorselightStyle.h"
#include "ui/widgets/BinocularMask.h"
#include "ui/widgets/ColumnReflow.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/ReservedSlot.h"
#include "ui/widgets/SwitchListArea.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <limits>

namespace {

const QStringList kConversationTypes = {QStringLiteral("Directional"), QStringLiteral("Unknown Station")};
using namespace OptionLists;
const QStringList kWordsPerMessage = wordsPerMessage(QStringLiteral("Random"));
const QStringList kCharactersPerGroup = charactersPerGroup(QStringLiteral("Random"));
// The flashlights belong to the mobile layout.
const QStringList kBackgrounds = {QStringLiteral("Signal Lamp Only"),
                                  QString::fromUtf8("Ship \u2013 Lawrence"),
                                  QString::fromUtf8("Ship \u2013 Nimitz"),
                                  QString::fromUtf8("Ship \u2013 LCS Freedom"), QStringLiteral("Night Mode")};
// The sole entry the dropdown of texts is built with, before the instructional texts have been put
// in.
const QStringList kInstructionalBeforeReading = {QStringLiteral("- Select One -")};

// Where the panels sit, as fractions of the window with y upwards. The menu takes the left,
// the check log the bottom right; the lamp behind keeps the rest, the largest part.
constexpr qreal kMenuRight = 0.38;
const QPointF kMenuAnchorMin(0.0, 0.0);
const QPointF kMenuAnchorMax(kMenuRight, 1.0);
// Far enough to the left to be out of sight on any screen.
const SlidingPanel::Placement kOutOfSightLeft{{-8000.0, 0.0}, {-8000.0, 0.0}};
// Room for the copy, the score, the buttons and below them the timing strip or the next level's
// offer.
constexpr qreal kCheckLogHeight = 272.0;
const SlidingPanel::Placement kCheckLogBelowBottom{{0.0, -kCheckLogHeight - 40.0}, {0.0, -40.0}};
const SlidingPanel::Placement kCheckLogShown{{0.0, 0.0}, {0.0, kCheckLogHeight}};

// Large, clear type for what the student reads and types.
constexpr int kMessagePointSize = 22;
constexpr int kCopyPointSize = 20;
// The conversation in the check log: few lines at a time, the rest a scroll away.
constexpr int kExchangeLinesInSight = 6;
constexpr int kExchangePointSize = 12;
constexpr int kSettingsMinimumRowHeight = 28;
// Tight enough that every setting fits a window 720 pixels high without scrolling.
constexpr int kMenuSpacing = 3;
constexpr int kDropdownMinimumCharacters = 3;
// How long a refused speed or delay keeps its accepted range in sight.
constexpr double kRangeHintSeconds = 4.0;

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    MorselightStyle::setLeastHeight(widget, kSettingsMinimumRowHeight);
    return widget;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

QWidget* panel(const QString& name, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

// A switch with its label to its right; the label is the switch's own.
ToggleSwitch* labelledSwitch(const QString& name, const QString& text, QWidget* parent, QLayout* into) {
    // Switch and label share one row widget, named after the switch with "Row" added, and the row
    // is what enters the layout. The target is taken as a plain QLayout, so the same function
    // serves vertical layouts and the form that holds the expected-reply switch.
    auto* row = panel(name + QStringLiteral("Row"), parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new ToggleSwitch(row);
    widget->setObjectName(name);
    widget->lblTextField = label(name + QStringLiteral("Label"), text, row);
    widget->lblTextField->setBuddy(widget);
    rowLayout->addWidget(widget);
    // The stretch gives the label the spare width, which keeps the switch at the left edge of the
    // row.
    rowLayout->addWidget(widget->lblTextField, 1);
    into->addWidget(row);
    return widget;
}

// The selected position counts from 0 and must exist in the options, which is why they are added
// first. The choice is made before the dropdown is handed out, so nobody is connected yet and it
// triggers nothing outside.
QComboBox* dropdown(const QString& name, const QStringList& options, int selected, QWidget* parent) {
    auto* widget = new QComboBox(parent);
    widget->setObjectName(name);
    widget->addItems(options);
    widget->setCurrentIndex(selected);
    widget->setMinimumHeight(kSettingsMinimumRowHeight);
    // As narrow as a few characters, so that a narrow menu need not scroll sideways; wider
    // menus stretch it to their width.
    widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the size policy above, this bases the width on three characters and not on the
    // longest entry.
    widget->setMinimumContentsLength(kDropdownMinimumCharacters);
    return widget;
}

QLineEdit* field(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLineEdit(text, parent);
    widget->setObjectName(name);
    widget->setMinimumHeight(kSettingsMinimumRowHeight);
    return widget;
}

// Read-only stops the user's typing but not setText(), so the program can still show a value here.
// The field can still take the focus; a caller that does not want this must switch it off.
QLineEdit* shownOnlyField(const QString& name, QWidget* parent) {
    QLineEdit* widget = field(name, QString(), parent);
    widget->setReadOnly(true);
    return widget;
}

// The returned layout has no parent yet. The caller must add it to another layout, which then
// takes ownership; the two widgets keep the parent they were created with.
QHBoxLayout* fieldWithButton(QWidget* shown, QPushButton* action) {
    auto* row = new QHBoxLayout();
    row->addWidget(shown, 1);
    row->addWidget(action);
    return row;
}

// With a parent, the form becomes that widget's layout; without one, it must be added to another
// layout by the caller. Long rows put the field below its caption, which lets the menu become
// narrow without cutting captions off.
QFormLayout* form(QWidget* parent = nullptr) {
    auto* layout = new QFormLayout(parent);
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(kMenuSpacing);
    return layout;
}

// Follows the same rule as form(): a parent gets the layout installed, and a null parent means
// that the caller has to nest it.
QVBoxLayout* rows(QWidget* parent = nullptr) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kMenuSpacing);
    return layout;
}

// A list of switches that scrolls when it outgrows its place; entries flow in columns.
QWidget* switchList(const QString& name, int minimumHeight, QWidget* parent, QLayout* into) {
    // The result is the inner list and not the scroll area, because entries are added to the list
    // and the accessibility filter watches it. The plain name goes to the list as well, while the
    // area around it has "Scroll" added.
    auto* scroll = new SwitchListArea(parent);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setMinimumHeight(minimumHeight);
    auto* list = panel(name, scroll);
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kMenuSpacing);
    // Without the alignment, a few entries would be spread over the whole area; so they gather in
    // the upper left corner.
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setContents(list);
    into->addWidget(scroll);
    return list;
}

// Returns a recipe, not a widget: a call makes one entry for the given list. The function yields
// the switch, though the row around it is the list's child. The row is not put into the list's
// grid here, so the caller has to place it, and it has to fill in the label, which starts empty.
StandardLayoutDefinition::SwitchTemplate switchEntry() {
    return [](QWidget* listPanel) {
        auto* row = new QWidget(listPanel);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 4, 0);
        auto* entry = new ToggleSwitch(row);
        entry->lblTextField = new QLabel(row);
        // Not stored in a variable because it hangs on the switch, where the accessibility pass
        // finds it as a child and reads the entry's text from it.
        new ListData(entry->lblTextField, entry);
        rowLayout->addWidget(entry);
        rowLayout->addWidget(entry->lblTextField, 1);
        return entry;
    };
}

void buildExerciseChoice(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    QVBoxLayout* kinds = rows();
    d.practiceRecvMode =
        labelledSwitch(QStringLiteral("practiceRecvMode"), QStringLiteral("Receive practice"), column, kinds);
    d.practiceXmitMode = labelledSwitch(QStringLiteral("practiceXmitMode"),
                                        QStringLiteral("Transmit practice"), column, kinds);
    d.conversationMode =
        labelledSwitch(QStringLiteral("conversationMode"), QStringLiteral("Conversation"), column, kinds);
    d.practiceRecvMode->setIsOn(true);
    into->addLayout(kinds);

    QFormLayout* sourceForm = form();
    d.trainingModeDropdown = dropdown(QStringLiteral("trainingModeDropdown"), kTrainingModes, 0, column);
    sourceForm->addRow(QStringLiteral("Messages"), d.trainingModeDropdown);
    into->addLayout(sourceForm);

    d.conversationModeTypePanel = panel(QStringLiteral("conversationModeTypePanel"), column);
    QFormLayout* typeForm = form(d.conversationModeTypePanel);
    d.conversationModeType =
        dropdown(QStringLiteral("conversationModeType"), kConversationTypes, 0, d.conversationModeTypePanel);
    typeForm->addRow(QStringLiteral("Conversation"), d.conversationModeType);
    d.showExpectedReply =
        labelledSwitch(QStringLiteral("showExpectedReply"), QStringLiteral("Show the expected reply"),
                       d.conversationModeTypePanel, typeForm);
    d.showExpectedReply->setIsOn(true);
    d.showExpectedReply->setFocusPolicy(Qt::StrongFocus);
    d.showExpectedReply->setAccessibleName(QStringLiteral("Show the expected reply"));
    d.showExpectedReply->setAccessibleDescription(
        QStringLiteral("During a conversation, shows the reply the station waits for; switch it off once you "
                       "know the procedure"));
    d.conversationModeTypePanel->hide();
    into->addWidget(d.conversationModeTypePanel);
}

// How the copy of either kind of practice is graded: a choice of its own, apart from what is
// practised and where the messages come from.
void buildGrading(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    into->addWidget(label(QStringLiteral("gradingCaption"), QStringLiteral("Grading"), column));
    d.gradeByAlignment = labelledSwitch(QStringLiteral("gradeByAlignment"),
                                        QStringLiteral("Grade by: alignment"), column, into);
    d.gradeByAlignment->setToolTip(
        QStringLiteral("Lines your copy up with the message before grading, so that a missed or extra "
                       "character costs only its own place"));
}

// The anchors span the whole area, so the panel fills it once its offsets are zero, and until then
// it rests 8000 pixels to the left. The three kinds of message details are made this way in one
// area and would cover one another if two were slid in together.
SlidingPanel* detailsPanel(const QString& name, QWidget* area) {
    auto* details = new SlidingPanel(area, {0.0, 0.0}, {1.0, 1.0}, kOutOfSightLeft);
    details->setObjectName(name);
    return details;
}

void buildAutoTrainerDetails(StandardLayoutDefinition& d) {
    QWidget* details = d.autoTrainerSettingsPanel;
    QVBoxLayout* layout = rows(details);
    QFormLayout* settings = form();
    d.autoTrainerLevel = dropdown(QStringLiteral("autoTrainerLevel"), {}, 0, details);
    OptionLists::offerLevels(d.autoTrainerLevel);
    d.autoTrainerLevel->setCurrentIndex(0);
    settings->addRow(QStringLiteral("Level"), d.autoTrainerLevel);
    d.numOfWords = dropdown(QStringLiteral("numOfWords"), kWordsPerMessage, 1, details);
    d.numOfWords->setToolTip(QStringLiteral("Groups of characters in one message"));
    settings->addRow(QStringLiteral("Groups"), d.numOfWords);
    d.numOfCharsWord = dropdown(QStringLiteral("numOfCharsWord"), kCharactersPerGroup, 1, details);
    d.numOfCharsWord->setToolTip(QStringLiteral("Characters in one group"));
    settings->addRow(QStringLiteral("Group size"), d.numOfCharsWord);
    d.newCharFrequency = dropdown(QStringLiteral("newCharFrequency"), kFrequencies, 0, details);
    settings->addRow(QStringLiteral("New character %"), d.newCharFrequency);
    layout->addLayout(settings);
    d.hideNewChar = labelledSwitch(QStringLiteral("hideNewChar"), QStringLiteral("Hide the new character"),
                                   details, layout);

    d.diffCharGroup = panel(QStringLiteral("DiffCharGroup"), details);
    QVBoxLayout* groupLayout = rows(d.diffCharGroup);
    QFormLayout* frequencyForm = form();
    d.diffCharFrequency = dropdown(QStringLiteral("diffCharFrequency"), kFrequencies, 0, d.diffCharGroup);
    frequencyForm->addRow(QStringLiteral("Difficult characters %"), d.diffCharFrequency);
    groupLayout->addLayout(frequencyForm);
    d.diffCharListPanel = switchList(QStringLiteral("diffCharListPanel"), 90, d.diffCharGroup, groupLayout);
    groupLayout->addStretch();
    d.diffCharTemplate = switchEntry();
    layout->addWidget(d.diffCharGroup, 1);
    // The default new-character option is the one at which the auto trainer uses them.
    d.diffCharGroupStart = {1.0, true};
}

void buildInstructionalDetails(StandardLayoutDefinition& d) {
    QFormLayout* layout = form(d.instructionalSettingsPanel);
    d.instructionalListDropDown = dropdown(QStringLiteral("instructionalListDropDown"),
                                           kInstructionalBeforeReading, 0, d.instructionalSettingsPanel);
    // Room for the longest option the list starts with, "- Select One -", whole.
    d.instructionalListDropDown->setMinimumContentsLength(
        int(kInstructionalBeforeReading.constFirst().size()) + 1);
    layout->addRow(QStringLiteral("Instructional text"), d.instructionalListDropDown);
}

void buildCustomDetails(StandardLayoutDefinition& d) {
    QFormLayout* layout = form(d.customSettingsPanel);
    // QLineEdit accepts 32767 characters unless told otherwise and would cut a longer text, hence
    // the raised limit below. The placeholder shows while the field is empty and is not part of
    // its text.
    d.customTextInput = field(QStringLiteral("customTextInput"), QString(), d.customSettingsPanel);
    d.customTextInput->setPlaceholderText(QStringLiteral("Your text; mark a new character with `"));
    // A pasted text is taken whole, however long.
    d.customTextInput->setMaxLength(std::numeric_limits<int>::max());
    layout->addRow(QStringLiteral("Custom text"), d.customTextInput);
}

void buildMessageDetails(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    d.trainingModeDetailsPanel = panel(QStringLiteral("trainingModeDetailsPanel"), column);
    // The three sliding panels inside are placed by anchors and not by a layout, so they give this
    // area no height of their own. Without a minimum, a small window could squeeze it away instead
    // of letting the menu scroll.
    d.trainingModeDetailsPanel->setMinimumHeight(300);
    d.autoTrainerSettingsPanel =
        detailsPanel(QStringLiteral("autoTrainerSettingsPanel"), d.trainingModeDetailsPanel);
    d.instructionalSettingsPanel =
        detailsPanel(QStringLiteral("instructionalSettingsPanel"), d.trainingModeDetailsPanel);
    d.customSettingsPanel = detailsPanel(QStringLiteral("customSettingsPanel"), d.trainingModeDetailsPanel);
    d.detailsGroupStart = {0.0, true};
    // The panels must exist by now, because the three builders use them as parents.
    buildAutoTrainerDetails(d);
    buildInstructionalDetails(d);
    buildCustomDetails(d);
    into->addWidget(d.trainingModeDetailsPanel, 1);
}

void buildTransmitButtons(StandardLayoutDefinition& d, QWidget* menu, QVBoxLayout* into) {
    auto* buttons = new QWidget(menu);
    buttons->setObjectName(QStringLiteral("transmitButtons"));
    d.transmit = button(QStringLiteral("transmit"), QStringLiteral("Transmit"), buttons);
    d.transmitContinous =
        button(QStringLiteral("transmitContinous"), QStringLiteral("Transmit continuously"), buttons);
    buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* pair = new QHBoxLayout(buttons);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(kMenuSpacing);
    pair->addWidget(d.transmit, 1);
    pair->addWidget(d.transmitContinous, 1);
    // Beside the buttons it speaks of, in a row that is there anyway, so that it costs the
    // settings above no room; just above them when the menu is too narrow to read it beside
    // them, where it would squeeze the buttons' captions.
    d.firstStartHint = label(QStringLiteral("firstStartHint"), QString(), menu);
    d.firstStartHint->setWordWrap(true);
    d.firstStartHint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d.firstStartHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    d.firstStartHint->setMinimumWidth(d.firstStartHint->fontMetrics().averageCharWidth() * 18);
    auto* row = new QHBoxLayout();
    row->setSpacing(kMenuSpacing);
    row->addWidget(buttons, 1);
    row->addWidget(d.firstStartHint, 1);
    into->addLayout(row);
    new ColumnReflow(menu, row, QBoxLayout::BottomToTop);
}

// Below the speed, across the column; the style gives it a type small enough for one line.
QLabel* effectiveSpeedLabel(QWidget* parent) {
    QLabel* widget = label(QStringLiteral("effectiveSpeedText"), QString(), parent);
    widget->setWordWrap(true);
    return widget;
}

// Below the speed, across the column, one line for what is said about the typed numbers: the
// character and effective speed, and for a while after a refused speed or delay the range that
// is taken instead. Its room is kept for the longest, so that the settings below stay put.
ReservedSlot* typedNumbersNote(StandardLayoutDefinition& d, QWidget* parent) {
    auto* slot = new ReservedSlot(parent);
    slot->setObjectName(QStringLiteral("typedNumbersNote"));
    d.effectiveSpeedText = effectiveSpeedLabel(slot);
    slot->holdResting(d.effectiveSpeedText);
    constexpr int kWidestNumber = 99;
    for (QLabel* hint : {d.WPMRangeHint, d.tcDelayRangeHint}) {
        hint->setWordWrap(true);
        hint->hide();
        slot->hold(hint);
        slot->reserveText(
            hint, StandardLayoutDefinition::refusedNumberHint(kWidestNumber, kWidestNumber, kWidestNumber));
    }
    return slot;
}

void buildSignalSettings(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    QFormLayout* settings = form();
    d.WPM = field(QStringLiteral("WPM"), QStringLiteral("10"), column);
    d.WPM->setToolTip(d.speedRangeHint);
    d.WPMRangeHint = label(QStringLiteral("WPMRangeHint"), QString(), column);
    settings->addRow(QStringLiteral("Speed (WPM)"), d.WPM);
    d.tcDelay = field(QStringLiteral("tcDelay"), QStringLiteral("2"), column);
    d.tcDelay->setToolTip(d.delayRangeHint);
    d.tcDelayRangeHint = label(QStringLiteral("tcDelayRangeHint"), QString(), column);
    settings->addRow(typedNumbersNote(d, column));
    settings->addRow(QStringLiteral("Repeat delay (s)"), d.tcDelay);
    into->addLayout(settings);
    // The background's names are long: they get the column's whole width, below their caption.
    QFormLayout* backgroundForm = form();
    backgroundForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    d.backgroundSelection = dropdown(QStringLiteral("backgroundSelection"), kBackgrounds, 0, column);
    backgroundForm->addRow(QStringLiteral("Background"), d.backgroundSelection);
    into->addLayout(backgroundForm);
    d.UseDoubleFlash =
        labelledSwitch(QStringLiteral("UseDoubleFlash"), QStringLiteral("Double-flash aid"), column, into);
    d.UseAssessMode =
        labelledSwitch(QStringLiteral("UseAssessMode"), QStringLiteral("Assessment mode"), column, into);
}

// Last in its column: while faded out it leaves its place empty.
void buildAdvancedSettings(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    d.advanceSettingsBtn =
        button(QStringLiteral("advanceSettingsBtn"), QStringLiteral("Advanced settings"), column);
    into->addWidget(d.advanceSettingsBtn);
    d.advanceSettingsPanel = panel(QStringLiteral("advanceSettingsPanel"), column);
    QFormLayout* advanced = form(d.advanceSettingsPanel);
    d.charSpacingIncrease =
        dropdown(QStringLiteral("charSpacingIncrease"), kSpacingFactors, 0, d.advanceSettingsPanel);
    advanced->addRow(QStringLiteral("Character spacing"), d.charSpacingIncrease);
    d.wordSpacingIncrease =
        dropdown(QStringLiteral("wordSpacingIncrease"), kSpacingFactors, 0, d.advanceSettingsPanel);
    advanced->addRow(QStringLiteral("Word spacing"), d.wordSpacingIncrease);
    d.transmitLightDistance =
        dropdown(QStringLiteral("transmitLightDistance"), {}, 0, d.advanceSettingsPanel);
    OptionLists::offerLightDistances(d.transmitLightDistance);
    d.transmitLightDistance->setCurrentIndex(0);
    advanced->addRow(QStringLiteral("Light distance"), d.transmitLightDistance);
    d.advanceGroupStart = {0.0, true};
    into->addWidget(d.advanceSettingsPanel);
}

// The calibrated dot and dash matter only while the student keys.
void buildTransmitSettings(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    d.XmitSettingsPanel = panel(QStringLiteral("XmitSettingsPanel"), column);
    // Qt passes a tooltip request up from a child that has none, so this text also appears over
    // the fields and buttons inside the panel.
    d.XmitSettingsPanel->setToolTip(
        QStringLiteral("Key with the space bar; your calibrated dot and dash set the pace."));
    QFormLayout* settings = form(d.XmitSettingsPanel);
    // Shown but not typed: the time comes from the calibration that the button beside it opens,
    // and the same goes for the dash below.
    d.UIDotTime = shownOnlyField(QStringLiteral("UIDotTime"), d.XmitSettingsPanel);
    d.calibrateDotBtn =
        button(QStringLiteral("calibrateDotBtn"), QStringLiteral("Calibrate"), d.XmitSettingsPanel);
    settings->addRow(QStringLiteral("Your dot"), fieldWithButton(d.UIDotTime, d.calibrateDotBtn));
    d.UIDashTime = shownOnlyField(QStringLiteral("UIDashTime"), d.XmitSettingsPanel);
    d.calibrateDashBtn =
        button(QStringLiteral("calibrateDashBtn"), QStringLiteral("Calibrate"), d.XmitSettingsPanel);
    settings->addRow(QStringLiteral("Your dash"), fieldWithButton(d.UIDashTime, d.calibrateDashBtn));
    d.keyDecoder =
        KeyDecoderSettingDefinition::build(d.XmitSettingsPanel, KeyDecoderSettingDefinition::desktop());
    settings->addRow(d.keyDecoder.group);
    // Starts hidden because receive practice is the initial choice. The light switch, which also
    // concerns keying, sits in a panel in the other column, so the two panels have to be shown and
    // hidden separately.
    d.XmitSettingsPanel->hide();
    into->addWidget(d.XmitSettingsPanel);
}

// Beside what the student practises, where the column has room while the other one grows with
// the keying settings.
void buildShowTransmitLight(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    // The switch gets a panel of its own so that it can be hidden with its label without touching
    // the rest of the exercise column.
    d.showXmitLightPanel = panel(QStringLiteral("showXmitLightPanel"), column);
    QVBoxLayout* lightLayout = rows(d.showXmitLightPanel);
    d.ShowXmitLight = labelledSwitch(QStringLiteral("ShowXmitLight"), QStringLiteral("Light up while I key"),
                                     d.showXmitLightPanel, lightLayout);
    d.showXmitLightPanel->hide();
    into->addWidget(d.showXmitLightPanel);
}

// Leaves an empty list and the template for its entries. The caption is not kept in the
// definition, as nothing needs to reach it later.
void buildProSigns(StandardLayoutDefinition& d, QWidget* column, QVBoxLayout* into) {
    into->addWidget(label(QStringLiteral("proSignsCaption"), QStringLiteral("Procedural signs"), column));
    d.proSignsListPanel = switchList(QStringLiteral("proSignsListPanel"), 100, column, into);
    d.proSignTemplate = switchEntry();
}

void buildLastAssessment(StandardLayoutDefinition& d, QWidget* menu, QVBoxLayout* into) {
    d.lastAssessmentGO = panel(QStringLiteral("lastAssessmentGO"), menu);
    auto* row = new QHBoxLayout(d.lastAssessmentGO);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(QStringLiteral("lastAssessmentCaption"), QStringLiteral("Last assessment:"),
                         d.lastAssessmentGO));
    d.lastWpmTxt = label(QStringLiteral("lastWpmTxt"), QString(), d.lastAssessmentGO);
    d.lastLvlTxt = label(QStringLiteral("lastLvlTxt"), QString(), d.lastAssessmentGO);
    d.lastNumWordsTxt = label(QStringLiteral("lastNumWordsTxt"), QString(), d.lastAssessmentGO);
    d.lastScoreTxt = label(QStringLiteral("lastScoreTxt"), QString(), d.lastAssessmentGO);
    d.lastCsTxt = label(QStringLiteral("lastCsTxt"), QString(), d.lastAssessmentGO);
    // The figures appear from left to right in this order. They are created empty, so until values
    // are written the row shows its caption alone.
    for (QLabel* figure : {d.lastWpmTxt, d.lastLvlTxt, d.lastNumWordsTxt, d.lastScoreTxt, d.lastCsTxt})
        row->addWidget(figure);
    row->addStretch();
    // Shown from the start: the stored settings hide it while there is no score, and a graded
    // assessment shows it, so a stored assessment is seen again after a restart.
    into->addWidget(d.lastAssessmentGO);
}

void buildResetAndDisplay(StandardLayoutDefinition& d, QWidget* menu, QVBoxLayout* into) {
    auto* row = new QHBoxLayout();
    row->setSpacing(kMenuSpacing);
    d.resetBtn = button(QStringLiteral("resetBtn"), QStringLiteral("Reset to defaults"), menu);
    row->addWidget(d.resetBtn);
    d.progressBtn = button(QStringLiteral("progressBtn"), QStringLiteral("Progress"), menu);
    row->addWidget(d.progressBtn);
    row->addStretch();
    // The button is wrapped in a panel, and the panel is what is hidden with a single display. The
    // number of displays is read once, while the menu is being built.
    d.switchMonitorPanel = panel(QStringLiteral("switchMonitorPanel"), menu);
    auto* monitorLayout = new QHBoxLayout(d.switchMonitorPanel);
    monitorLayout->setContentsMargins(0, 0, 0, 0);
    d.switchMonitorBtn =
        button(QStringLiteral("switchMonitorBtn"), QStringLiteral("Next display"), d.switchMonitorPanel);
    monitorLayout->addWidget(d.switchMonitorBtn);
    // With one display there is nowhere to move to.
    d.switchMonitorPanel->setVisible(platform::Platform::current().displays().size() > 1);
    row->addWidget(d.switchMonitorPanel);
    into->addLayout(row);
}

// Hands back two things: the column as the result and its layout through the reference, whose
// previous value is overwritten. The builders need both, the widget as the parent and the layout
// as the place to add to.
QWidget* menuColumn(const QString& name, QWidget* parent, QVBoxLayout*& layout) {
    QWidget* column = panel(name, parent);
    layout = rows(column);
    return column;
}

// Two columns of settings, what to practise on the left and how it is signalled on the right,
// above the actions and the last assessment, which take the menu's whole width.
void buildMenu(StandardLayoutDefinition& d, QWidget* canvas) {
    d.menuPanel = new SlidingPanel(canvas, kMenuAnchorMin, kMenuAnchorMax, kOutOfSightLeft);
    d.menuPanel->setObjectName(QStringLiteral("menuPanel"));
    d.menuPanel->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(d.menuPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    // Small windows scroll the menu rather than squeeze its rows.
    auto* scroll = new QScrollArea(d.menuPanel);
    scroll->setObjectName(QStringLiteral("menuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    QWidget* content = panel(QStringLiteral("menuContent"), scroll);
    scroll->setWidget(content);
    auto* menu = new QVBoxLayout(content);
    menu->setContentsMargins(8, 8, 8, 8);
    menu->setSpacing(kMenuSpacing + 2);
    auto* columns = new QBoxLayout(QBoxLayout::LeftToRight);
    columns->setSpacing(12);
    menu->addLayout(columns, 1);

    QVBoxLayout* exerciseLayout = nullptr;
    QWidget* exercise = menuColumn(QStringLiteral("exerciseColumn"), content, exerciseLayout);
    buildExerciseChoice(d, exercise, exerciseLayout);
    buildMessageDetails(d, exercise, exerciseLayout);
    buildShowTransmitLight(d, exercise, exerciseLayout);
    // The tone sits below the message's details, where the column has room in every mode. While
    // the columns lie one above the other, the room of its pitch and volume is kept, so that the
    // other column, below, stays put as they come and go.
    d.sidetone =
        SidetoneSettingsDefinition::build(exercise, exerciseLayout, SidetoneSettingsDefinition::desktop());
    // Last in the column, under its own caption, so that no setting around it reads as part of it.
    buildGrading(d, exercise, exerciseLayout);

    QVBoxLayout* signalLayout = nullptr;
    QWidget* signal = menuColumn(QStringLiteral("signalColumn"), content, signalLayout);
    buildSignalSettings(d, signal, signalLayout);
    buildTransmitSettings(d, signal, signalLayout);
    buildProSigns(d, signal, signalLayout);
    buildAdvancedSettings(d, signal, signalLayout);
    signalLayout->addStretch();

    columns->addWidget(exercise, 1);
    columns->addWidget(signal, 1);
    ReservedSlot* toneRoom = d.sidetone.switchedPart;
    new ColumnReflow(scroll->viewport(), columns, QBoxLayout::TopToBottom,
                     [toneRoom](bool sideBySide) { toneRoom->setReserving(!sideBySide); });
    buildLastAssessment(d, content, menu);
    // The actions stay in sight below the settings, however far these scroll.
    QWidget* foot = panel(QStringLiteral("menuFoot"), d.menuPanel);
    auto* footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(8, 0, 8, 8);
    footLayout->setSpacing(kMenuSpacing + 2);
    buildTransmitButtons(d, foot, footLayout);
    buildResetAndDisplay(d, foot, footLayout);
    outer->addWidget(foot);
}

TextEntryField* checkLogEntry(QWidget* parent) {
    auto* entry = new TextEntryField(parent);
    entry->setObjectName(QStringLiteral("checkLogEntryInput"));
    // Right and wrong characters differ in colour, while "red" and "struck" share the wrong colour
    // and are told apart by their flags. The tag names are plain strings, so whoever marks up the
    // text must spell them exactly like this.
    entry->setTagStyle(QStringLiteral("green"), kRightColour, false);
    entry->setTagStyle(QStringLiteral("red"), kWrongColour, true);
    entry->setTagStyle(QStringLiteral("struck"), kWrongColour, false, true);
    // The font is copied, changed and set again, because font() gives no access to the widget's
    // own one. This keeps the family and changes the size alone.
    QFont copyFont = entry->font();
    copyFont.setPointSize(kCopyPointSize);
    entry->setFont(copyFont);
    entry->setMinimumHeight(48);
    return entry;
}

void buildCheckLogButtons(StandardLayoutDefinition& d, QVBoxLayout* into) {
    QWidget* log = d.checkLogPanel;
    auto* buttons = new QHBoxLayout();
    d.CheckLogBtn = buttonWithCaptionLabel(QStringLiteral("CheckLogBtn"), QStringLiteral("Check"), 36, log);
    d.CheckLogReplayBtn = button(QStringLiteral("CheckLogReplayBtn"), QStringLiteral("Replay"), log);
    d.CheckLogNextBtn = button(QStringLiteral("CheckLogNextBtn"), QStringLiteral("Next"), log);
    // Alt, as the other shortcuts, so that it never reaches the copy; a button's shortcut
    // works only while the button is offered.
    d.CheckLogNextBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    d.DoubleFlashBtnHolder = panel(QStringLiteral("DoubleFlashBtnHolder"), log);
    auto* holderLayout = new QHBoxLayout(d.DoubleFlashBtnHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    d.DoubleFlashBtn =
        button(QStringLiteral("DoubleFlashBtn"), QStringLiteral("Halt / next word"), d.DoubleFlashBtnHolder);
    holderLayout->addWidget(d.DoubleFlashBtn);
    d.MenuBtn = button(QStringLiteral("MenuBtn"), QStringLiteral("Menu"), log);
    d.binoBtn = button(QStringLiteral("binoBtn"), QStringLiteral("Binoculars"), log);
    d.ShowKeyboardBtn = button(QStringLiteral("ShowKeyboardBtn"), QStringLiteral("Keyboard"), log);
    for (QWidget* widget :
         {static_cast<QWidget*>(d.CheckLogBtn), static_cast<QWidget*>(d.CheckLogReplayBtn),
          static_cast<QWidget*>(d.CheckLogNextBtn), d.DoubleFlashBtnHolder, static_cast<QWidget*>(d.MenuBtn),
          static_cast<QWidget*>(d.binoBtn), static_cast<QWidget*>(d.ShowKeyboardBtn)})
        buttons->addWidget(widget);
    // The buttons that come and go within one exercise keep their room while hidden, so that
    // none of the others moves under the pointer.
    for (QWidget* widget : {static_cast<QWidget*>(d.CheckLogBtn), static_cast<QWidget*>(d.CheckLogReplayBtn),
                            static_cast<QWidget*>(d.CheckLogNextBtn), static_cast<QWidget*>(d.MenuBtn)})
        keepRoomWhileHidden(widget);
    into->addLayout(buttons);
}

// Last in the check log, in room that is kept for it while it is not offered, so that neither its
// coming nor its going nor its confirmation moves a button under the pointer. The timing strip of
// transmit practice takes that room while it shows.
void buildNextLevelOffer(StandardLayoutDefinition& d, QVBoxLayout* into) {
    auto* slot = new ReservedSlot(d.checkLogPanel);
    slot->setObjectName(QStringLiteral("nextLevelOfferSlot"));
    d.nextLevelOffer = new NextLevelOffer(slot);
    QPushButton* moveUp = d.nextLevelOffer->button();
    moveUp->setMinimumHeight(kSettingsMinimumRowHeight);
    keepRoomWhileHidden(moveUp);
    slot->hold(d.nextLevelOffer);
    slot->reserveWhileHidden(d.timingStrip);
    into->addWidget(slot);
}

void buildCheckLog(StandardLayoutDefinition& d, QWidget* canvas) {
    d.checkLogPanel = new SlidingPanel(canvas, {kMenuRight, 0.0}, {1.0, 0.0}, kCheckLogBelowBottom);
    d.checkLogPanel->setObjectName(QStringLiteral("checkLogPanel"));
    d.checkLogPanel->setAutoFillBackground(true);
    d.checkLogShown = kCheckLogShown;
    auto* layout = new QVBoxLayout(d.checkLogPanel);
    d.morseCodeMessage = label(QStringLiteral("morseCodeMessage"), QString(), d.checkLogPanel);
    QFont messageFont = d.morseCodeMessage->font();
    messageFont.setPointSize(kMessagePointSize);
    messageFont.setBold(true);
    d.morseCodeMessage->setFont(messageFont);
    d.morseCodeMessage->setWordWrap(true);
    d.checkLogEntryInput = checkLogEntry(d.checkLogPanel);
    d.checkLogEntryInput->wrapLike(d.morseCodeMessage);
    d.checkLogInputPlaceholder = label(QStringLiteral("checkLogInputPlaceholder"),
                                       QStringLiteral("Enter text..."), d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    d.checkLogPercent = label(QStringLiteral("checkLogPercent"), QString(), d.checkLogPanel);
    layout->addWidget(d.morseCodeMessage);
    // A conversation's exchange, in the room the message and the copy leave.
    d.exchangeLog = new ExchangeLog(kExchangeLinesInSight, kExchangePointSize, d.checkLogPanel);
    d.exchangeLog->setObjectName(QStringLiteral("checkLogExchange"));
    layout->addWidget(d.exchangeLog, 1);
    layout->addWidget(d.checkLogEntryInput);
    auto* scoreRow = new QHBoxLayout();
    scoreRow->addWidget(d.checkLogPercent, 0, Qt::AlignTop);
    d.gradingNote = new GradingNote(d.checkLogPanel);
    d.gradingNote->switchButton()->setMinimumHeight(kSettingsMinimumRowHeight);
    scoreRow->addWidget(d.gradingNote, 1);
    layout->addLayout(scoreRow);
    buildCheckLogButtons(d, layout);
    // Under the check log's buttons, the timing of the last keyed word in transmit practice.
    d.timingStrip = new TimingStrip(TimingStripLook::desktop(), d.checkLogPanel);
    layout->addWidget(d.timingStrip);
    buildNextLevelOffer(d, layout);
    layout->addStretch();
}

// Makes an empty panel and no keys. As y points upwards, it covers the lower 60 percent of the
// menu's part of the window.
void buildKeyboard(StandardLayoutDefinition& d, QWidget* canvas) {
    // Over the left part, where the menu is while no exercise runs.
    d.keyboardPanel = new SlidingPanel(canvas, {0.0, 0.0}, {kMenuRight, 0.6}, kOutOfSightLeft);
    d.keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    d.keyboardPanel->setAutoFillBackground(true);
}

// The dark surround of the binocular view over the whole scene, the version line below the
// canvas included, so it lies beside the canvas and below it; every control stays above it.
// The two fields frame the part right of the menu, where the ship sails: they are centred where
// the ocean view's camera looks, the point that the binocular view magnifies about.
void buildBigEyes(StandardLayoutDefinition& d, QWidget* canvas) {
    QWidget* layer = canvas->parentWidget() ? canvas->parentWidget() : canvas;
    auto* bigEyes =
        new SlidingPanel(layer, {0.0, 0.0}, {1.0, 1.0}, SlidingPanel::filling(), SlidingPanel::AtRest::Shown);
    bigEyes->lower();
    d.bigEyesPanel = bigEyes;
    d.bigEyesPanel->setObjectName(QStringLiteral("bigEyesPanel"));
    bigEyes->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(bigEyes);
    layout->setContentsMargins(0, 0, 0, 0);
    const BinocularMask::Look look{{0.64, 0.46}, 0.44, 1.25, 0.16, QColor(4, 6, 10, 250)};
    auto* mask = new BinocularMask(look, bigEyes);
    mask->setObjectName(QStringLiteral("binocularMask"));
    layout->addWidget(mask);
    d.bigEyesPanel->hide();
}

// The space bar measures the presses here, so no button of the screen may take the focus and
// be clicked by it.
QPushButton* unfocusedButton(QPushButton* widget) {
    // Returns the button it was given, so that it can be wrapped around the call that creates it.
    // It has to happen before the accessibility pass, which makes focusable buttons answer Enter.
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

// Ticked by the screen as the presses are recorded; the student does not tick them.
QCheckBox* stepSwitch(const QString& name, const QString& text, QWidget* parent) {
    // The mouse passes through the box and Tab skips it, yet setChecked() still works, so the
    // program can tick it.
    auto* widget = new QCheckBox(text, parent);
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void buildCalibrationScreen(StandardLayoutDefinition& d, QWidget* canvas) {
    // Over the menu, from which it is opened.
    d.calibrationScreen = new SlidingPanel(canvas, kMenuAnchorMin, kMenuAnchorMax, kOutOfSightLeft);
    d.calibrationScreen->setObjectName(QStringLiteral("calibrationScreen"));
    d.calibrationScreen->setAutoFillBackground(true);
    QWidget* screen = d.calibrationScreen;
    // A reference, so what is assigned to it ends up in the definition itself; a copy would lose
    // the pointers.
    CalibrationScreenWidgets& c = d.calibration;
    auto* layout = new QVBoxLayout(screen);

    c.closeButton = unfocusedButton(button(QStringLiteral("closeButton"), QStringLiteral("X"), screen));
    layout->addWidget(c.closeButton, 0, Qt::AlignRight);
    c.screenText = label(QStringLiteral("screenText"), QString(), screen);
    c.screenText->setWordWrap(true);
    layout->addWidget(c.screenText);
    // The caption is set with the calibration mode.
    c.calibrateBtn =
        unfocusedButton(buttonWithCaptionLabel(QStringLiteral("calibrateBtn"), QString(), 36, screen));
    c.calibrateBtn->setAutoFillBackground(true);
    layout->addWidget(c.calibrateBtn);

    auto* steps = new QHBoxLayout();
    c.step1 = stepSwitch(QStringLiteral("step1"), QStringLiteral("1"), screen);
    c.step2 = stepSwitch(QStringLiteral("step2"), QStringLiteral("2"), screen);
    c.step3 = stepSwitch(QStringLiteral("step3"), QStringLiteral("3"), screen);
    for (QCheckBox* step : {c.step1, c.step2, c.step3})
        steps->addWidget(step);
    layout->addLayout(steps);
    c.currentCalibrationTime = shownOnlyField(QStringLiteral("currentCalibrationTime"), screen);
    // Being read-only does not keep a field from taking the focus, so this is set as well, to keep
    // the focus from moving here during the presses.
    c.currentCalibrationTime->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(c.currentCalibrationTime);
    layout->addStretch();
}

void buildPopup(StandardLayoutDefinition& d, QWidget* canvas) {
    // The popup lies inside the menu's area with a margin of 0.04 at either side. In a window of
    // 1280 by 720 pixels it is 0.30 of the width, 384 pixels, and 0.24 of the height, about 173
    // pixels.
    d.popupPanel = new SlidingPanel(canvas, {0.04, 0.38}, {kMenuRight - 0.04, 0.62}, kOutOfSightLeft);
    d.popupPanel->setObjectName(QStringLiteral("popupPanel"));
    d.popupPanel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(d.popupPanel);
    // Empty until the question is set, whereas the note below it is fixed. The note names what
    // else a reset touches, so it must be kept in step with what the reset does.
    d.popupText = label(QStringLiteral("popupText"), QString(), d.popupPanel);
    d.popupText->setWordWrap(true);
    layout->addWidget(d.popupText, 1);
    d.popupNote = label(
        QStringLiteral("popupNote"),
        QStringLiteral(
            "Your calibrated dot and dash times, the decoder, the grading and the sidetone are reset too."),
        d.popupPanel);
    d.popupNote->setWordWrap(true);
    layout->addWidget(d.popupNote);
    auto* answers = new QHBoxLayout();
    d.popupConfirmBtn = button(QStringLiteral("popupConfirmBtn"), QStringLiteral("Reset"), d.popupPanel);
    d.popupCancelBtn = button(QStringLiteral("popupCancelBtn"), QStringLiteral("Cancel"), d.popupPanel);
    answers->addWidget(d.popupConfirmBtn);
    answers->addWidget(d.popupCancelBtn);
    layout->addLayout(answers);
}

void buildWindowIcons(StandardLayoutDefinition& d, QWidget* canvas) {
    // Both anchors are the upper right corner, so the offsets give place and size: 88 pixels wide,
    // 36 high and 8 away from both edges. The panel rests in view, as it has to be there in every
    // mode of the exercise.
    auto* icons = new SlidingPanel(canvas, {1.0, 1.0}, {1.0, 1.0}, {{-96.0, -44.0}, {-8.0, -8.0}},
                                   SlidingPanel::AtRest::Shown);
    d.windowsIcons = icons;
    icons->setObjectName(QStringLiteral("windowsIcons"));
    auto* layout = new QHBoxLayout(icons);
    layout->setContentsMargins(0, 0, 0, 0);
    d.minimizeBtn = button(QStringLiteral("minimizeBtn"), QStringLiteral("_"), icons);
    d.exitBtn = button(QStringLiteral("exitBtn"), QStringLiteral("X"), icons);
    d.minimizeBtn->setToolTip(QStringLiteral("Minimise"));
    d.exitBtn->setToolTip(QStringLiteral("Exit"));
    layout->addWidget(d.minimizeBtn);
    layout->addWidget(d.exitBtn);
}

void buildConversationLamp(StandardLayoutDefinition& d, QWidget* canvas) {
    // Also hung from the upper right corner: a square of 48 pixels whose upper edge is 56 below
    // the window's. That leaves 12 pixels between it and the lower edge of the window icons, so
    // moving one may call for moving the other.
    auto* lamp = new SlidingPanel(canvas, {1.0, 1.0}, {1.0, 1.0}, {{-160.0, -104.0}, {-112.0, -56.0}},
                                  SlidingPanel::AtRest::Shown);
    d.conversationLamp = lamp;
    lamp->setObjectName(QStringLiteral("conversationLamp"));
    // The resting placement puts the lamp in its final position; its visibility is a separate
    // matter, so showing it takes no sliding.
    lamp->hide();
}

} // namespace

QString StandardLayoutDefinition::refusedNumberHint(int lowest, int highest, int kept) {
    return QStringLiteral("%1 to %2 only; %3 is kept").arg(lowest).arg(highest).arg(kept);
}

// The canvas must not be null and has to outlive the use of the result, since the returned
// pointers refer to widgets that it or its parent owns. Returning the structure by value copies
// pointers, not widgets.
StandardLayoutDefinition StandardLayoutDefinition::build(QWidget* canvas) {
    StandardLayoutDefinition definition;
    // The same words as the placeholder that the check log is built with; a change to one should
    // be made to the other.
    definition.receiveHint = QStringLiteral("Enter text...");
    definition.instructionalUnreadable = QStringLiteral("- No texts: the file could not be read -");
    // This and the next text must be set before the menu is built, which copies them into the
    // tooltips of the speed and delay fields.
    definition.speedRangeHint = QStringLiteral("Whole words per minute, 1 to 99");
    definition.delayRangeHint = QStringLiteral("Whole seconds, 0 to 99");
    definition.rangeHintSeconds = kRangeHintSeconds;
    // Later panels are drawn above earlier ones: every control above the binocular surround,
    // the check log and the keyboard above the lamp, the calibration screen and the popup above the menu.
    buildBigEyes(definition, canvas);
    buildMenu(definition, canvas);
    buildCheckLog(definition, canvas);
    buildKeyboard(definition, canvas);
    buildCalibrationScreen(definition, canvas);
    buildPopup(definition, canvas);
    buildWindowIcons(definition, canvas);
    buildConversationLamp(definition, canvas);
    // Must stay behind the builders: it copies the pointers from the definition, and a control
    // created later would get no texts and no place in the Tab order.
    StandardLayoutAccessibility::apply(definition, canvas);
    return definition;
}
