#include "DelayedCallbacks.h"

namespace ovf
{

DelayedCallbacks::~DelayedCallbacks()
{
    for (const auto& entry : functions)
        stopTimer (entry.first);
}

int DelayedCallbacks::callAfter (std::function<void()> function, int delayMs, bool shouldRunOnce)
{
    const int id = ++lastId;
    functions[id] = std::move (function);
    oneShot[id] = shouldRunOnce;
    if (delayMs != 0)
        startTimer (id, delayMs);
    return id;
}

void DelayedCallbacks::removeCallback (int id)
{
    stopTimer (id);
    functions.erase (id);
    oneShot.erase (id);
}

void DelayedCallbacks::timerCallback (int id)
{
    const auto found = functions.find (id);
    if (found == functions.end())
    {
        stopTimer (id);
        return;
    }

    // The function runs from a copy: it may remove its own entry, or any
    // other, while it runs.
    auto function = found->second;
    if (oneShot[id])
        removeCallback (id);
    if (function)
        function();
}

} // namespace ovf
