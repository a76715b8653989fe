#include "CircularAudioBuffer.h"

#include <new>
#include <sys/mman.h>

CircularAudioBuffer::CircularAudioBuffer (int channels, int sizeInSamples)
    : numChannels (channels), size (sizeInSamples), mask (sizeInSamples - 1),
      mappedBytes (sizeof (float) * (size_t) channels * (size_t) sizeInSamples)
{
    jassert (juce::isPowerOfTwo (sizeInSamples));

    // Anonymous pages read as zeros, which is the silence of a new ring. Taken
    // from the allocator instead, they could be recycled memory that would have
    // to be cleared, and so made resident.
    void* pages = mmap (nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

    if (pages == MAP_FAILED)
        throw std::bad_alloc();

    samples = static_cast<float*> (pages);
}

CircularAudioBuffer::~CircularAudioBuffer()
{
    munmap (samples, mappedBytes);
}
