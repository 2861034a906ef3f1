// The touch layout controller's two lists of switches and its reset to defaults.

#include "content/Utils.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "morse/MorseCharacter.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QFile>
#include <QLayout>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

const QString kProSignsFile = QStringLiteral("ProSigns.txt");

GameManager* game() {
    return GameManager::instance;
}

void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

// Without a data file there is no stored selection to restore, so the lists skip that step.
bool dataFileExists() {
    return QFile::exists(PersistentDataManager::dataFilePath());
}

QString listText(const ToggleSwitch* entry) {
    // The label lives in a ListData somewhere below the switch. A missing switch or label gives an
    // empty string.
    const auto* data = entry ? entry->findChild<ListData*>() : nullptr;
    return data ? data->GetText() : QString();
}

// Switches on every entry whose label is in `checked`; the others are left as they are.
void switchOnChecked(const QList<QPointer<ToggleSwitch>>& entries, const QStringList& checked) {
    for (ToggleSwitch* entry : entries) {
        // The entries are guarded pointers that become null when their switch is deleted, hence
        // the test.
        if (entry && checked.contains(listText(entry)))
            entry->setIsOn(true);
    }
}

// A selection holds each entry once: added when its switch goes on, removed when it goes off.
void follow(QStringList& selection, const QString& entry, bool on) {
    if (on) {
        if (!selection.contains(entry))
            selection.append(entry);
    } else {
        // Removing one occurrence is enough because the branch above refuses duplicates. With K
        // and M selected, switching K on again changes nothing and switching it off leaves M.
        selection.removeOne(entry);
    }
}

} // namespace

// Returns null when the layout has no such list or no template for its entries. The caller owns
// nothing: the row belongs to the panel and goes with it.
ToggleSwitch* MobileManager::addListEntry(QWidget* listPanel,
                                          const std::function<ToggleSwitch*(QWidget*)>& make,
                                          const QString& name, const QString& text) {
    if (!listPanel || !make)
        return nullptr;
    ToggleSwitch* entry = make(listPanel);
    entry->setObjectName(name);
    if (auto* data = entry->findChild<ListData*>())
        data->SetText(text);
    // The template may wrap the switch in a row of its own, and then the wrapper is what the
    // layout must place. That wrapper has to be a direct child of the panel for emptyList to find
    // it.
    QWidget* row = entry->parentWidget() != listPanel ? entry->parentWidget() : entry;
    if (listPanel->layout())
        listPanel->layout()->addWidget(row);
    // A child added to a parent that is already visible stays hidden until it is shown.
    row->show();
    return entry;
}

void MobileManager::emptyList(QWidget* listPanel) {
    if (!listPanel)
        return;
    // Only direct children are collected, because deleting a row also deletes what is inside it
    // and a deeper search would leave dangling pointers in the list.
    const QList<QWidget*> rows = listPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* row : rows)
        delete row;
}

void MobileManager::BuildDiffCharPanel(int level) {
    emptyList(diffCharListPanel);
    // Must follow emptyList: deleting the rows at once turned their guarded pointers null, and
    // this drops them.
    DifficultCharToggles.removeAll(nullptr);
    diffCharItems = MorseCharacter::charactersTaughtUpTo(level);
    for (qsizetype i = 0; i < diffCharItems.size(); ++i) {
        const QString character = diffCharItems[i];
        ToggleSwitch* entry = addListEntry(diffCharListPanel, diffCharTemplate,
                                           QStringLiteral("Diffchar_") + QString::number(i), character);
        // A missing panel or template would fail for every character alike, so the first failure
        // ends the build.
        if (!entry)
            return;
        DifficultCharToggles.append(entry);
        // Subscribed before the restore below, so that switches turned on there also reach the
        // shared selection through OnDifficultCharChanged.
        entry->valueChanged.subscribe(
            [this, character, entry](bool) { OnDifficultCharChanged(character, entry); });
    }
    // The stored choice is applied only while the controller initializes; a rebuild at another
    // time does not restore it.
    if (dataFileExists() && game() && game()->isInitializing)
        LoadPlayerPrefDiffChars(game()->DifficultCharList);
}

