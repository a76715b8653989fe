#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace ovftest
{

/** What a test waits for at most before it gives up: far beyond what any wait
    takes on a loaded machine, so that only a fault reaches it. */
constexpr int waitLimitMs = 10000;

/** Waits on this thread until another thread makes the condition hold, and
    fails the test, naming what it waited for, when it still does not after
    the limit; returns whether it held. For waits on the message thread, see
    pumpMessagesUntil. */
inline bool waitUntil (const std::function<bool()>& condition, const char* what, int limitMs = waitLimitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (limitMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= end)
        {
            if (condition())
                return true;

            ADD_FAILURE() << "waited " << limitMs << " ms for " << what;
            return false;
        }

        // The other thread gives no signal to block on: look again shortly.
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    return true;
}

/** A delay the test itself simulates (work that takes a while, a stalled
    thread, a host idling between calls): it waits for nothing, and what the
    test checks never depends on its length. */
inline void simulateDelay (std::chrono::milliseconds delay)
{
    std::this_thread::sleep_for (delay);
}

} // namespace ovftest
