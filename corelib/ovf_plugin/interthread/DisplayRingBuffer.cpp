/*
 * Keeps a history of length samples per channel in a circular buffer. write copies a block in at
 * writePosition, in one or two pieces, and getSnapshot unrolls the ring into time order; both hold
 * the lock that also guards hold.
 */
#include "DisplayRingBuffer.h"

DisplayRingBuffer::DisplayRingBuffer (int channels, int lengthInSamples)
    : numChannels (channels), length (lengthInSamples), ring (channels, lengthInSamples)
{
    ring.clear();
}

void DisplayRingBuffer::write (const juce::AudioBuffer<float>& block, int numSamples)
{
    const juce::ScopedLock sl (lock);

    if (hold > 0)
        hold -= numSamples;

    const int channels = juce::jmin (numChannels, block.getNumChannels());

    // Only the newest samples of a block longer than the ring matter.
    const int skip = juce::jmax (0, numSamples - length);
    const int n = numSamples - skip;
    // With length 8, writePosition 6 and n 5, firstPart is 2: two samples fill 6 and 7, three go
    // to 0..2, and writePosition becomes 3.
    const int firstPart = juce::jmin (n, length - writePosition);

    for (int c = 0; c < channels; ++c)
    {
        ring.copyFrom (c, writePosition, block, c, skip, firstPart);

        if (n > firstPart)
            ring.copyFrom (c, 0, block, c, skip + firstPart, n - firstPart);
    }

    writePosition = (writePosition + n) % length;
}

juce::AudioBuffer<float> DisplayRingBuffer::getSnapshot() const
{
    const juce::ScopedLock sl (lock);
    juce::AudioBuffer<float> snapshot (numChannels, length);
    // The next write goes to writePosition, so the oldest sample lies there.
    const int older = length - writePosition;

    for (int c = 0; c < numChannels; ++c)
    {
        snapshot.copyFrom (c, 0, ring, c, writePosition, older);
        snapshot.copyFrom (c, older, ring, c, 0, writePosition);
    }

    return snapshot;
}

void DisplayRingBuffer::setHold (int samples)
{
    const juce::ScopedLock sl (lock);
    hold = samples;
}

int DisplayRingBuffer::getHold() const
{
    const juce::ScopedLock sl (lock);
    return hold;
}
