#pragma once

#include "CircularAudioBuffer.h"
#include "EngineFilterStates.h"

/** A stereo widener made of short opposite-polarity echoes whose spacing follows
    the expander's size (in milliseconds), low-passed so that only the body of
    the signal is spread. */
class DimensionExpander
{
public:
    static constexpr int ringSize = 65536;
    static constexpr int numTaps = 5;

    /** One echo: its gains into the left and right output and its delay. */
    struct Tap
    {
        float leftGain;
        float rightGain;
        float delayInSamples;
    };

    DimensionExpander();

    float getSize() const noexcept { return size; }
    const std::array<Tap, numTaps>& getTaps() const noexcept { return taps; }
    const BiquadSection& getLowPass (int channel) const noexcept { return lowPass[(size_t) channel]; }
    const CircularAudioBuffer& getRing() const noexcept { return ring; }

private:
    void moveSizeTowardsTarget() noexcept;
    void updateTaps() noexcept;

    float size = 1.0f;
    CircularAudioBuffer ring {2, ringSize};
    std::array<BiquadSection, 2> lowPass {};
    std::array<Tap, numTaps> taps {};

    JUCE_DECLARE_NON_COPYABLE (DimensionExpander)
};
