/*
 * Drives the program under test as a student would: it starts a display and the program on it,
 * sends clicks, keys and timed strokes, and reads the outcome from the program's log. Most steps
 * follow one pattern: mark the end of the log, act, then wait for a line written after the mark,
 * so that older output cannot pass for the answer. The steps share the display, the program and
 * the last failure text, and need open() to have succeeded first. A step that fails stores its
 * reason through fail() and ends there, which lets callers chain steps with &&.
 */
#include "RealWindowSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kStartDeadlineMs = 60'000;
constexpr int kStepDeadlineMs = RealWindowSession::kStepDeadlineMs;
// Bounds the search for a control that Tab cannot reach, which would otherwise go round the window
// forever.
constexpr int kMaxTabs = 60;
// The exercise, content and keying lines, and the platform's debug lines with the places of
// the controls and the focus.
// The flash player's debug lines name each element as it begins, which a student sees as the
// light.
const QString kLoggingRules = QStringLiteral("morselight.*.info=true\nmorselight.platform.debug=true\n"
                                             "morselight.keying.debug=true\nmorselight.morse.debug=true");
// Between the presses of a calibration: the screen counts releases, not pauses.
constexpr double kCalibrationPauseSeconds = 0.8;

} // namespace

// The input holds on to the display, so the display must be declared before it in the class.
// Members are destroyed in reverse order, so the program also goes before the display it draws on.
RealWindowSession::RealWindowSession()
    : m_input(m_display) {}

// The result is false in every case, so that a step can report and leave in one statement; the
// steps that return an optional call it only for the stored text.
bool RealWindowSession::fail(const QString& why) {
    // The whole log is kept beside the test for a look afterwards; the failure shows its end.
    const QString kept = QDir::current().filePath(QStringLiteral("e2e-real-window-failure.log"));
    // QFile::copy does not overwrite, so a log left by an earlier failure would otherwise stay in
    // place of this one.
    QFile::remove(kept);
    QFile::copy(log().path(), kept);
    m_failure =
        why + QStringLiteral("\n--- the program's log is kept in %1; its end:\n").arg(kept) + recentLog();
    return false;
}

QString RealWindowSession::recentLog() const {
    return m_program.log().text().right(3000);
}

RealWindowSession::Launch RealWindowSession::touchLayout() {
    Launch launch;
    launch.arguments = {QStringLiteral("--layout=mobile")};
    launch.screenSize = QStringLiteral("1080x1920");
    launch.menuControl = QStringLiteral("transmitBtn");
    return launch;
}

bool RealWindowSession::open() {
    return open(Launch{});
}

// The order matters: the program is started on the running display, and only its log can tell when
// the menu is ready for the first click.
bool RealWindowSession::open(const Launch& launch) {
    if (!m_display.start(launch.screenSize))
        return fail(m_display.error());
    if (!m_program.start(QStringLiteral(MORSELIGHT_PROGRAM), m_display, kLoggingRules, launch.arguments))
        return fail(m_program.error());
    if (!log().waitForPlace(launch.menuControl, kStartDeadlineMs))
        return fail(QStringLiteral("the menu's Transmit button never became clickable"));
    return true;
}

// With the default of -1 a place reported earlier is good enough; a mark demands a newer report,
// for a control that has just appeared or moved. Success means that the click was sent, so the
// caller still has to wait for its effect.
bool RealWindowSession::click(const QString& control, qsizetype reportedSince) {
    const std::optional<QPoint> place = log().waitForPlace(control, kStepDeadlineMs, reportedSince);
    if (!place)
        return fail(QStringLiteral("\"%1\" never became clickable").arg(control));
    if (!m_input.click(*place))
        return fail(m_input.error());
    return true;
}

bool RealWindowSession::tabTo(const QString& control) {
    for (int tab = 0; tab < kMaxTabs; ++tab) {
        if (log().focus() == control)
            return true;
        // Marked before the press, so that a focus line written at once is not missed. Any focus
        // line ends the wait; the next round reads which control it names.
        const qsizetype before = log().mark();
        if (!m_input.key({QStringLiteral("Tab")}))
            return fail(m_input.error());
        if (!log().waitFor(QRegularExpression(QStringLiteral("Focus on ")), before, kStepDeadlineMs))
            return fail(QStringLiteral("Tab moved the focus nowhere"));
    }
    return fail(
        QStringLiteral("%1 presses of Tab never brought the focus to \"%2\"").arg(kMaxTabs).arg(control));
}

bool RealWindowSession::replaceText(const QString& field, const QString& text) {
    const qsizetype before = log().mark();
    if (!click(field))
        return false;
    // A field that already holds the focus may log no new line, so after the deadline the last
    // reported focus decides. The name goes into the pattern unescaped and must hold no special
    // characters.
    if (!log().waitFor(QRegularExpression(QStringLiteral("Focus on \"%1\"").arg(field)), before,
                       kStepDeadlineMs) &&
        log().focus() != field)
        return fail(QStringLiteral("a click on \"%1\" did not give it the focus").arg(field));
    if (!m_input.key({QStringLiteral("ctrl+a")}) || !m_input.type(text) ||
        !m_input.key({QStringLiteral("Return")}))
        return fail(m_input.error());
    return true;
}

