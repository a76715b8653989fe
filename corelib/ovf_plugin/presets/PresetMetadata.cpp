/*
 * Keeps the preset's name on a child node inside the given state: ValueTree handles share their
 * data, so setName changes that state itself, with no undo manager to record it.
 */
#include "PresetMetadata.h"

namespace ovf
{

const juce::Identifier PresetMetadata::nodeType ("__metadata");
const juce::Identifier PresetMetadata::nameProperty ("name");

PresetMetadata::PresetMetadata (juce::ValueTree state)
    : metadata (state.getOrCreateChildWithName (nodeType, nullptr))
{
}

void PresetMetadata::setName (const juce::String& name)
{
    metadata.setProperty (nameProperty, name, nullptr);
}

juce::String PresetMetadata::getPresetDisplayName() const
{
    const auto name = metadata.getProperty (nameProperty).toString();
    return name.isEmpty() ? juce::String ("Untitled") : name;
}

} // namespace ovf
