#include "ActionsQueue.h"

namespace ovf
{

ActionsQueue::ActionsQueue() : flag (&getSharedFlag())
{
    flag->addChangeListener (this);
}

ActionsQueue::~ActionsQueue()
{
    if (destroyedDuringReplay != nullptr)
        *destroyedDuringReplay = true;

    flag->removeChangeListener (this);
}

ActionsQueue::SharedFlag& ActionsQueue::getSharedFlag()
{
    static SharedFlag flag;
    return flag;
}

void ActionsQueue::push (std::unique_ptr<QueueItemType> item)
{
    items.push_back (std::move (item));
}

void ActionsQueue::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Each item leaves the queue before it runs: a replayed function may start
    // another replay, or delete the binding that owns this queue.
    bool destroyed = false;
    auto* outer = destroyedDuringReplay;
    destroyedDuringReplay = &destroyed;

    while (! items.empty())
    {
        auto item = std::move (items.front());
        items.pop_front();
        item->run();

        if (destroyed)
        {
            if (outer != nullptr)
                *outer = true;

            return;
        }
    }

    destroyedDuringReplay = outer;
}

} // namespace ovf
