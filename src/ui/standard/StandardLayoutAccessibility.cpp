/*
 * Gives the standard layout's controls their accessible names and descriptions and links them into
 * one Tab order. Tables built from the layout definition pair controls with texts, which the
 * constructor writes once; a separate list of stops, filled there too, fixes the order. The object
 * lives on as a child of the canvas to watch the two switch lists: when an entry in one of them is
 * polished, the entries are named again and the Tab chain is rebuilt from the stored stops. The
 * canvas must hold its widgets before apply is called, because the expected reply switch, the
 * buttons and the scroll areas are looked up in it only then.
 */
#include "ui/standard/StandardLayoutAccessibility.h"

#include "exercise/LightDistance.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The shortcuts, as the tooltips and descriptions name them.
const QString kMenuShortcut = QStringLiteral("Alt+M");
// Like its neighbours, this string is only shown as text; changing it here does not change which
// key works.
const QString kBinocularsShortcut = QStringLiteral("Alt+B");
const QString kQuitShortcut = QStringLiteral("Alt+Esc");
const QString kNextShortcut = QStringLiteral("Alt+N");
// Found by its name, as the conversation settings may carry it.
const QString kShowExpectedReply = QStringLiteral("showExpectedReply");

// One row of the text tables. The control may be null, in which case the row is skipped, so a
// table can name a control that the layout did not build.
struct ControlText {
    QWidget* control = nullptr;
    QString name;
    QString description;
    // Empty for a control without a shortcut to announce. When set, it is added to the description
    // and also makes describe write the tooltip.
    QString shortcut = {};
};

// The pointers are read from the definition at the time of the call, so its widgets must be built
// by then. The order of the rows has no effect on Tab; the list of stops in the constructor
// decides that, so a new control needs an entry in both places.
QList<ControlText> menuTexts(const StandardLayoutDefinition& d) {
    return {
        {d.practiceRecvMode, QStringLiteral("Receive practice"),
         QStringLiteral("Read the flashed message and type your copy into the check log.")},
        {d.practiceXmitMode, QStringLiteral("Transmit practice"),
         QStringLiteral("Key the shown message with the space bar.")},
        {d.conversationMode, QStringLiteral("Conversation"),
         QStringLiteral("Exchange the lines of a signalling conversation: the station flashes, you key "
                        "the replies with the space bar.")},
        {d.gradeByAlignment, QStringLiteral("Grade by: alignment"),
         QStringLiteral("Lines your copy up with the message before it is graded, so that a missed or an "
                        "extra character costs only its own place.")},
        {d.trainingModeDropdown, QStringLiteral("Messages"),
         QStringLiteral("Where the practice messages come from: the auto trainer, an instructional text "
                        "or your own text.")},
        {d.conversationModeType, QStringLiteral("Conversation type"),
         QStringLiteral("The script of the conversation: directional, or with an unknown station.")},
        {d.autoTrainerLevel, QStringLiteral("Level"),
         QStringLiteral("How many characters the auto trainer has taught: two at level 1, one more at "
                        "each further level.")},
        {d.numOfWords, QStringLiteral("Groups"), QStringLiteral("Groups of characters in one message.")},
        {d.numOfCharsWord, QStringLiteral("Group size"), QStringLiteral("Characters in one group.")},
        {d.newCharFrequency, QStringLiteral("New character rate"),
         QStringLiteral("How often the level's new character appears in the messages.")},
        {d.hideNewChar, QStringLiteral("Hide the new character"),
         QStringLiteral("After a check, the shown message leaves out the level's new character.")},
        {d.diffCharFrequency, QStringLiteral("Difficult character rate"),
         QStringLiteral("How often the difficult characters switched on below appear, while no new "
                        "character rate is chosen.")},
        {d.instructionalListDropDown, QStringLiteral("Instructional text"),
         QStringLiteral("The instructional text to practise.")},
        {d.customTextInput, QStringLiteral("Custom text"),
         QStringLiteral("Your own practice text; mark a new character with a backtick before it.")},
        {d.WPM, QStringLiteral("Speed in words per minute"),
         QStringLiteral("Whole words per minute, 1 to 99; taken when you leave the field.")},
        {d.tcDelay, QStringLiteral("Repeat delay in seconds"),
         QStringLiteral("Whole seconds of darkness, 0 to 99, before a continuous message repeats.")},
        {d.backgroundSelection, QStringLiteral("Background"),
         QStringLiteral("Where the lamp is seen: on its own, aboard a ship, or at sea by night.")},
        {d.UseDoubleFlash, QStringLiteral("Double-flash aid"),
         QStringLiteral("Halts the message after each word until you ask for the next one.")},
        {d.UseAssessMode, QStringLiteral("Assessment mode"),
         QStringLiteral("Records a summary of every graded exercise.")},
        {d.UIDotTime, QStringLiteral("Your dot"), QStringLiteral("Your calibrated dot, in seconds.")},
        {d.calibrateDotBtn, QStringLiteral("Calibrate the dot"),
         QStringLiteral("Opens the calibration: press the space bar three times for a dot.")},
        {d.UIDashTime, QStringLiteral("Your dash"), QStringLiteral("Your calibrated dash, in seconds.")},
        {d.calibrateDashBtn, QStringLiteral("Calibrate the dash"),
         QStringLiteral("Opens the calibration: press the space bar three times for a dash.")},
        {d.keyDecoder.decoder, QStringLiteral("Decoder"),
         QStringLiteral("Whether your keying is read by your own rhythm as it goes or by your calibration.")},
        {d.ShowXmitLight, QStringLiteral("Light up while I key"),
         QStringLiteral("The lamp lights for as long as you hold the space bar.")},
        {d.advanceSettingsBtn, QStringLiteral("Advanced settings"),
         QStringLiteral("Shows or hides the spacing and light distance settings.")},
        {d.charSpacingIncrease, QStringLiteral("Character spacing"),
         QStringLiteral("Stretches the gaps between characters.")},
        {d.wordSpacingIncrease, QStringLiteral("Word spacing"),
         QStringLiteral("Stretches the gaps between words.")},
        {d.transmitLightDistance, QStringLiteral("Light distance"), LightDistance::kDescription},
        {d.transmit, QStringLiteral("Transmit"), QStringLiteral("Starts an exercise with one message.")},
        {d.transmitContinous, QStringLiteral("Transmit continuously"),
         QStringLiteral("Starts an exercise whose message repeats until you return to the menu.")},
        {d.resetBtn, QStringLiteral("Reset to defaults"),
         QStringLiteral("Puts every setting and your calibration back to the defaults, once you "
                        "confirm.")},
        {d.progressBtn, QStringLiteral("Progress"),
         QStringLiteral("Shows your scores, your accuracy per character and your speed over time; Alt + P "
                        "opens it too.")},
        {d.switchMonitorBtn, QStringLiteral("Next display"),
         QStringLiteral("Moves the trainer to the next display.")},
    };
}

