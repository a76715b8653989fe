#pragma once

#include <juce_core/juce_core.h>

/** The state a JUCE VST3 plug-in that stands in for a VST2 one hands the host:
    a 16-byte 'VstW' header, a 160-byte VST2 'CcnK' bank header, the plug-in's
    own chunk, and JUCE's private trailer (an int64 0, the private data, its
    size as an int64 and the text "JUCEPrivateData"). */
struct Vst3ComponentState
{
    static constexpr int vstwHeaderSize = 16;
    static constexpr int bankHeaderSize = 160;
    static constexpr int prefixSize = vstwHeaderSize + bankHeaderSize;

    juce::MemoryBlock prefix, chunk, trailer;

    /** Splits a state; false when it does not have that shape. */
    static bool split (const juce::MemoryBlock& state, Vst3ComponentState& result);

    /** The state with the sizes in the bank header matching chunk and trailer. */
    juce::MemoryBlock join() const;

    /** A big-endian 32-bit field of the prefix, as the VST2 headers store them. */
    uint32_t readPrefixField (int offset) const;
};
