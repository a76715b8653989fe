#pragma once

#include <cstdint>

namespace ovf
{

/** The rate of an LFO: the chosen rate index at a sample rate, turned into a
    per-sample phase increment of a 32-bit accumulator, where the index acts as a
    frequency in hertz. */
struct LfoRateState
{
    static constexpr int notSet = -1;

    int rateIndex = notSet;
    double increment = 0.0;
    double sampleRate = 44100.0;
    double samplesPerThousandth = 0.0;

    /** Recomputes the increment when the index or the sample rate changed;
        returns true when anything did. */
    bool set (int newRateIndex, double newSampleRate) noexcept;

    /** The increment as the accumulator adds it: truncated to 32 bits. */
    uint32_t getPhaseStep() const noexcept;
};

/** Keeps an LFO's rate and tells the LFO when its phase step changes. */
class TempoSyncPhasor
{
public:
    virtual ~TempoSyncPhasor();

    void setRateIndex (int newRateIndex) noexcept;
    void setSampleRate (double newSampleRate) noexcept;

    const LfoRateState& getRateState() const noexcept { return rateState; }

protected:
    virtual void phaseStepChanged (uint32_t newPhaseStep) noexcept = 0;

private:
    LfoRateState rateState;
};

} // namespace ovf
