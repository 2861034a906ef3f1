#pragma once

#include "MorseHand.h"
#include "TrainerProcess.h"
#include "XInput.h"
#include "XServer.h"

#include <QPoint>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

// One student at the trainer: a private X server, the release program on a fresh per-user
// folder, and what the student does (clicks on named controls, keys, typing), each step waiting
// for the program's own log to show it took effect. Every call returns false, with the reason in
// failure(), when the program did not answer as a student would see it answer.
class RealWindowSession {
public:
    struct GradedCopy {
        QString copy;
        QString message;
        int percent = -1;
    };

    // Generous: the deadlines bound a broken run on a loaded machine, they time nothing.
    static constexpr int kStepDeadlineMs = 30'000;

    // How the student starts the program: the desktop layout on a landscape screen, or the touch
    // layout forced from the command line, on a screen tall enough for its phone-sized window.
    struct Launch {
        QStringList arguments;
        QString screenSize = QStringLiteral("1280x720");
        QString menuControl = QStringLiteral("transmit");
    };
    static Launch touchLayout();

    RealWindowSession();

    bool open();
    bool open(const Launch& launch);
    QString failure() const { return m_failure; }
    const ProgramLog& log() const { return m_program.log(); }
    // The student's per-user data folder of this run.
    QString dataFolder() const;
    XInput& input() { return m_input; }

    bool click(const QString& control, qsizetype reportedSince = -1);
    // Presses Tab until the named control holds the focus.
    bool tabTo(const QString& control);
    // Clicks into the field, selects what it holds, types `text` and presses Return.
    bool replaceText(const QString& field, const QString& text);
    // Opens the dropdown with a click and takes its last option from the keyboard.
    bool chooseLastOption(const QString& dropdown);
    bool setSpeed(int wordsPerMinute);
    // Opens the calibration screen with `button`, starts it, keys the three presses and closes it.
    bool calibrate(const QString& button, const std::vector<double>& holds);
    // Calibrates the dash, then the dot, for `hand`: the dot last, as it sets the dot window.
    bool calibrateFor(const MorseHand& hand);
    bool key(const MorseHand& hand, const QString& text);

    // Waits for a line after `since`; when none comes, fails with `what` was not seen.
    bool expect(const QRegularExpression& line, qsizetype since, const QString& what,
                int deadlineMs = kStepDeadlineMs);
    // Fails when the line turned up after `since`.
    bool expectNo(const QRegularExpression& line, qsizetype since, const QString& what);

    // The practice message the program logged after `since`.
    std::optional<QString> practiceMessage(qsizetype since);
    std::optional<GradedCopy> gradedCopy(qsizetype since);
    // The character the decoder completed after `since`.
    std::optional<QString> decodedCharacter(qsizetype since);

private:
    bool fail(const QString& why);
    QString recentLog() const;

    XServer m_display;
    TrainerProcess m_program;
    XInput m_input;
    QString m_failure;
};
