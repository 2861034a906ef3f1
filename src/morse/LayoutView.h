#pragma once

#include "morse/KeyedWordTiming.h"
#include "platform/Event.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The chosen layout as the flash player, the exercise controller, the key decoder, calibration
// and conversation mode see it: its check log, double-flash button, last assessment, shared
// dropdowns, menu and the class-level events of its buttons. The standard and the touch layout
// controllers implement it and the layout manager hands out the one of the chosen layout, so
// the logic below the interface never tests which layout is shown. Each operation does what
// that layout does at that moment; where a layout has no such control, it does nothing.
class LayoutView {
public:
    using ButtonEvent = platform::Event<>;
    using OnTransmitButtonClickDelegate = ButtonEvent::Handler;
    using OnTransmitnContinuousButtonClickDelegate = ButtonEvent::Handler;
    using OnTransmitnLightDistanceChangedDelegate = ButtonEvent::Handler;
    using OnCheckLogClickDelegate = ButtonEvent::Handler;
    using OnDoubleFlashClickDelegate = ButtonEvent::Handler;
    using OnCheckLogEntryClickDelegate = ButtonEvent::Handler;
    using OnMenuBtnClickDelegate = ButtonEvent::Handler;
    using OnBinoBtnClickDelegate = ButtonEvent::Handler;
    using OnCheckLogReplayClickDelegate = ButtonEvent::Handler;
    using OnCheckLogNextClickDelegate = ButtonEvent::Handler;

    // The standard layout's buttons raise these, several of them for the touch layout's
    // buttons of the same roles too.
    static inline ButtonEvent TransmitButtonClickEvent;
    static inline ButtonEvent TransmitButtonContinuousClickEvent;
    static inline ButtonEvent TransmitnLightDistanceChangedEvent;
    static inline ButtonEvent CheckLogButtonClickEvent;
    static inline ButtonEvent DoubleFlashButtonClickEvent;
    static inline ButtonEvent CheckLogEntryTextClickEvent;
    static inline ButtonEvent MenuButtonClickEvent;
    static inline ButtonEvent BinoButtonClickEvent;
    static inline ButtonEvent CheckLogReplayButtonClickEvent;
    static inline ButtonEvent CheckLogNextButtonClickEvent;
    // The menu button of the touch layout's transmit screen.
    static inline ButtonEvent XmitScreenMenuButtonClickEvent;
    // The check log's offer to move up one level, in either layout.
    static inline ButtonEvent NextLevelButtonClickEvent;

    // Whoever chooses the layout hands out its view, read afresh at every call.
    class Source {
    public:
        virtual LayoutView* activeView() const = 0;

    protected:
        ~Source() = default;
    };
    // The view of the chosen layout; while nothing hands one out, a view that does nothing
    // and has no controls.
    static LayoutView& current();
    static void handOutFrom(const Source* source);
    // Only the source that hands out views now can stop it.
    static void stopHandingOutFrom(const Source* source);

    virtual ~LayoutView() = default;

    // --- The controls both layouts have.
    virtual QComboBox* levelControl() const = 0;
    virtual QComboBox* trainingModeControl() const = 0;
    virtual QComboBox* lightDistanceControl() const = 0;
    virtual QComboBox* wordSpacingControl() const = 0;
    virtual QComboBox* charSpacingControl() const = 0;
    virtual QComboBox* backgroundControl() const = 0;
    virtual QWidget* checkLogPanelControl() const = 0;
    virtual QLineEdit* copyEntryControl() const = 0;
    virtual QWidget* doubleFlashControl() const = 0;
    virtual QPushButton* checkButtonControl() const = 0;
    virtual QLabel* copyPlaceholderControl() const = 0;
    virtual QWidget* lastAssessmentControl() const = 0;
    virtual QLabel* lastWpmControl() const = 0;
    virtual QLabel* lastLevelControl() const = 0;
    virtual QLabel* lastGroupsControl() const = 0;
    virtual QLabel* lastScoreControl() const = 0;
    virtual QLabel* lastCharSpacingControl() const = 0;

    // --- What the message sources read: the option counts of the word-count and group-length
    // dropdowns, the instructional texts and the chosen procedural signs and difficult characters.
    virtual int wordCountOptions() const = 0;
    virtual int groupLengthOptions() const = 0;
    virtual QStringList instructionalTexts() const = 0;
    virtual QStringList selectedProSigns() const = 0;
    virtual QStringList selectedDifficultCharacters() const = 0;

