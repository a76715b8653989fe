#pragma once

#include "../../ovf_core/utils/CrashSubmitter.h"
#include "../interthread/AudioStreamFifo.h"
#include "../interthread/CriticalThreadMessageRouter.h"
#include "../interthread/MessageRouter.h"
#include "../interthread/PluginJobQueues.h"
#include "../interthread/parameters.h"
#include "../lookandfeel/LookAndFeelOV.h"
#include "../store/PluginStore.h"
#include "OrvaneSubProcessor.h"
#include "SavedStateCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ovf
{

class ConfigurationTarget;

/** Audio-data queries that this processor answers trivially. */
class AudioDataSource
{
public:
    virtual ~AudioDataSource() = default;
    virtual const float* getAudioData (int) { return nullptr; }
    virtual const float* getAudioDataForDisplay (int) { return nullptr; }
    virtual void releaseAudioData() {}
    virtual bool hasAudioData() { return false; }
};

// The host sees the three parameters through JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** The framework's processor: owns the store, the routers and FIFOs, the
    parameter bridge, the display streams and the engine, and speaks the host
    state chunk. */
class OrvaneProcessor : public AudioDataSource, public juce::AudioProcessor, public juce::AsyncUpdater
{
public:
    static constexpr int stateFifoSize = 1024;

    OrvaneProcessor (StoreDefinitionInitalizer* definition, EngineFactory engineFactory);
    ~OrvaneProcessor() override;

    const juce::String getName() const override { return "Vexamond Sola"; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts list the single program by name, and some refuse a nameless one.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    int getNumParameters() override { return PluginParameterDatabase::numParameters; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    /** The parameter's current value as its knob shows it. JUCE's defaults of
        the two overloads call each other, so both are answered here. */
    const juce::String getParameterText (int index) override;
    juce::String getParameterText (int index, int maximumStringLength) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float newValue) override;

    void handleAsyncUpdate() override;

    PluginStore& getStore() noexcept { return store; }
    MessageRouter& getMessageRouter() noexcept { return messageRouter; }
    CriticalThreadMessageRouter& getCriticalThreadRouter() noexcept { return criticalThreadRouter; }
    PluginJobQueues& getJobQueues() noexcept { return jobQueues; }
    PluginParameterDatabase& getParameterDatabase() noexcept { return parameterDatabase; }
    ParameterGestureState& getGestureState() noexcept { return gestureState; }
    StreamMap& getStreamMap() noexcept { return streamMap; }
    OrvaneSubProcessor* getEngine() noexcept { return engine.get(); }
    MessageFifo& getStateFifo() noexcept { return stateFifo; }

private:
    /** "/current" as a plain tree, as the host chunk and presets carry it. */
    juce::ValueTree getCurrentStateForSaving() const;
    void writeCurrentState (juce::MemoryBlock& destination) const;

    ConfigurationTarget* findPresetTarget() const;
    void applyHostState (juce::ValueTree& tree);

    SharedCrashSubmitter crashSubmitter;
    MessageRouter messageRouter;
    PluginJobQueues jobQueues;
    CriticalThreadMessageRouter criticalThreadRouter;

public:
    /** The instance's configuration targets; each adds and removes itself. */
    juce::Array<ConfigurationTarget*> configurationTargets;

private:
    PluginStore store;
    ParameterGestureState gestureState;
    PluginParameterDatabase parameterDatabase;
    StreamMap streamMap;
    SharedLookAndFeel lookAndFeel;
    std::unique_ptr<OrvaneSubProcessor> engine;
    double currentSampleRate = 44100.0;
    EngineFactory engineFactory;
    MessageFifo stateFifo {stateFifoSize};
    bool discardingState = false;
    std::unique_ptr<SavedStateCache> savedState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace ovf
