/*
 * Creates the widgets of the touch layout under one canvas and hands back a MobileLayoutDefinition
 * full of pointers to them. Small factories at the top set name, size and style properties; one
 * builder per screen combines them and stores in the definition what other code must reach. Most
 * settings screens share settingsScreen, which makes the header and the scrolling column that the
 * builder then fills from top to bottom. Order matters: the menu takes names from the finished
 * settings screens, and the keyboard needs the button made with the check log. Nothing is
 * connected to a signal here, and values shown at first are mere starting values.
 */
#include "ui/mobile/MobileLayoutDefinition.h"

#include "morse/MorseCharacter.h"
#include "ui/layout/CaptionedButton.h"
#include "ui/layout/GradingNote.h"
#include "ui/mobile/MobileLayoutData.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/SwitchListArea.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/TouchKeyArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace MobileLayoutData;

// Both points lie 8000 logical pixels to the left with no vertical shift, so a resting screen
// keeps its size and is merely moved aside.
const SlidingPanel::Placement kOutOfSight{{kHiddenOffset, 0.0}, {kHiddenOffset, 0.0}};
// The speed and the delay are whole numbers of at most two digits.
const QRegularExpression kTwoDigits(QStringLiteral("[0-9]{0,2}"));
// Columns and visible rows of the on-screen keyboard in the transmit screen; the keys of the
// custom text have a column count of their own below.
constexpr int kKeyboardColumns = 5;
constexpr int kKeyboardVisibleRows = 2;
// Five keys of a fingertip's width with their gaps fit the narrowest phone beside a scroll bar.
constexpr int kCustomKeyColumns = 5;
// Five keys of 48 with four gaps of 8 take 5 * 48 + 4 * 8 = 272 pixels; the two screen margins of
// 16 bring that to 304. A wider gap or a sixth column has to be checked against that sum.
constexpr int kKeyGap = 8;
// The conversation in the check log: few lines at a time, the rest a scroll away.
constexpr int kExchangeLinesInSight = 8;
constexpr int kExchangePointSize = 14;
// Far taller than an ordinary target, because a finger has to rest on it and be lifted repeatedly
// without looking.
constexpr int kCalibrationKeyHeight = 160;

// The style draws the backdrops and frames of the panels.
QWidget* panel(const QString& name, QWidget* parent) {
    // The object name is what a style sheet rule or a findChild call can address, so renaming a
    // panel may change its look without any error from the compiler.
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

// The size is a minimum: a long caption may still widen the button, while a short one such as a
// single letter keeps a target of 48 x 56.
QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    widget->setMinimumSize(kTargetSide, kTargetHeight);
    return widget;
}

// An empty option list is allowed, but then there is nothing to select and the index stays -1.
// Callers that pass {} fill the box afterwards and select an option themselves.
QComboBox* dropdown(const QString& name, const QStringList& options, int selected, QWidget* parent) {
    auto* widget = new QComboBox(parent);
    widget->setObjectName(name);
    widget->addItems(options);
    widget->setCurrentIndex(selected);
    widget->setMinimumHeight(kTargetHeight);
    // The width asked for now rests on a minimum of three characters and not on the longest
    // option. Otherwise a long text such as "Signal Lamp Only" could force the whole screen wider
    // than a phone.
    widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    widget->setMinimumContentsLength(3);
    return widget;
}

QLineEdit* numberField(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLineEdit(text, parent);
    widget->setObjectName(name);
    widget->setMinimumHeight(kTargetHeight);
    // The pattern lets the field be empty while the student retypes a number, so readers of the
    // text must expect an empty string. The field is the validator's parent and deletes it.
    widget->setValidator(new QRegularExpressionValidator(kTwoDigits, widget));
    // Merely asks the platform's keyboard to show digits; a hardware keyboard can still send
    // letters, and the validator is what turns those away.
    widget->setInputMethodHints(Qt::ImhDigitsOnly);
    return widget;
}

// Clears the margins that a layout otherwise takes from the style, so that nested columns don't
// indent step by step. Callers wanting margins set them afterwards.
QVBoxLayout* column(QWidget* parent, int spacing = kTargetGap) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A switch as large as a fingertip, its track in the middle of its height.
ToggleSwitch* fingerSizedSwitch(QWidget* parent) {
    auto* widget = new ToggleSwitch(parent);
    // The fixed size enlarges the area that can be touched, not the drawn track. A track of 40 x
    // 20, for example, is moved to x = (64 - 40) / 2 = 12 and y = (48 - 20) / 2 = 14.
    widget->setFixedSize(kSwitchTargetWidth, kTargetSide);
    if (widget->backgroundImage) {
        const QRect track = widget->backgroundImage->geometry();
        widget->backgroundImage->move((kSwitchTargetWidth - track.width()) / 2,
                                      (kTargetSide - track.height()) / 2);
    }
    return widget;
}

// A switch with its label beside it; the label is the switch's own.
ToggleSwitch* labelledSwitch(const QString& name, const QString& text, QWidget* parent, QBoxLayout* into) {
    // The row is a widget of its own, parent to both the switch and its label, so hiding the row
    // takes both away together.
    auto* row = panel(name + QStringLiteral("Row"), parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kTargetGap);
    ToggleSwitch* widget = fingerSizedSwitch(row);
    widget->setObjectName(name);
    widget->lblTextField = label(name + QStringLiteral("Label"), text, row);
    widget->lblTextField->setWordWrap(true);
    widget->lblTextField->setBuddy(widget);
    // The stretch of 1 gives the label the spare width, which pushes the switches to the right
    // edge and lines them up below one another.
    rowLayout->addWidget(widget->lblTextField, 1);
    rowLayout->addWidget(widget);
    into->addWidget(row);
    return widget;
}

// A caption above its control, the two as one setting.
void addSetting(QBoxLayout* into, const QString& captionName, const QString& caption, QWidget* control) {
    // Has no parent yet; addLayout at the end hands it to the column, which then owns it.
    auto* pair = new QVBoxLayout();
    pair->setSpacing(4);
    // The caption becomes a sibling of the control, so hiding the section they stand in hides
    // both. The control must therefore already have its final parent when it is passed in.
    QLabel* text = label(captionName, caption, control->parentWidget());
    text->setBuddy(control);
    // A dynamic property lets one style rule match the captions as a group, whatever their object
    // names are.
    text->setProperty("settingCaption", true);
    pair->addWidget(text);
    pair->addWidget(control);
    into->addLayout(pair);
}

