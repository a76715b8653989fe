#pragma once

#include <juce_events/juce_events.h>

#include <support/Waiting.h>

#include <gtest/gtest.h>

#include <functional>

namespace juce
{
// JUCE's own dispatch step on Linux, declared by hand as JUCE's own plug-in
// message thread declares it. Its public wrappers either run a modal loop
// (runDispatchLoopUntil), which a plug-in build such as the shared code these
// tests link switches off, or end the loop with a quit message after which no
// message can be posted in this process again (runDispatchLoop and
// stopDispatchLoop), so a test that drives the loop from its own thread can
// only use this.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ovftest
{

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
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = waitLimitMs)
{
    /** Wakes the loop at a steady pace, so that it can block on its queue
        instead of polling it: what another thread makes true is seen within
        one beat, what a message makes true at once. */
    struct Heartbeat : private juce::Timer
    {
        Heartbeat() { startTimer (1); }
        ~Heartbeat() override { stopTimer(); }
        void timerCallback() override {}
    } heartbeat;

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

        juce::dispatchNextMessageOnSystemQueue (false);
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
