/*
 * Finds widgets of the standard canvas by object name and drives them through the `student`
 * helpers, so that a test acts by input and not by setting widget state. Choosing, typing and
 * clicking report a refused action as a test failure, with the reason `student::whyNotClickable`
 * gives. Other helpers step the scene's fixture until animations are over, save a record and
 * restart on it, or read the labels and states of lists of switches.
 */
#include "StandardScene.h"

#include "StudentInput.h"
#include "exercise/PersistentDataManager.h"
#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace standard {

namespace {
// The layout manager is read anew at each call and must exist by then; no widget is kept here
// between calls.
QWidget* canvas() {
    return LayoutManager::instance->standardCanvas;
}
} // namespace

// The search goes through all descendants and gives null when no combo box has that name, so
// callers check the result. The scene itself is not consulted.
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
        // `qFail` records the failure but does not leave the function, so the return is needed to
        // keep the null control from the calls below.
        QTest::qFail(qPrintable(QStringLiteral("no dropdown ") + dropdownName), __FILE__, __LINE__);
        return;
    }
    if (!student::choose(control, option))
        QTest::qFail(qPrintable(QStringLiteral("could not choose option %1 of %2 (%3)")
                                    .arg(option)
                                    .arg(dropdownName, student::whyNotClickable(control))),
                     __FILE__, __LINE__);
}

void typeAndCommit(QLineEdit* field, const QString& text) {
    if (!student::replaceText(field, text))
        QTest::qFail(qPrintable(QStringLiteral("could not type into ") + student::whyNotClickable(field)),
                     __FILE__, __LINE__);
}

void click(ToggleSwitch* toggle) {
    if (!student::click(toggle))
        QTest::qFail(qPrintable(QStringLiteral("could not click ") + student::whyNotClickable(toggle)),
                     __FILE__, __LINE__);
}

void openTheWayTo(ExerciseScene& scene, const QString& controlName) {
    static const QStringList advanced = {QStringLiteral("charSpacingIncrease"),
                                         QStringLiteral("wordSpacingIncrease"),
                                         QStringLiteral("transmitLightDistance")};
    // Nothing here asks whether the way is already open: the button or switch is pressed
    // regardless, so call this once, from the state in which the control is still hidden.
    if (advanced.contains(controlName)) {
        if (!scene.press(QStringLiteral("advanceSettingsBtn")))
            QTest::qFail("could not open the advanced settings", __FILE__, __LINE__);
    } else if (controlName == QStringLiteral("conversationModeType")) {
        click(switchNamed(scene, QStringLiteral("conversationMode")));
    } else if (controlName == QStringLiteral("ShowXmitLight")) {
        click(switchNamed(scene, QStringLiteral("practiceXmitMode")));
    } else if (controlName == QStringLiteral("instructionalListDropDown")) {
        choose(scene, QStringLiteral("trainingModeDropdown"), 1);
    }
    // Fades and slides end well within a second.
    scene.fixture.stepSeconds(1.0);
}

std::optional<PlayerData> storedRecord() {
    return PersistentDataManager::LoadGame();
}

void restartWith(ExerciseScene& scene, const PlayerData& record) {
    PersistentDataManager::SaveGame(record);
    scene.restart();
}

// Gives exactly one label per entry, an empty one for a switch that is deleted or has no
// `ListData`, so that indexes match those of `toggles`.
QStringList labelsOf(const QList<QPointer<ToggleSwitch>>& toggles) {
    QStringList labels;
    for (const QPointer<ToggleSwitch>& toggle : toggles) {
        const auto* data = toggle ? toggle->findChild<ListData*>() : nullptr;
        labels.append(data ? data->GetText() : QString());
    }
    return labels;
}

// Pairs label and switch by index: of three switches with only the second on, the result is just
// `all[1]`. Deleted switches are skipped.
QStringList switchedOn(const QList<QPointer<ToggleSwitch>>& toggles) {
    QStringList labels;
    const QStringList all = labelsOf(toggles);
    for (qsizetype i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && toggles[i]->isOn())
            labels.append(all[i]);
    }
    return labels;
}

// The guarded pointers turn null if the panel deletes its entries later, which `labelsOf` and
// `switchedOn` check for.
QList<QPointer<ToggleSwitch>> difficultCharacterSwitches(ExerciseScene& scene) {
    QList<QPointer<ToggleSwitch>> switches;
    for (ToggleSwitch* entry : scene.ui().diffCharListPanel->findChildren<ToggleSwitch*>())
        switches.append(entry);
    return switches;
}

namespace {

// The fades and slides of the panels end well within a second.
constexpr double kSettlingSeconds = 1.5;

} // namespace

void showWindow(ExerciseScene& scene, QSize size) {
    platform::Stage& stage = scene.fixture.program().stage();
    stage.move(0, 0);
    stage.resize(size);
    stage.show();
    QApplication::processEvents();
}

// Events are processed after the stepping, so that those posted by the last frames are delivered
// too.
void settle(ExerciseScene& scene) {
    scene.fixture.stepSeconds(kSettlingSeconds);
    QApplication::processEvents();
}

QScrollArea* menuScroll(ExerciseScene& scene) {
    return scene.ui().menuPanel->findChild<QScrollArea*>(QStringLiteral("menuScroll"));
}

} // namespace standard
