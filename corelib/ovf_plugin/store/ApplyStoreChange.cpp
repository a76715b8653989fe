#include "ApplyStoreChange.h"

#include "ActionsQueue.h"

namespace ovf
{

bool applyStoreChange (juce::ValueTree oldChild, juce::ValueTree newChild, std::function<void()> function)
{
    auto parent = oldChild.getParent();

    if (! parent.isValid())
        return false;

    // ValueTree would refuse to append these and the removal below would then
    // leave the parent without the node.
    if (! newChild.isValid() || newChild == oldChild || newChild == parent || parent.isAChildOf (newChild))
        return false;

    auto& flag = ActionsQueue::getSharedFlag();
    flag.open = false;

    parent.appendChild (newChild, nullptr);
    parent.removeChild (parent.indexOf (oldChild), nullptr);

    if (function)
        function();

    flag.open = true;

    // Cancels a pending asynchronous replay and replays every queue now, from
    // the most recently registered to the oldest.
    flag.sendSynchronousChangeMessage();
    return true;
}

} // namespace ovf
