#pragma once

#include <juce_events/juce_events.h>

namespace ovf
{

/** Keeps JUCE's message thread from running anything while the thread that
    holds it builds or tears down message-thread state.

    Some hosts create and destroy instances on a thread of their own while
    JUCE's message thread runs the instance's timers and messages; held, the
    message thread sits idle until the hold is released. On the message thread
    itself nothing is taken, and a thread that already holds the message thread
    (JUCE's VST 2.4 wrapper does around creating an instance) keeps holding it. */
class MessageThreadHold
{
public:
    /** Takes the hold at once. */
    MessageThreadHold() { take(); }
    ~MessageThreadHold() { release(); }

    /** Blocks until the message thread is held; nothing when already held or
        when called on the message thread. */
    void take();
    void release();

    bool isHeld() const noexcept { return held; }

private:
    juce::MessageManager::Lock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHold)
};

} // namespace ovf
