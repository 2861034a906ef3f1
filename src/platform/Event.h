#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A multicast event. Raising it calls every subscriber in subscription order; raising an
// event nobody listens to does nothing. A subscriber added while the event is being raised is
// first called at the next raise; one removed meanwhile is not called again.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = quint64;

    Handle subscribe(Handler handler) {
        const Handle handle = ++m_lastHandle;
        m_slots.push_back({handle, std::make_shared<Handler>(std::move(handler))});
        return handle;
    }

    void unsubscribe(Handle handle) {
        std::erase_if(m_slots, [handle](const Slot& slot) { return slot.handle == handle; });
    }

    void clear() { m_slots.clear(); }
    bool hasSubscribers() const { return !m_slots.empty(); }
    int subscriberCount() const { return int(m_slots.size()); }

    void raise(Args... args) const {
        if (m_slots.empty())
            return;
        // A copy, so that a handler may unsubscribe itself or others while we walk the list.
        const std::vector<Slot> snapshot = m_slots;
        for (const Slot& slot : snapshot) {
            if (isStillSubscribed(slot.handle))
                (*slot.handler)(args...);
        }
    }

private:
    struct Slot {
        Handle handle;
        std::shared_ptr<Handler> handler;
    };

    bool isStillSubscribed(Handle handle) const {
        for (const Slot& slot : m_slots) {
            if (slot.handle == handle)
                return true;
        }
        return false;
    }

    std::vector<Slot> m_slots;
    Handle m_lastHandle = 0;
};

} // namespace platform
