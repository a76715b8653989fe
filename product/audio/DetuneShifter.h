#pragma once

#include "CircularAudioBuffer.h"

#include <vector>

/** A delay-modulated pitch shifter. The engine keeps two that are linked as
    partners; each is told the sample rate and sizes its delay range from it. */
class DetuneShifter
{
public:
    static constexpr int bufferSize = 32768;

    DetuneShifter();

    /** Makes the two shifters partners of each other. */
    static void link (DetuneShifter& first, DetuneShifter& second);

    /** Sizes the delay range and the smoothing length for a sample rate; the
        tight range is a fifth of the normal one. */
    void prepare (double sampleRate) noexcept;

    void setTight (bool shouldBeTight) noexcept { tight = shouldBeTight; }
    bool isTight() const noexcept { return tight; }

    float getSampleRate() const noexcept { return sampleRate; }
    int getIntegerSampleRate() const noexcept { return integerSampleRate; }
    float getMinimumDelay() const noexcept { return minimumDelay; }
    float getMaximumDelay() const noexcept { return maximumDelay; }
    int getSmoothingLength() const noexcept { return smoothingLength; }
    int getStepCount() const noexcept { return stepCount; }
    float getRate (int index) const noexcept { return rates[index]; }
    const CircularAudioBuffer& getBuffer() const noexcept { return buffer; }
    const std::vector<DetuneShifter*>& getPartners() const noexcept { return partners; }

private:
    std::vector<DetuneShifter*> partners;
    float rates[2] = {1500.0f, 1500.0f};
    float sampleRate = 44100.0f;
    CircularAudioBuffer buffer {1, bufferSize};
    float minimumDelay = 441.0f;
    float maximumDelay = 882.0f;
    int smoothingLength = 220;
    int integerSampleRate = 44100;
    int stepCount = 25;
    bool tight = false;

    JUCE_DECLARE_NON_COPYABLE (DetuneShifter)
};
