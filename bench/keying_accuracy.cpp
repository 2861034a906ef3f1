// A simulated student keys random five-character groups of the level list with the space bar,
// through the real keyboard snapshot, calibration screen and key decoder on the manual clock at
// 60 frames per second, and the decoded message is compared with what was keyed.
//
// Every element and gap of the hand lasts its nominal length times a random factor (normal, mean
// 1, the case's standard deviation, kept positive), rounded to whole frames as a keyboard read
// once a frame sees it. The hand keeps the rhythm the flash player shows: gaps of 1, 3 and 7
// units inside a character, between characters and between words.
//
// The character error rate is the edit distance between the decoded message and the keyed text,
// divided by the keyed length, with the word spaces in both: the check log grades the copy with
// its spaces, so a word gap the decoder missed costs the student a position, and the decoder
// writes exactly one space per word gap it sees, as the keyed text has.
#include "QuickRun.h"
#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "scenes/Program.h"
#include "ui/standard/UIManager.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr int kGroups = 500;
constexpr int kQuickGroups = 10;
constexpr int kGroupLength = 5;
// Long enough for the last character and word to complete at 5 words per minute.
constexpr double kClosingSilenceSeconds = 4.0;
constexpr double kCalibrationPauseSeconds = 0.5;

// Gaps of a hand, in units: inside a character, between characters, between words.
struct Spacing {
    const char* description;
    double element;
    double character;
    double word;
};

const Spacing kHands[] = {
    {"hand keeping the flashed rhythm: gaps of 1, 3 and 7 units", 1.0, 3.0, 7.0},
};

class Hand {
public:
    Hand(unsigned seed, double jitter)
        : m_random(seed)
        , m_factor(1.0, jitter)
        , m_jitter(jitter) {}

    // A press of zero frames is a press and release seen in the same frame.
    int holdFrames(double seconds) { return std::max(0, frames(seconds)); }
    // The key has to be seen up for at least one frame.
    int gapFrames(double seconds) { return std::max(1, frames(seconds)); }
    std::mt19937& random() { return m_random; }

private:
    int frames(double seconds) {
        const double factor = m_jitter > 0.0 ? std::max(m_factor(m_random), 1e-3) : 1.0;
        return int(std::lround(seconds * factor * kFramesPerSecond));
    }

    std::mt19937 m_random;
    std::normal_distribution<double> m_factor;
    double m_jitter;
};

class Keyer {
public:
    explicit Keyer(Program& program)
        : m_program(program) {}

    void hold(int frames) {
        m_program.loop().keyboard().press(Qt::Key_Space);
        step(frames);
        m_program.loop().keyboard().release(Qt::Key_Space);
    }
    void step(int frames) {
        if (frames > 0)
            m_program.manualDriver()->step(frames);
    }

private:
    Program& m_program;
};

QString randomGroups(std::mt19937& random, int count) {
    const QStringList& levels = MorseCharacter::autoTrainerLevelList();
    std::uniform_int_distribution<int> pick(0, int(levels.size()) - 1);
    QStringList groups;
    for (int g = 0; g < count; ++g) {
        QString group;
        for (int c = 0; c < kGroupLength; ++c)
            group += levels.at(pick(random));
        groups << group;
    }
    return groups.join(QLatin1Char(' '));
}

