#pragma once

#include "../../ovf_core/utils/CrashSubmitter.h"
#include "../../ovf_core/utils/ProductDescription.h"
#include "../interthread/AudioStreamFifo.h"
#include "../interthread/CriticalThreadMessageRouter.h"
#include "../interthread/MessageRouter.h"
#include "../interthread/PluginJobQueues.h"
#include "../interthread/parameters.h"
#include "../lookandfeel/LookAndFeelOV.h"
#include "../store/PluginStore.h"
#include "HostParameterTexts.h"
#include "MessageThreadHold.h"
#include "OrvaneSubProcessor.h"
#include "PublishedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>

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
    state chunk.

    Threads. The store and every tree in it belong to JUCE's message thread:
    nothing else reads or writes them. Hosts do not all keep to that thread
    (a VST3 host on Linux without an open editor constructs, restores and
    destroys instances on its own thread while JUCE runs the instance's timers
    and messages on its own message thread), so:
    - Construction and destruction, when they run on another thread, hold the
      message thread for their whole store work (MessageThreadHold): from
      before the store is built to the end of the product's constructor, which
      calls finishConstruction, and from the start of the product's destructor,
      which calls beginTeardown, until the store is gone. On the message thread
      nothing is taken. The store's timers start in finishConstruction and stop
      in beginTeardown.
    - setStateInformation parses into a private tree, publishes it for the host
      and hands it to the message thread, which applies it asynchronously.
    - getStateInformation writes the chunk from the published plain tree, with
      the newest host values laid over it; only on the message thread does it
      publish the store's state first.
    - getParameter and setParameter use the bridge's atomic values; the
      parameter descriptions they read never change while the instance lives.
    What the host observes is always the newest: a save right after
    setParameter carries the value, getParameter and a save right after
    setStateInformation give the restored state, a host value set after a
    restore wins over it when it is applied, and of a burst of restores the
    last one is applied, even when the state FIFO is full. */
class OrvaneProcessor : public AudioDataSource,
                        public juce::AudioProcessor,
                        public HostParameterTexts,
                        public juce::AsyncUpdater
{
public:
    static constexpr int stateFifoSize = 1024;

    /** The product's description becomes the process's product (the first
        instance's stays), before anything reads a folder or a name. */
    OrvaneProcessor (const ProductDescription& product, StoreDefinitionInitalizer* definition,
                     EngineFactory engineFactory);
    ~OrvaneProcessor() override;

    const juce::String getName() const override { return product.name; }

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
    /** The parameter's knob rules at any value, in both directions; any thread. */
    juce::String getParameterTextAt (int index, double normalisedValue) override;
    std::optional<double> getParameterValueForText (int index, const juce::String& text) override;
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

    /** Message thread, from an editor: the editors' look-and-feel, made with
        the first editor and kept from then on, so that reopening does not
        build it again. */
    LookAndFeelOV& keepEditorLookAndFeel();
    OrvaneSubProcessor* getEngine() noexcept { return engine.get(); }
    MessageFifo& getStateFifo() noexcept { return stateFifo; }

protected:
    /** The product's constructor calls this last: the store's timers start and
        the message thread is released. */
    void finishConstruction();

    /** The product's destructor calls this first: holds the message thread
        (when called elsewhere) and stops the store's timers. */
    void beginTeardown();

private:
    /** A host restore on its way to the message thread, numbered by the published state. */
    struct QueuedRestore
    {
        juce::ValueTree tree;
        juce::uint64 number = 0;
    };

    /** "/current" as a plain tree, as the host chunk and presets carry it. */
    juce::ValueTree getCurrentStateForSaving() const;

    /** The engine's call for the whole block, or for slices of the prepared
        size when the host sends more; silence before the first prepare. */
    void processInSlices (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                          void (OrvaneSubProcessor::*process) (juce::AudioBuffer<float>&, juce::MidiBuffer&));

    ConfigurationTarget* findPresetTarget() const;
    void queueRestore (QueuedRestore restore);
    void applyHostState (QueuedRestore& restore);

    const ProductDescription& product;
    // Before the store, so that it is taken before the store is built and released after it is gone.
    MessageThreadHold storeHold;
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
    // Not made with the instance: it decodes images that a host which only
    // plays the plug-in never needs.
    std::optional<SharedLookAndFeel> editorLookAndFeel;
    std::unique_ptr<OrvaneSubProcessor> engine;
    double currentSampleRate = 44100.0;
    std::atomic<int> preparedBlockSize {0};
    EngineFactory engineFactory;
    MessageFifo stateFifo {stateFifoSize};
    bool discardingState = false;
    // The newest restore that found the state FIFO full; later ones replace it
    // until the message thread takes it. Guarded by restoreLock, which also
    // keeps restores from several host threads in order.
    juce::SpinLock restoreLock;
    QueuedRestore overflowRestore;
    PublishedState publishedState;
    bool tornDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace ovf
