// A simulated student keys random five-character groups of the level list with the space bar,
// through the real keyboard snapshot, calibration screen and key decoder on the manual clock at
// 60 frames per second, and the decoded message is compared with what was keyed. Every case runs
// over ten seeds with both decoders, the calibrated one and the one that follows the student, and
// prints the median and the worst of the ten.
//
// Every element and gap of the hand lasts its nominal length times a random factor (normal, mean
// 1, the case's standard deviation, kept positive), rounded to whole frames as a keyboard read
// once a frame sees it. The hands:
//   textbook  dashes of 3 dots, gaps of 1, 3 and 7 units, the rhythm the flash player shows;
//   drift     a textbook hand set and calibrated at 15 words per minute that speeds up evenly to
//             22 over the first fifty groups and keeps that speed to the end;
//   fist      a common human hand: dashes of 3.5 dots and character gaps of 2.5 units.
//
// The character error rate is the edit distance between the decoded message and the keyed text,
// divided by the keyed length, with the word spaces in both: the check log grades the copy with
// its spaces, so a word gap the decoder missed costs the student a position, and the decoder
// writes exactly one space per word gap it sees, as the keyed text has.
#include "QuickRun.h"
#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/KeyDecoderChoice.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "scenes/Program.h"
#include "ui/standard/UIManager.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr int kGroups = 500;
constexpr int kQuickGroups = 10;
constexpr int kGroupLength = 5;
// Long enough for the last character and word to complete at 5 words per minute.
constexpr double kClosingSilenceSeconds = 4.0;
constexpr double kCalibrationPauseSeconds = 0.5;

constexpr int kSeeds = 10;
constexpr int kQuickSeeds = 2;
// The groups over which the drifting hand reaches its final speed.
constexpr int kDriftGroups = 50;

// A hand, in units of its own dot: the dash, and the gaps inside a character, between characters
// and between words.
struct Rhythm {
    double dash;
    double element;
    double character;
    double word;
};

constexpr Rhythm kTextbook{3.0, 1.0, 3.0, 7.0};
constexpr Rhythm kFist{3.5, 1.0, 2.5, 7.0};

struct Case {
    const char* name;
    Rhythm rhythm;
    int wpm;      // set, calibrated and keyed at first
    int finalWpm; // keyed at the end
    double jitter;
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

// Words per minute of the hand at `group`: the drifting hand speeds up evenly, then holds.
double speedAt(const Case& keyed, int group) {
    const double share = std::min(1.0, double(group) / kDriftGroups);
    return keyed.wpm + (keyed.finalWpm - keyed.wpm) * share;
}

void keyText(Keyer& key, Hand& hand, const QString& text, const Case& keyed) {
    int group = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' ')) {
            ++group;
            continue;
        }
        const double unit = 1.2 / speedAt(keyed, group);
        const Rhythm& rhythm = keyed.rhythm;
        const QStringList tokens = MorseCharacter::getCharacter(text.mid(i, 1));
        for (qsizetype t = 0; t < tokens.size(); ++t) {
            if (tokens.at(t) == UnitCharacterName::FLASH_SPACE) {
                key.step(hand.gapFrames(rhythm.element * unit));
                continue;
            }
            key.hold(hand.holdFrames(tokens.at(t) == UnitCharacterName::DOT ? unit : rhythm.dash * unit));
        }
        const bool lastCharacter = i + 1 == text.size();
        if (lastCharacter)
            key.step(int(kClosingSilenceSeconds * kFramesPerSecond));
        else if (text.at(i + 1) == QLatin1Char(' '))
            key.step(hand.gapFrames(rhythm.word * unit));
        else
            key.step(hand.gapFrames(rhythm.character * unit));
    }
}

