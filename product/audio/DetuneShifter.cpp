/*
 * Links shifters as mutual partners and converts times into sample counts for a given rate.
 */
#include "DetuneShifter.h"

DetuneShifter::DetuneShifter() = default;

void DetuneShifter::link (DetuneShifter& first, DetuneShifter& second)
{
    first.partners.push_back (&second);
    second.partners.push_back (&first);
}

void DetuneShifter::prepare (double newSampleRate) noexcept
{
    sampleRate = (float) newSampleRate;
    // tight is read here, so setTight must come before prepare. At 44100 the normal range is 441
    // to 882 samples.
    minimumDelay = (float) (newSampleRate * (tight ? 0.002 : 0.01));
    maximumDelay = (float) (newSampleRate * (tight ? 0.004 : 0.02));
    smoothingLength = (int) (newSampleRate * 0.015);
    integerSampleRate = (int) newSampleRate;
}
