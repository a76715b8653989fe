/*
 * Turns a rate and a sample rate into the phase step of a 32-bit accumulator and passes the step
 * to phaseStepChanged only when either input changed.
 */
#include "TempoSyncPhasor.h"

namespace ovf
{

bool LfoRateState::set (int newRateIndex, double newSampleRate) noexcept
{
    if (newRateIndex == rateIndex && newSampleRate == sampleRate)
        return false;

    rateIndex = newRateIndex;
    sampleRate = newSampleRate;

    // An unset or zero rate stands still rather than dividing by zero.
    if (rateIndex > 0 && sampleRate > 0.0)
    {
        // Rate 1 at 44100 Hz gives about 97391.55, which getPhaseStep truncates to 97391;
        // samplesPerThousandth is then 44.1.
        increment = 4294967295.0 / sampleRate * rateIndex;
        samplesPerThousandth = sampleRate / (rateIndex * 1000.0);
    }
    else
    {
        increment = 0.0;
        samplesPerThousandth = 0.0;
    }

    return true;
}

uint32_t LfoRateState::getPhaseStep() const noexcept
{
    // Converting a value outside 0 .. 2^32 - 1 to uint32_t is undefined.
    if (! (increment > 0.0))
        return 0;

    return increment < 4294967296.0 ? (uint32_t) increment : 0xffffffffu;
}

TempoSyncPhasor::~TempoSyncPhasor() = default;

void TempoSyncPhasor::setRateIndex (int newRateIndex) noexcept
{
    // Setting the same rate again notifies nobody, so a step the LFO was given directly stays.
    if (rateState.set (newRateIndex, rateState.sampleRate))
        phaseStepChanged (rateState.getPhaseStep());
}

void TempoSyncPhasor::setSampleRate (double newSampleRate) noexcept
{
    if (rateState.set (rateState.rateIndex, newSampleRate))
        phaseStepChanged (rateState.getPhaseStep());
}

} // namespace ovf
