#include "Vexamond.h"

#include <ovf_plugin/common/OrvaneProcessor.h>

#include <cstring>

namespace
{
template <typename Value> bool sameBits (const Value& a, const Value& b) noexcept
{
    return std::memcmp (&a, &b, sizeof (Value)) == 0;
}
} // namespace

Vexamond::Vexamond (ovf::OrvaneProcessorInit& initRecord)
    : ovf::OrvaneSubProcessor (initRecord), fxSelection (getStorePath ("/other[fxselection]")),
      modDestA (getStorePath ("/other[mod_dest_a]")), lfoShape (getStorePath ("/other[lfo_shape]")),
      routingEnabled (getStorePath ("/other/input_routing[enabled]")),
      channelLOn (getStorePath ("/other/input_routing[channel_l_on]")),
      channelROn (getStorePath ("/other/input_routing[channel_r_on]")),
      channelLPhase (getStorePath ("/other/input_routing[channel_l_phase]")),
      channelRPhase (getStorePath ("/other/input_routing[channel_r_phase]")),
      routingMode (getStorePath ("/other/input_routing[channel_input_routing]")),
      outputMode (getStorePath ("/other[output_mode]")),
      shiftLrSwap (getStorePath ("/other/other[shift_lrswap]")),
      panBeforeWidth (getStorePath ("/other[is_using_pan_before_width]"))
{
    DetuneShifter::link (detuneShifters[0], detuneShifters[1]);

    registerStream (&inputStream);
    registerStream (&outputStream);

    lfo.setRateIndex (lfoRateIndexAtStart);
}

Vexamond::~Vexamond() = default;

void Vexamond::prepareToPlay (int maximumBlockSize)
{
    // Sized here so that processing never allocates for blocks the host announced.
    growWorkBuffers (maximumBlockSize);

    for (auto& shifter : detuneShifters)
        shifter.prepare (*sampleRate);

    inputStream.setSampleRate (*sampleRate);
    outputStream.setSampleRate (*sampleRate);
}

void Vexamond::growWorkBuffers (int numSamples)
{
    if (numSamples <= workBuffers[0].getNumSamples())
        return;

    for (auto& work : workBuffers)
        work.setSize (2, numSamples, false, false, false);
}

void Vexamond::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    parameters->sampleCounter = 0;

    // The wrappers always supply two channels; anything less is left alone.
    if (buffer.getNumChannels() < 2)
        return;

    growWorkBuffers (n);

    // Most of the time the routing passes the input through unchanged: then the
    // matrix works on the host buffer in place and the copy is saved.
    const float* routed[2];

    if (isRoutingIdentity (buffer))
    {
        routed[0] = buffer.getReadPointer (0);
        routed[1] = buffer.getReadPointer (1);
    }
    else
    {
        applyInputRouting (buffer, n);
        routed[0] = workBuffers[0].getReadPointer (0);
        routed[1] = workBuffers[0].getReadPointer (1);
    }

    float* outL = buffer.getWritePointer (0);
    float* outR = buffer.getWritePointer (1);

    // The streams' records are filled by the matrix as it reads and writes the
    // samples, instead of by a pass of their own. A copy that has nowhere to go
    // (a full stream, or an output that the output mode still changes) names
    // the output, which the matrix writes after it.
    StereoMatrix::Channels channels {routed[0], routed[1], outL, outR, outL, outR, outL, outR};
    float* inputRecord[2];
    const bool inputReserved = inputStream.startWrite (2, n, inputRecord);

    if (inputReserved)
    {
        channels.inCopyL = inputRecord[0];
        channels.inCopyR = inputRecord[1];
    }

    const int mode = outputMode;
    const bool outputFilledByMatrix = buffer.getNumChannels() == 2 && mode != outputMid && mode != outputSide;
    float* outputRecord[2];
    const bool outputReserved = outputFilledByMatrix && outputStream.startWrite (2, n, outputRecord);

    if (outputReserved)
    {
        channels.outCopyL = outputRecord[0];
        channels.outCopyR = outputRecord[1];
    }

    // Posted before the matrix rather than after: nothing orders it against the
    // streams, and here it does not wait for the last samples of the block.
    if (audioThread)
        postLfoPosition();

    applyStereoMatrix (channels, n);

    if (inputReserved)
        inputStream.finishWrite();

    if (outputFilledByMatrix)
    {
        if (outputReserved)
            outputStream.finishWrite();
    }
    else
    {
        applyOutputMode (mode, outL, outR, n);
        outputStream.write (buffer, n);
    }
}

void Vexamond::postLfoPosition()
{
    const double position = lfo.getOutput();

    // Replacing a number in the payload never allocates.
    if (! sameBits (position, postedLfoPosition))
    {
        postedLfoPosition = position;
        lfoPositionMessage.payload = position;
    }

    init.processor->getCriticalThreadRouter().postFromAudioThread (lfoPositionMessage);
}

bool Vexamond::isRoutingIdentity (const juce::AudioBuffer<float>& host) const noexcept
{
    // A buffer marked clear is routed the long way, which keeps JUCE's copy rules.
    if (getNumHostInputs() == 1 || host.hasBeenCleared())
        return false;

    if (! routingEnabled)
        return true;

    const int mode = routingMode;
    const bool modeCopiesThrough = mode < routingMono || mode > routingSideMid;
    return modeCopiesThrough && channelLOn && channelROn && ! channelLPhase && ! channelRPhase;
}

