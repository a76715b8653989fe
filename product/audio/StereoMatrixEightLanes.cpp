// Compiled for AVX (see cmake/OvfLayers.cmake); reached only on CPUs that have it.
#include "StereoMatrixLanes.h"

namespace StereoMatrix
{

void applyConstantEightLanes (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    applyConstantOnLanes<EightLanes> (c, channels, numSamples);
}

int applySmoothingEightLanes (SmoothedParameters& state, const SmoothedParameters& live,
                              const Channels& channels, int numSamples) noexcept
{
    return applySmoothingOnLanes<EightLanes> (state, live, channels, numSamples);
}

} // namespace StereoMatrix