int editDistance(const QString& a, const QString& b) {
    std::vector<int> previous(size_t(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[size_t(j - 1)] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[size_t(j)] =
                std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

std::unique_ptr<Program> bootProgram(const QTemporaryDir& folder) {
    Program::Options options;
    options.manualClock = true;
    options.manualFrameDuration = 1.0 / kFramesPerSecond;
    options.platform.dataFolder = folder.path() + QStringLiteral("/user");
    options.platform.settingsFile = folder.path() + QStringLiteral("/settings.ini");
    options.platform.quit = [] {};
    auto program = std::make_unique<Program>(options);
    program->boot();
    platform::ManualDriver& clock = *program->manualDriver();
    clock.setDeliversEvents(false);
    clock.stepUntil([&] { return program->scenes().isLoaded(QStringLiteral("UI")); }, 10);
    clock.step(2);
    return program;
}

// Three presses of `seconds` through the calibration screen, as the student makes them.
bool calibrate(Keyer& key, Hand& hand, const QString& mode, double seconds) {
    UIManager::instance->Calibrate(mode);
    CalibrateScreen& screen = *UIManager::instance->calibrateScreen;
    screen.calibrateBtn->click();
    const int pause = int(kCalibrationPauseSeconds * kFramesPerSecond);
    for (int press = 0; press < 3; ++press) {
        key.hold(hand.holdFrames(seconds));
        key.step(pause);
    }
    return !screen.inCalibration;
}

void keyText(Keyer& key, Hand& hand, const QString& text, double unit, const Spacing& spacing) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' '))
            continue;
        const QStringList tokens = MorseCharacter::getCharacter(text.mid(i, 1));
        for (qsizetype t = 0; t < tokens.size(); ++t) {
            if (tokens.at(t) == UnitCharacterName::FLASH_SPACE) {
                key.step(hand.gapFrames(spacing.element * unit));
                continue;
            }
            key.hold(hand.holdFrames(tokens.at(t) == UnitCharacterName::DOT ? unit : 3.0 * unit));
        }
        const bool lastCharacter = i + 1 == text.size();
        if (lastCharacter)
            key.step(int(kClosingSilenceSeconds * kFramesPerSecond));
        else if (text.at(i + 1) == QLatin1Char(' '))
            key.step(hand.gapFrames(spacing.word * unit));
        else
            key.step(hand.gapFrames(spacing.character * unit));
    }
}

// Returns the character error rate, or a negative value when the calibration did not finish.
double measure(const Spacing& spacing, int wpm, double jitter, unsigned seed, int groups) {
    QTemporaryDir folder;
    std::unique_ptr<Program> program = bootProgram(folder);
    GameManager& game = *GameManager::instance;
    Transmitter& decoder = *Transmitter::instance;
    game.setWPM(wpm);
    game.gameMode = GameModes::PRACTICE_XMIT;
    decoder.Listen = false;

    Keyer key(*program);
    Hand hand(seed, jitter);
    const double unit = 1.2 / wpm;
    if (!calibrate(key, hand, QStringLiteral("Dot"), unit) ||
        !calibrate(key, hand, QStringLiteral("Dash"), 3 * unit))
        return -1.0;

    decoder.Listen = true;
    decoder.ResetTransmitter();
    const QString keyed = randomGroups(hand.random(), groups);
    keyText(key, hand, keyed, unit, spacing);
    return double(editDistance(decoder.usersMessage, keyed)) / double(keyed.size());
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The decoder logs every character it completes.
    QLoggingCategory::setFilterRules(QStringLiteral("morselight.*.info=false"));

    const bool quick = isQuickRun(argc, argv);
    const std::vector<int> speeds = quick ? std::vector<int>{5, 20} : std::vector<int>{5, 10, 15, 20};
    const std::vector<double> jitters =
        quick ? std::vector<double>{0.10} : std::vector<double>{0.0, 0.10, 0.20};
    const int groups = quick ? kQuickGroups : kGroups;
    double worst = 0.0;
    bool calibrationFailed = false;
    unsigned seed = 1;
    for (const Spacing& spacing : kHands) {
        std::printf("-- %s\n", spacing.description);
        for (double jitter : jitters) {
            for (int wpm : speeds) {
                const double cer = measure(spacing, wpm, jitter, seed++, groups);
                if (cer < 0.0) {
                    std::printf("wpm=%d jitter=%.2f calibration did not finish\n", wpm, jitter);
                    worst = 1.0;
                    calibrationFailed = true;
                    continue;
                }
                std::printf("wpm=%d jitter=%.2f cer=%.3f\n", wpm, jitter, cer);
                std::fflush(stdout);
                worst = std::max(worst, cer);
            }
        }
    }
    std::printf("worst cer=%.3f\n", worst);
    // Without a calibration nothing was measured: the benchmark itself is broken.
    return calibrationFailed ? 1 : 0;
}
