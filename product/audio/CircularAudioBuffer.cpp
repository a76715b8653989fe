#include "CircularAudioBuffer.h"

CircularAudioBuffer::CircularAudioBuffer (int numChannels, int sizeInSamples)
    : buffer (numChannels, sizeInSamples), mask (sizeInSamples - 1)
{
    jassert (juce::isPowerOfTwo (sizeInSamples));
    buffer.clear();
}