// Three rows here carry a shortcut, and these buttons therefore get a tooltip as well. The menu
// button, for example, is described as "Ends the exercise and opens the menu. (Alt+M)".
QList<ControlText> checkLogTexts(const StandardLayoutDefinition& d) {
    return {
        {d.checkLogEntryInput, QStringLiteral("Your copy"),
         QStringLiteral("Type what the lamp flashed; in transmit practice your keying shows here.")},
        {d.CheckLogBtn, QStringLiteral("Check"), QStringLiteral("Grades your copy against the message.")},
        {d.CheckLogReplayBtn, QStringLiteral("Replay"), QStringLiteral("Sends the same message again.")},
        {d.CheckLogNextBtn, QStringLiteral("Next"),
         QStringLiteral("Asks the auto trainer for a new message."), kNextShortcut},
        {d.DoubleFlashBtn, QStringLiteral("Halt or next word"),
         QStringLiteral("With the double-flash aid: halts the message, or flashes its next word.")},
        {d.MenuBtn, QStringLiteral("Menu"), QStringLiteral("Ends the exercise and opens the menu."),
         kMenuShortcut},
        {d.binoBtn, QStringLiteral("Binoculars"),
         QStringLiteral("Shows or hides the view through binoculars."), kBinocularsShortcut},
        {d.ShowKeyboardBtn, QStringLiteral("Keyboard"),
         QStringLiteral("Opens the on-screen keyboard of the characters taught so far.")},
    };
}

// The confirmation, the window's corner and the calibration. The two calibration buttons get their
// texts here but are not among the stops, so the Tab chain built below does not place them.
QList<ControlText> otherTexts(const StandardLayoutDefinition& d) {
    return {
        {d.popupConfirmBtn, QStringLiteral("Reset"), QStringLiteral("Resets every setting to its default.")},
        {d.popupCancelBtn, QStringLiteral("Cancel"), QStringLiteral("Keeps the settings as they are.")},
        {d.minimizeBtn, QStringLiteral("Minimise"), QStringLiteral("Minimises the trainer's window.")},
        {d.exitBtn, QStringLiteral("Exit"), QStringLiteral("Quits the trainer."), kQuitShortcut},
        {d.calibration.calibrateBtn, QStringLiteral("Start the calibration"),
         QStringLiteral("Then press and release the space bar three times.")},
        {d.calibration.closeButton, QStringLiteral("Close the calibration"),
         QStringLiteral("Keeps the calibration and returns to the menu.")},
    };
}

