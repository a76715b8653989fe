#include "CriticalThreadBindingHub.h"

#include "ValueTreeFixation.h"

#include <algorithm>
#include <mutex>

namespace ovf
{

namespace
{
/** The hubs alive in the module, so a binding can tell from its root alone
    whether it belongs to the audio thread. Touched only when hubs and bindings
    are made or deleted. */
struct HubRegistry
{
    std::mutex lock;
    std::vector<CriticalThreadBindingHub*> hubs;

    static HubRegistry& get()
    {
        static HubRegistry registry;
        return registry;
    }
};

/** The events a listener on an ancestor receives: the node itself or anything below it. */
bool isAtOrBelow (const juce::ValueTree& tree, const juce::ValueTree& ancestor) noexcept
{
    return tree == ancestor || tree.isAChildOf (ancestor);
}
} // namespace

std::shared_ptr<CriticalThreadBindingHub> CriticalThreadBindingHub::create (const juce::ValueTree& root,
                                                                            int expectedBindings)
{
    std::shared_ptr<CriticalThreadBindingHub> hub (new CriticalThreadBindingHub (root, expectedBindings));

    auto& registry = HubRegistry::get();
    const std::lock_guard<std::mutex> guard (registry.lock);
    registry.hubs.push_back (hub.get());
    return hub;
}

std::shared_ptr<CriticalThreadBindingHub> CriticalThreadBindingHub::findFor (const juce::ValueTree& root)
{
    if (! root.isValid())
        return {};

    auto& registry = HubRegistry::get();
    const std::lock_guard<std::mutex> guard (registry.lock);

    for (auto* hub : registry.hubs)
        if (hub->root == root)
            return hub->weak_from_this().lock();

    return {};
}

CriticalThreadBindingHub::CriticalThreadBindingHub (const juce::ValueTree& rootToServe, int expectedBindings)
    : root (rootToServe)
{
    fixations.reserve ((size_t) std::max (1, expectedBindings));
    root.addListener (this);
}

CriticalThreadBindingHub::~CriticalThreadBindingHub()
{
    root.removeListener (this);

    auto& registry = HubRegistry::get();
    const std::lock_guard<std::mutex> guard (registry.lock);
    registry.hubs.erase (std::remove (registry.hubs.begin(), registry.hubs.end(), this), registry.hubs.end());
}

void CriticalThreadBindingHub::add (ValueTreeFixation& fixation)
{
    if (std::find (fixations.begin(), fixations.end(), &fixation) == fixations.end())
        fixations.push_back (&fixation);
}

void CriticalThreadBindingHub::remove (ValueTreeFixation& fixation)
{
    fixations.erase (std::remove (fixations.begin(), fixations.end(), &fixation), fixations.end());
}

// The loops index the list and re-read its size: a callback that removed a
// binding must not make them read past the end.

void CriticalThreadBindingHub::valueTreePropertyChanged (juce::ValueTree& tree,
                                                         const juce::Identifier& property)
{
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (fixation->isBound() && isAtOrBelow (tree, fixation->getNode()))
            fixation->valueTreePropertyChanged (tree, property);
    }
}

void CriticalThreadBindingHub::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (fixation->isBound() && isAtOrBelow (parent, fixation->getNode()))
            fixation->valueTreeChildAdded (parent, child);
    }

    // As juce::ValueTree does, the moved subtree hears of its new parent after
    // the parent heard of the child.
    relocateBelow (child);
}

void CriticalThreadBindingHub::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child,
                                                      int index)
{
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (fixation->isBound() && isAtOrBelow (parent, fixation->getNode()))
            fixation->valueTreeChildRemoved (parent, child, index);
    }

    relocateBelow (child);
}

void CriticalThreadBindingHub::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex,
                                                           int newIndex)
{
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (fixation->isBound() && isAtOrBelow (parent, fixation->getNode()))
            fixation->valueTreeChildOrderChanged (parent, oldIndex, newIndex);
    }

    relocateBelow ({});
}

void CriticalThreadBindingHub::relocateBelow (const juce::ValueTree& moved)
{
    // Bindings inside the moved subtree look their paths up again. Any change of
    // structure may also let an unbound path resolve (a node appeared, or another
    // node became the first of its type), so those try again too.
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (! fixation->isBound())
            fixation->tryAttachOnCriticalThread();
        else if (moved.isValid() && isAtOrBelow (fixation->getNode(), moved))
            fixation->relocateOnCriticalThread();
    }
}

void CriticalThreadBindingHub::valueTreeParentChanged (juce::ValueTree& tree)
{
    for (size_t i = 0; i < fixations.size(); ++i)
    {
        auto* fixation = fixations[i];

        if (fixation->isBound() && isAtOrBelow (fixation->getNode(), tree))
            fixation->relocateOnCriticalThread();
    }
}

} // namespace ovf
