/*
 * Turns the flash player's static events into a flash count, a message count and the frame of the
 * last light-on, which a tour can poll; the handlers capture this, so the destructor has to
 * unsubscribe all three.
 */
#include "FlashWatch.h"

#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"

namespace shots {

FlashWatch::FlashWatch(const platform::FrameLoop& loop)
    : m_loop(loop) {
    m_lightOn = MorseCodeProcessor::LightOnEvent.subscribe([this] {
        ++m_flashes;
        // A repeated light-on with no light-off between keeps the earlier frame.
        if (m_lightOnFrame < 0)
            m_lightOnFrame = m_loop.frameCount();
    });
    m_lightOff = MorseCodeProcessor::LightOffEvent.subscribe([this] { m_lightOnFrame = -1; });
    m_done = MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { ++m_messagesDone; });
}

FlashWatch::~FlashWatch() {
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_lightOn);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_lightOff);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(m_done);
}

// The flash count stays; countFlashesFrom() sets that.
void FlashWatch::forget() {
    m_lightOnFrame = -1;
    m_messagesDone = 0;
}

bool FlashWatch::litSinceAnEarlierFrame() const {
    return m_lightOnFrame >= 0 && m_loop.frameCount() > m_lightOnFrame;
}

} // namespace shots
