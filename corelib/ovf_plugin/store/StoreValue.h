#pragma once

#include "ValueTreeFixation.h"

#include <type_traits>

namespace ovf
{

/** A plain value kept equal to one store property: re-read on every change of
    that property on the bound node and whenever the node is re-resolved (the
    tree around it was replaced). A missing or void property reads as false or 0.

    Made on the audio thread's mirror of the state, it is updated on the audio
    thread without deferring or allocating, so the engine reads a plain member. */
template <typename ValueType> class StoreValue
{
public:
    explicit StoreValue (const StorePath& path) : fixation (path)
    {
        // Only the bound node's own property counts: a property of the same name
        // on a node below it is another setting.
        fixation.addPropertyChangedFunction (
            [this] (juce::ValueTree& tree, const juce::Identifier& property)
            {
                if (tree == fixation.getNode())
                    value = convert (tree.getProperty (property));
            });

        fixation.addParentChangedFunction ([this] { value = convert (fixation.readBoundProperty()); });

        value = convert (fixation.readBoundProperty());
    }

    ValueType get() const noexcept { return value; }
    operator ValueType() const noexcept { return value; }

    const ValueTreeFixation& getFixation() const noexcept { return fixation; }

private:
    static ValueType convert (const juce::var& stored)
    {
        if constexpr (std::is_same<ValueType, bool>::value)
            return (bool) stored;
        else if constexpr (std::is_same<ValueType, int>::value)
            return (int) stored;
        else
            return static_cast<ValueType> (stored);
    }

    ValueType value {};
    ValueTreeFixation fixation;

    JUCE_DECLARE_NON_COPYABLE (StoreValue)
};

} // namespace ovf