QScrollArea* scrollArea(MobileLayoutDefinition& d, const QString& name, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    // The content follows the width of the viewport, and the sideways scroll bar is switched off
    // below. Anything with a larger minimum width would be cut off at the right, which is why long
    // labels wrap and dropdowns ask for little width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Collected in the definition so that code outside can treat the scrolling parts alike without
    // knowing the screens one by one.
    d.scrollAreas.append(scroll);
    return scroll;
}

// A screen that fills the canvas while shown and rests out of sight while hidden.
SlidingPanel* screen(const QString& name, QWidget* canvas) {
    // The two pairs span the canvas from its top left corner to its bottom right one, so the
    // screen follows the canvas size and needs no pixel sizes here.
    auto* widget = new SlidingPanel(canvas, {0.0, 0.0}, {1.0, 1.0}, kOutOfSight);
    widget->setObjectName(name);
    widget->setProperty("mobileScreen", true);
    return widget;
}

// A settings screen: a header with the way back and the title, above its settings, which
// scroll when they outgrow the screen. Returns the settings' column.
QVBoxLayout* settingsScreen(MobileLayoutDefinition& d, MobileLayoutDefinition::SettingsScreen& s,
                            const QString& name, const QString& title, QWidget* canvas, QWidget*& content) {
    // Gives back three things: the panel and back button in s, the content widget through the
    // reference, and the settings column as the result. New controls take content as their parent,
    // not s.panel, or they would not scroll. The button that opens the screen is not made here but
    // with the menu.
    s.panel = screen(name, canvas);
    auto* layout = new QVBoxLayout(s.panel);
    layout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    layout->setSpacing(kTargetGap);
    auto* header = new QHBoxLayout();
    header->setSpacing(kTargetGap);
    s.backButton = button(name + QStringLiteral("BackBtn"), kBack, s.panel);
    s.backButton->setProperty("backButton", true);
    // The header belongs to the outer layout, outside the scroll area, so the way back stays in
    // sight however far the settings are scrolled.
    header->addWidget(s.backButton);
    QLabel* heading = label(name + QStringLiteral("Title"), title, s.panel);
    heading->setProperty("screenTitle", true);
    heading->setWordWrap(true);
    header->addWidget(heading, 1);
    layout->addLayout(header);

    QScrollArea* scroll = scrollArea(d, name + QStringLiteral("Scroll"), s.panel);
    content = panel(name + QStringLiteral("Content"), scroll);
    scroll->setWidget(content);
    // The scroll area alone has a stretch, so it takes the height that the header leaves.
    layout->addWidget(scroll, 1);
    // Settings stand 12 + 8 = 20 pixels apart, against 4 between a caption and its control, so
    // that each caption is read with the right control. The next line adds a margin at the bottom,
    // where the last setting would otherwise touch the end.
    QVBoxLayout* settings = column(content, kTargetGap + 8);
    settings->setContentsMargins(0, 0, 0, kTargetGap);
    return settings;
}

// A list of switches with an entry made from the template; the entries are tall rows.
MobileLayoutDefinition::SwitchTemplate switchEntry() {
    // The function captures nothing, so it can be stored in the definition and called long after
    // the build has ended. It returns the switch, whose parent widget is the row; the row is not
    // added to the list panel's layout here.
    return [](QWidget* listPanel) {
        auto* row = new QWidget(listPanel);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(kTargetGap);
        ToggleSwitch* entry = fingerSizedSwitch(row);
        entry->lblTextField = new QLabel(row);
        // Made after the label, which it is handed together with the switch. No pointer to it is
        // kept here.
        new ListData(entry->lblTextField, entry);
        rowLayout->addWidget(entry->lblTextField, 1);
        rowLayout->addWidget(entry);
        return entry;
    };
}

QWidget* switchList(const QString& name, QWidget* parent, QBoxLayout* into) {
    QWidget* list = panel(name, parent);
    auto* entries = column(list, kTargetGap);
    // Keeps a short list packed at the top; without it, spare height would be spread between the
    // entries.
    entries->setAlignment(Qt::AlignTop);
    into->addWidget(list);
    return list;
}

// Each builder here begins with a null content pointer, which settingsScreen sets. It has to run
// before the first control is made, as that pointer is the parent of them all.
void buildLevelScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.lvlCharScreen, QStringLiteral("lvlCharPanel"),
                                           kTitles.levelAndCharacters, canvas, content);
    // Starts empty because OptionLists fills it on the next line; the index is set again after
    // that, once there is an option to select.
    d.kochLvlDropdown = dropdown(QStringLiteral("kochLvlDropdown"), {}, 0, content);
    OptionLists::offerLevels(d.kochLvlDropdown);
    d.kochLvlDropdown->setCurrentIndex(0);
    addSetting(settings, QStringLiteral("kochLvlCaption"), QStringLiteral("Level"), d.kochLvlDropdown);
    // Starts at option 1, the first after "R", so the message length begins as a fixed number and
    // not at random. The group length below does the same.
    d.numWordsDropdown = dropdown(QStringLiteral("numWordsDropdown"), kWordsPerMessage, 1, content);
    addSetting(settings, QStringLiteral("numWordsCaption"), QStringLiteral("Groups per message (R: random)"),
               d.numWordsDropdown);
    d.charWordDropdown = dropdown(QStringLiteral("charWordDropdown"), kCharactersPerGroup, 1, content);
    addSetting(settings, QStringLiteral("charWordCaption"),
               QStringLiteral("Characters per group (R: random)"), d.charWordDropdown);
    d.newCharFreqDropdown = dropdown(QStringLiteral("newCharFreqDropdown"), kFrequencies, 0, content);
    addSetting(settings, QStringLiteral("newCharFreqCaption"), QStringLiteral("New character frequency %"),
               d.newCharFreqDropdown);
    d.hideNewCharTs = labelledSwitch(QStringLiteral("hideNewCharTs"),
                                     QStringLiteral("Hide the new character"), content, settings);
    // The stretch at the end soaks up spare height, so a screen with few settings keeps them at
    // the top instead of spreading them out.
    settings->addStretch();
}

void buildSpeedScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings =
        settingsScreen(d, d.wpmScreen, QStringLiteral("wpmScreenPanel"), kTitles.speed, canvas, content);
    // The 10 here and the 2 of the repeat delay are first texts only;
    // MobileControlsSync::showSettingsOf overwrites both with the stored values.
    d.wpmInput = numberField(QStringLiteral("wpmInput"), QStringLiteral("10"), content);
    addSetting(settings, QStringLiteral("wpmCaption"), QStringLiteral("Words per minute"), d.wpmInput);
    // Starts empty and may wrap, so a sentence written into it later takes more lines, not more
    // width.
    d.effectiveSpeedText = label(QStringLiteral("effectiveSpeedText"), QString(), content);
    d.effectiveSpeedText->setWordWrap(true);
    settings->addWidget(d.effectiveSpeedText);
    d.transDelInput = numberField(QStringLiteral("transDelInput"), QStringLiteral("2"), content);
    addSetting(settings, QStringLiteral("transDelCaption"), QStringLiteral("Seconds between repeats"),
               d.transDelInput);
    settings->addStretch();
}

void buildDisplayScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.displaySettingsScreen, QStringLiteral("displaySettingsPanel"),
                                           kTitles.display, canvas, content);
    d.lightOptionsDropdown = dropdown(QStringLiteral("lightOptionsDropdown"), kBackgrounds, 0, content);
    addSetting(settings, QStringLiteral("lightOptionsCaption"), QStringLiteral("Light"),
               d.lightOptionsDropdown);
    // Like the level list, this one is filled by OptionLists, so the distances offered are defined
    // there and not among the touch layout's own lists.
    d.transLightDistDropdown = dropdown(QStringLiteral("transLightDistDropdown"), {}, 0, content);
    OptionLists::offerLightDistances(d.transLightDistDropdown);
    d.transLightDistDropdown->setCurrentIndex(0);
    addSetting(settings, QStringLiteral("transLightDistCaption"), QStringLiteral("Distance of the light"),
               d.transLightDistDropdown);
    settings->addStretch();
}

void buildSpacingScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.spcSettingsScreen, QStringLiteral("spcSettingsPanel"),
                                           kTitles.spacing, canvas, content);
    d.charSpcIncDropdown = dropdown(QStringLiteral("charSpcIncDropdown"), kCharacterSpacing, 0, content);
    addSetting(settings, QStringLiteral("charSpcIncCaption"), QStringLiteral("Space between characters"),
               d.charSpcIncDropdown);
    d.wordSpcIncDropdown = dropdown(QStringLiteral("wordSpcIncDropdown"), kWordSpacing, 0, content);
    // The text "Dbl Flash" can't be read as a number, so its option carries the factor 1.0 as item
    // data. Its index is looked up by text, which keeps the data on the right option when factors
    // are added to or removed from the list.
    d.wordSpcIncDropdown->setItemData(int(kWordSpacing.indexOf(kDoubleFlashOption)), kDoubleFlashWordSpacing);
    addSetting(settings, QStringLiteral("wordSpcIncCaption"), QStringLiteral("Space between words"),
               d.wordSpcIncDropdown);
    settings->addStretch();
}

void buildDifficultCharacterScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.diffCharScreen, QStringLiteral("diffCharPanel"),
                                           kTitles.difficultCharacters, canvas, content);
    d.diffCharFreqDropdown = dropdown(QStringLiteral("diffCharFreqDropdown"), kFrequencies, 0, content);
    addSetting(settings, QStringLiteral("diffCharFreqCaption"),
               QStringLiteral("Difficult character frequency %"), d.diffCharFreqDropdown);
    // The list has no entries yet. The template stored beside it makes one switch with its label
    // per call, so the list can be filled once the characters to offer are known.
    d.diffCharListPanel = switchList(QStringLiteral("diffCharListPanel"), content, settings);
    d.diffCharTemplate = switchEntry();
    settings->addStretch();
}

// A part of a screen that comes and goes as a whole, with its own column of settings.
QVBoxLayout* section(QWidget*& into, const QString& name, QWidget* parent, QBoxLayout* layout) {
    // Fills the caller's pointer first, since the controls of the section need this widget as
    // their parent; the returned column is where they are then placed. Inside this function the
    // local name column hides the helper of that name, so the layout is set up by hand.
    into = panel(name, parent);
    QVBoxLayout* column = new QVBoxLayout(into);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTargetGap + 8);
    layout->addWidget(into);
    return column;
}

// Keys for every character a message can hold, in teaching order, with a space and a
// backspace, so that a student without a hardware keyboard can write a whole text.
void buildCustomTextKeys(MobileLayoutDefinition& d, QWidget* parent, QBoxLayout* into) {
    auto* keys = panel(QStringLiteral("customTextKeys"), parent);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kKeyGap);
    // The number of keys follows this list, so the rows below are worked out from its size and not
    // written as constants.
    const QStringList characters = MorseCharacter::autoTrainerLevelList();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // The character itself ends the object name, so a key can be found by what it types.
        QPushButton* key =
            button(QStringLiteral("customTextKey_") + characters.at(i), characters.at(i), keys);
        // Replaces the height of 56 set by button with 48, which keeps the many rows of characters
        // shorter.
        key->setMinimumSize(kTargetSide, kTargetSide);
        // A tap must not take the focus from the text field, or its cursor would go and a phone's
        // own keyboard might close between two letters.
        key->setFocusPolicy(Qt::NoFocus);
        key->setProperty("keyboardKey", true);
        // Fills the grid row by row: with five columns, the character at index 7 lands in row 7 /
        // 5 = 1, column 7 % 5 = 2.
        grid->addWidget(key, int(i / kCustomKeyColumns), int(i % kCustomKeyColumns));
        d.customTextKeys.append(key);
    }
    // Rounds up to the first row that holds no character. With 41 characters, rows 0 to 8 are in
    // use and (41 + 4) / 5 = 9; with 40, rows 0 to 7 are in use and 44 / 5 = 8.
    const int lastRow = int((characters.size() + kCustomKeyColumns - 1) / kCustomKeyColumns);
    d.customTextSpaceKey = button(QStringLiteral("customTextSpaceKey"), kSpaceKey, keys);
    d.customTextBackspaceKey = button(QStringLiteral("customTextBackspaceKey"), kBackspaceKey, keys);
    for (QPushButton* key : {d.customTextSpaceKey, d.customTextBackspaceKey}) {
        key->setFocusPolicy(Qt::NoFocus);
        key->setProperty("keyboardKey", true);
    }
    // Space covers columns 0 to 2 and backspace columns 3 and 4. Both spans are derived from the
    // column count, so together they still fill the row if it changes, as long as it stays above
    // two.
    grid->addWidget(d.customTextSpaceKey, lastRow, 0, 1, kCustomKeyColumns - 2);
    grid->addWidget(d.customTextBackspaceKey, lastRow, kCustomKeyColumns - 2, 1, 2);
    into->addWidget(keys);
}

