#include "MessageRouterProxy.h"

#include <algorithm>

namespace ovf
{

void MessageRouterProxy::addHandler (int id, OvfMessageHandler* handler)
{
    if (std::find (handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back (handler);

    router->addHandler (id, handler);
}

void MessageRouterProxy::removeHandler (OvfMessageHandler* handler)
{
    // Forgetting the pointer matters: a later handler allocated at the same
    // address must not be unsubscribed by removeAllHandlers.
    handlers.erase (std::remove (handlers.begin(), handlers.end(), handler), handlers.end());
    router->removeHandler (handler);
}

void MessageRouterProxy::removeAllHandlers()
{
    for (auto* handler : handlers)
        router->removeHandler (handler);

    handlers.clear();
}

} // namespace ovf
