/*
 * Turns width, rotation and pan into gains and runs them over a block on eight or four lanes,
 * chosen by one CPU flag. The smoothing forms may stop early, and their return value is where
 * applyConstant takes over.
 */
#include "StereoMatrix.h"

#include "StereoMatrixLanes.h"

#include <cmath>

namespace StereoMatrix
{

Coefficients makeCoefficients (float w, float r, float p) noexcept
{
    Coefficients c;
    // Continuous at both joins: 1 gives 1, 1.5 gives 2, and 2 gives 3, where it stays.
    c.sideGain = w <= 1.0f ? w : (w < 2.0f ? 2.0f * w - 1.0f : 3.0f);
    const float midReduction = w > 2.0f ? w - 2.0f : 0.0f;
    // Width 2.5 leaves half the mid; 3 removes it.
    c.midGain = (1.0f - midReduction) * midScale;

    const float l = (p + 1.0f) * 0.5f;
    // Pan must stay within -1 to 1, or a root turns NaN. At centre both are about 0.707, which
    // balanceScale brings back to unity.
    c.balanceLeft = std::sqrt (1.0f - l);
    c.balanceRight = std::sqrt (l);

    const float h = (r + 1.0f) * 0.5f;
    c.rotateLeft = std::sqrt (1.0f - h);
    c.rotateRight = std::sqrt (h);
    return c;
}

namespace
{
// Checked once, when the library loads: the audio thread only reads it.
const bool hasAvx = []
{
    // Must precede the query, since static initialisers may run before the CPU data is filled.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
}();
} // namespace

void applyConstant (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    if (hasAvx)
        applyConstantEightLanes (c, channels, numSamples);
    else
        applyConstantOnLanes<FourLanes> (c, channels, numSamples);
}

void applyConstantWithoutAvx (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    applyConstantOnLanes<FourLanes> (c, channels, numSamples);
}

int applySmoothing (SmoothedParameters& state, const SmoothedParameters& live, const Channels& channels,
                    int numSamples) noexcept
{
    if (hasAvx)
        return applySmoothingEightLanes (state, live, channels, numSamples);

    return applySmoothingOnLanes<FourLanes> (state, live, channels, numSamples);
}

int applySmoothingWithoutAvx (SmoothedParameters& state, const SmoothedParameters& live,
                              const Channels& channels, int numSamples) noexcept
{
    return applySmoothingOnLanes<FourLanes> (state, live, channels, numSamples);
}

} // namespace StereoMatrix