// Until the standard layout has read the instructional file it offers only the first option.
void buildInstructionalTextSection(MobileLayoutDefinition& d, QWidget* content, QBoxLayout* settings) {
    // Has to come first: it creates d.instructionalTextRow, which the dropdown below takes as its
    // parent.
    QVBoxLayout* instructional =
        section(d.instructionalTextRow, QStringLiteral("instructionalTextRow"), content, settings);
    d.instructionalTextMobileDropdown =
        dropdown(QStringLiteral("instructionalTextMobileDropdown"), {QStringLiteral("- Select One -")}, 0,
                 d.instructionalTextRow);
    addSetting(instructional, QStringLiteral("instructionalTextCaption"), QStringLiteral("Text"),
               d.instructionalTextMobileDropdown);
    // Hiding the row takes its caption and dropdown along, and the layout closes the gap. The
    // custom text, conversation and keying sections start hidden in the same way.
    d.instructionalTextRow->hide();
}

void buildCustomTextSection(MobileLayoutDefinition& d, QWidget* content, QBoxLayout* settings) {
    QVBoxLayout* custom = section(d.customTextRow, QStringLiteral("customTextRow"), content, settings);
    d.customTextInput = new QLineEdit(d.customTextRow);
    d.customTextInput->setObjectName(QStringLiteral("customTextInput"));
    d.customTextInput->setMinimumHeight(kTargetHeight);
    d.customTextInput->setPlaceholderText(kCustomTextHint);
    // Hints to the phone's keyboard, not a filter: lower-case letters can still arrive by paste or
    // from a hardware keyboard, so whoever reads the text must allow for them.
    d.customTextInput->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    addSetting(custom, QStringLiteral("customTextCaption"), QStringLiteral("Your text"), d.customTextInput);
    buildCustomTextKeys(d, d.customTextRow, custom);
    d.customTextRow->hide();
}

// A calibrated time beside the button that measures it again.
QLabel* calibrationLine(const QString& name, const QString& caption, QPushButton*& calibrate, QWidget* parent,
                        QBoxLayout* into) {
    // Returns the label for the time and passes the button back through the reference. One name
    // serves both: "dotTime" gives "dotTimeText" and "dotTimeCalibrateBtn".
    auto* line = new QHBoxLayout();
    line->setSpacing(kTargetGap);
    QLabel* time = label(name + QStringLiteral("Text"), QString(), parent);
    time->setWordWrap(true);
    calibrate = button(name + QStringLiteral("CalibrateBtn"), caption, parent);
    line->addWidget(time, 1);
    line->addWidget(calibrate);
    into->addLayout(line);
    return time;
}

void buildModeScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings =
        settingsScreen(d, d.modeScreen, QStringLiteral("modePanel"), kTitles.mode, canvas, content);
    // The options must stay in the order of the GameModes values, because
    // MobileControlsSync::showExerciseOf selects int(game.gameMode) directly as the index.
    d.exerciseKindDropdown = dropdown(QStringLiteral("exerciseKindDropdown"), kExerciseKinds, 0, content);
    addSetting(settings, QStringLiteral("exerciseKindCaption"), QStringLiteral("Exercise"),
               d.exerciseKindDropdown);
    d.trainingModeMobileDropdown =
        dropdown(QStringLiteral("trainingModeMobileDropdown"), kTrainingModes, 0, content);
    addSetting(settings, QStringLiteral("trainingModeCaption"), QStringLiteral("Messages"),
               d.trainingModeMobileDropdown);
    // The four optional sections are added in the order in which they appear on the screen. As
    // hidden ones take no room, whichever is shown moves up beneath the messages dropdown.
    buildInstructionalTextSection(d, content, settings);
    buildCustomTextSection(d, content, settings);

    QVBoxLayout* conversation =
        section(d.conversationTypeRow, QStringLiteral("conversationTypeRow"), content, settings);
    d.conversationTypeDropdown =
        dropdown(QStringLiteral("conversationTypeDropdown"), kConversationTypes, 0, d.conversationTypeRow);
    addSetting(conversation, QStringLiteral("conversationTypeCaption"), QStringLiteral("Conversation"),
               d.conversationTypeDropdown);
    d.conversationTypeRow->hide();

    QVBoxLayout* keying = section(d.keyingRow, QStringLiteral("keyingRow"), content, settings);
    // This caption heads the whole section and not one control, so it is made by hand, without the
    // buddy that addSetting would give it; the property still lends it the look of the others.
    QLabel* keyingCaption =
        label(QStringLiteral("keyingCaption"), QStringLiteral("Your keying"), d.keyingRow);
    keyingCaption->setProperty("settingCaption", true);
    keying->addWidget(keyingCaption);
    d.dotTimeText =
        calibrationLine(QStringLiteral("dotTime"), kCalibrateDot, d.calibrateDotBtn, d.keyingRow, keying);
    d.dashTimeText =
        calibrationLine(QStringLiteral("dashTime"), kCalibrateDash, d.calibrateDashBtn, d.keyingRow, keying);
    // The decoder setting brings its own group widget, built under keyingRow with the touch
    // variant. It still has to be placed in the column here, and it then comes and goes with the
    // keying section.
    d.keyDecoder = KeyDecoderSettingDefinition::build(d.keyingRow, KeyDecoderSettingDefinition::touch());
    keying->addWidget(d.keyDecoder.group);
    d.keyingRow->hide();
    settings->addStretch();
}

// A press measured: ticked by the calibration, never by a finger.
QCheckBox* calibrationStep(const QString& name, const QString& text, QWidget* parent, QBoxLayout* into) {
    auto* step = new QCheckBox(text, parent);
    // The step is kept from the student without being disabled, so it isn't drawn greyed out:
    // touches pass through it and the Tab key skips it. Code can still tick it with setChecked.
    step->setObjectName(name);
    step->setMinimumSize(kTargetSide, kTargetSide);
    step->setAttribute(Qt::WA_TransparentForMouseEvents);
    step->setFocusPolicy(Qt::NoFocus);
    into->addWidget(step);
    return step;
}

