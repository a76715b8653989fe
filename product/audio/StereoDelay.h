#pragma once

#include "CircularAudioBuffer.h"
#include "EngineFilterStates.h"

/** A two-channel delay line with its own read position and three filter
    coefficient sets for its feedback path. */
class StereoDelay
{
public:
    static constexpr int bufferSize = 8192;

    StereoDelay();

    const CircularAudioBuffer& getBuffer() const noexcept { return buffer; }
    int getReadPosition() const noexcept { return readPosition; }

private:
    CircularAudioBuffer buffer {2, bufferSize};
    int readPosition = 0;
    std::array<BiquadCoefficients, 3> coefficients {};

    JUCE_DECLARE_NON_COPYABLE (StereoDelay)
};
