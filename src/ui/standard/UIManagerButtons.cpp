// The standard layout controller's buttons, the menu and the check log.

#include "exercise/GameManager.h"
#include "platform/Awaitables.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"

#include <QLabel>

using namespace standard;

namespace {

// A panel opened over the menu stays over it when the menu comes back (Alt + M).
void keepAboveTheMenu(SlidingPanel* panel) {
    // isHidden() reports the panel's own state, so a panel that merely sits in a window not yet on
    // screen still counts as open and is raised.
    if (panel && !panel->isHidden())
        panel->raise();
}

} // namespace

// Both transmit handlers run this before they raise their event. The flag matters beyond this one
// hide: SetGameMode would otherwise show the hint again at the next change of exercise kind.
void UIManager::endFirstStartHint() {
    m_exerciseBegun = true;
    setShown(firstStartHint, false);
}

// The light distance is taken from the dropdown and stored before the event goes out, so a
// subscriber that reads the controller finds the current choice.
void UIManager::TransmitButtonClicked() {
    endFirstStartHint();
    SetTransmitLightDistance();
    TransmitButtonClickEvent.raise();
}

// No light distance is taken here: SetGameMode shows this button only for receive practice, where
// the transmit settings are hidden.
void UIManager::TransmitContinuousButtonClicked() {
    endFirstStartHint();
    TransmitButtonContinuousClickEvent.raise();
}

void UIManager::CheckLogClicked() {
    CheckLogButtonClickEvent.raise();
}

void UIManager::DoubleFlashClicked() {
    DoubleFlashButtonClickEvent.raise();
}

void UIManager::CheckLogMenuBtnClicked() {
    MenuButtonClickEvent.raise();
}

void UIManager::CheckLogReplayBtnClicked() {
    CheckLogReplayButtonClickEvent.raise();
}

void UIManager::CheckLogNextBtnClicked() {
    CheckLogNextButtonClickEvent.raise();
}

void UIManager::BinoButtonClicked() {
    BinoButtonClickEvent.raise();
}

// In the standard layout a press counts only while double flash is active; in the mobile layout
// that condition does not apply. Without a subscriber nothing happens, not even the caret move.
void UIManager::CheckLogEntryTextClicked() {
    if (!CheckLogEntryTextClickEvent.hasSubscribers())
        return;
    const bool doubleFlash = game() && game()->DoubleFlashActive();
    if (!doubleFlash && !isMobileLayout())
        return;
    CheckLogEntryTextClickEvent.raise();
    platform::currentScheduler().start(this, OnFocusCheckLogEntry());
}

// The caret goes after the copy one frame after the press, when the field has placed it where
// the press was; meanwhile the selection that press may make stays invisible.
platform::Task UIManager::OnFocusCheckLogEntry() {
    // The field may be deleted while the task waits for the next frame. The guarded pointer then
    // turns null, which the second check catches.
    QPointer<TextEntryField> entry =
        LayoutManager::instance ? LayoutManager::instance->CurLogEntryInput() : nullptr;
    if (!entry)
        co_return;
    // A space parts the existing copy from what is typed next: "ABC" becomes "ABC ", while "ABC "
    // and an empty entry stay as they are.
    const QString text = entry->text();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
        entry->setText(text + QLatin1Char(' '));
    QPalette palette = entry->palette();
    QColor selection = palette.color(QPalette::Highlight);
    selection.setAlphaF(0.0f);
    palette.setColor(QPalette::Highlight, selection);
    entry->setPalette(palette);
    co_await platform::nextFrame();
    if (!entry)
        co_return;
    entry->setCursorPosition(int(entry->text().size()));
    // The palette is read anew because it may have changed during the wait; only the highlight
    // colour is overwritten.
    palette = entry->palette();
    selection.setAlphaF(1.0f);
    palette.setColor(QPalette::Highlight, selection);
    entry->setPalette(palette);
}

// The equality test also ends any repeat call that setText sets off: "ab" becomes "AB", and a
// second pass finds nothing to change.
void UIManager::CheckLogValueChange() {
    TextEntryField* entry = LayoutManager::instance ? LayoutManager::instance->CurCheckLogEntry() : nullptr;
    if (!entry)
        return;
    const QString upper = entry->text().toUpper();
    if (upper == entry->text())
        return;
    // Replacing the text can move the caret, so its place is noted first. Otherwise typing in the
    // middle of a word could continue at the end.
    const int caret = entry->cursorPosition();
    entry->setText(upper);
    entry->setCursorPosition(caret);
}

// isMenuOn holds the state before the press, so true means close. Both branches read it, which is
// why it flips only at the end.
void UIManager::ToggleMenu() {
    if (!isMobileLayout()) {
        if (isMenuOn) {
            place(menuPanel, menuPanelOffsetMin, menuPanelOffsetMax);
        } else {
            show(menuPanel);
            // The keyboard types into the check log, which the menu replaces.
            HideKeyboardPanel();
            keepAboveTheMenu(calibrationScreen);
            keepAboveTheMenu(popupPanel);
        }
    } else if (MobileManager* mobile = MobileManager::instance) {
        if (isMenuOn)
            mobile->HideMobileMenuScreen();
        else
            mobile->ShowMobileMenuScreen();
    }
    isMenuOn = !isMenuOn;
}

void UIManager::ShowCheckLogPanel() {
    if (!isMobileLayout()) {
        if (checkLogPanel) {
            checkLogPanel->setPlacement(checkLogPanelShown);
            // The timing's room held for transmit practice is there before the first word.
            if (timingStrip && timingStrip->holdsRoom())
                growCheckLogToShowItAll();
        }
    } else if (MobileManager::instance) {
        setShown(MobileManager::instance->checkLogPanel, true);
    }
}

// The standard layout moves the panel to its stored offsets and leaves its visibility flag alone;
// the touch layout switches the widget's visibility instead.
void UIManager::HideCheckLogPanel() {
    if (!isMobileLayout())
        place(checkLogPanel, checkLogPanelOffsetMin, checkLogPanelOffsetMax);
    else if (MobileManager::instance)
        setShown(MobileManager::instance->checkLogPanel, false);
}

// A LayoutManager must exist by the time this is called; the placeholder and the entry may each be
// missing.
void UIManager::DisableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->hide();
    if (TextEntryField* entry = layout->CurLogEntryInput())
        entry->setInteractive(false);
}

void UIManager::EnableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->show();
    if (TextEntryField* entry = layout->CurLogEntryInput())
        entry->setInteractive(true);
}

void UIManager::ShowKeyboardPanel() {
    show(keyboardPanel);
}

void UIManager::HideKeyboardPanel() {
    place(keyboardPanel, keyboardPanelOffsetMin, keyboardPanelOffsetMax);
}
