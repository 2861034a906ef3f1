/*
 * Parks the task on a wait that only a signal ends, then starts the GET; the reply's callback
 * stores the result before signalling the task.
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
    condition.kind = WakeCondition::Kind::Signalled;
    currentScheduler().suspendCurrent(handle, condition);
    m_request = Platform::current().http().get(
        m_url, [this, handle](const HttpResult& result) { finish(handle, result); });
}

void HttpGet::finish(std::coroutine_handle<> handle, const HttpResult& result) {
    // Forgotten once finished, so that the destructor aborts only a running request.
    m_request.reset();
    m_result = result;
    currentScheduler().signal(handle);
}

} // namespace platform
