#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's own dispatch step (Linux); the modal loop that would wrap it is off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Delivers every message already waiting on the message thread's queue
    (asynchronous updates, value listeners). */
inline void dispatchPendingMessages()
{
    // Bounded: timers keep posting while this runs.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

namespace ovftest
{

/** Runs the message loop until the condition holds or the time is up;
    returns whether the condition held. Whatever is already queued when the
    time runs out is still delivered, so a stalled machine cannot skip it. */
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto start = juce::Time::getMillisecondCounter();

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() - start >= static_cast<juce::uint32> (timeoutMs))
        {
            dispatchPendingMessages();
            return condition();
        }

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}

/** Runs the message loop for the given time. */
inline void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}

} // namespace ovftest