// Built like a settings screen but left out of the list in addScreenButtons, so the menu has no
// entry for it and its openButton is not set in this build.
void buildCalibrationScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.calibrationScreen, QStringLiteral("calibrationPanel"),
                                           kCalibrationTitle, canvas, content);
    CalibrationScreenWidgets& w = d.calibration;
    // The back button of the header doubles as the close button of the calibration, so one tap
    // reaches whatever is connected to either name. It exists only after settingsScreen has run.
    w.closeButton = d.calibrationScreen.backButton;
    w.screenText = label(QStringLiteral("calibrationText"), QString(), content);
    w.screenText->setWordWrap(true);
    settings->addWidget(w.screenText);
    // Has no caption yet, and neither does the text above it. Both are filled in from outside, so
    // one screen can serve the dot and the dash.
    w.calibrateBtn =
        buttonWithCaptionLabel(QStringLiteral("calibrateBtn"), QString(), kTargetHeight, content);
    settings->addWidget(w.calibrateBtn);
    auto* steps = new QHBoxLayout();
    steps->setSpacing(kTargetGap);
    w.step1 = calibrationStep(QStringLiteral("calibrationStep1"), QStringLiteral("1"), content, steps);
    w.step2 = calibrationStep(QStringLiteral("calibrationStep2"), QStringLiteral("2"), content, steps);
    w.step3 = calibrationStep(QStringLiteral("calibrationStep3"), QStringLiteral("3"), content, steps);
    // A line edit used purely for display: it is read-only and takes no focus, so touching it does
    // not bring up the phone's keyboard.
    w.currentCalibrationTime = new QLineEdit(content);
    w.currentCalibrationTime->setObjectName(QStringLiteral("currentCalibrationTime"));
    w.currentCalibrationTime->setReadOnly(true);
    w.currentCalibrationTime->setFocusPolicy(Qt::NoFocus);
    w.currentCalibrationTime->setMinimumSize(kTargetSide * 2, kTargetHeight);
    // The three steps keep their own width and this field takes the rest of the row.
    steps->addWidget(w.currentCalibrationTime, 1);
    settings->addLayout(steps);
    // A key area separate from the one in the transmit screen, so presses made for measuring don't
    // land on the area used for an exercise.
    d.calibrationKeyArea = new TouchKeyArea(kCalibrationKeyHint, content);
    d.calibrationKeyArea->setObjectName(QStringLiteral("calibrationKeyArea"));
    d.calibrationKeyArea->setMinimumHeight(kCalibrationKeyHeight);
    settings->addWidget(d.calibrationKeyArea);
    settings->addStretch();
}

// Uses the same empty list and entry template as the difficult characters, so a change to
// switchEntry alters both screens.
void buildProSignScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.prosignsScreen, QStringLiteral("prosignsPanel"),
                                           kTitles.proSigns, canvas, content);
    d.prosignsListPanel = switchList(QStringLiteral("prosignsListPanel"), content, settings);
    d.prosignTemplate = switchEntry();
    settings->addStretch();
}

void buildGeneralScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    QWidget* content = nullptr;
    QVBoxLayout* settings = settingsScreen(d, d.settingsScreen, QStringLiteral("settingsPanel"),
                                           kTitles.general, canvas, content);
    d.assessModeTS =
        labelledSwitch(QStringLiteral("assessModeTS"), QStringLiteral("Assessment mode"), content, settings);
    d.gradeByAlignmentTS = labelledSwitch(QStringLiteral("gradeByAlignmentTS"),
                                          QStringLiteral("Grade by: alignment"), content, settings);
    // The builder is handed the column itself and adds its settings there, so the place of this
    // call decides where they stand: after the grading switch and before the reset button.
    d.sidetone = SidetoneSettingsDefinition::build(content, settings, SidetoneSettingsDefinition::touch());
    // The button just offers the reset. The question is asked by a separate cover, built in
    // buildResetConfirm with its own two buttons.
    d.resetBtn = button(QStringLiteral("resetBtn"), kResetOffer, content);
    settings->addWidget(d.resetBtn);
    settings->addStretch();
}

// One figure of the summary: what it is, above its value.
QLabel* summaryCell(const QString& name, const QString& caption, QWidget* parent, QGridLayout* grid, int row,
                    int col) {
    // Just the value label is returned, as the caption stays the same. The value starts empty and
    // carries the plain name, while cell and caption get "Cell" and "Caption" added to it.
    auto* cell = panel(name + QStringLiteral("Cell"), parent);
    cell->setProperty("summaryCell", true);
    QVBoxLayout* pair = column(cell, 0);
    pair->setContentsMargins(10, 8, 10, 8);
    QLabel* captionLabel = label(name + QStringLiteral("Caption"), caption, cell);
    captionLabel->setProperty("summaryCaption", true);
    QLabel* value = label(name, QString(), cell);
    value->setProperty("summaryValue", true);
    // On the narrowest phones a value with its unit ("Dist: 0.75 nmi") takes a second line
    // rather than pushing the screen wider than the display.
    value->setWordWrap(true);
    pair->addWidget(captionLabel);
    pair->addWidget(value);
    grid->addWidget(cell, row, col);
    return value;
}

QGridLayout* summaryGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kTargetGap);
    grid->setVerticalSpacing(kTargetGap);
    // Equal stretches keep both columns the same width whatever the values are, so the figures
    // don't shift sideways when one of them grows longer.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

