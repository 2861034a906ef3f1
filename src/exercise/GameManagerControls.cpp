// The exercise controller's push of its settings into the layouts' controls at load.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "exercise/SettingsControls.h"
#include "morse/MorseCharacter.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

using namespace exercise;

namespace {

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

int lastLevel() {
    return int(MorseCharacter::autoTrainerLevelList().size()) - 1;
}

} // namespace

// A level beyond the level list (an old or edited data file) is taken as the last level, so
// the level shown, the level trained and the difficult characters offered agree.
void GameManager::keepLevelWithinLevelList() {
    if (data.autoTrainerLevel > lastLevel() || autoTrainerLevel > lastLevel()) {
        autoTrainerLevel = std::min(autoTrainerLevel, lastLevel());
        data.autoTrainerLevel = std::min(data.autoTrainerLevel, lastLevel());
        autoTrainerLevelIndex = std::min(autoTrainerLevelIndex, lastLevel() - 1);
    }
}

void GameManager::SetUIControls() {
    SettingsControls* controls = SettingsControls::supplied();
    if (!controls) {
        finishInitialising();
        return;
    }
    keepLevelWithinLevelList();
    controls->showSettingsOf(*this);

    LayoutView& shown = layout();
    if (lastScoreResult < _defaultLastScore) {
        setLabel(shown.lastWpmControl(), generalNumber(lastWpm) + QStringLiteral("wpm"));
        setLabel(shown.lastLevelControl(), QStringLiteral("Lvl ") + generalNumber(lastLvl));
        setLabel(shown.lastGroupsControl(),
                 generalNumber(lastNumWords) + QStringLiteral("x") + generalNumber(lastCharsWord));
        setLabel(shown.lastScoreControl(), generalNumber(lastScoreResult) + QStringLiteral("%"));
        setLabel(shown.lastCharSpacingControl(), generalNumber(lastCharSpc) + QStringLiteral("cs"));
    } else if (QWidget* group = shown.lastAssessmentControl()) {
        group->hide();
    }
    finishInitialising();
}
