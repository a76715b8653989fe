/*
 * Turns message names into ids and calls the handlers subscribed to an id before dispatch returns.
 * The named dispatch resolves its name and passes on to the id version; the two post functions go
 * through it.
 */
#include "MessageRouter.h"

#include <algorithm>

namespace ovf
{

namespace
{
bool contains (const std::vector<OvfMessageHandler*>& list, const OvfMessageHandler* handler)
{
    return std::find (list.begin(), list.end(), handler) != list.end();
}
} // namespace

int MessageRouter::getMessageId (const juce::String& name)
{
    auto found = nameToId.find (name);

    if (found != nameToId.end())
        return found->second;

    // Both maps are filled together, so getMessageName can reverse each id handed out here.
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
    // Tests for the list, not its contents: removeHandler leaves empty lists behind, so the answer
    // stays true until clearHandlers erases them.
    return handlersById.find (id) != handlersById.end();
}

bool MessageRouter::isSubscribed (int id, const OvfMessageHandler* handler) const
{
    auto found = handlersById.find (id);
    return found != handlersById.end() && contains (found->second, handler);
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
    // Handlers may subscribe, unsubscribe or destroy other handlers while they
    // run. Walk copies so the loops stay valid, and check each handler is still
    // listed before calling it, so that one removed meanwhile is never reached.
    const auto catchAll = catchAllHandlers;

    for (auto* handler : catchAll)
        if (contains (catchAllHandlers, handler))
            handler->handleMessage (message);

    // Copied after the catch-all handlers ran, so a subscription one of them makes for this id
    // already counts for this message. The lookup creates an empty list for a new id, which
    // hasHandler then reports.
    const auto handlers = handlersById[message.id];

    for (auto* handler : handlers)
        if (isSubscribed (message.id, handler))
            handler->handleMessage (message);
}

void MessageRouter::dispatch (const juce::String& name, const juce::var& payload)
{
    dispatch (Msg {getMessageId (name), payload});
}

void MessageRouter::clearHandlers()
{
    // A dispatch still in progress finds its remaining handlers unlisted and skips them. Names
    // keep their ids.
    handlersById.clear();
    catchAllHandlers.clear();
}

void postErrorMessage (MessageRouter& router, const juce::String& text)
{
    router.dispatch (MessageNames::notifyError, text);
}

void postNoticeMessage (MessageRouter& router, const juce::String& text)
{
    router.dispatch (MessageNames::notifyNotice, text);
}

} // namespace ovf