void buildSummary(MobileLayoutDefinition& d, QWidget* content, QVBoxLayout* into) {
    // What the transmit button starts.
    auto* exercise = panel(QStringLiteral("exerciseSummary"), content);
    QGridLayout* exerciseGrid = summaryGrid(exercise);
    d.exerciseKindText = summaryCell(QStringLiteral("exerciseKindText"), QStringLiteral("Exercise"), exercise,
                                     exerciseGrid, 0, 0);
    // This grid holds a single cell. Taking the stretch from the empty second column lets the cell
    // fill the whole width instead of half of it.
    exerciseGrid->setColumnStretch(1, 0);
    into->addWidget(exercise);

    // Shares its place with the custom text panel below: both are in the column, and
    // showSummaryPanelFor shows one and hides the other. At first the level is the one in view,
    // since the other is hidden here.
    d.lvlCharSplashPanel = panel(QStringLiteral("lvlCharSplashPanel"), content);
    QGridLayout* level = summaryGrid(d.lvlCharSplashPanel);
    d.LvlCharText = summaryCell(QStringLiteral("LvlCharText"), QStringLiteral("Level"), d.lvlCharSplashPanel,
                                level, 0, 0);
    d.WordsLengthText = summaryCell(QStringLiteral("WordsLengthText"), QStringLiteral("Groups"),
                                    d.lvlCharSplashPanel, level, 0, 1);
    d.NewCharPctText = summaryCell(QStringLiteral("NewCharPctText"), QStringLiteral("New character"),
                                   d.lvlCharSplashPanel, level, 1, 0);
    d.DiffCharFreqText = summaryCell(QStringLiteral("DiffCharFreqText"), QStringLiteral("Difficult"),
                                     d.lvlCharSplashPanel, level, 1, 1);
    into->addWidget(d.lvlCharSplashPanel);

    d.customTextPanel = panel(QStringLiteral("customTextPanel"), content);
    d.customTextPanel->setProperty("summaryCell", true);
    QVBoxLayout* custom = column(d.customTextPanel, 0);
    custom->setContentsMargins(12, 8, 12, 8);
    QLabel* customCaption =
        label(QStringLiteral("customTextSummaryCaption"), kCustomTextSummary, d.customTextPanel);
    customCaption->setProperty("summaryCaption", true);
    custom->addWidget(customCaption);
    d.customTextSummary = label(QStringLiteral("customTextSummary"), QString(), d.customTextPanel);
    d.customTextSummary->setProperty("summaryValue", true);
    // The student's text can be of any length, so it wraps and the panel grows in height within
    // the scrolling menu.
    d.customTextSummary->setWordWrap(true);
    custom->addWidget(d.customTextSummary);
    d.customTextPanel->hide();
    into->addWidget(d.customTextPanel);

    // Kept apart from the level figures because these values stay in view when a custom text takes
    // the place of the level.
    auto* signal = panel(QStringLiteral("signalSummary"), content);
    QGridLayout* grid = summaryGrid(signal);
    d.wpmText = summaryCell(QStringLiteral("wpmText"), QStringLiteral("WPM"), signal, grid, 0, 0);
    d.TransDelText =
        summaryCell(QStringLiteral("TransDelText"), QStringLiteral("Repeat"), signal, grid, 0, 1);
    d.ModeText = summaryCell(QStringLiteral("ModeText"), QStringLiteral("Messages"), signal, grid, 1, 0);
    d.LightDistText =
        summaryCell(QStringLiteral("LightDistText"), QStringLiteral("Light"), signal, grid, 1, 1);
    d.CharSpcText =
        summaryCell(QStringLiteral("CharSpcText"), QStringLiteral("Characters"), signal, grid, 2, 0);
    d.WordSpcText = summaryCell(QStringLiteral("WordSpcText"), QStringLiteral("Words"), signal, grid, 2, 1);
    into->addWidget(signal);
}

void buildLastAssessment(MobileLayoutDefinition& d, QWidget* content, QVBoxLayout* into) {
    d.lastAssessmentGO = panel(QStringLiteral("lastAssessmentGO"), content);
    d.lastAssessmentGO->setProperty("summaryCell", true);
    auto* grid = new QGridLayout(d.lastAssessmentGO);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(kTargetGap);
    QLabel* caption = label(QStringLiteral("lastAssessmentCaption"), kLastAssessment, d.lastAssessmentGO);
    caption->setProperty("summaryCaption", true);
    // The caption spans both columns, with the figures in pairs below it; lastCsTxt stands alone
    // in the last row.
    grid->addWidget(caption, 0, 0, 1, 2);
    d.lastWpmTxt = label(QStringLiteral("lastWpmTxt"), QString(), d.lastAssessmentGO);
    d.lastLvlTxt = label(QStringLiteral("lastLvlTxt"), QString(), d.lastAssessmentGO);
    d.lastNumWordsTxt = label(QStringLiteral("lastNumWordsTxt"), QString(), d.lastAssessmentGO);
    d.lastScoreTxt = label(QStringLiteral("lastScoreTxt"), QString(), d.lastAssessmentGO);
    d.lastCsTxt = label(QStringLiteral("lastCsTxt"), QString(), d.lastAssessmentGO);
    grid->addWidget(d.lastScoreTxt, 1, 0);
    grid->addWidget(d.lastWpmTxt, 1, 1);
    grid->addWidget(d.lastLvlTxt, 2, 0);
    grid->addWidget(d.lastNumWordsTxt, 2, 1);
    grid->addWidget(d.lastCsTxt, 3, 0);
    d.lastScoreTxt->setProperty("summaryValue", true);
    // Shown once an assessed check has a score.
    d.lastAssessmentGO->hide();
    into->addWidget(d.lastAssessmentGO);
}

void addScreenButtons(MobileLayoutDefinition& d, QWidget* content, QVBoxLayout* into) {
    // Each screen is paired with the title its builder used, and the order here is the order in
    // the menu. The list points into d itself and is not kept beyond this function.
    const QList<std::pair<MobileLayoutDefinition::SettingsScreen*, QString>> screens = {
        {&d.lvlCharScreen, kTitles.levelAndCharacters},
        {&d.wpmScreen, kTitles.speed},
        {&d.displaySettingsScreen, kTitles.display},
        {&d.spcSettingsScreen, kTitles.spacing},
        {&d.diffCharScreen, kTitles.difficultCharacters},
        {&d.modeScreen, kTitles.mode},
        {&d.prosignsScreen, kTitles.proSigns},
        {&d.settingsScreen, kTitles.general},
    };
    for (const auto& [screen, title] : screens) {
        // The button is named after its panel, as in "lvlCharPanelBtn", and is stored with the
        // screen it opens. Reading the panel's name needs a finished panel, so a screen missing
        // from the build before the menu would be a null pointer here. The loop variable hides the
        // helper called screen.
        screen->openButton = button(screen->panel->objectName() + QStringLiteral("Btn"), title, content);
        screen->openButton->setProperty("screenButton", true);
        into->addWidget(screen->openButton);
    }
    // Looks like the other entries but belongs to no SettingsScreen, so its button is kept in a
    // field of its own.
    d.progressBtn = button(QStringLiteral("progressBtn"), kProgress, content);
    d.progressBtn->setProperty("screenButton", true);
    into->addWidget(d.progressBtn);
}

void buildMenuScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    d.mobileMenuPanel = screen(QStringLiteral("mobileMenuPanel"), canvas);
    auto* layout = new QVBoxLayout(d.mobileMenuPanel);
    layout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    layout->setSpacing(kTargetGap);
    QLabel* title = label(QStringLiteral("mobileMenuTitle"), kAppTitle, d.mobileMenuPanel);
    title->setProperty("screenTitle", true);
    layout->addWidget(title);

    QScrollArea* scroll = scrollArea(d, QStringLiteral("mobileMenuScroll"), d.mobileMenuPanel);
    QWidget* content = panel(QStringLiteral("mobileMenuContent"), scroll);
    scroll->setWidget(content);
    QVBoxLayout* menu = column(content);
    // The current settings come first, then the last assessment, then the buttons. As the
    // assessment starts hidden, the buttons follow the summary directly until there is a result.
    buildSummary(d, content, menu);
    buildLastAssessment(d, content, menu);
    addScreenButtons(d, content, menu);
    menu->addStretch();
    // With the only stretch in the layout, the scroll area shrinks first on a small display, and
    // the hint and the transmit button below keep their height.
    layout->addWidget(scroll, 1);

    // Always in reach below the settings, however far these scroll.
    d.firstStartHint = label(QStringLiteral("firstStartHint"), QString(), d.mobileMenuPanel);
    d.firstStartHint->setWordWrap(true);
    layout->addWidget(d.firstStartHint);
    d.transmitBtn = button(QStringLiteral("transmitBtn"), kTransmit, d.mobileMenuPanel);
    layout->addWidget(d.transmitBtn);
}

// Sets out two rows of three columns: check, replay and next above, the word button across two
// columns and the keyboard button below.
void buildCheckLogButtons(MobileLayoutDefinition& d, QVBoxLayout* into) {
    QWidget* log = d.checkLogPanel;
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(kTargetGap);
    grid->setVerticalSpacing(kTargetGap);
    d.CheckLogBtn = buttonWithCaptionLabel(QStringLiteral("CheckLogBtn"), kCheck, kTargetHeight, log);
    // The helper is given a height but no width, so the least width for a finger is set here.
    d.CheckLogBtn->setMinimumWidth(kTargetSide);
    // From here on, pairs of fields name one widget: the check, replay and next buttons each have
    // a second pointer. Hiding or disabling through one name therefore shows in the other as well.
    d.checkLogBtnGO = d.CheckLogBtn;
    d.CheckLogReplayBtn = button(QStringLiteral("replayXmitBtnGO"), kReplay, log);
    d.replayXmitBtnGO = d.CheckLogReplayBtn;
    d.CheckLogNextBtn = button(QStringLiteral("nextXmitBtnGO"), kNext, log);
    d.nextXmitBtnGO = d.CheckLogNextBtn;
    d.doubleFlashBtn = button(QStringLiteral("doubleFlashBtn"), kDoubleFlash, log);
    d.ShowKeyboardBtn = button(QStringLiteral("ShowKeyboardBtn"), kKeyboard, log);
    grid->addWidget(d.CheckLogBtn, 0, 0);
    grid->addWidget(d.CheckLogReplayBtn, 0, 1);
    grid->addWidget(d.CheckLogNextBtn, 0, 2);
    grid->addWidget(d.doubleFlashBtn, 1, 0, 1, 2);
    grid->addWidget(d.ShowKeyboardBtn, 1, 2);
    into->addLayout(grid);
}

void buildCheckLog(MobileLayoutDefinition& d, QWidget* body, QVBoxLayout* into) {
    // Everything about the answer and the copy hangs on this panel, so one call shows or hides the
    // lot, buttons included.
    d.checkLogPanel = panel(QStringLiteral("checkLogPanel"), body);
    QVBoxLayout* log = column(d.checkLogPanel);
    log->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);

    // Holds the message or the exchange, then the score, the grading note and the offer of the
    // next level, from top to bottom. It is separate from the input box so the answer can be
    // hidden while the student is still copying.
    d.checkLogAnswerBox = panel(QStringLiteral("checkLogAnswerBox"), d.checkLogPanel);
    QVBoxLayout* answer = column(d.checkLogAnswerBox, 4);
    d.morseCodeMessage = label(QStringLiteral("morseCodeMessage"), QString(), d.checkLogAnswerBox);
    d.morseCodeMessage->setWordWrap(true);
    d.checkLogPercent = label(QStringLiteral("checkLogPercent"), QString(), d.checkLogAnswerBox);
    answer->addWidget(d.morseCodeMessage);
    // A conversation's exchange, below the message it takes the place of.
    d.exchangeLog = new ExchangeLog(kExchangeLinesInSight, kExchangePointSize, d.checkLogAnswerBox);
    d.exchangeLog->setObjectName(QStringLiteral("checkLogExchange"));
    answer->addWidget(d.exchangeLog);
    answer->addWidget(d.checkLogPercent);
    d.gradingNote = new GradingNote(d.checkLogAnswerBox);
    // The note and the offer below are built elsewhere and know nothing of touch sizes, so their
    // buttons get the least size for a finger here.
    d.gradingNote->switchButton()->setMinimumSize(kTargetSide, kTargetHeight);
    answer->addWidget(d.gradingNote);
    d.nextLevelOffer = new NextLevelOffer(d.checkLogAnswerBox);
    d.nextLevelOffer->button()->setMinimumSize(kTargetSide, kTargetHeight);
    answer->addWidget(d.nextLevelOffer);

    d.checkLogInput = panel(QStringLiteral("checkLogInput"), d.checkLogPanel);
    QVBoxLayout* input = column(d.checkLogInput, 0);
    d.checkLogEntryInput = new TextEntryField(d.checkLogInput);
    d.checkLogEntryInput->setObjectName(QStringLiteral("checkLogEntryInput"));
    // The tag names are the keys under which marked-up text finds its look, so they must match the
    // names used where the copy is marked. "red" and "struck" share one colour and differ in their
    // flags alone.
    d.checkLogEntryInput->setTagStyle(QStringLiteral("green"), OptionLists::kRightColour, false);
    d.checkLogEntryInput->setTagStyle(QStringLiteral("red"), OptionLists::kWrongColour, true);
    d.checkLogEntryInput->setTagStyle(QStringLiteral("struck"), OptionLists::kWrongColour, false, true);
    d.checkLogEntryInput->setMinimumHeight(kTargetHeight);
    // Needs the message label made above; moving the answer box below the input would pass a null
    // pointer.
    d.checkLogEntryInput->wrapLike(d.morseCodeMessage);
    // The hint is a label laid over the field, as its child. Touches pass through it, so a tap on
    // the words still reaches the field and can start the typing.
    d.checkLogInputPlaceholder =
        label(QStringLiteral("checkLogInputPlaceholder"), kCopyHint, d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    input->addWidget(d.checkLogEntryInput);

    log->addWidget(d.checkLogAnswerBox);
    log->addWidget(d.checkLogInput);
    // Under the keyed copy, the timing of the last keyed word in transmit practice.
    d.timingStrip = new TimingStrip(TimingStripLook::touch(), d.checkLogPanel);
    log->addWidget(d.timingStrip);
    buildCheckLogButtons(d, log);
    // Shown when a practice message is on its way.
    d.checkLogPanel->hide();
    into->addWidget(d.checkLogPanel);
}

