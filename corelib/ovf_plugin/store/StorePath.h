#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

/** One step of a store path. */
struct StorePathElement
{
    juce::Identifier name;
    int index = -1;
    juce::Identifier attribute;
    juce::Identifier property;
    juce::var value;
};

/** A parsed store path such as "/current/other/input_routing[channel_l_on]":
    the tree it starts from, its steps and the property it addresses. */
class StorePath
{
public:
    StorePath() = default;
    StorePath (const juce::ValueTree& root, const juce::String& text);

    StorePath getChildPath (const juce::String& relativeText) const;

    /** The node the path names, or an invalid tree. Never changes the tree and
        never allocates, so the audio thread may use it on its own tree. */
    juce::ValueTree find() const;

    /** The node the path names, creating what is missing on the way. */
    juce::ValueTree findOrCreate() const;

    juce::Identifier getPropertyName() const;

    bool isAbsolute() const noexcept { return absolute; }
    const juce::ValueTree& getRoot() const noexcept { return root; }
    const std::vector<StorePathElement>& getSteps() const noexcept { return steps; }

private:
    void appendSteps (const juce::String& text);

    bool absolute = false;
    juce::ValueTree root;
    std::vector<StorePathElement> steps;
};

using ValueTreeWalkFunction = std::function<void (const juce::String& objectPath, juce::ValueTree& node)>;

/** Walks the object nodes of a definition tree depth first, building each
    object's path from the "name" properties on the way. */
void walkValueTree (const juce::ValueTree& root, const ValueTreeWalkFunction& enter, const ValueTreeWalkFunction& leave);