    // --- The menu and the screen of an exercise.
    virtual bool menuIsOpen() const = 0;
    virtual void toggleMenu() = 0;
    virtual void toggleBigEyes() = 0;
    virtual void showMenuButton(bool shown) = 0;
    // A single transmit request opens the exercise's controls.
    virtual void showExerciseControls(bool doubleFlashAid) = 0;
    // The standard next button: offered for auto-trainer messages only.
    virtual void offerNextMessage(bool offered) = 0;
    // Custom text has no next message in any layout.
    virtual void withdrawNextMessage() = 0;
    virtual void setReplayUsable(bool usable) = 0;
    virtual void requestReplay() = 0;
    // Replay hides the check-log button until the new play ends.
    virtual void hideCheckButtonForReplay(bool doubleFlashAid) = 0;
    // Receive practice is the kind of exercise the defaults show.
    virtual void showDefaultExerciseKind() = 0;
    virtual void showCalibratedDotTime(float seconds) = 0;
    virtual void showCalibratedDashTime(float seconds) = 0;
    virtual void closeCalibration() = 0;
    virtual void hideResetQuestion() = 0;
    virtual void resetToDefaults() = 0;

    // --- The check log.
    virtual void showCheckLogPanel() = 0;
    virtual void hideCheckLogPanel() = 0;
    // The copy as typed or keyed, when the layout has an entry for it.
    virtual std::optional<QString> copyText() const = 0;
    virtual void clearCopy() = 0;
    virtual void clearPercentage() = 0;
    virtual void showMessage(const QString& text) = 0;
    // The message to key, a notice or a conversation line; a layout that shows these elsewhere
    // leaves them.
    virtual void showPrompt(const QString& text) = 0;
    virtual void showKeyedCopy(const QString& text) = 0;
    virtual void clearConversationText() = 0;
    virtual void setCopyEntryInteractive(bool interactive) = 0;
    // When a message arrives; a layout whose play opens and closes the entry leaves it to it.
    virtual void setCopyEntryInteractiveOnArrival(bool interactive) = 0;
    virtual void setCheckLogInputOpen(bool open) = 0;
    virtual void setCheckButtonUsable(bool usable) = 0;
    virtual void offerCheckOfKeyedCopy() = 0;
    // Halted after the last word, with only the end-of-message sign still to flash: the copy may
    // be checked now, while the aid's button stays for the sign.
    virtual void offerCheckBeforeEndSign() = 0;
    virtual void showAnswerBox() = 0;
    virtual void showGradedCopy(const QString& colouredCopy, const QString& percentText) = 0;
    // Beside the score: how it was graded, and an offer of the other grading when that is
    // worth a look (empty for none).
    virtual void showGradingMethod(const QString& method, const QString& alignmentOffer) = 0;
    virtual void restoreCheckLogSize() = 0;
    // Below the graded copy: that the student is ready for the next level, with the button
    // that moves up one.
    virtual void offerNextLevel(const QString& notice, const QString& buttonCaption) = 0;
    virtual void withdrawNextLevelOffer() = 0;
    // Below the check log in transmit practice: the timing of the last word keyed, and its figures.
    virtual void showKeyingTiming(const KeyedWordTiming& timing) = 0;
    virtual void clearKeyingTiming() = 0;
    // In transmit practice the check log keeps the timing's room from the start, so that none
    // of its buttons moves from under the pointer when the first word is timed.
    virtual void holdRoomForKeyingTiming(bool held) = 0;

    // --- The play of a message.
    // The touch layout halts every message word by word, with or without the double-flash aid.
    virtual bool haltsEveryWord() const = 0;
    virtual void showDoubleFlashButton(bool shown) = 0;
    virtual void dimCheckButtonForHalts() = 0;
    virtual void offerCheckWhilePaused() = 0;
    virtual void offerCheckAfterPlay() = 0;
    virtual void openCheckLogAtHalt() = 0;
    virtual void closeCheckLogToResume() = 0;
    virtual void resetCheckLogForNewPlay() = 0;

    // --- The settings in force, shown beside the speed: the character speed and the speed of
    // running text at the spacing in force.
    virtual void showEffectiveSpeed(const QString& text) = 0;

    // --- The settings at load.
    // A layout whose controls are filled from the loaded settings; the other reads them itself.
    virtual bool fillsControlsFromLoadedSettings() const = 0;
    virtual bool offersOceanScenes() const = 0;
    virtual bool offersFlashlights() const = 0;

    // --- The key decoder.
    virtual bool keyingLightsLamp() const = 0;
    virtual void showConversationLamp(bool lit) = 0;

    // The five labels of the last assessment, and their group shown.
    void showLastAssessment(const QString& wpm, const QString& level, const QString& groups,
                            const QString& score, const QString& charSpacing);

protected:
    LayoutView() = default;
    LayoutView(const LayoutView&) = default;
    LayoutView& operator=(const LayoutView&) = default;
};
