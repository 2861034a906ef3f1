/*
 * Keeps a list of light events, each stamped with the loop's time and frame and with the state of
 * both lights at that moment. The three subscriptions feed record(), which only appends; the other
 * methods read the list back as text, counts, times or checks. Since entries are never removed,
 * marks and the origin index stay usable for the whole life of the recorder.
 */
#include "LightTrace.h"

#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/Light.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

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

MorseCodeProcessor* flashPlayer() {
    return GameManager::instance ? GameManager::instance->MCP.data() : nullptr;
}

bool lightSourceLit() {
    return GameManager::instance && GameManager::instance->currentLightSource &&
           GameManager::instance->currentLightSource->isActiveSelf();
}

} // namespace

LightTrace::LightTrace(platform::FrameLoop& loop)
    : m_loop(loop) {
    m_on = MorseCodeProcessor::LightOnEvent.subscribe([this] { record(LightEdge::Kind::On); });
    m_off = MorseCodeProcessor::LightOffEvent.subscribe([this] { record(LightEdge::Kind::Off); });
    m_done =
        MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { record(LightEdge::Kind::Done); });
}

LightTrace::~LightTrace() {
    // The subscribed lambdas hold this object's address, so an event raised after its destruction
    // would call into freed memory if the handles were left in place.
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
    // Without a player these flags read false, so a light-on recorded then counts as a mismatch in
    // lampMismatch().
    edge.lampLit = player && player->light && player->light->isEnabled();
    edge.running = player && player->Running();
    edge.sourceLit = lightSourceLit();
    m_edges.append(edge);
}

void LightTrace::setOrigin() {
    // Earlier edges stay in the list, and only notation() looks at the origin. With the origin at
    // frame 40, a light-on recorded in frame 41 reads "on@1".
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
    for (qsizetype i = 0; i < m_edges.size(); ++i) {
        const LightEdge& edge = m_edges[i];
        if (i > 0) {
            const LightEdge& previous = m_edges[i - 1];
            // The span belongs to the state that the previous edge left, which `lit` still holds
            // because it is updated only after the drawing. With a unit of 0.12 s, on at 1.00 and
            // off at 1.36 give 0.36 / 0.12 = 3, drawn as "===". Spans round to the nearest unit,
            // so one shorter than half a unit draws nothing. `unit` must be above zero.
            const double span = edge.time - previous.time;
            if (previous.kind == LightEdge::Kind::Done) {
                if (span > 0.0)
                    picture.append(QLatin1Char(' '));
            } else {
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
        // The index in the message counts the ends of plays too, so it matches a position in
        // edges().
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

int LightTrace::onCountSince(qsizetype mark) const {
    // `mark` must lie between 0 and the present size, as a value from mark() of this same trace
    // does.
    return int(std::count_if(m_edges.begin() + mark, m_edges.end(),
                             [](const LightEdge& edge) { return edge.kind == LightEdge::Kind::On; }));
}

double LightTrace::firstOnSince(qsizetype mark) const {
    for (qsizetype i = mark; i < m_edges.size(); ++i) {
        if (m_edges.at(i).kind == LightEdge::Kind::On)
            return m_edges.at(i).time;
    }
    return -1.0;
}

bool LightTrace::lampFollowedEvents() const {
    // Ends of plays pass whatever the light source shows, and an empty recording gives true, so a
    // test should also check that events came at all.
    return std::all_of(m_edges.begin(), m_edges.end(), [](const LightEdge& edge) {
        return edge.kind == LightEdge::Kind::Done || edge.sourceLit == (edge.kind == LightEdge::Kind::On);
    });
}
