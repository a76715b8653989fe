#pragma once

#include "SystemMessages.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace ovf
{

/** A message: an id, resolved per instance from a name or fixed, and a payload. */
struct Msg
{
    int id = 0;
    juce::var payload;
};

/** A handler that runs on the message thread. */
class OvfMessageHandler
{
public:
    virtual ~OvfMessageHandler() = default;
    virtual void handleMessage (const Msg& message) = 0;
};

/** Delivers messages synchronously to the handlers subscribed to their id.
    Names are turned into ids in order of first use within one instance, so ids
    are never stored or shared between instances. The router does not own its
    handlers; each handler unsubscribes before it is destroyed. Message thread
    only. */
class MessageRouter
{
public:
    /** The id of a name; a name seen for the first time gets the next free id. */
    int getMessageId (const juce::String& name);
    juce::String getMessageName (int id) const;

    /** Appends the handler to the id's list; subscribing twice means being called twice. */
    void addHandler (int id, OvfMessageHandler* handler);

    /** True once the id has been subscribed to or dispatched, even if nobody listens now. */
    bool hasHandler (int id) const;

    /** Whether the handler is currently in the id's list. */
    bool isSubscribed (int id, const OvfMessageHandler* handler) const;

    /** Removes every subscription of the handler, catch-all ones included. */
    void removeHandler (OvfMessageHandler* handler);

    /** Catch-all handlers receive every message before the handlers of its id. */
    void addCatchAllHandler (OvfMessageHandler* handler);

    /** Delivers to the catch-all handlers, then to the id's handlers in
        subscription order, before returning. A handler removed by an earlier
        one during the same delivery is not called; one added is called from
        the next message on. */
    void dispatch (const Msg& message);
    void dispatch (const juce::String& name, const juce::var& payload = {});

    /** Forgets every subscription, so that nothing still queued reaches a handler. */
    void clearHandlers();

private:
    int nextId = 0;
    std::map<juce::String, int> nameToId;
    std::map<int, juce::String> idToName;
    std::map<int, std::vector<OvfMessageHandler*>> handlersById;
    std::vector<OvfMessageHandler*> catchAllHandlers;
};

/** Reports an error to whatever shows errors for this instance. */
void postErrorMessage (MessageRouter& router, const juce::String& text);

/** Reports a notice to whatever shows notices for this instance. */
void postNoticeMessage (MessageRouter& router, const juce::String& text);

} // namespace ovf
