// The standard layout controller's content files and its two lists of switches.

#include "content/Utils.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "morse/MorseCharacter.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QFile>
#include <QGridLayout>
#include <QScopedValueRollback>
#include <QSignalBlocker>

using namespace standard;

namespace {

const QString kProSignsFile = QStringLiteral("ProSigns.txt");
// Entries per row of the procedural-sign and difficult-character lists.
constexpr int kListColumns = 2;

// An entry that is null or carries no ListData gives an empty text instead of failing.
QString listText(const ToggleSwitch* entry) {
    const auto* data = entry ? entry->findChild<ListData*>() : nullptr;
    return data ? data->GetText() : QString();
}

// Both lists restore their stored selection only when this is true; without a data file the
// switches stay as their template made them.
bool dataFileExists() {
    return QFile::exists(PersistentDataManager::dataFilePath());
}

} // namespace

// The list is read by a scheduled task, so the dropdown is filled later, in one of the two
// callbacks. Each ends by restoring the stored choice, which must come last because it is limited
// to the options present by then.
void UIManager::InitFileList(const QString& fileName) {
    const auto read = [this](const QStringList& entries) {
        fillInstructionalList(entries);
        selectStoredInstructionalText();
    };
    const auto failed = [this](const QString& error) {
        showUnreadableInstructionalTexts(error);
        selectStoredInstructionalText();
    };
    platform::currentScheduler().start(this, Utils::GetFileList(fileName, read, failed));
}

// The student sees why there are no texts to choose; choosing the one option means no text, as before.
void UIManager::showUnreadableInstructionalTexts(const QString& error) {
    if (!instructionalListDropDown || instructionalListDropDown->count() == 0)
        return;
    // Only the label of option 0 changes. Its index stays 0, so code that works with the index is
    // not affected.
    instructionalListDropDown->setItemText(0, m_instructionalUnreadable);
    instructionalListDropDown->setToolTip(error);
    showInstructionalChoiceInTouchLayout();
}

void UIManager::fillInstructionalList(const QStringList& entries) {
    // The texts must be in place before the dropdown is filled, since it gets one option per text
    // after the opening one: three texts give four options.
    instructonalWordList = entries;
    PopulateInstructionalDropDown(instructionalListDropDown);
}

// The only way the stored choice reaches the controller.
void UIManager::selectStoredInstructionalText() {
    if (!game() || !instructionalListDropDown || instructionalListDropDown->count() == 0)
        return;
    const int last = instructionalListDropDown->count() - 1;
    // The stored index may come from a longer list. With three texts the last index is 3, so a
    // stored 7 becomes 3 and -1 becomes 0. The check for an empty dropdown above keeps the upper
    // bound from falling below the lower.
    const int stored = std::clamp(game()->instructionalSectionIndex, 0, last);
    if (stored == instructionalListDropDown->currentIndex())
        return;
    {
        // With the signals blocked no handler hears of the new index, so the controller is told
        // directly below.
        const QSignalBlocker quiet(instructionalListDropDown);
        instructionalListDropDown->setCurrentIndex(stored);
    }
    // Restoring the stored choice is no change of the student's, so nothing is stored again.
    game()->selectedInstructionalText = stored;
    showInstructionalChoiceInTouchLayout();
}

void UIManager::BuildProSignPanel() {
    emptyList(proSignsListPanel);
    AllProsignToggles.clear();
    LoadProSigns(kProSignsFile);
}

void UIManager::LoadProSigns(const QString& fileName) {
    platform::currentScheduler().start(this, Utils::GetFileList(fileName, [this](const QStringList& entries) {
                                           fillProSignPanel(entries);
                                       }));
}

void UIManager::fillProSignPanel(const QStringList& entries) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& sign = entries[i];
        ToggleSwitch* entry = addListEntry(proSignsListPanel, m_proSignTemplate,
                                           QStringLiteral("Prosign_") + QString::number(i), sign);
        if (!entry)
            return;
        AllProsignToggles.append(entry);
        // The lambda keeps its own copy of the sign, because the list of entries need not outlive
        // this call.
        entry->valueChanged.subscribe([this, sign, entry](bool) { OnProSignChanged(sign, entry); });
    }
    // This must follow the subscriptions: each switch turned on here reaches OnProSignChanged,
    // which is how the stored signs get into ProSignsToInitialize.
    if (dataFileExists() && game())
        LoadPlayerPrefProsigns(game()->ProSignsChecked);
}

