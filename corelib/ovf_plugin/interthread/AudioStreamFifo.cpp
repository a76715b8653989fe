#include "AudioStreamFifo.h"

#include <cstring>

AudioStreamFifo::AudioStreamFifo (const juce::String& streamName, int logicalSize)
    : name (streamName), size (logicalSize)
{
    buffer.allocate ((size_t) size * 2, true);
}

bool AudioStreamFifo::write (const juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    return write (block.getArrayOfReadPointers(), block.getNumChannels(), numSamples);
}

bool AudioStreamFifo::write (const float* const* channels, int numChannels, int numSamples) noexcept
{
    float* destination = reserveRecord (numChannels, numSamples);

    if (destination == nullptr)
        return false;

    for (int channel = 0; channel < numChannels; ++channel)
        std::memcpy (destination + (size_t) channel * (size_t) numSamples, channels[channel],
                     sizeof (float) * (size_t) numSamples);

    finishWrite();
    return true;
}

std::unique_ptr<juce::AudioBuffer<float>> AudioStreamFifo::readNext()
{
    auto block = std::make_unique<juce::AudioBuffer<float>>();
    return readNextInto (*block) ? std::move (block) : nullptr;
}

bool AudioStreamFifo::readNextInto (juce::AudioBuffer<float>& block)
{
    const int read = readPosition.load (std::memory_order_relaxed);

    if (read == writePosition.load (std::memory_order_acquire))
        return false;

    const char* source = buffer.get() + read;
    int32_t header[2];
    std::memcpy (header, source, sizeof (header));
    source += sizeof (header);

    block.setSize (header[0], header[1], false, false, true);

    for (int channel = 0; channel < header[0]; ++channel)
    {
        std::memcpy (block.getWritePointer (channel), source, sizeof (float) * (size_t) header[1]);
        source += sizeof (float) * (size_t) header[1];
    }

    lastReadSize = 8 + 4 * header[0] * header[1];
    return true;
}

void AudioStreamFifo::advance() noexcept
{
    int next = readPosition.load (std::memory_order_relaxed) + lastReadSize;

    if (next >= size)
        next -= size;

    lastReadSize = 0;
    readPosition.store (next, std::memory_order_release);
}
