#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own dispatch step (Linux).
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
