#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A display's history of its last samples, oldest first on request. Written
    and read on the message thread. */
class DisplayRingBuffer
{
public:
    DisplayRingBuffer (int numChannels, int lengthInSamples);

    void write (const juce::AudioBuffer<float>& block, int numSamples);

    /** The ring from the oldest sample to the newest. */
    juce::AudioBuffer<float> getSnapshot() const;

    /** The ring as it lies in memory, and where the next sample goes: for a
        reader that follows the writes as they come. */
    const float* getChannel (int channel) const { return ring.getReadPointer (channel); }
    int getWritePosition() const noexcept { return writePosition; }

    void setHold (int samples);
    int getHold() const;

private:
    juce::CriticalSection lock;
    int numChannels;
    int length;
    int hold = 0;
    juce::AudioBuffer<float> ring;
    int writePosition = 0;
};
