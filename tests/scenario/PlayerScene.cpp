/*
 * Boots the program for a scenario, puts the flash player into a known state and records its
 * events. Subscribers turn each class-level event into an edge stamped with time, frame and the
 * player's state; the trace then renders the edges as frame notation, as a timing diagram or as a
 * lamp check. A scenario marks an origin and sends in one call, then steps frames until a
 * condition holds or the time runs out.
 */
#include "PlayerScene.h"

#include "exercise/GameManager.h"
#include "morse/MorseCharacter.h"
#include "platform/Light.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// The layout is not set directly: the mobile one is reached by posing as Android, any other value
// by posing as a Windows desktop.
ProgramFixture::Setup setupFor(LayoutModes layout, double frameDuration) {
    ProgramFixture::Setup setup;
    setup.platformKind = layout == LayoutModes::MOBILE ? platform::PlatformKind::Android
                                                       : platform::PlatformKind::WindowsDesktop;
    setup.frameDuration = frameDuration;
    return setup;
}

QString kindName(LightEdge::Kind kind) {
    switch (kind) {
    case LightEdge::Kind::On:
        return QStringLiteral("on");
    case LightEdge::Kind::Off:
        return QStringLiteral("off");
    case LightEdge::Kind::Done:
        return QStringLiteral("done");
    }
    return {};
}

// Looked up afresh at each call, so no pointer is kept between events; null while there is no game
// manager or it has no player.
MorseCodeProcessor* flashPlayer() {
    return GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
}

} // namespace

// The handlers capture this, which is why the class forbids copying: a copy would hold the same
// handles and unsubscribe the original's handlers when it went.
LightTrace::LightTrace(platform::FrameLoop& loop)
    : m_loop(loop) {
    m_on = MorseCodeProcessor::LightOnEvent.subscribe([this] { record(LightEdge::Kind::On); });
    m_off = MorseCodeProcessor::LightOffEvent.subscribe([this] { record(LightEdge::Kind::Off); });
    m_done =
        MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { record(LightEdge::Kind::Done); });
}

LightTrace::~LightTrace() {
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_on);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_off);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(m_done);
}

void LightTrace::record(LightEdge::Kind kind) {
    LightEdge edge;
    edge.kind = kind;
    edge.time = m_loop.time();
    edge.frame = m_loop.frameCount();
    MorseCodeProcessor* player = flashPlayer();
    // Without a player or a light this reads as dark, so an On event then shows up as a lamp
    // mismatch while an Off event does not.
    edge.lampLit = player && player->light && player->light->isEnabled();
    edge.running = player && player->Running();
    m_edges.append(edge);
}

void LightTrace::setOrigin() {
    // Edges already recorded are kept. Only notation() heeds the origin; the diagram, the counts
    // and the lamp check still cover the whole recording.
    m_originFrame = m_loop.frameCount();
    m_originIndex = m_edges.size();
}

QList<LightEdge> LightTrace::lightChanges() const {
    QList<LightEdge> changes;
    for (const LightEdge& edge : m_edges) {
        if (edge.kind != LightEdge::Kind::Done)
            changes.append(edge);
    }
    return changes;
}

int LightTrace::count(LightEdge::Kind kind) const {
    return int(
        std::count_if(m_edges.begin(), m_edges.end(), [kind](const LightEdge& e) { return e.kind == kind; }));
}

QString LightTrace::notation() const {
    QStringList parts;
    for (qsizetype i = m_originIndex; i < m_edges.size(); ++i)
        parts.append(kindName(m_edges[i].kind) + QLatin1Char('@') +
                     QString::number(m_edges[i].frame - m_originFrame));
    return parts.join(QLatin1Char(' '));
}

