#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

/** The "__metadata" child of a state, which carries the preset's name into
    the live state, the host chunk and the preset file. */
class PresetMetadata
{
public:
    static const juce::Identifier nodeType;     // "__metadata"
    static const juce::Identifier nameProperty; // "name"

    /** Takes the state's "__metadata" child, creating it when missing. An
        invalid state gives an invalid handle, on which nothing happens. */
    explicit PresetMetadata (juce::ValueTree state);

    void setName (const juce::String& name);

    /** The stored name, or "Untitled" when there is none. */
    juce::String getPresetDisplayName() const;

    const juce::ValueTree& getNode() const noexcept { return metadata; }

private:
    juce::ValueTree metadata;
};

} // namespace ovf
