#pragma once

#include "scenes/SignalLampLooks.h"
#include "scenes/SignalLampViewDefinition.h"

#include <QThreadPool>
#include <condition_variable>
#include <mutex>
#include <optional>

// Draws the signal lamp's looks on a thread of its own, one order at a time. Only the newest
// order matters: one that comes while another is drawn replaces any still waiting, and looks
// drawn for an order that was overtaken or forgotten are dropped. The view collects what is
// drawn between frames; a test waits for it instead of sleeping.
class SignalLampLookWorker {
public:
    explicit SignalLampLookWorker(const SignalLampViewDefinition& definition);
    // Waits for the order being drawn, and drops the rest.
    ~SignalLampLookWorker();
    SignalLampLookWorker(const SignalLampLookWorker&) = delete;
    SignalLampLookWorker& operator=(const SignalLampLookWorker&) = delete;

    void order(SignalLampLooks::Order order);
    // Nothing ordered so far is wanted any more.
    void forget();
    // Whether an order is waiting or being drawn.
    bool isBusy() const;
    // The looks for the newest order, once drawn; each only once.
    std::optional<SignalLampLooks> takeDrawn();
    // Blocks until nothing is waiting or being drawn.
    void waitUntilIdle();

private:
    // On the worker thread: draws orders until none is waiting.
    void drawOrders();

    // A copy: the worker thread reads it while the view may go away.
    const SignalLampViewDefinition m_definition;
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<SignalLampLooks::Order> m_waiting;
    unsigned m_newest = 0; // the number of the newest order; a forgotten one counts as overtaken
    std::optional<SignalLampLooks> m_drawn;
    bool m_drawing = false;
    // Last, so that it is destroyed first, waiting for the thread before the state goes.
    QThreadPool m_thread;
};