QString LightTrace::diagram(double unit) const {
    QString picture;
    bool lit = false;
    // With a unit of 0.1 s, on at 0.0, off at 0.1, on at 0.2, off at 0.5 and done at 0.6 draw
    // "=.===.|": each event first draws the span that led up to it, then sets the state for the
    // next.
    for (qsizetype i = 0; i < m_edges.size(); ++i) {
        const LightEdge& edge = m_edges[i];
        if (i > 0) {
            const LightEdge& previous = m_edges[i - 1];
            const double span = edge.time - previous.time;
            if (previous.kind == LightEdge::Kind::Done) {
                if (span > 0.0)
                    picture.append(QLatin1Char(' '));
            } else {
                // Rounding absorbs the frame grid: 7 frames at 60 a second last 0.117 s, which is
                // 0.97 of a 0.12 s unit and draws one mark. A span under half a unit draws none.
                picture.append(QString(qsizetype(std::lround(span / unit)), lit ? u'=' : u'.'));
            }
        }
        if (edge.kind == LightEdge::Kind::Done)
            picture.append(QLatin1Char('|'));
        else
            lit = edge.kind == LightEdge::Kind::On;
    }
    return picture;
}

QString LightTrace::lampMismatch() const {
    for (qsizetype i = 0; i < m_edges.size(); ++i) {
        const LightEdge& edge = m_edges[i];
        if (edge.kind == LightEdge::Kind::Done)
            continue;
        const bool shouldBeLit = edge.kind == LightEdge::Kind::On;
        if (edge.lampLit != shouldBeLit)
            return QStringLiteral("event %1 (%2 at frame %3) left the lamp %4")
                .arg(i)
                .arg(kindName(edge.kind))
                .arg(edge.frame)
                .arg(edge.lampLit ? QStringLiteral("lit") : QStringLiteral("dark"));
    }
    return {};
}

PlayerScene::PlayerScene(LayoutModes layout, double frameDuration)
    : fixture(setupFor(layout, frameDuration)) {
    fixture.boot();
    // Whatever the stored settings say, every scenario starts from the same timing and aids.
    MorseCharacter::restoreInitialTiming();
    MorseCharacter::setUnit(10);
    setAid(false);
    player().repeat = false;
    // Created last, so that nothing raised by booting or by the settings above enters the
    // recording.
    m_trace = std::make_unique<LightTrace>(fixture.loop());
}

MorseCodeProcessor& PlayerScene::player() const {
    return *flashPlayer();
}

void PlayerScene::setAid(bool doubleFlash, bool assessment) {
    GameManager::instance->setDoubleFlashActive(doubleFlash);
    GameManager::instance->assessModeOn = assessment;
}

void PlayerScene::send(const ElementList& list, float delay) {
    // The origin comes first, so an event raised inside send() itself still belongs to the new
    // reading, at frame 0.
    m_trace->setOrigin();
    player().send(list, delay);
}

void PlayerScene::pressAid() {
    UIManager::DoubleFlashButtonClickEvent.raise();
}

bool PlayerScene::runUntil(const std::function<bool()>& done, double maxSeconds) {
    // The limit is rounded up to whole frames plus one spare: 0.9 s at 0.25 s a frame gives 4 + 1
    // = 5.
    return fixture.clock().stepUntil(done, int(std::ceil(maxSeconds / frameDuration())) + 1);
}

bool PlayerScene::runUntilEvents(LightEdge::Kind kind, int total, double maxSeconds) {
    // The total counts from the start of the recording, not from the last send(): to wait for the
    // end of a second play, ask for 2.
    return runUntil([this, kind, total] { return m_trace->count(kind) >= total; }, maxSeconds);
}

ElementList shared(const QStringList& tokens) {
    return std::make_shared<QStringList>(tokens);
}

QWidget* currentAidButton() {
    return LayoutManager::instance->CurDblFlashButton();
}

QLabel* checkLogCaption() {
    QPushButton* button = UIManager::instance->CheckLogBtn;
    // Only a label placed directly on the button counts; one nested deeper is not found.
    return button ? button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