// Returns the character error rate, or a negative value when the calibration did not finish.
double measure(KeyDecoderChoice::Decoder decoderInUse, const Case& keyed, unsigned seed, int groups) {
    QTemporaryDir folder;
    std::unique_ptr<Program> program = bootProgram(folder);
    GameManager& game = *GameManager::instance;
    Transmitter& decoder = *Transmitter::instance;
    decoder.chooseDecoder(decoderInUse);
    game.setWPM(keyed.wpm);
    game.gameMode = GameModes::PRACTICE_XMIT;
    decoder.Listen = false;

    Keyer key(*program);
    Hand hand(seed, keyed.jitter);
    const double unit = 1.2 / keyed.wpm;
    if (!calibrate(key, hand, QStringLiteral("Dot"), unit) ||
        !calibrate(key, hand, QStringLiteral("Dash"), keyed.rhythm.dash * unit))
        return -1.0;

    decoder.Listen = true;
    decoder.ResetTransmitter();
    const QString text = randomGroups(hand.random(), groups);
    keyText(key, hand, text, keyed);
    return double(editDistance(decoder.usersMessage, text)) / double(text.size());
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const double jitter : {0.0, 0.10, 0.20}) {
        for (const int wpm : {5, 10, 15, 20, 25})
            cases.push_back({"textbook", kTextbook, wpm, wpm, jitter});
    }
    cases.push_back({"drift", kTextbook, 15, 22, 0.0});
    for (const double jitter : {0.10, 0.15}) {
        for (const int wpm : {15, 20})
            cases.push_back({"fist", kFist, wpm, wpm, jitter});
    }
    return cases;
}

struct Figures {
    double median = 0.0;
    double worst = 0.0;
};

// The figures of one case over its seeds; nothing when a calibration did not finish.
std::optional<Figures> measureOverSeeds(KeyDecoderChoice::Decoder decoder, const Case& keyed, int seeds,
                                        int groups) {
    std::vector<double> rates;
    for (int seed = 1; seed <= seeds; ++seed) {
        const double cer = measure(decoder, keyed, unsigned(seed), groups);
        if (cer < 0.0)
            return std::nullopt;
        rates.push_back(cer);
    }
    std::sort(rates.begin(), rates.end());
    const size_t middle = rates.size() / 2;
    Figures figures;
    figures.median = rates.size() % 2 == 1 ? rates[middle] : (rates[middle - 1] + rates[middle]) / 2.0;
    figures.worst = rates.back();
    return figures;
}

QString speedOf(const Case& keyed) {
    if (keyed.wpm == keyed.finalWpm)
        return QString::number(keyed.wpm);
    return QStringLiteral("%1->%2").arg(keyed.wpm).arg(keyed.finalWpm);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The decoder logs every character it completes.

    const bool quick = isQuickRun(argc, argv);
    const std::vector<Case> cases =
        quick ? std::vector<Case>{{"textbook", kTextbook, 15, 15, 0.10}} : allCases();
    const int seeds = quick ? kQuickSeeds : kSeeds;
    const int groups = quick ? kQuickGroups : kGroups;
    const std::pair<KeyDecoderChoice::Decoder, const char*> decoders[] = {
        {KeyDecoderChoice::Decoder::FollowsMyKeying, "adaptive"},
        {KeyDecoderChoice::Decoder::Calibrated, "calibrated"},
    };
    double worstAdaptiveMedian = 0.0;
    bool calibrationFailed = false;
    for (const auto& [decoder, name] : decoders) {
        for (const Case& keyed : cases) {
            const std::optional<Figures> figures = measureOverSeeds(decoder, keyed, seeds, groups);
            if (!figures) {
                std::printf("decoder=%s case=%s wpm=%s jitter=%.2f calibration did not finish\n", name,
                            keyed.name, qPrintable(speedOf(keyed)), keyed.jitter);
                calibrationFailed = true;
                continue;
            }
            std::printf("decoder=%s case=%s wpm=%s jitter=%.2f cer_median=%.4f cer_worst=%.4f\n", name,
                        keyed.name, qPrintable(speedOf(keyed)), keyed.jitter, figures->median,
                        figures->worst);
            std::fflush(stdout);
            if (decoder == KeyDecoderChoice::Decoder::FollowsMyKeying)
                worstAdaptiveMedian = std::max(worstAdaptiveMedian, figures->median);
        }
    }
    std::printf("worst decoder=adaptive cer_median=%.4f\n", worstAdaptiveMedian);
    // Without a calibration nothing was measured: the benchmark itself is broken.
    return calibrationFailed ? 1 : 0;
}
