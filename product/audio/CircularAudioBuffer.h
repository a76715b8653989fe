#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

/** A silent ring of samples whose length is a power of two, so that positions
    wrap with a mask. All of its memory is taken at construction, as zeroed
    pages straight from the system: silent as they are, they take no physical
    memory until something is written into them, so the units of an engine
    that never runs them cost an instance nothing resident. */
class CircularAudioBuffer
{
public:
    CircularAudioBuffer (int numChannels, int sizeInSamples);
    ~CircularAudioBuffer();

    int getNumChannels() const noexcept { return numChannels; }
    int getSize() const noexcept { return size; }
    int getMask() const noexcept { return mask; }
    int getWritePosition() const noexcept { return writePosition; }
    const float* getReadPointer (int channel) const noexcept
    {
        return samples + (size_t) channel * (size_t) size;
    }

private:
    int numChannels;
    int size;
    int mask;
    int writePosition = 0;
    size_t mappedBytes;
    float* samples;

    JUCE_DECLARE_NON_COPYABLE (CircularAudioBuffer)
};
