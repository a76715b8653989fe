#pragma once

#include "LfoWavetables.h"
#include "Modulator.h"
#include "TempoSyncPhasor.h"

namespace ovf
{

/** A wavetable LFO on a 32-bit phase accumulator that wraps by itself. It
    starts on the silent "Null" table, so a new LFO outputs 0 until its owner
    gives it a shape. */
class TempoSyncLfo : public Modulator, public TempoSyncPhasor
{
public:
    TempoSyncLfo();

    /** Advances one sample and reads the table, interpolating linearly. */
    void tick() override;

    double getOutput() const noexcept { return output; }

    void setWavetable (const LfoWavetable& table) noexcept { wavetable = &table; }
    const LfoWavetable& getWavetable() const noexcept { return *wavetable; }

    void setPhaseIncrement (uint32_t newIncrement) noexcept { increment = newIncrement; }
    uint32_t getPhaseIncrement() const noexcept { return increment; }

    void setPhase (uint32_t newPhase) noexcept { phase = newPhase; }
    uint32_t getPhase() const noexcept { return phase; }

    void setPhaseOffset (uint32_t newOffset) noexcept { phaseOffset = newOffset; }

private:
    void phaseStepChanged (uint32_t newPhaseStep) noexcept override { increment = newPhaseStep; }

    double output = 0.0;
    uint32_t increment = 0;
    uint32_t phase = 0;
    uint32_t phaseOffset = 0;
    const LfoWavetable* wavetable;
};

} // namespace ovf
