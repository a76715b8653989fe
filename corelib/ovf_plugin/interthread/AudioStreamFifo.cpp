#include "AudioStreamFifo.h"

#include <cstring>

namespace
{
// How often a ring waiting for the writer to let go is looked at again; the
// writer lets go at its next block, so this is only ever waited for while the
// host plays, or once it plays again.
constexpr int ringReleaseCheckMilliseconds = 200;
} // namespace

AudioStreamFifo::AudioStreamFifo (const juce::String& streamName, int logicalSize)
    : name (streamName), size (logicalSize)
{
}

AudioStreamFifo::~AudioStreamFifo()
{
    stopTimer();
}

void AudioStreamFifo::addReader()
{
    if (readers++ > 0)
        return;

    stopTimer();

    if (buffer == nullptr)
    {
        // The writer has let go of the ring (or never held one): everything is the readers'.
        buffer.malloc ((size_t) size * 2);
        readPosition.store (0, std::memory_order_relaxed);
        writePosition.store (0, std::memory_order_relaxed);
    }
    else
    {
        // The ring was still waiting for the writer, which may still be
        // finishing a record: whatever it holds is old, and the reader skips it.
        readPosition.store (writePosition.load (std::memory_order_acquire), std::memory_order_release);
    }

    lastReadSize = 0;
    readersState.store (readersState.load (std::memory_order_relaxed) + 1, std::memory_order_release);
}

void AudioStreamFifo::removeReader()
{
    jassert (readers > 0);

    if (readers <= 0 || --readers > 0)
        return;

    readersState.store (readersState.load (std::memory_order_relaxed) + 1, std::memory_order_release);
    releaseRingOnceUnused();
}

void AudioStreamFifo::releaseRingOnceUnused()
{
    // The writer has seen that nobody reads, so it will not touch the ring
    // again, and everything it wrote before is done.
    if (writerSawState.load (std::memory_order_acquire) == readersState.load (std::memory_order_relaxed))
    {
        stopTimer();
        buffer.free();
    }
    else if (! isTimerRunning())
    {
        startTimer (ringReleaseCheckMilliseconds);
    }
}

void AudioStreamFifo::timerCallback()
{
    if (readers > 0)
        stopTimer();
    else
        releaseRingOnceUnused();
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

    if (readers == 0 || read == writePosition.load (std::memory_order_acquire))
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
