#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <map>
#include <memory>

/** A named stream of audio blocks from the engine (one writer, the audio
    thread) to the editor's displays (one reader, the message thread). Each
    record is the channel count, the sample count and the channels' samples; a
    block that does not fit is dropped whole and counted. */
class AudioStreamFifo
{
public:
    AudioStreamFifo (const juce::String& name, int logicalSize);

    const juce::String& getName() const noexcept { return name; }

    /** Audio thread: appends one record of the first numSamples samples of
        every channel, or drops it. Never allocates or locks. */
    bool write (const juce::AudioBuffer<float>& block, int numSamples) noexcept;
    bool write (const float* const* channels, int numChannels, int numSamples) noexcept;

    /** Message thread: the next record as a new buffer, without consuming it;
        null when the stream is empty. */
    std::unique_ptr<juce::AudioBuffer<float>> readNext();

    /** Message thread: consumes the record that readNext returned. */
    void advance() noexcept;

    void setSampleRate (double rate) noexcept { sampleRate.store (rate); }
    double getSampleRate() const noexcept { return sampleRate.load(); }
    int getDropCount() const noexcept { return dropCount.load(); }
    int getSize() const noexcept { return size; }

private:
    std::atomic<double> sampleRate {44100.0};
    std::atomic<int> dropCount {0};
    int lastReadSize = 0;
    const juce::String name;
    const int size;
    std::atomic<int> readPosition {0};
    std::atomic<int> writePosition {0};
    juce::HeapBlock<char> buffer;
};

/** The processor's streams by name; it does not own them. */
using StreamMap = std::map<juce::String, AudioStreamFifo*>;