bool RealWindowSession::chooseLastOption(const QString& dropdown) {
    const qsizetype before = log().mark();
    if (!click(dropdown))
        return false;
    // The open list of a dropdown is a window of its own and takes the focus.
    if (!log().waitFor(QRegularExpression(QStringLiteral("Focus on an unnamed \\w*ListView")), before,
                       kStepDeadlineMs))
        return fail(QStringLiteral("a click on \"%1\" opened no list").arg(dropdown));
    if (!m_input.key({QStringLiteral("End"), QStringLiteral("Return")}))
        return fail(m_input.error());
    return true;
}

bool RealWindowSession::setSpeed(int wordsPerMinute) {
    // Taken before the typing, so that the refusal of an earlier speed does not count against this
    // one.
    const qsizetype before = log().mark();
    if (!replaceText(QStringLiteral("WPM"), QString::number(wordsPerMinute)))
        return false;
    const QRegularExpression refused(QStringLiteral("speed of .* is refused"));
    if (log().contains(refused, before))
        return fail(QStringLiteral("the speed %1 was refused").arg(wordsPerMinute));
    return true;
}

// The mark serves twice: the start button must be reported after the screen was opened, and the
// result must be this calibration's own. Without it, the "Offset:" line of the dash would end the
// wait for the dot.
bool RealWindowSession::calibrate(const QString& button, const std::vector<double>& holds) {
    const qsizetype opened = log().mark();
    if (!click(button))
        return false;
    if (!click(QStringLiteral("calibrateBtn"), opened))
        return false;
    std::vector<XInput::Stroke> presses;
    presses.reserve(holds.size());
    for (double hold : holds)
        presses.push_back({hold, kCalibrationPauseSeconds});
    if (!m_input.strokes(presses))
        return fail(m_input.error());
    if (!log().waitFor(QRegularExpression(QStringLiteral("Offset:")), opened, kStepDeadlineMs))
        return fail(QStringLiteral("the calibration opened by \"%1\" did not finish").arg(button));
    return click(QStringLiteral("closeButton"));
}

bool RealWindowSession::calibrateFor(const MorseHand& hand) {
    const double dash = hand.dash();
    // Dots of half a unit to one and a half: the spread of the three sets a dot window of one
    // unit either side, so a dot of one unit lies far inside it and a dash far outside.
    const double dot = hand.dot();
    // With a unit of 0.2 s the dash is held for 0.6 s three times, then the dots for 0.1, 0.2 and
    // 0.3 s. Their spread of 0.2 s gives a window from 0 to 0.4 s, which leaves the dash outside.
    return calibrate(QStringLiteral("calibrateDashBtn"), {dash, dash, dash}) &&
           calibrate(QStringLiteral("calibrateDotBtn"), {0.5 * dot, dot, 1.5 * dot});
}

bool RealWindowSession::key(const MorseHand& hand, const QString& text) {
    // The whole text is checked before the first stroke, so a character without a code leaves
    // nothing half keyed. A space has no code either, but is keyed as a gap.
    for (const QChar character : text) {
        if (character != QLatin1Char(' ') && MorseHand::codeOf(character).isEmpty())
            return fail(QStringLiteral("the hand cannot key \"%1\"").arg(character));
    }
    if (!m_input.strokes(hand.strokesOf(text)))
        return fail(m_input.error());
    return true;
}

bool RealWindowSession::expect(const QRegularExpression& line, qsizetype since, const QString& what,
                               int deadlineMs) {
    if (log().waitFor(line, since, deadlineMs))
        return true;
    return fail(QStringLiteral("%1 was not seen").arg(what));
}

// Looks once and does not wait, so it proves something only after the caller has awaited a later
// sign, such as the decoded word.
bool RealWindowSession::expectNo(const QRegularExpression& line, qsizetype since, const QString& what) {
    if (!log().contains(line, since))
        return true;
    return fail(what);
}

QString RealWindowSession::dataFolder() const {
    return m_program.home() + QStringLiteral("/.local/share/Morselight/Morselight");
}

std::optional<QString> RealWindowSession::practiceMessage(qsizetype since) {
    static const QRegularExpression line(
        QStringLiteral("\\*\\*\\*\\* AutoTrainerMessage \\*\\*\\*\\*:([^\\n]*)"));
    const std::optional<QRegularExpressionMatch> found = log().waitFor(line, since, kStepDeadlineMs);
    if (!found) {
        fail(QStringLiteral("no practice message was sent"));
        return std::nullopt;
    }
    // A message line with nothing after the colon gives an empty string, not nullopt, so callers
    // that need text check for both.
    return found->captured(1);
}

std::optional<RealWindowSession::GradedCopy> RealWindowSession::gradedCopy(qsizetype since) {
    static const QRegularExpression line(
        QStringLiteral("Graded copy \"([^\\n]*)\" of \"([^\\n]*)\": (\\d+)%"));
    const std::optional<QRegularExpressionMatch> found = log().waitFor(line, since, kStepDeadlineMs);
    if (!found) {
        fail(QStringLiteral("no graded copy was logged"));
        return std::nullopt;
    }
    // The line 'Graded copy "PARIS" of "PARIS": 100%' gives the copy, the message and 100, in the
    // order of the struct's fields.
    return GradedCopy{found->captured(1), found->captured(2), found->captured(3).toInt()};
}

std::optional<QString> RealWindowSession::decodedCharacter(qsizetype since) {
    static const QRegularExpression line(QStringLiteral("Current Character Converted: ([^\\n]*)"));
    const std::optional<QRegularExpressionMatch> found = log().waitFor(line, since, kStepDeadlineMs);
    if (!found) {
        fail(QStringLiteral("the decoder completed no character"));
        return std::nullopt;
    }
    return found->captured(1);
}
