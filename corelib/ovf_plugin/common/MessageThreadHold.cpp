/*
 * Enters JUCE's message-manager lock at most once per hold, with held keeping repeated take and
 * release calls balanced.
 */
#include "MessageThreadHold.h"

namespace ovf
{

void MessageThreadHold::take()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (held || messageManager == nullptr || messageManager->isThisTheMessageThread())
        return;

    lock.enter();
    held = true;
}

void MessageThreadHold::release()
{
    if (! held)
        return;

    held = false;
    lock.exit();
}

} // namespace ovf