// Must run only once for a control with a shortcut: the tooltip is built from the one already
// there, so a second run would append the shortcut again. Name and description are written from
// the row alone and could be repeated without harm.
void describe(const ControlText& text) {
    if (!text.control)
        return;
    text.control->setAccessibleName(text.name);
    // Without a shortcut the tooltip is left exactly as the layout set it.
    if (text.shortcut.isEmpty()) {
        text.control->setAccessibleDescription(text.description);
        return;
    }
    // For Alt+M this gives " (Alt+M)", with the leading space that separates it from the sentence
    // before.
    const QString withShortcut = QStringLiteral(" (%1)").arg(text.shortcut);
    text.control->setAccessibleDescription(text.description + withShortcut);
    // A tooltip the control already has is kept and extended; the description stands in only where
    // there is none, so that the shortcut never appears without words before it.
    const QString tip = text.control->toolTip().isEmpty() ? text.description : text.control->toolTip();
    text.control->setToolTip(tip + withShortcut);
}

// Names the switches found anywhere beneath the list. The texts are built from the label and not
// from an earlier name, so this can run again whenever an entry arrives. With the label K, the
// kind "Procedural sign" gives the name "Procedural sign K", and K also replaces %1 in the
// pattern.
void describeSwitches(QWidget* list, const QString& kind, const QString& descriptionPattern) {
    if (!list)
        return;
    for (ToggleSwitch* entry : list->findChildren<ToggleSwitch*>()) {
        // An entry may carry its text in a ListData beneath it; one without it is named by the
        // switch's own label.
        const ListData* data = entry->findChild<ListData*>();
        const QString label = data ? data->GetText() : entry->GetLabelText();
        entry->setAccessibleName(kind + QLatin1Char(' ') + label);
        entry->setAccessibleDescription(descriptionPattern.arg(label));
    }
}

} // namespace

// The pointer is not kept because the canvas, as the parent, owns the object and deletes it with
// itself. The canvas must not be null, as the constructor searches it.
void StandardLayoutAccessibility::apply(const StandardLayoutDefinition& layout, QWidget* canvas) {
    new StandardLayoutAccessibility(layout, canvas);
}

StandardLayoutAccessibility::StandardLayoutAccessibility(const StandardLayoutDefinition& d, QWidget* canvas)
    : QObject(canvas)
    , m_proSigns(d.proSignsListPanel)
    , m_difficultCharacters(d.diffCharListPanel) {
    // The flag tells tabStops how to read a stop: false stands for the widget itself, true for a
    // panel whose switches are the stops in its place.
    const auto stop = [](QWidget* widget) { return Stop{widget, false}; };
    const auto list = [](QWidget* widget) { return Stop{widget, true}; };
    // Null when the canvas has no switch of that name; describe then does nothing and tabStops
    // passes over the empty stop.
    auto* showExpectedReply = canvas->findChild<ToggleSwitch*>(kShowExpectedReply);
    describe({showExpectedReply, QStringLiteral("Show the expected reply"),
              QStringLiteral("In conversation, shows the reply that the station now expects from you.")});
    // The sequence of this list is the Tab order. Null entries are allowed and simply drop out,
    // which joins their neighbours to each other.
    m_stops = {
        // What to practise, the left column.
        stop(d.practiceRecvMode),
        stop(d.practiceXmitMode),
        stop(d.conversationMode),
        stop(d.trainingModeDropdown),
        stop(d.conversationModeType),
        stop(showExpectedReply),
        stop(d.autoTrainerLevel),
        stop(d.numOfWords),
        stop(d.numOfCharsWord),
        stop(d.newCharFrequency),
        stop(d.hideNewChar),
        stop(d.diffCharFrequency),
        list(d.diffCharListPanel),
        stop(d.instructionalListDropDown),
        stop(d.customTextInput),
        stop(d.ShowXmitLight),
        stop(d.sidetone.sidetoneOn),
        stop(d.sidetone.frequency),
        stop(d.sidetone.volume),
        stop(d.gradeByAlignment),
        // How it is signalled, the right column.
        stop(d.WPM),
        stop(d.tcDelay),
        stop(d.backgroundSelection),
        stop(d.UseDoubleFlash),
        stop(d.UseAssessMode),
        stop(d.UIDotTime),
        stop(d.calibrateDotBtn),
        stop(d.UIDashTime),
        stop(d.calibrateDashBtn),
        stop(d.keyDecoder.decoder),
        list(d.proSignsListPanel),
        stop(d.advanceSettingsBtn),
        stop(d.charSpacingIncrease),
        stop(d.wordSpacingIncrease),
        stop(d.transmitLightDistance),
        // The actions across the menu's foot.
        stop(d.transmit),
        stop(d.transmitContinous),
        stop(d.resetBtn),
        stop(d.progressBtn),
        stop(d.switchMonitorBtn),
        // The check log, shown while an exercise runs.
        stop(d.checkLogEntryInput),
        stop(d.CheckLogBtn),
        stop(d.CheckLogReplayBtn),
        stop(d.CheckLogNextBtn),
        stop(d.DoubleFlashBtn),
        stop(d.MenuBtn),
        stop(d.binoBtn),
        stop(d.ShowKeyboardBtn),
        // Over the menu when asked for, and the window's corner.
        stop(d.popupConfirmBtn),
        stop(d.popupCancelBtn),
        stop(d.minimizeBtn),
        stop(d.exitBtn),
    };
    describeControls(d);
    // Reaches only the buttons that exist now; one added to the canvas later is not changed by
    // this.
    makeButtonsAnswerEnter(canvas);
    // Scroll areas only frame the controls; Tab passes through them to what they hold.
    for (QAbstractScrollArea* area : canvas->findChildren<QAbstractScrollArea*>())
        area->setFocusPolicy(Qt::NoFocus);
    // The filter lets entries that are added after this constructor still get their names and
    // their places in the chain.
    for (QWidget* switchList : {m_proSigns.data(), m_difficultCharacters.data()}) {
        if (switchList)
            switchList->installEventFilter(this);
    }
    // Covers the entries already in the lists; the order is then chained last, since it needs the
    // finished stops.
    describeListEntries();
    chainTabOrder();
}

