/*
 * Advances the phase before reading, so the first output lies one increment past the phase that
 * was set; the offset moves only the reading position.
 */
#include "TempoSyncLfo.h"

namespace ovf
{

TempoSyncLfo::TempoSyncLfo() : wavetable (&LfoWavetableSet::getNullTable()) {}

void TempoSyncLfo::tick()
{
    phase += increment;

    const uint32_t position = phase + phaseOffset;
    const uint32_t index = position >> wavetable->shift;
    const double fraction = (position & wavetable->mask) * wavetable->scale;
    const float* samples = wavetable->samples;

    output = (double) (float) (samples[index] * (1.0 - fraction) + samples[index + 1] * fraction);
}

} // namespace ovf
