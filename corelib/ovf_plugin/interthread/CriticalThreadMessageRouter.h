#pragma once

#include "MessageFifo.h"
#include "MessageRouter.h"

#include <cstddef>

namespace ovf
{

/** A handler that runs on the audio thread, fed through job FIFO 2. */
class CriticalThreadMessageHandler
{
public:
    virtual ~CriticalThreadMessageHandler() = default;
    virtual void handleCriticalMessage (const Msg&) {}
};

/** One FIFO item carrying a message to a target. */
using MessageItem = FifoCallItem<Msg>;

// Three words around the message, whose id takes a word of its own: 48 bytes in
// a 64-bit build, so a 16384-byte FIFO holds 341 of them.
static_assert (offsetof (Msg, payload) == sizeof (void*) &&
                   sizeof (Msg) == sizeof (void*) + sizeof (juce::var),
               "a message is its id in one word, then its payload");
static_assert (offsetof (MessageItem, call) == sizeof (void*) &&
                   offsetof (MessageItem, payload) == 2 * sizeof (void*) &&
                   offsetof (MessageItem, target) == 2 * sizeof (void*) + sizeof (Msg) &&
                   sizeof (MessageItem) == 3 * sizeof (void*) + sizeof (Msg),
               "message item layout: run, call, message, target");

/** Carries messages across threads: from the audio thread to the message
    router (job FIFO 1) and from the message thread to audio-thread handlers
    (job FIFO 2). */
class CriticalThreadMessageRouter : public OvfMessageHandler
{
public:
    CriticalThreadMessageRouter (MessageRouter& router, MessageFifo& toAudioThread,
                                 MessageFifo& toMessageThread);
    ~CriticalThreadMessageRouter() override;

    /** Message thread: forwards the message to every audio handler of its id. */
    void handleMessage (const Msg& message) override;

    /** Audio thread: queues the message for dispatch on the message thread.
        Never blocks; a full FIFO drops the message. The payload must not
        allocate when copied (numbers, or shared objects). Inline: the audio
        thread posts at every block. */
    bool postFromAudioThread (const Msg& message)
    {
        // Built in the FIFO itself: the audio thread copies the message once,
        // and not at all when the FIFO is full.
        return jobFifo1.emplace<MessageItem> (&dispatchOnRouter, message, static_cast<void*> (&router));
    }

    void addAudioHandler (int id, CriticalThreadMessageHandler* handler);

private:
    static void dispatchOnRouter (void* router, Msg& message);

    MessageRouter& router;
    MessageFifo& jobFifo2;
    MessageFifo& jobFifo1;
    std::map<int, std::vector<CriticalThreadMessageHandler*>> audioHandlersById;
};

} // namespace ovf
