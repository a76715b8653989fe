#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A silent ring of samples whose length is a power of two, so that positions
    wrap with a mask. All of its memory is taken at construction. */
class CircularAudioBuffer
{
public:
    CircularAudioBuffer (int numChannels, int sizeInSamples);

    int getNumChannels() const noexcept { return buffer.getNumChannels(); }
    int getSize() const noexcept { return buffer.getNumSamples(); }
    int getMask() const noexcept { return mask; }
    int getWritePosition() const noexcept { return writePosition; }
    const float* getReadPointer (int channel) const noexcept { return buffer.getReadPointer (channel); }

private:
    juce::AudioBuffer<float> buffer;
    int mask;
    int writePosition = 0;

    JUCE_DECLARE_NON_COPYABLE (CircularAudioBuffer)
};
