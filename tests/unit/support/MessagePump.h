#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <functional>

namespace juce
{
// JUCE's own dispatch step on Linux. Its public wrappers either run a modal
// loop, which a plug-in build switches off, or stop the message loop for good,
// so a test that drives the loop step by step can only use this.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ovftest
{

/** What a test waits for at most before it gives up: far beyond what any wait
    takes on a loaded machine, so that only a fault reaches it. */
constexpr int messageWaitLimitMs = 10000;

/** Delivers one waiting message, if there is one; returns whether there was. */
inline bool dispatchNextMessage()
{
    return juce::dispatchNextMessageOnSystemQueue (true);
}

/** Delivers every message already waiting on the message thread's queue
    (asynchronous updates, value listeners), and what those post in turn,
    until the queue is empty. */
inline void dispatchPendingMessages()
{
    // Bounded: timers keep posting while this runs.
    for (int i = 0; i < 1000 && dispatchNextMessage(); ++i)
    {
    }
}

/** Runs the message loop until the condition holds, and fails the test when
    it still does not after the time limit; returns whether it held.
    Whatever is already queued when the time runs out is still delivered, so
    a stalled machine cannot skip it. */
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = messageWaitLimitMs)
{
    const auto start = juce::Time::getMillisecondCounter();

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() - start >= static_cast<juce::uint32> (timeoutMs))
        {
            dispatchPendingMessages();

            if (condition())
                return true;

            ADD_FAILURE() << "waited " << timeoutMs << " ms on the message thread for what never came";
            return false;
        }

        if (! dispatchNextMessage())
            juce::Thread::sleep (1);
    }
    return true;
}

/** Counts the callbacks of a timer of its own: where a test shows that
    something does not happen, it waits for as many ticks of a timer of the
    same period as the thing would have needed, instead of for a time. */
class TimerTicks : private juce::Timer
{
public:
    explicit TimerTicks (int periodMs) { startTimer (periodMs); }
    ~TimerTicks() override { stopTimer(); }

    /** Runs the message loop until the timer has fired that many more times. */
    bool waitFor (int ticks)
    {
        const int target = count + ticks;
        return pumpMessagesUntil ([this, target] { return count >= target; });
    }

private:
    void timerCallback() override { ++count; }

    int count = 0;
};

} // namespace ovftest
