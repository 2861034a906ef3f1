/*
 * Carries one GET through a task's wait: suspending hands the scheduler a due time and the client
 * a callback, and resuming turns whichever came first into a result. A set m_request means no
 * reply has come, and both await_resume() and the destructor go by it to know whether to abort.
 */
#include "platform/HttpGet.h"

#include "platform/Platform.h"

namespace platform {

HttpGet::~HttpGet() {
    if (m_request)
        Platform::current().http().abort(*m_request);
}

void HttpGet::await_suspend(std::coroutine_handle<> handle) {
    WakeCondition condition;
    condition.kind = WakeCondition::Kind::SignalledOrTimePassed;
    condition.dueTime = currentScheduler().frameTime() + m_limits.seconds;
    // The wait is registered before the request starts, so the scheduler already knows the handle
    // when finish() signals it.
    currentScheduler().suspendCurrent(handle, condition);
    m_request = Platform::current().http().get(
        m_url, m_limits.maxBodyBytes, [this, handle](const HttpResult& result) { finish(handle, result); });
}

HttpResult HttpGet::await_resume() {
    // finish() clears m_request, so one still set here means that time ran out first.
    if (m_request)
        stopAtDeadline();
    // A client that does not hold to the cap is held to it here.
    if (m_result.ok && m_result.body.size() > m_limits.maxBodyBytes) {
        HttpResult tooLarge;
        tooLarge.status = m_result.status;
        tooLarge.tooLarge = true;
        tooLarge.error = QStringLiteral("The reply from %1 is larger than %2 bytes")
                             .arg(m_url.toDisplayString())
                             .arg(m_limits.maxBodyBytes);
        m_result = tooLarge;
    }
    return m_result;
}

void HttpGet::finish(std::coroutine_handle<> handle, const HttpResult& result) {
    m_request.reset();
    m_result = result;
    currentScheduler().signal(handle);
}

void HttpGet::stopAtDeadline() {
    Platform::current().http().abort(*m_request);
    m_request.reset();
    m_result = HttpResult();
    m_result.timedOut = true;
    m_result.error = QStringLiteral("No whole reply from %1 within %2 seconds")
                         .arg(m_url.toDisplayString())
                         .arg(m_limits.seconds);
}

} // namespace platform
