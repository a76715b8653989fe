#pragma once

#include "CircularAudioBuffer.h"
#include "DetuneShifter.h"
#include "DimensionExpander.h"
#include "EngineFilterStates.h"
#include "StereoDelay.h"
#include "StereoMatrix.h"

#include <ovf_dsp/modulators/TempoSyncLfo.h>
#include <ovf_plugin/common/OrvaneSubProcessor.h>
#include <ovf_plugin/interthread/AudioStreamFifo.h>
#include <ovf_plugin/interthread/MessageRouter.h>
#include <ovf_plugin/store/StoreValue.h>

/** The product's engine: input routing, the "input" stream, the smoothed
    balance and stereo matrix, the output mode and the "output" stream. It also
    holds the effect units and the LFO that the effect selection would drive;
    they are built and prepared here, but no audio passes through them yet. */
class Vexamond : public ovf::OrvaneSubProcessor
{
public:
    static constexpr int streamSize = 65536;

    enum RoutingMode
    {
        routingNormal = 0,
        routingMono = 1,
        routingSwap = 2,
        routingMidSide = 3,
        routingSideMid = 4
    };

    enum OutputMode
    {
        outputMid = 2,
        outputSide = 3
    };

    explicit Vexamond (ovf::OrvaneProcessorInit& init);
    ~Vexamond() override;

    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void prepareToPlay (int maximumBlockSize) override;

    void applyInputRouting (juce::AudioBuffer<float>& hostBuffer, int numSamples);
    static void applyOutputMode (int mode, float* left, float* right, int numSamples) noexcept;
    static void applyPolarity (juce::AudioBuffer<float>& buffer, int numSamples, bool invertChannel0,
                               bool invertChannel1) noexcept;

    AudioStreamFifo& getInputStream() noexcept { return inputStream; }
    AudioStreamFifo& getOutputStream() noexcept { return outputStream; }

    const DetuneShifter& getDetuneShifter (int index) const noexcept { return detuneShifters[index]; }
    const ovf::TempoSyncLfo& getLfo() const noexcept { return lfo; }

private:
    void growWorkBuffers (int numSamples);
    bool isRoutingIdentity (const juce::AudioBuffer<float>& hostBuffer) const noexcept;
    void applyStereoMatrix (const StereoMatrix::Channels& channels, int numSamples) noexcept;
    void postLfoPosition();

    static constexpr int lfoRateIndexAtStart = 8;
    static constexpr int delayLineSize = 16384;

    juce::AudioBuffer<float> workBuffers[4];
    DetuneShifter detuneShifters[2];

    ovf::StoreValue<int> fxSelection;
    ovf::StoreValue<int> modDestA;
    ovf::StoreValue<int> lfoShape;
    ovf::StoreValue<bool> routingEnabled;
    ovf::StoreValue<bool> channelLOn;
    ovf::StoreValue<bool> channelROn;
    ovf::StoreValue<bool> channelLPhase;
    ovf::StoreValue<bool> channelRPhase;
    ovf::StoreValue<int> routingMode;
    ovf::StoreValue<int> outputMode;
    ovf::StoreValue<bool> shiftLrSwap;
    ovf::StoreValue<bool> panBeforeWidth;

    ovf::SharedLfoWavetableSet lfoWavetables;
    ovf::TempoSyncLfo lfo;

    // Every unit takes its memory here, at construction: none is taken while
    // processing.
    CircularAudioBuffer delayLines[2] {CircularAudioBuffer (1, delayLineSize),
                                       CircularAudioBuffer (1, delayLineSize)};
    FilterCascadeBank filterCascades;
    StereoDelay stereoDelay;
    std::array<BiquadSection, 5> filterBlocks {};
    DimensionExpander dimensionExpander;

    // Built once: a payload made and released at every block would cost more
    // than the post itself. Its payload follows the LFO's output.
    ovf::Msg lfoPositionMessage {ovf::lfoPositionMessageId, juce::var (0.0)};
    double postedLfoPosition = 0.0;

    AudioStreamFifo inputStream {"input", streamSize};
    AudioStreamFifo outputStream {"output", streamSize};

    // The coefficients of the last settled parameters, known by their bits,
    // and the targets they rested at.
    bool haveConstantCoefficients = false;
    StereoMatrix::SmoothedParameters constantParameters {};
    StereoMatrix::SmoothedParameters settledTargets {};
    StereoMatrix::Coefficients constantCoefficients {};
};
