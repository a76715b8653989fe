#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

/** One step of a store path. */
struct StorePathElement
{
    /** The node type to look for; empty for an index step and a bare property step. */
    juce::Identifier name;
    /** The child index of an index step ("{3}"), -1 for every other step. */
    int index = -1;
    /** The property a selector step ("object[name=gain]") compares; empty without a selector. */
    juce::Identifier attribute;
    /** The property the path addresses on the node this step reaches. */
    juce::Identifier property;
    /** What a selector step compares against: a String with a selector, void otherwise. */
    juce::var value;
};

/** A parsed store path such as "/current/other/input_routing[channel_l_on]":
    the tree it starts from, its steps and the property it addresses.

    Steps are separated by "/" outside quotes; "{n}" picks a child by index,
    "type[attribute=value]" picks the first child of that type whose attribute
    holds the value (quotes allowed around it), and "type[property]" names the
    property the path addresses. */
class StorePath
{
public:
    StorePath() = default;

    /** Parses the text. The path is absolute when the root is valid and the
        text begins with "/"; only an absolute path can be found. */
    StorePath (const juce::ValueTree& root, const juce::String& text);

    /** This path with the steps of the relative text appended; a bare
        "[property]" or "[attribute=value]" step merges into the step before it. */
    StorePath getChildPath (const juce::String& relativeText) const;

    /** The node the path names, or an invalid tree. Never changes the tree and
        never allocates, so the audio thread may use it on its own tree. */
    juce::ValueTree find() const;

    /** Like find, but walks from the root whether or not the path is absolute,
        as findOrCreate does; creates nothing and never allocates. */
    juce::ValueTree findExisting() const;

    /** The node the path names, creating what is missing on the way, and the
        addressed property (void) when the node lacks it. Works from the root
        even when the path is not absolute; index steps never create. */
    juce::ValueTree findOrCreate() const;

    /** The property of the last step; empty when the path addresses a node only. */
    juce::Identifier getPropertyName() const;

    bool isAbsolute() const noexcept { return absolute; }
    const juce::ValueTree& getRoot() const noexcept { return root; }
    const std::vector<StorePathElement>& getSteps() const noexcept { return steps; }

private:
    juce::ValueTree walk() const;
    void appendSteps (const juce::String& text);
    void normalise();

    bool absolute = false;
    juce::ValueTree root;
    std::vector<StorePathElement> steps;
};

/** The text with its characters (not its bytes) in reverse order. */
juce::String reverseString (const juce::String& text);

using ValueTreeWalkFunction = std::function<void (const juce::String& objectPath, juce::ValueTree& node)>;

/** Walks the object nodes of a definition tree depth first, building each
    object's path from the "name" properties on the way. */
void walkValueTree (const juce::ValueTree& root, const ValueTreeWalkFunction& enter,
                    const ValueTreeWalkFunction& leave);