void buildKeyboard(MobileLayoutDefinition& d, QWidget* body, QVBoxLayout* into) {
    d.keyboardPanel = panel(QStringLiteral("mobileKeyboardPanel"), body);
    // Takes ShowKeyboardBtn from the check log, so this must run after buildCheckLog. The gap
    // handed over is 12 - 4 = 8 pixels, the smallest allowed between two targets.
    d.keyboard = KeyboardLayoutDefinition::buildForTouch(d.keyboardPanel, d.ShowKeyboardBtn, kKeyboardColumns,
                                                         kTargetHeight, kTargetGap - 4, kKeyboardVisibleRows);
    // The layout is put on the panel by the call above, so the margins can't be set any earlier.
    // The top margin is 0 because the check log already ends with 16 pixels of its own.
    d.keyboardPanel->layout()->setContentsMargins(kScreenMargin, 0, kScreenMargin, kScreenMargin);
    d.keyboardPanel->hide();
    into->addWidget(d.keyboardPanel);
}

void buildTransmitScreen(MobileLayoutDefinition& d, QWidget* canvas) {
    // Three parts stand one below the other: the header, the window over the light, and the body
    // with check log and keyboard. Outer margins are zero so that the parts reach the edges and
    // set their own.
    d.transScreenGO = screen(QStringLiteral("transScreenGO"), canvas);
    auto* layout = new QVBoxLayout(d.transScreenGO);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = panel(QStringLiteral("xmitHeader"), d.transScreenGO);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, 8);
    headerLayout->setSpacing(kTargetGap);
    d.xmitMenuBtn = button(QStringLiteral("xmitMenuBtn"), kMenu, header);
    d.xmitMenuBtn->setProperty("backButton", true);
    d.xmitHeaderText = label(QStringLiteral("xmitHeaderText"), QString(), header);
    // The text is read as markup whatever it looks like, so a plain "<" or "&" put into the header
    // has to be escaped first.
    d.xmitHeaderText->setTextFormat(Qt::RichText);
    d.xmitHeaderText->setProperty("screenTitle", true);
    headerLayout->addWidget(d.xmitMenuBtn);
    headerLayout->addWidget(d.xmitHeaderText, 1);
    layout->addWidget(header);

    // The window over the light: the scene shows through it, and a finger held on it keys.
    d.transScreenWindowGO = panel(QStringLiteral("transScreenWindowGO"), d.transScreenGO);
    auto* window = new QVBoxLayout(d.transScreenWindowGO);
    window->setContentsMargins(kScreenMargin, 8, kScreenMargin, 8);
    d.xmitKeyArea = new TouchKeyArea(kKeyAreaHint, d.transScreenWindowGO);
    d.xmitKeyArea->setObjectName(QStringLiteral("xmitKeyArea"));
    window->addWidget(d.xmitKeyArea);
    // The window has the only stretch: it fills the screen while the body is empty, and gives up
    // height when the check log or the keyboard is shown.
    layout->addWidget(d.transScreenWindowGO, 1);

    d.transScreenBodyGO = panel(QStringLiteral("transScreenBodyGO"), d.transScreenGO);
    auto* body = column(d.transScreenBodyGO, 0);
    // Comes before the keyboard for two reasons: it lies above it on the screen, and it creates
    // the button that the keyboard builder is given.
    buildCheckLog(d, d.transScreenBodyGO, body);
    buildKeyboard(d, d.transScreenBodyGO, body);
    layout->addWidget(d.transScreenBodyGO);
}

void buildResetConfirm(MobileLayoutDefinition& d, QWidget* canvas) {
    // Unlike the other screens, this one does not rest off to the left; it lies over the canvas at
    // full size and is kept away by hide() at the end. While shown, it covers the buttons beneath,
    // so they can't be tapped until the question is answered.
    auto* cover = new SlidingPanel(canvas, {0.0, 0.0}, {1.0, 1.0}, SlidingPanel::filling(),
                                   SlidingPanel::AtRest::Shown);
    d.resetConfirmPanel = cover;
    cover->setObjectName(QStringLiteral("resetConfirmPanel"));
    auto* centre = new QVBoxLayout(cover);
    centre->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    // This stretch and the equal one below the card keep the card in the middle of the height.
    centre->addStretch();
    QWidget* card = panel(QStringLiteral("resetConfirmCard"), cover);
    QVBoxLayout* cardLayout = column(card);
    cardLayout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    QLabel* question = label(QStringLiteral("resetConfirmText"), kResetQuestion, card);
    question->setWordWrap(true);
    cardLayout->addWidget(question);
    auto* answers = new QHBoxLayout();
    answers->setSpacing(kTargetGap);
    d.resetCancelBtn = button(QStringLiteral("resetCancelBtn"), kResetCancel, card);
    d.resetConfirmBtn = button(QStringLiteral("resetConfirmBtn"), kResetConfirm, card);
    answers->addWidget(d.resetCancelBtn);
    answers->addWidget(d.resetConfirmBtn);
    cardLayout->addLayout(answers);
    centre->addWidget(card);
    centre->addStretch();
    cover->hide();
}

} // namespace

// The result is a set of plain pointers and may be copied freely. The canvas is the ancestor of
// the widgets and deletes them, so the definition must not be used after the canvas has gone.
MobileLayoutDefinition MobileLayoutDefinition::build(QWidget* canvas) {
    MobileLayoutDefinition d;
    // Screens made later lie above earlier ones; a shown screen is raised above the others.
    buildLevelScreen(d, canvas);
    buildSpeedScreen(d, canvas);
    buildDisplayScreen(d, canvas);
    buildSpacingScreen(d, canvas);
    buildDifficultCharacterScreen(d, canvas);
    buildModeScreen(d, canvas);
    buildProSignScreen(d, canvas);
    buildGeneralScreen(d, canvas);
    buildCalibrationScreen(d, canvas);
    // Must follow the eight settings screens, whose panels it reads to name its buttons. The
    // calibration screen has no entry there, so its place before this call affects nothing but the
    // stacking.
    buildMenuScreen(d, canvas);
    buildTransmitScreen(d, canvas);
    // Made last so that the question lies above the screens already built.
    buildResetConfirm(d, canvas);
    return d;
}
