#pragma once

#include "StorePath.h"

namespace ovf
{

/** A typed value that follows one store property through changes and
    replacements of its tree. A missing property reads as the type's zero. */
template <typename ValueType>
class StoreValue : private juce::ValueTree::Listener
{
public:
    explicit StoreValue (const StorePath& pathToFollow) : path (pathToFollow), rootTree (pathToFollow.getRoot())
    {
        path.findOrCreate();
        rootTree.addListener (this);
        reread();
    }

    ~StoreValue() override { rootTree.removeListener (this); }

    ValueType get() const noexcept { return value; }
    operator ValueType() const noexcept { return value; }

private:
    void reread()
    {
        auto node = path.find();
        const auto& stored = node.getProperty (path.getPropertyName());
        value = convert (stored);
    }

    static ValueType convert (const juce::var& stored)
    {
        if constexpr (std::is_same<ValueType, bool>::value)
            return (bool) stored;
        else if constexpr (std::is_same<ValueType, int>::value)
            return (int) stored;
        else
            return static_cast<ValueType> (stored);
    }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { reread(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { reread(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { reread(); }

    StorePath path;
    juce::ValueTree rootTree;
    ValueType value {};
};

} // namespace ovf
