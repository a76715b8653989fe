#pragma once

#include "GarbageCollector.h"
#include "Serializable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace ovf
{

/** An audio sample carried by the state tree. It is stored as a 24-bit WAV file
    (at most two channels) encoded in JUCE's MemoryBlock base-64 form.

    Stored samples come from host chunks and preset files, so restoring one
    trusts nothing in them: anything malformed, more than two channels or
    longer than maxFrames restores as an empty sample. */
class AudioSampleFile : public GarbageCollectedObject, public Serializable
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AudioSampleFile>;

    static constexpr const char* typeName = "audiosamplefile";
    static constexpr int typeVersion = 1;
    static constexpr int maxChannels = 2;
    static constexpr int bitsPerSample = 24;

    /** The longest sample a restore accepts (about 11 minutes at 48 kHz). */
    static constexpr juce::int64 maxFrames = juce::int64 (1) << 25;

    static const juce::Identifier sampleDataProperty;     // "sample_data"
    static const juce::Identifier sampleFileNameProperty; // "sample_filename"
    static const juce::Identifier sampleRateProperty;     // "sample_rate"

    explicit AudioSampleFile (Creation creation) : GarbageCollectedObject (creation) {}
    AudioSampleFile (Creation creation, std::unique_ptr<juce::AudioBuffer<float>> buffer, double sampleRate,
                     const juce::String& fileName);

    /** Null when the object holds no sample. */
    const juce::AudioBuffer<float>* getBuffer() const noexcept { return buffer.get(); }
    void setBuffer (std::unique_ptr<juce::AudioBuffer<float>> newBuffer)
    {
        buffer = std::move (newBuffer);
        storedFormChanged();
    }

    double getSampleRate() const noexcept { return sampleRate; }
    void setSampleRate (double newSampleRate)
    {
        sampleRate = newSampleRate;
        storedFormChanged();
    }

    const juce::String& getFileName() const noexcept { return fileName; }
    void setFileName (const juce::String& newFileName)
    {
        fileName = newFileName;
        storedFormChanged();
    }

    TypeInfo storeProperties (juce::ValueTree& tree) const override;
    juce::String getDescription() const override;

    /** The registered creator: rebuilds a sample from its stored form, as far
        as it can be read. Until the sample is changed it is saved exactly as
        it came, so that what could not be read (damaged data, a rate no WAV
        file holds, a missing property) is never lost by saving it again. */
    static ObjectPtr createFromSubtree (const juce::ValueTree& subtree);

    /** The sample as a WAV file in memory, base-64 encoded; empty when there is
        no sample or it cannot be written. */
    juce::String encodeSampleData() const;

    /** Reads encodeSampleData's form; null for anything it cannot safely read.
        When fileSampleRate is given it receives the rate the WAV file states. */
    static std::unique_ptr<juce::AudioBuffer<float>> decodeSampleData (const juce::String& encoded,
                                                                       double* fileSampleRate = nullptr);

    /** The rates a sample can be written with (a WAV file states whole hertz);
        a restored rate outside them is replaced by the rate of the stored WAV
        file (0 when there is none). */
    static bool isUsableSampleRate (double rate) noexcept { return rate >= 1.0 && rate < 2.0e9; }

private:
    std::unique_ptr<juce::AudioBuffer<float>> buffer;
    double sampleRate = 0.0;
    juce::String fileName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSampleFile)
};

} // namespace ovf
