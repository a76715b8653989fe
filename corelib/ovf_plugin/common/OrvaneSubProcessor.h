#pragma once

#include "../interthread/ParameterSmoothingRecords.h"
#include "../store/StorePath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <functional>

class AudioStreamFifo;

namespace ovf
{

class OrvaneProcessor;

/** What the processor hands to the engine factory. */
struct OrvaneProcessorInit
{
    ParameterSmoothingRecords* parameters = nullptr;
    const double* sampleRate = nullptr;
    bool audioThread = true;
    OrvaneProcessor* processor = nullptr;
};

/** Base of a product's DSP engine. The processor only knows this interface; the
    engine reaches the processor's machinery through the helpers below. */
class OrvaneSubProcessor
{
public:
    explicit OrvaneSubProcessor (const OrvaneProcessorInit& init);
    virtual ~OrvaneSubProcessor();

    virtual void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;
    virtual void processBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;
    virtual void prepareToPlay (int maximumBlockSize);

    /** The store path of a setting given relative to the state root, such as
        "/other/input_routing[enabled]". With the audio-thread flag set it is
        resolved in the audio thread's own copy of "/current". */
    StorePath getStorePath (const juce::String& relativePath) const;

    /** Publishes a display stream under its name. */
    void registerStream (AudioStreamFifo* stream);

    int getNumHostInputs() const;

protected:
    OrvaneProcessorInit init;
    ParameterSmoothingRecords* parameters;
    const double* sampleRate;
    bool audioThread;
};

using EngineFactory = std::function<OrvaneSubProcessor*(OrvaneProcessorInit&)>;

} // namespace ovf
