/*
 * Wraps the standard focus traverser and drops what the user cannot see. Single steps walk on from
 * each hidden component to the one after it, while the default component comes from the filtered
 * list, and all of them share one visibility test.
 */
#include "VisibleFocusTraverser.h"

#include <algorithm>

namespace ovf
{

bool VisibleFocusTraverser::isVisibleToUser (const juce::Component& component)
{
    auto area = component.getLocalBounds();

    // An empty area ends the loop at once, so a zero-sized component fails before any parent is
    // looked at.
    for (auto* c = &component; ! area.isEmpty(); c = c->getParentComponent())
    {
        auto* parent = c->getParentComponent();

        // The window itself shows whenever anything in it does.
        if (parent == nullptr)
            return true;

        if (! c->isVisible())
            return false;

        // The area is clipped in the parent's coordinates at each level: a button at x 120, 20
        // wide, in a parent 100 wide leaves nothing, and the loop ends in false.
        area = parent->getLocalArea (c, area).getIntersection (parent->getLocalBounds());
    }

    return false;
}

juce::Component* VisibleFocusTraverser::getDefaultComponent (juce::Component* parent)
{
    const auto all = getAllComponents (parent);
    return all.empty() ? nullptr : all.front();
}

juce::Component* VisibleFocusTraverser::getNextComponent (juce::Component* current)
{
    auto* next = standard.getNextComponent (current);

    while (next != nullptr && ! isVisibleToUser (*next))
        next = standard.getNextComponent (next);

    return next;
}

juce::Component* VisibleFocusTraverser::getPreviousComponent (juce::Component* current)
{
    auto* previous = standard.getPreviousComponent (current);

    while (previous != nullptr && ! isVisibleToUser (*previous))
        previous = standard.getPreviousComponent (previous);

    return previous;
}

std::vector<juce::Component*> VisibleFocusTraverser::getAllComponents (juce::Component* parent)
{
    auto all = standard.getAllComponents (parent);
    all.erase (std::remove_if (all.begin(), all.end(), [] (auto* c) { return ! isVisibleToUser (*c); }),
               all.end());
    return all;
}

} // namespace ovf
