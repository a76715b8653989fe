#pragma once

#include <support/Waiting.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

#include <memory>

enum class PluginFormatKind
{
    vst3,
    vst2
};

/** "VST3" or "VST2": also the suffix of every test name, which the CTest
    entries filter on. */
const char* getFormatName (PluginFormatKind kind);

/** One instance of the built plug-in, loaded through JUCE's hosting classes
    exactly as a host loads it, with what the host tests need around it: bus
    layouts, constant-signal processing, parameters, the plug-in's raw state
    chunk and the message loop. */
class HostedPlugin
{
public:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

    /** Enough samples for the parameter smoothing (0.99 per sample) to settle
        far below the test tolerance. */
    static constexpr int settleSamples = 8 * blockSize;

    explicit HostedPlugin (PluginFormatKind kind);
    ~HostedPlugin();

    bool isLoaded() const noexcept { return instance != nullptr; }
    const juce::String& getLoadError() const noexcept { return loadError; }
    PluginFormatKind getKind() const noexcept { return kind; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    juce::AudioPluginInstance& get() noexcept { return *instance; }

    /** Asks the plug-in itself (not the host's guess) whether it takes this
        main-bus layout. Only before prepare(). */
    bool supportsLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

    /** Sets the input layout (the output is always stereo) and prepares at
        44.1 kHz with blocks of 512. */
    bool prepare (const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo());

    struct Frame
    {
        float left, right;
    };

    /** One block of constant input; with a mono input bus the right value
        sits in the buffer's second channel, where a host leaves whatever was
        there, and must be ignored. */
    juce::AudioBuffer<float> processBlock (float left, float right, bool bypassed = false);

    /** Any signal, processed in place. */
    void process (juce::AudioBuffer<float>& buffer, bool bypassed = false);

    /** Constant input for at least numSamples; returns the last output frame. */
    Frame run (float left, float right, int numSamples = settleSamples, bool bypassed = false);

    juce::AudioProcessorParameter& getParameter (int index);
    void setParameter (int index, float normalisedValue);

    /** The state as the host saves it in a session (the format's wrapping included). */
    juce::MemoryBlock getHostState();
    void setHostState (const juce::MemoryBlock& state);

    /** The plug-in's own chunk, dug out of the format's wrapping: VST2 through
        effGetChunk, VST3 from the component state with the wrapper's header
        and trailer removed. */
    juce::MemoryBlock getPluginChunk();

    /** Hands the bytes to the plug-in as its chunk, wrapped the way the format
        delivers a saved state. */
    void setPluginChunk (const juce::MemoryBlock& chunk);

    /** setPluginChunk, then time for the plug-in to apply it. */
    void restorePluginChunk (const juce::MemoryBlock& chunk);

    /** VST3 only: IComponent's state exactly as the plug-in wrote it. */
    juce::MemoryBlock getComponentState();
    void setComponentState (const juce::MemoryBlock& state);

    /** VST2 only: the version number the plug-in reports (effGetVendorVersion). */
    int getVst2VersionNumber();

    /** VST2 only: hands the plug-in text typed for a parameter
        (effString2Parameter); true when the plug-in took it. */
    bool setVst2ParameterText (int index, const juce::String& text);

    /** The format's own calls beneath JUCE's hosting classes, made exactly as
        a host of that format makes them, in any order a host may: VST3
        setupProcessing, VST2 effSetSampleRate and effSetBlockSize. */
    void setUpProcessing (double rate, int maximumBlockSize);

    /** VST3 setActive and setProcessing; VST2 effMainsChanged. */
    void setActive (bool shouldBeActive);

    /** VST3 process, VST2 processReplacing, of a stereo input into a stereo
        output of the same length (a block of 0 samples included); false when
        the plug-in says it did not process (VST3's result). */
    bool processDirectly (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output);

    /** The host idles for a while, running its message loop: a delay the
        test simulates, which waits for nothing. */
    static void idle (int milliseconds);

    /** A restore is applied on the plug-in's message thread, then picked up
        by the next block. Where it changes nothing the host can see (the
        parameters and the chunk show it at once), nothing marks that moment,
        so a test gives it this long: generous, since a busy machine may hold
        that thread back. */
    static void giveRestoreTimeToApply();

    /** Runs the host's message loop until the condition holds, and fails the
        test, naming what it waited for, when it still does not after the
        limit; returns whether it held. */
    static bool pumpUntil (const std::function<bool()>& condition, const char* what,
                           int limitMs = ovftest::waitLimitMs);

    /** Runs the host's message loop until everything posted to it so far
        has run. */
    static void pumpPostedMessages();

private:
    PluginFormatKind kind;
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    juce::String loadError;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer midi;
};
