// Plays long messages of "PARIS" groups through the real flash player on the manual clock and
// compares every light edge with the ideal edge times of the same element list.
#include "QuickRun.h"
#include "exercise/GameManager.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "scenes/Program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Results of one play. The speed ratio is above 1 when the message ran faster than its ideal
// length and below 1 when it dragged; the edge errors are counted in frames of the case's own
// rate, not in seconds.
struct Figures {
    double speedRatio = 1.0;
    double maxEdgeFrames = 0.0;
    double meanEdgeFrames = 0.0;
};

// Every token other than a dot or a dash counts as dark.
bool isLit(const QString& token) {
    return token == UnitCharacterName::DOT || token == UnitCharacterName::DASH;
}

// Times of the changes of light of the element list, from its first element at 0, and the
// duration of the whole list.
std::vector<double> idealEdges(const QStringList& elements, double& total) {
    // Neighbouring elements of the same state add no edge, so only real changes of light are
    // listed. With a dot and a gap of 60 ms each, dot, gap, dash gives edges at 0, 60 and 120 ms.
    std::vector<double> edges;
    double time = 0.0;
    bool lit = false;
    for (const QString& token : elements) {
        if (isLit(token) != lit) {
            lit = !lit;
            edges.push_back(time);
        }
        time += double(MorseCharacter::getUnitTime(token));
    }
    total = time;
    return edges;
}

// Rounds up to whole words and sends at least one: 0.2 minutes at 20 words per minute gives 4
// words, at 5 it gives 1.
QString parisMessage(int wpm, double minutes) {
    // One "PARIS" with its word gap is the standard word of 50 units.
    const int words = std::max(1, int(std::ceil(minutes * wpm)));
    QStringList groups;
    for (int i = 0; i < words; ++i)
        groups << QStringLiteral("PARIS");
    return groups.join(QLatin1Char(' '));
}

Figures measure(Program& program, double fps, int wpm, double minutes) {
    platform::ManualDriver& clock = *program.manualDriver();
    clock.setFrameDuration(1.0 / fps);
    // The speed is shared state that the element times are read from without a speed argument, so
    // it is set before the ideal edges are worked out.
    MorseCharacter::setUnit(wpm);
    MorseCodeProcessor* player = GameManager::instance->MCP;
    player->repeat = false;
    ElementList elements = player->convertToMorseCode(parisMessage(wpm, minutes));

    double idealTotal = 0.0;
    const std::vector<double> ideal = idealEdges(*elements, idealTotal);

    std::vector<double> shown;
    bool lit = false;
    bool done = false;
    double doneTime = 0.0;
    // The handlers note an edge only when the state flips, as idealEdges does, so the two lists
    // can be compared index by index.
    const auto onHandle = MorseCodeProcessor::LightOnEvent.subscribe([&] {
        if (!lit) {
            lit = true;
            shown.push_back(program.loop().time());
        }
    });
    const auto offHandle = MorseCodeProcessor::LightOffEvent.subscribe([&] {
        if (lit) {
            lit = false;
            shown.push_back(program.loop().time());
        }
    });
    const auto doneHandle = MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([&] {
        done = true;
        doneTime = program.loop().time();
    });

    player->send(elements, 0.0f);
    // Ten spare seconds bound the wait if the player never reports its end: a 12-second message at
    // 60 fps may take 1320 frames.
    const int frameLimit = int((idealTotal + 10.0) * fps);
    clock.stepUntil([&] { return done; }, frameLimit);

    // The handlers capture locals of this call by reference, so they are removed before either
    // return.
    MorseCodeProcessor::LightOnEvent.unsubscribe(onHandle);
    MorseCodeProcessor::LightOffEvent.unsubscribe(offHandle);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(doneHandle);

    Figures figures;
    // Equal, non-empty lists keep the indexing, front() and the division by the edge count below
    // valid.
    if (!done || shown.size() != ideal.size() || shown.empty()) {
        std::fprintf(stderr, "fps=%g wpm=%d: the play did not produce the expected edges (%zu of %zu)\n", fps,
                     wpm, shown.size(), ideal.size());
        // A ratio of 0 lies 1.0 away from perfect, so main prefers it to any ratio nearer 1 and
        // then returns 1.
        figures.speedRatio = 0.0;
        figures.maxEdgeFrames = 1e9;
        return figures;
    }
    // Times count from the first light shown, which leaves out the delay between sending and
    // lighting.
    const double start = shown.front();
    double sum = 0.0;
    for (size_t i = 0; i < ideal.size(); ++i) {
        const double offFrames = std::abs((shown[i] - start) - ideal[i]) * fps;
        figures.maxEdgeFrames = std::max(figures.maxEdgeFrames, offFrames);
        sum += offFrames;
    }
    figures.meanEdgeFrames = sum / double(ideal.size());
    // A 60-second list that takes 62.5 seconds from first light to the done event gives 0.96.
    figures.speedRatio = idealTotal / (doneTime - start);
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Declared before the program, so the folder is deleted only after the program is destroyed.
    QTemporaryDir folder;
    Program::Options options;
    options.manualClock = true;
    options.platform.dataFolder = folder.path() + QStringLiteral("/user");
    options.platform.settingsFile = folder.path() + QStringLiteral("/settings.ini");
    options.platform.quit = [] {};
    Program program(options);
    program.boot();
    platform::ManualDriver& clock = *program.manualDriver();
    clock.setDeliversEvents(false);
    // measure relies on the game objects being there, so the clock runs until the UI scene is
    // loaded, for at most 10 frames.
    clock.stepUntil([&] { return program.scenes().isLoaded(QStringLiteral("UI")); }, 10);
    clock.step(2);

    // The quick case plays a short message at a few rates and speeds, enough to show that the
    // benchmark still builds, runs and measures.
    const bool quick = isQuickRun(argc, argv);
    const std::vector<double> rates =
        quick ? std::vector<double>{60.0} : std::vector<double>{30.0, 60.0, 144.0};
    const std::vector<int> speeds =
        quick ? std::vector<int>{5, 20} : std::vector<int>{5, 10, 15, 20, 25, 30, 40};
    const std::vector<double> durations =
        quick ? std::vector<double>{0.2} : std::vector<double>{5.0, 1.0, 10.0};
    double worstRatio = 1.0;
    double worstEdge = 0.0;
    for (double minutes : durations) {
        // The first duration prints without a heading; the later ones get one.
        if (minutes != durations.front())
            std::printf("-- %g-minute message\n", minutes);
        for (double fps : rates) {
            for (int wpm : speeds) {
                const Figures f = measure(program, fps, wpm, minutes);
                std::printf("fps=%g wpm=%d speed_ratio=%.4f max_edge_frames=%.2f mean_edge_frames=%.2f\n",
                            fps, wpm, f.speedRatio, f.maxEdgeFrames, f.meanEdgeFrames);
                std::fflush(stdout);
                // Distance from 1 decides in both directions: 0.97 is worse than 1.02.
                if (std::abs(f.speedRatio - 1.0) > std::abs(worstRatio - 1.0))
                    worstRatio = f.speedRatio;
                worstEdge = std::max(worstEdge, f.maxEdgeFrames);
            }
        }
    }
    std::printf("worst speed_ratio=%.4f max_edge_frames=%.2f\n", worstRatio, worstEdge);
    // A play that produced no edges is a broken benchmark, not a figure.
    return worstRatio > 0.0 ? 0 : 1;
}
