#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <ovf_core/utils/AlignedTimer.h>

/** A named stream of audio blocks from the engine (one writer, the audio
    thread) to the editor's displays (one reader, the message thread). Each
    record is the channel count, the sample count and the channels' samples; a
    block that does not fit is dropped whole and counted.

    Only an open editor reads a stream, so a stream holds its ring and is
    written only while it has readers: the first reader takes the ring and
    finds it empty, and after the last one has gone the ring is given back as
    soon as the writer has let go of it (the writer learns of it at its next
    block; until then the ring stays). Without readers a write does nothing
    and counts no drop. */
class AudioStreamFifo : private ovf::AlignedTimer
{
public:
    AudioStreamFifo (const juce::String& name, int logicalSize);
    ~AudioStreamFifo() override;

    const juce::String& getName() const noexcept { return name; }

    /** Message thread: a reader (an editor's display manager) starts or stops
        reading. Counted, so that readers may come and go independently. */
    void addReader();
    void removeReader();

    /** A reader for the length of a scope. */
    class ScopedReader
    {
    public:
        explicit ScopedReader (AudioStreamFifo& streamToRead) : stream (streamToRead) { stream.addReader(); }
        ~ScopedReader() { stream.removeReader(); }

    private:
        AudioStreamFifo& stream;
        JUCE_DECLARE_NON_COPYABLE (ScopedReader)
    };

    /** Message thread: whether the ring is held now (a reader has it, or it
        waits for the writer to let go of it). */
    bool holdsRing() const noexcept { return buffer != nullptr; }

    /** Audio thread: appends one record of the first numSamples samples of
        every channel, or drops it. Never allocates or locks. */
    bool write (const juce::AudioBuffer<float>& block, int numSamples) noexcept;
    bool write (const float* const* channels, int numChannels, int numSamples) noexcept;

    /** Audio thread: the same record, filled in place. Reserves room for it and
        points channels[0 .. numChannels - 1] at where each channel's samples
        go, or returns false when there is no reader or (counting a drop) when
        it does not fit. The caller fills every channel and then calls
        finishWrite; nothing is visible to the reader before that. */
    bool startWrite (int numChannels, int numSamples, float** channels) noexcept;
    void finishWrite() noexcept { writePosition.store (pendingWritePosition, std::memory_order_release); }

    /** Message thread: the next record as a new buffer, without consuming it;
        null when the stream is empty. */
    std::unique_ptr<juce::AudioBuffer<float>> readNext();

    /** Message thread: the same, into a buffer the caller keeps (its memory is
        reused when large enough); false when the stream is empty. */
    bool readNextInto (juce::AudioBuffer<float>& block);

    /** Message thread: consumes the record that readNext returned. */
    void advance() noexcept;

    void setSampleRate (double rate) noexcept { sampleRate.store (rate); }
    double getSampleRate() const noexcept { return sampleRate.load(); }
    int getDropCount() const noexcept { return dropCount.load(); }
    int getSize() const noexcept { return size; }

private:
    /** Room for one record after its header, or null (when it does not fit, a
        drop is counted). */
    float* reserveRecord (int numChannels, int numSamples) noexcept;

    void timerCallback() override;
    void releaseRingOnceUnused();

    std::atomic<double> sampleRate {44100.0};
    std::atomic<int> dropCount {0};
    int lastReadSize = 0;
    const juce::String name;
    const int size;
    std::atomic<int> readPosition {0};
    std::atomic<int> writePosition {0};
    int pendingWritePosition = 0;

    // The readers' side of the hand-over, counted up at every first reader
    // and every last reader's leaving: odd while there are readers. The writer
    // reads it at every block and answers with the value it saw, after which
    // it does not touch the ring unless the value is odd.
    std::atomic<uint32_t> readersState {0};
    std::atomic<uint32_t> writerSawState {0};
    int readers = 0;
    juce::HeapBlock<char> buffer;
};

// Inline: the engine reserves its records at every block.
inline float* AudioStreamFifo::reserveRecord (int numChannels, int numSamples) noexcept
{
    const auto state = readersState.load (std::memory_order_acquire);

    // Told only when it changes: after this the ring is either the readers' to
    // give back (no readers) or set up for writing.
    if (writerSawState.load (std::memory_order_relaxed) != state)
        writerSawState.store (state, std::memory_order_release);

    if ((state & 1u) == 0)
        return nullptr;

    const int recordSize = 8 + 4 * numChannels * numSamples;
    const int read = readPosition.load (std::memory_order_acquire);
    const int write = writePosition.load (std::memory_order_relaxed);
    const int freeBytes = write < read ? read - write : size + read - write;

    if (freeBytes < recordSize + 1)
    {
        // Only the writer changes the count: no locked read-modify-write.
        dropCount.store (dropCount.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return nullptr;
    }

    dropCount.store (0, std::memory_order_relaxed);

    // A record always lies in one piece: the buffer is twice the logical size.
    char* destination = buffer.get() + write;
    const int32_t header[2] = {numChannels, numSamples};
    std::memcpy (destination, header, sizeof (header));

    int next = write + recordSize;

    if (next >= size)
        next -= size;

    pendingWritePosition = next;
    return reinterpret_cast<float*> (destination + sizeof (header));
}

inline bool AudioStreamFifo::startWrite (int numChannels, int numSamples, float** channels) noexcept
{
    float* destination = reserveRecord (numChannels, numSamples);

    if (destination == nullptr)
        return false;

    for (int channel = 0; channel < numChannels; ++channel)
        channels[channel] = destination + (size_t) channel * (size_t) numSamples;

    return true;
}

/** The processor's streams by name; it does not own them. */
using StreamMap = std::map<juce::String, AudioStreamFifo*>;