// Returns null when the panel or the template is missing. Callers stop at the first null, as the
// same would hold for every further entry.
ToggleSwitch* UIManager::addListEntry(QWidget* listPanel, const std::function<ToggleSwitch*(QWidget*)>& make,
                                      const QString& name, const QString& text) {
    if (!listPanel || !make)
        return nullptr;
    ToggleSwitch* entry = make(listPanel);
    entry->setObjectName(name);
    if (auto* data = entry->findChild<ListData*>())
        data->SetText(text);
    // A template may wrap the switch in a row widget of its own. Then the switch's parent is what
    // goes into the grid; a bare switch is its own row.
    QWidget* row = entry->parentWidget() != listPanel ? entry->parentWidget() : entry;
    if (auto* grid = qobject_cast<QGridLayout*>(listPanel->layout())) {
        // The count of items already placed gives the next cell: with two columns, position 4
        // lands in row 2, column 0, both counted from zero. It starts at 0 again after emptyList,
        // since deleting a widget also takes it out of its layout.
        const int position = grid->count();
        grid->addWidget(row, position / kListColumns, position % kListColumns);
    }
    row->show();
    return entry;
}

void UIManager::emptyList(QWidget* listPanel) {
    if (!listPanel)
        return;
    // Direct children only: deleting a row deletes its descendants too, so listing those as well
    // would delete them twice.
    const QList<QWidget*> rows = listPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* row : rows)
        delete row;
}

// The list keeps the order in which signs were switched on, without duplicates. Switching A and B
// on, then A off and on again, leaves B, A, and writeShownSettingsInto joins them in that order.
void UIManager::OnProSignChanged(const QString& prosignTxt, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnProSignChanged toggle: " + curToggle->objectName();
    if (curToggle->isOn()) {
        if (!ProSignsToInitialize.contains(prosignTxt))
            ProSignsToInitialize.append(prosignTxt);
    } else {
        ProSignsToInitialize.removeOne(prosignTxt);
    }
    if (!m_restoringSelection)
        saveSettings();
}

void UIManager::LoadPlayerPrefProsigns(const QStringList& checkedProsigns) {
    if (checkedProsigns.isEmpty())
        return;
    // The stored selection is being restored, not changed: it is not stored again.
    const QScopedValueRollback restoring(m_restoringSelection, true);
    for (ToggleSwitch* entry : std::as_const(AllProsignToggles)) {
        if (entry && checkedProsigns.contains(listText(entry)))
            entry->setIsOn(true);
    }
}

void UIManager::ResetPlayerPrefProsigns() {
    if (game())
        game()->ProSignsChecked.clear();
    for (ToggleSwitch* entry : std::as_const(AllProsignToggles)) {
        if (entry && entry->isOn())
            entry->setIsOn(false);
    }
    // Also drops signs that no present switch stands for, which the loop cannot reach.
    ProSignsToInitialize.clear();
}

void UIManager::BuildDiffCharPanel(int level) {
    emptyList(diffCharListPanel);
    DifficultCharToggles.removeAll(nullptr);
    // Below level 0 the standard layout still offers level 0's character.
    diffCharItems = MorseCharacter::charactersTaughtUpTo(std::max(level, 0));
    for (qsizetype i = 0; i < diffCharItems.size(); ++i) {
        const QString character = diffCharItems[i];
        ToggleSwitch* entry = addListEntry(diffCharListPanel, m_diffCharTemplate,
                                           QStringLiteral("Diffchar_") + QString::number(i), character);
        if (!entry)
            return;
        DifficultCharToggles.append(entry);
        entry->valueChanged.subscribe(
            [this, character, entry](bool) { OnDifficultCharChanged(character, entry); });
    }
    // Only a build during initialization restores the stored characters; a later change of level
    // does not bring them back.
    if (dataFileExists() && game() && game()->isInitializing)
        LoadPlayerPrefDiffChars(game()->DifficultCharList);
}

// Forgets the choices and the switches without turning off or deleting any widget. Switches
// already in the panel still report changes, because their subscriptions hold the entry itself and
// do not look it up in this list.
void UIManager::ClearDiffCharToggles() {
    DifficultCharList.clear();
    DifficultCharToggles.clear();
}

void UIManager::OnDifficultCharChanged(const QString& diffCharText, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnDifficultCharChanged toggle: " + curToggle->objectName();
    if (curToggle->isOn()) {
        if (!DifficultCharList.contains(diffCharText))
            DifficultCharList.append(diffCharText);
    } else {
        DifficultCharList.removeOne(diffCharText);
    }
    if (!m_restoringSelection)
        saveSettings();
}

// Stored characters that the current level does not offer have no switch, so they are passed over
// and do not enter DifficultCharList here.
void UIManager::LoadPlayerPrefDiffChars(const QStringList& checkedDiffChars) {
    if (checkedDiffChars.isEmpty())
        return;
    // Each setIsOn below reaches OnDifficultCharChanged, which would otherwise save a
    // half-restored list; the flag returns to its former value on leaving the scope.
    const QScopedValueRollback restoring(m_restoringSelection, true);
    for (ToggleSwitch* entry : std::as_const(DifficultCharToggles)) {
        if (entry && checkedDiffChars.contains(listText(entry)))
            entry->setIsOn(true);
    }
}
