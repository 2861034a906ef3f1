#include "scenes/SignalLampLookWorker.h"

#include "scenes/SignalLampPainter.h"

namespace {

constexpr int kThreadExpiryMs = 1000;

} // namespace

SignalLampLookWorker::SignalLampLookWorker(const SignalLampViewDefinition& definition)
    : m_definition(definition) {
    m_thread.setMaxThreadCount(1);
    // Light sizes change seldom: the thread goes soon after its work instead of idling for long.
    m_thread.setExpiryTimeout(kThreadExpiryMs);
    m_thread.setObjectName(QStringLiteral("SignalLampLooks"));
}

SignalLampLookWorker::~SignalLampLookWorker() {
    forget();
    m_thread.waitForDone();
}

void SignalLampLookWorker::order(SignalLampLooks::Order order) {
    const std::lock_guard lock(m_mutex);
    ++m_newest;
    m_waiting = std::move(order);
    m_drawn.reset();
    if (m_drawing)
        return;
    m_drawing = true;
    m_thread.start([this] { drawOrders(); });
}

void SignalLampLookWorker::forget() {
    const std::lock_guard lock(m_mutex);
    ++m_newest;
    m_waiting.reset();
    m_drawn.reset();
}

bool SignalLampLookWorker::isBusy() const {
    const std::lock_guard lock(m_mutex);
    return m_drawing;
}

std::optional<SignalLampLooks> SignalLampLookWorker::takeDrawn() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_drawn, std::nullopt);
}

void SignalLampLookWorker::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_drawing; });
}

// The painter is made here, on this thread, from the copied definition: the view's own painter
// keeps shapes that Qt caches into as they are drawn, which no two threads may share.
void SignalLampLookWorker::drawOrders() {
    const SignalLampPainter painter(m_definition);
    std::unique_lock lock(m_mutex);
    while (m_waiting) {
        const SignalLampLooks::Order order = std::move(*m_waiting);
        m_waiting.reset();
        const unsigned number = m_newest;
        lock.unlock();
        SignalLampLooks looks = SignalLampLooks::draw(painter, order);
        lock.lock();
        if (number == m_newest)
            m_drawn = std::move(looks);
    }
    m_drawing = false;
    m_idle.notify_all();
}