void MobileManager::LoadPlayerPrefDiffChars(const QStringList& checkedDiffChars) {
    // The stored choice is being restored, not changed: it is not stored again.
    const QScopedValueRollback restoring(m_restoringSelection, true);
    switchOnChecked(DifficultCharToggles, checkedDiffChars);
}

void MobileManager::OnDifficultCharChanged(const QString& diffCharText, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnDifficultCharChanged toggle: " + curToggle->objectName();
    if (UIManager::instance)
        follow(UIManager::instance->DifficultCharList, diffCharText, curToggle->isOn());
    // Switches turned on by a restore still update the selection above, but only a change outside
    // a restore is saved.
    if (!m_restoringSelection)
        saveSettings();
}

// Forgets the switches without deleting or switching them off; the rows stay in the panel until
// BuildDiffCharPanel next empties it.
void MobileManager::ClearDiffCharToggles() {
    diffCharItems.clear();
    DifficultCharToggles.clear();
}

void MobileManager::BuildProSignPanel() {
    emptyList(prosignsListPanel);
    // Cleared before loading, since fillProSignPanel only appends and may run after this method
    // has returned.
    AllProsignToggles.clear();
    LoadProSigns(kProSignsFile);
}

void MobileManager::LoadProSigns(const QString& fileName) {
    platform::currentScheduler().start(
        this, Utils::GetFileList(fileName, [this](const QStringList& signs) { fillProSignPanel(signs); }));
}

void MobileManager::fillProSignPanel(const QStringList& signs) {
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const QString& sign = signs[i];
        ToggleSwitch* entry = addListEntry(prosignsListPanel, prosignTemplate,
                                           QStringLiteral("Prosign_") + QString::number(i), sign);
        if (!entry)
            return;
        AllProsignToggles.append(entry);
        // Capturing the reference by value copies the string, so the handler does not depend on
        // the list of signs, which may be gone by the time a switch is used.
        entry->valueChanged.subscribe([this, sign, entry](bool) { OnProSignChanged(sign, entry); });
    }
    // Unlike the difficult characters, the signs are restored on every fill, not just during
    // initialization.
    if (dataFileExists() && game())
        LoadPlayerPrefProsigns(game()->ProSignsChecked);
}

void MobileManager::LoadPlayerPrefProsigns(const QStringList& checkedProsigns) {
    // The rollback returns the flag to its earlier value on every way out of the method.
    const QScopedValueRollback restoring(m_restoringSelection, true);
    switchOnChecked(AllProsignToggles, checkedProsigns);
}

void MobileManager::OnProSignChanged(const QString& prosignTxt, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnProSignChanged toggle: " + curToggle->objectName();
    if (UIManager::instance)
        follow(UIManager::instance->ProSignsToInitialize, prosignTxt, curToggle->isOn());
    if (!m_restoringSelection)
        saveSettings();
}

void MobileManager::ResetPlayerPrefProsigns() {
    if (game())
        game()->ProSignsChecked.clear();
    // No restore is in progress here, so a switch that reports going off has its sign removed and
    // the settings saved by OnProSignChanged.
    for (ToggleSwitch* entry : std::as_const(AllProsignToggles)) {
        if (entry)
            entry->setIsOn(false);
    }
}

void MobileManager::ResetToDefaults() {
    ShowMobileMenuScreen();
    if (UIManager::instance)
        UIManager::instance->ResetToDefaults();
    HideResetConfirm();
    ClearDiffCharToggles();
    ResetPlayerPrefProsigns();
    // Comes last, when the shared reset has run and the checked signs are empty, so the controls
    // are not set from the old choices.
    if (game())
        game()->SetMobileControls();
}
