#pragma once

#include "MessageRouter.h"

#include <vector>

namespace ovf
{

/** The editor's way into the processor's router. It remembers every handler
    subscribed through it, so that closing the editor can unsubscribe all of
    its widgets at once. The proxy must outlive the handlers subscribed through
    it. Message thread only. */
class MessageRouterProxy
{
public:
    explicit MessageRouterProxy (MessageRouter& router) noexcept : router (&router) {}

    MessageRouterProxy (const MessageRouterProxy&) = delete;
    MessageRouterProxy& operator= (const MessageRouterProxy&) = delete;

    /** Subscribes the handler in the router and records it (once). */
    void addHandler (int id, OvfMessageHandler* handler);

    /** Unsubscribes one handler everywhere and forgets it, for handlers that
        go away while the editor stays open. */
    void removeHandler (OvfMessageHandler* handler);

    /** Unsubscribes every handler recorded here; processor-side handlers of the
        same messages stay subscribed. */
    void removeAllHandlers();

    MessageRouter& getRouter() const noexcept { return *router; }

    int getMessageId (const juce::String& name) { return router->getMessageId (name); }
    bool hasHandler (int id) const { return router->hasHandler (id); }
    bool isSubscribed (int id, const OvfMessageHandler* handler) const
    {
        return router->isSubscribed (id, handler);
    }
    void dispatch (const Msg& message) { router->dispatch (message); }
    void dispatch (const juce::String& name, const juce::var& payload = {})
    {
        router->dispatch (name, payload);
    }

private:
    MessageRouter* router;
    std::vector<OvfMessageHandler*> handlers;
};

} // namespace ovf
