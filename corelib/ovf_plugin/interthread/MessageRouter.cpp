#include "MessageRouter.h"

#include <algorithm>

namespace ovf
{

int MessageRouter::getMessageId (const juce::String& name)
{
    auto found = nameToId.find (name);

    if (found != nameToId.end())
        return found->second;

    const int id = nextId++;
    nameToId[name] = id;
    idToName[id] = name;
    return id;
}

juce::String MessageRouter::getMessageName (int id) const
{
    auto found = idToName.find (id);
    return found != idToName.end() ? found->second : juce::String();
}

void MessageRouter::addHandler (int id, OvfMessageHandler* handler)
{
    handlersById[id].push_back (handler);
}

bool MessageRouter::hasHandler (int id) const
{
    return handlersById.find (id) != handlersById.end();
}

void MessageRouter::removeHandler (OvfMessageHandler* handler)
{
    auto removeFrom = [handler] (std::vector<OvfMessageHandler*>& list)
    { list.erase (std::remove (list.begin(), list.end(), handler), list.end()); };

    removeFrom (catchAllHandlers);

    for (auto& entry : handlersById)
        removeFrom (entry.second);
}

void MessageRouter::addCatchAllHandler (OvfMessageHandler* handler)
{
    catchAllHandlers.push_back (handler);
}

void MessageRouter::dispatch (const Msg& message)
{
    // Copies, because a handler may subscribe or unsubscribe while it runs.
    const auto catchAll = catchAllHandlers;

    for (auto* handler : catchAll)
        handler->handleMessage (message);

    const auto handlers = handlersById[message.id];

    for (auto* handler : handlers)
        handler->handleMessage (message);
}

void MessageRouter::dispatch (const juce::String& name, const juce::var& payload)
{
    dispatch (Msg { getMessageId (name), payload });
}

void MessageRouter::clearHandlers()
{
    handlersById.clear();
    catchAllHandlers.clear();
}

void postErrorMessage (MessageRouter& router, const juce::String& text)
{
    router.dispatch ("notify/error", text);
}

void postNoticeMessage (MessageRouter& router, const juce::String& text)
{
    router.dispatch ("notify/notice", text);
}

} // namespace ovf
