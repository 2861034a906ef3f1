/*
 * Helpers that let tests work the standard layout through its widgets, as a user would, and read
 * back what it shows. Controls are found by object name below the standard canvas, then changed by
 * index, keys or mouse clicks. Other helpers load or replace the stored record and read the labels
 * and states of lists of switches.
 */
#include "StandardScene.h"

#include "exercise/PersistentDataManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace standard {

namespace {
// Fetched again at each call, so a lookup made after a restart does not use an old canvas.
QWidget* canvas() {
    return LayoutManager::instance->standardCanvas;
}
} // namespace

// Gives null when no dropdown has that name, which choose() relies on to report it.
QComboBox* dropdown(ExerciseScene&, const QString& name) {
    return canvas()->findChild<QComboBox*>(name);
}

QLineEdit* field(ExerciseScene&, const QString& name) {
    return canvas()->findChild<QLineEdit*>(name);
}

ToggleSwitch* switchNamed(ExerciseScene&, const QString& name) {
    return canvas()->findChild<ToggleSwitch*>(name);
}

void choose(ExerciseScene& scene, const QString& dropdownName, int option) {
    QComboBox* control = dropdown(scene, dropdownName);
    if (!control) {
        // qFail records the failure but does not end the test, hence the return; the caller
        // carries on afterwards.
        QTest::qFail(qPrintable(QStringLiteral("no dropdown ") + dropdownName), __FILE__, __LINE__);
        return;
    }
    control->setCurrentIndex(option);
}

void typeAndCommit(QLineEdit* field, const QString& text) {
    // Clears the old text first, since keyClicks would otherwise add to it. Return then commits
    // the entry.
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void click(ToggleSwitch* toggle) {
    QTest::mouseClick(toggle, Qt::LeftButton);
}

std::optional<PlayerData> storedRecord() {
    return PersistentDataManager::LoadGame();
}

void restartWith(ExerciseScene& scene, const PlayerData& record) {
    // The record must be saved before the restart for the new run to find it.
    PersistentDataManager::SaveGame(record);
    scene.restart();
}

QStringList labelsOf(const QList<QPointer<ToggleSwitch>>& toggles) {
    QStringList labels;
    for (const QPointer<ToggleSwitch>& toggle : toggles) {
        const auto* data = toggle ? toggle->findChild<ListData*>() : nullptr;
        // A switch that is gone or has no ListData gives an empty label, so labels keep the same
        // positions as their switches; switchedOn() depends on that.
        labels.append(data ? data->GetText() : QString());
    }
    return labels;
}

QStringList switchedOn(const QList<QPointer<ToggleSwitch>>& toggles) {
    QStringList labels;
    const QStringList all = labelsOf(toggles);
    for (qsizetype i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && toggles[i]->isOn())
            labels.append(all[i]);
    }
    return labels;
}

QList<QPointer<ToggleSwitch>> difficultCharacterSwitches(ExerciseScene& scene) {
    QList<QPointer<ToggleSwitch>> switches;
    for (ToggleSwitch* entry : scene.ui().diffCharListPanel->findChildren<ToggleSwitch*>())
        switches.append(entry);
    return switches;
}

} // namespace standard
