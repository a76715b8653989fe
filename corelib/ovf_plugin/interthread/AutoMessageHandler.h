#pragma once

#include "MessageRouter.h"
#include "MessageRouterProxy.h"

#include <functional>
#include <map>

namespace ovf
{

/** One handler that runs a function per message: subscribe named or fixed-id
    messages with a function each, and the handler calls the matching one.

    RouterType is MessageRouter for handlers on the processor side and
    MessageRouterProxy for anything that belongs to the editor, so that closing
    the editor unsubscribes it. The handler unsubscribes itself when destroyed.
    Message thread only. */
template <typename RouterType> class AutoMessageHandler : public OvfMessageHandler
{
public:
    using Function = std::function<void (const Msg&)>;

    explicit AutoMessageHandler (RouterType& routerToUse) noexcept : router (&routerToUse) {}

    ~AutoMessageHandler() override { router->removeHandler (this); }

    AutoMessageHandler (const AutoMessageHandler&) = delete;
    AutoMessageHandler& operator= (const AutoMessageHandler&) = delete;

    /** Runs the function for the named message; adding the same name again
        replaces its function. */
    void addHandler (const juce::String& messageName, Function function)
    {
        add ("**static**" + messageName, router->getMessageId (messageName), std::move (function));
    }

    /** Runs the function for a fixed id (see FixedMessageId). */
    void addHandlerForId (int id, Function function)
    {
        add ("**static**" + juce::String (id), id, std::move (function));
    }

    void handleMessage (const Msg& message) override
    {
        for (const auto& [key, entry] : entries)
        {
            if (entry.id != message.id)
                continue;

            // A copy: the function may replace its own entry or destroy this handler.
            auto function = entry.function;

            if (function)
                function (message);

            return;
        }
    }

    RouterType& getRouter() const noexcept { return *router; }

private:
    struct Entry
    {
        Function function;
        int id = 0;
    };

    void add (const juce::String& key, int id, Function function)
    {
        // One subscription per id: a second one would run the function twice
        // per message when a set-up runs again.
        if (! router->isSubscribed (id, this))
            router->addHandler (id, this);

        entries[key] = Entry {std::move (function), id};
    }

    std::map<juce::String, Entry> entries;
    RouterType* router;
};

extern template class AutoMessageHandler<MessageRouter>;
extern template class AutoMessageHandler<MessageRouterProxy>;

} // namespace ovf
