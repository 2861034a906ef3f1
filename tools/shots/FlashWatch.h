#pragma once

#include "platform/Event.h"

namespace platform {
class FrameLoop;
}

namespace shots {

// What a tour sees of the flash player: the frame in which the light last came on, the flashes
// since it was last told to count afresh, and the plays that came to their end.
class FlashWatch {
public:
    explicit FlashWatch(const platform::FrameLoop& loop);
    ~FlashWatch();
    FlashWatch(const FlashWatch&) = delete;
    FlashWatch& operator=(const FlashWatch&) = delete;

    // Forgets the light and the plays seen so far, as before a press of Transmit.
    void forget();
    // The view paints the light at the end of the frame that switched it on: from the end of a
    // later frame on, a picture shows it lit.
    bool litSinceAnEarlierFrame() const;
    int messagesDone() const { return m_messagesDone; }
    int flashesCounted() const { return m_flashes; }
    void countFlashesFrom(int flashes) { m_flashes = flashes; }

private:
    const platform::FrameLoop& m_loop;
    qint64 m_lightOnFrame = -1;
    int m_messagesDone = 0;
    int m_flashes = 0;
    platform::Event<>::Handle m_lightOn = 0;
    platform::Event<>::Handle m_lightOff = 0;
    platform::Event<>::Handle m_done = 0;
};

} // namespace shots
