/*
 * Answers each LayoutView call with a constant or an empty body, so logic that goes through the
 * interface needs no separate branch for a missing layout. It keeps no state: a call that shows,
 * opens or toggles something leaves later answers as they were, and calls may come in any order.
 * Every pure virtual of LayoutView has to be overridden here, or the class becomes abstract and
 * can no longer be created.
 */
#pragma once

#include "morse/LayoutView.h"

// The view while no layout is chosen: it has no controls, reads as empty and does nothing, so
// that the logic runs on without an interface, as in its own tests.
class NoLayoutView final : public LayoutView {
public:
    // Null is the regular answer for all the control getters here, so code that takes a control
    // from a view must test the pointer before using it.
    QComboBox* levelControl() const override { return nullptr; }
    QComboBox* trainingModeControl() const override { return nullptr; }
    QComboBox* lightDistanceControl() const override { return nullptr; }
    QComboBox* wordSpacingControl() const override { return nullptr; }
    QComboBox* charSpacingControl() const override { return nullptr; }
    QComboBox* backgroundControl() const override { return nullptr; }
    QWidget* checkLogPanelControl() const override { return nullptr; }
    QLineEdit* copyEntryControl() const override { return nullptr; }
    QWidget* doubleFlashControl() const override { return nullptr; }
    QPushButton* checkButtonControl() const override { return nullptr; }
    QLabel* copyPlaceholderControl() const override { return nullptr; }
    QWidget* lastAssessmentControl() const override { return nullptr; }
    QLabel* lastWpmControl() const override { return nullptr; }
    QLabel* lastLevelControl() const override { return nullptr; }
    QLabel* lastGroupsControl() const override { return nullptr; }
    QLabel* lastScoreControl() const override { return nullptr; }
    QLabel* lastCharSpacingControl() const override { return nullptr; }

    // With a count of zero there is no valid option index, so a caller that picks an option by
    // this count has to handle zero first.
    int wordCountOptions() const override { return 0; }
    int groupLengthOptions() const override { return 0; }
    QStringList instructionalTexts() const override { return {}; }
    QStringList selectedProSigns() const override { return {}; }
    QStringList selectedDifficultCharacters() const override { return {}; }

    // Stays false even after toggleMenu(), which records nothing.
    bool menuIsOpen() const override { return false; }
    void toggleMenu() override {}
    void toggleBigEyes() override {}
    void showMenuButton(bool) override {}
    void showExerciseControls(bool) override {}
    void offerNextMessage(bool) override {}
    void withdrawNextMessage() override {}
    void setReplayUsable(bool) override {}
    void requestReplay() override {}
    void hideCheckButtonForReplay(bool) override {}
    void showDefaultExerciseKind() override {}
    void showCalibratedDotTime(float) override {}
    void showCalibratedDashTime(float) override {}
    void closeCalibration() override {}
    void hideResetQuestion() override {}
    void resetToDefaults() override {}

    void showCheckLogPanel() override {}
    void hideCheckLogPanel() override {}
    // No value means that there is no entry at all, which differs from an entry the student left
    // empty.
    std::optional<QString> copyText() const override { return std::nullopt; }
    void clearCopy() override {}
    void clearPercentage() override {}
    void showMessage(const QString&) override {}
    void showPrompt(const QString&) override {}
    void showKeyedCopy(const QString&) override {}
    void clearConversationText() override {}
    void setCopyEntryInteractive(bool) override {}
    void setCopyEntryInteractiveOnArrival(bool) override {}
    void setCheckLogInputOpen(bool) override {}
    void setCheckButtonUsable(bool) override {}
    void offerCheckOfKeyedCopy() override {}
    void offerCheckBeforeEndSign() override {}
    void showAnswerBox() override {}
    void showGradedCopy(const QString&, const QString&) override {}
    void showGradingMethod(const QString&, const QString&) override {}
    void restoreCheckLogSize() override {}
    void offerNextLevel(const QString&, const QString&) override {}
    void withdrawNextLevelOffer() override {}
    void showKeyingTiming(const KeyedWordTiming&) override {}
    void clearKeyingTiming() override {}
    void holdRoomForKeyingTiming(bool) override {}

    // The flash player combines this with the double-flash aid by "or", so false leaves the
    // decision to the aid. With the aid off, no end-of-message sign is appended and the play runs
    // through word gaps; with it on, the message still halts.
    bool haltsEveryWord() const override { return false; }
    void showDoubleFlashButton(bool) override {}
    void dimCheckButtonForHalts() override {}
    // Called on every frame while the player is paused at the end of a repeated message. The pause
    // ends through the player's own flag or a stop, not through the view.
    void offerCheckWhilePaused() override {}
    void offerCheckAfterPlay() override {}
    // The player sets its stop and pause flags itself before this call, so halting and resuming
    // work with both bodies empty.
    void openCheckLogAtHalt() override {}
    void closeCheckLogToResume() override {}
    void resetCheckLogForNewPlay() override {}

    void showEffectiveSpeed(const QString&) override {}
    // As the standard layout, whose settings handling runs without its controls too.
    bool fillsControlsFromLoadedSettings() const override { return true; }
    bool offersOceanScenes() const override { return true; }
    bool offersFlashlights() const override { return false; }

    bool keyingLightsLamp() const override { return false; }
    void showConversationLamp(bool) override {}
};
