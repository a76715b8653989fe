/*
 * Carries router messages over to audio-thread handlers: it subscribes itself for their ids and,
 * when a message arrives, queues one item per handler instead of calling it.
 */
#include "CriticalThreadMessageRouter.h"

namespace ovf
{

CriticalThreadMessageRouter::CriticalThreadMessageRouter (MessageRouter& routerToUse,
                                                          MessageFifo& toAudioThread,
                                                          MessageFifo& toMessageThread)
    : router (routerToUse), jobFifo2 (toAudioThread), jobFifo1 (toMessageThread)
{
}

CriticalThreadMessageRouter::~CriticalThreadMessageRouter()
{
    router.removeHandler (this);
}

void CriticalThreadMessageRouter::handleMessage (const Msg& message)
{
    auto found = audioHandlersById.find (message.id);

    if (found == audioHandlersById.end())
        return;

    for (auto* handler : found->second)
    {
        // The lambda captures nothing; the handler travels as an untyped pointer and is cast back
        // when the item runs, so it must still exist then.
        MessageItem item (
            [] (void* target, Msg& msg)
            { static_cast<CriticalThreadMessageHandler*> (target)->handleCriticalMessage (msg); },
            message, handler);
        jobFifo2.write (item);
    }
}

void CriticalThreadMessageRouter::dispatchOnRouter (void* router, Msg& message)
{
    static_cast<MessageRouter*> (router)->dispatch (message);
}

void CriticalThreadMessageRouter::addAudioHandler (int id, CriticalThreadMessageHandler* handler)
{
    auto& handlers = audioHandlersById[id];

    // Subscribed only for the first handler of an id: with three handlers, three subscriptions
    // would queue nine items per message.
    if (handlers.empty())
        router.addHandler (id, this);

    handlers.push_back (handler);
}

} // namespace ovf
