#pragma once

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

/** Fixed message ids, the same in every instance. */
enum FixedMessageId
{
    lfoPositionMessageId = 1249,
    savePresetMessageId = 8000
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
    are never stored or shared between instances. Message thread only. */
class MessageRouter
{
public:
    int getMessageId (const juce::String& name);
    juce::String getMessageName (int id) const;

    void addHandler (int id, OvfMessageHandler* handler);
    bool hasHandler (int id) const;
    void removeHandler (OvfMessageHandler* handler);

    /** Catch-all handlers receive every message before the handlers of its id. */
    void addCatchAllHandler (OvfMessageHandler* handler);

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

void postErrorMessage (MessageRouter& router, const juce::String& text);
void postNoticeMessage (MessageRouter& router, const juce::String& text);

} // namespace ovf
