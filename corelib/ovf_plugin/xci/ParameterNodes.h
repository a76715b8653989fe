#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

class ParameterRepresentation;

/** Makes sure "/current/params/<index>" exists with its "metadata" and "value"
    nodes. Only missing properties are written, so a restored state or preset
    keeps its value, unless the parameter cannot take that value: then it gets
    the value the parameter plays instead. */
void ensureParameterStoreNode (juce::ValueTree storeRoot, const ParameterRepresentation& representation);

/** Overwrites the metadata of every parameter node under "/current/params" that
    has a description, so that stale metadata in stored presets is replaced. */
void restoreParameterMetadata (juce::ValueTree storeRoot);

} // namespace ovf