// Called once, from the constructor, and not from the event filter, because describe extends the
// tooltips of controls with shortcuts.
void StandardLayoutAccessibility::describeControls(const StandardLayoutDefinition& layout) {
    for (const QList<ControlText>& texts : {menuTexts(layout), checkLogTexts(layout), otherTexts(layout)}) {
        for (const ControlText& text : texts)
            describe(text);
    }
}

// Space presses a focused button, except while it keys the lamp; Enter always does, so that an
// exercise of keying can be checked and continued from the keyboard too.
void StandardLayoutAccessibility::makeButtonsAnswerEnter(QWidget* canvas) {
    for (QPushButton* button : canvas->findChildren<QPushButton*>()) {
        // QPushButton answers Enter only while it is a default or auto-default button. Buttons
        // that refuse focus are left alone, as they could not receive the key.
        if (button->focusPolicy() != Qt::NoFocus)
            button->setAutoDefault(true);
    }
}

// Runs from the constructor and again for each polished child of the two lists, rewriting the
// texts of older entries with the same words unless their labels have changed.
void StandardLayoutAccessibility::describeListEntries() {
    describeSwitches(m_proSigns, QStringLiteral("Procedural sign"),
                     QStringLiteral("Mixes %1 into the auto trainer's messages."));
    describeSwitches(m_difficultCharacters, QStringLiteral("Difficult character"),
                     QStringLiteral("Gives %1 more often among the difficult characters."));
}

// Worked out afresh on each call, so that switches added to the lists since the last one are
// included. Stops of a control, a null and a list with two switches give three widgets: the
// control and the two switches.
QList<QWidget*> StandardLayoutAccessibility::tabStops() const {
    QList<QWidget*> widgets;
    for (const Stop& stop : m_stops) {
        if (!stop.widget)
            continue;
        // A list's panel is never a stop itself, and a list without switches adds nothing.
        if (!stop.isSwitchList) {
            widgets.append(stop.widget);
            continue;
        }
        // Entries are made in reading order, row by row.
        for (ToggleSwitch* entry : stop.widget->findChildren<ToggleSwitch*>())
            widgets.append(entry);
    }
    return widgets;
}

// Links neighbours in pairs: for a, b and c it sets a before b, then b before c. The whole chain
// is set again each time because a new entry belongs in the middle of it, between widgets that
// were linked to each other before.
void StandardLayoutAccessibility::chainTabOrder() {
    const QList<QWidget*> widgets = tabStops();
    // Starting at 1 gives each step a predecessor; with no widget or a single one there is nothing
    // to link.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

// An entry is polished once it is complete and shown in its list: then it can be named and
// given its place.
bool StandardLayoutAccessibility::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends child events to the direct parent, so this answers to widgets placed directly in
    // one of the two lists. Naming and chaining cover both lists, whichever of them sent the
    // event.
    if (event->type() == QEvent::ChildPolished) {
        describeListEntries();
        chainTabOrder();
    }
    // The event is only observed; the base class returns false, so the list still handles it.
    return QObject::eventFilter(watched, event);
}
