#pragma once

// Temporary: the three conversions of serialisable objects, until their own
// header is in this tree. Once it is, this file only forwards to it.
#if __has_include(<ovf_core/utils/Serializable.h>)
#include <ovf_core/utils/Serializable.h>
#else

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

/** Passes trees through unchanged: no serialisable types exist without the real class. */
class Serializable
{
public:
    static juce::ValueTree toValueTree (const juce::ValueTree& tree) { return tree.createCopy(); }
    static bool deserializeValueTree (juce::ValueTree) { return true; }
    static void removeSerializedNodes (juce::ValueTree) {}
};

} // namespace ovf

#endif
