#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace ovf
{

/** Replaces a node of the store as a whole (a preset load, a host restore, a
    reload of the global configuration).

    The new child is appended to the old child's parent and the old child is
    removed; the bindings inside the old subtree re-resolve their paths into the
    new one at once, but every binding callback that fires meanwhile, including
    those of the function (run after the swap, to fix the new node up), is held
    back and replayed once the swap is complete, the newest queue first.

    Returns false and changes nothing (the function is not called) when the old
    child has no parent, or when the new child is invalid, is the old child
    itself or would contain its own parent: such a swap would only remove the
    old node and leave nothing in its place. */
bool applyStoreChange (juce::ValueTree oldChild, juce::ValueTree newChild,
                       std::function<void()> function = {});

} // namespace ovf