void Vexamond::applyStereoMatrix (const StereoMatrix::Channels& channels, int n) noexcept
{
    auto& records = parameters->records;

    // The live values are read once per block: a host that automates from
    // another thread while a block runs is heard from the next block on.
    const StereoMatrix::SmoothedParameters live {records[0].readLiveTarget(), records[1].readLiveTarget(),
                                                 records[2].readLiveTarget()};
    StereoMatrix::SmoothedParameters state {records[0].smoothed, records[1].smoothed, records[2].smoothed};

    // Parameters that came to rest at their fixed point in an earlier block
    // stay there while their targets keep their bits: the smoothing would only
    // find that out again.
    const bool stillSettled =
        haveConstantCoefficients && sameBits (live, settledTargets) && sameBits (state, constantParameters);
    const int moving = stillSettled ? 0 : StereoMatrix::applySmoothing (state, live, channels, n);

    if (moving < n)
    {
        // Settled parameters keep their coefficients from block to block.
        if (! haveConstantCoefficients || ! sameBits (state, constantParameters))
        {
            haveConstantCoefficients = true;
            constantParameters = state;
            constantCoefficients = StereoMatrix::makeCoefficients (state.width, state.rotation, state.pan);
        }

        settledTargets = live;

        StereoMatrix::applyConstant (constantCoefficients, channels.from (moving), n - moving);
    }

    const float smoothed[] = {state.width, state.rotation, state.pan};

    for (int k = 0; k < 3; ++k)
    {
        records[k].smoothed = smoothed[k];
        records[k].smoothedCopy = smoothed[k];
    }

    parameters->sampleCounter += n;
}

void Vexamond::applyInputRouting (juce::AudioBuffer<float>& host, int n)
{
    auto& work = workBuffers[0];

    if (! routingEnabled)
    {
        work.copyFrom (0, 0, host, 0, 0, n);
        work.copyFrom (1, 0, host, getNumHostInputs() == 1 ? 0 : 1, 0, n);
        return;
    }

    const bool leftOn = channelLOn;
    const bool rightOn = channelROn;
    const bool leftInverted = channelLPhase;
    const bool rightInverted = channelRPhase;
    const float fL = leftInverted ? -1.0f : 1.0f;
    const float fR = rightInverted ? -1.0f : 1.0f;
    float* __restrict w0 = work.getWritePointer (0);
    float* __restrict w1 = work.getWritePointer (1);

    // The routed signal starts silent. Only the samples of this block are
    // cleared, and only on channels that nothing overwrites below: hosts that
    // announce long blocks often send short ones.
    auto copyOrSilence = [&] (int workChannel, bool on, int hostChannel)
    {
        if (on)
            work.copyFrom (workChannel, 0, host, hostChannel, 0, n);
        else
            juce::FloatVectorOperations::clear (work.getWritePointer (workChannel), n);
    };

    // Copying real samples unmarks a cleared buffer; until then a polarity
    // change skips it, so its silence keeps a positive sign.
    const bool copiedAny = (leftOn || rightOn) && ! host.hasBeenCleared();

    if (getNumHostInputs() == 1)
    {
        copyOrSilence (0, leftOn, 0);
        copyOrSilence (1, rightOn, 0);
        return;
    }

    const float* L = host.getReadPointer (0);
    const float* R = host.getReadPointer (1);

    switch ((int) routingMode)
    {
        case routingMono:
            if (leftOn && rightOn)
                for (int i = 0; i < n; ++i)
                    w0[i] = (fL * L[i] + fR * R[i]) * 0.5f;
            else if (leftOn)
                for (int i = 0; i < n; ++i)
                    w0[i] = fL * L[i];
            else if (rightOn)
                for (int i = 0; i < n; ++i)
                    w0[i] = fR * R[i];
            else
                juce::FloatVectorOperations::clear (w0, n);

            juce::FloatVectorOperations::copy (w1, w0, n);
            break;

        case routingSwap:
            copyOrSilence (0, rightOn, 1);
            copyOrSilence (1, leftOn, 0);

            // Each input keeps its own polarity setting after the swap.
            applyPolarity (work, n, rightInverted && copiedAny, leftInverted && copiedAny);
            break;

        case routingMidSide:
        case routingSideMid:
            for (int i = 0; i < n; ++i)
                w0[i] = (L[i] + R[i]) * fL;

            if (routingMode == routingMidSide)
                for (int i = 0; i < n; ++i)
                    w1[i] = (L[i] - R[i]) * fR;
            else
                for (int i = 0; i < n; ++i)
                    w1[i] = (R[i] - L[i]) * fR;

            break;

        default:
            copyOrSilence (0, leftOn, 0);
            copyOrSilence (1, rightOn, 1);

            applyPolarity (work, n, leftInverted && copiedAny, rightInverted && copiedAny);
            break;
    }
}

void Vexamond::applyPolarity (juce::AudioBuffer<float>& buffer, int n, bool invertChannel0,
                              bool invertChannel1) noexcept
{
    if (invertChannel0)
        buffer.applyGain (0, 0, n, -1.0f);

    if (invertChannel1)
        buffer.applyGain (1, 0, n, -1.0f);
}

void Vexamond::applyOutputMode (int mode, float* __restrict left, float* __restrict right, int n) noexcept
{
    if (mode == outputMid)
    {
        for (int i = 0; i < n; ++i)
        {
            const float mid = (left[i] + right[i]) * 0.5f;
            left[i] = mid;
            right[i] = mid;
        }
    }
    else if (mode == outputSide)
    {
        for (int i = 0; i < n; ++i)
        {
            const float side = (left[i] - right[i]) * 0.5f;
            left[i] = side;
            right[i] = side;
        }
    }
}

void Vexamond::processBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();

    if (getNumHostInputs() == 1 && buffer.getNumChannels() >= 2 && n > 0)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);
}
