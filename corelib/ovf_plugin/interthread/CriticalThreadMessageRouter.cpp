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
        MessageItem item (
            [] (void* target, Msg& msg)
            { static_cast<CriticalThreadMessageHandler*> (target)->handleCriticalMessage (msg); },
            message, handler);
        jobFifo2.write (item);
    }
}

bool CriticalThreadMessageRouter::postFromAudioThread (const Msg& message)
{
    // Built in the FIFO itself: the audio thread copies the message once, and
    // not at all when the FIFO is full.
    MessageItem::Call dispatch = [] (void* target, Msg& msg)
    { static_cast<MessageRouter*> (target)->dispatch (msg); };
    return jobFifo1.emplace<MessageItem> (dispatch, message, static_cast<void*> (&router));
}

void CriticalThreadMessageRouter::addAudioHandler (int id, CriticalThreadMessageHandler* handler)
{
    auto& handlers = audioHandlersById[id];

    if (handlers.empty())
        router.addHandler (id, this);

    handlers.push_back (handler);
}

} // namespace ovf
