#include "StereoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace StereoMatrix
{

namespace
{
/** Equal as bit patterns: a fixed point must repeat exactly, signed zeros too. */
inline bool sameBits (float a, float b) noexcept
{
    uint32_t x, y;
    std::memcpy (&x, &a, sizeof (x));
    std::memcpy (&y, &b, sizeof (y));
    return x == y;
}
} // namespace

Coefficients makeCoefficients (float w, float r, float p) noexcept
{
    Coefficients c;
    c.sideGain = w <= 1.0f ? w : (w < 2.0f ? 2.0f * w - 1.0f : 3.0f);
    const float midReduction = w > 2.0f ? w - 2.0f : 0.0f;
    c.midGain = (1.0f - midReduction) * midScale;

    const float l = (p + 1.0f) * 0.5f;
    c.balanceLeft = std::sqrt (1.0f - l);
    c.balanceRight = std::sqrt (l);

    const float h = (r + 1.0f) * 0.5f;
    c.rotateLeft = std::sqrt (1.0f - h);
    c.rotateRight = std::sqrt (h);
    return c;
}

void applyConstant (const Coefficients& c, const float* __restrict inL, const float* __restrict inR,
                    float* __restrict outL, float* __restrict outR, int numSamples) noexcept
{
    const Coefficients k = c;

    for (int i = 0; i < numSamples; ++i)
        apply (k, inL[i], inR[i], outL[i], outR[i]);
}

int applySmoothing (SmoothedParameters& state, const SmoothedParameters& live, const float* __restrict inL,
                    const float* __restrict inR, float* __restrict outL, float* __restrict outR,
                    int numSamples) noexcept
{
    // The smoothing is a serial recurrence, so it runs first over a short run
    // of samples; the coefficients (with their square roots) and the matrix
    // then run over that run as independent lanes.
    constexpr int runLength = 32;
    float width[runLength], rotation[runLength], pan[runLength];

    // live * smoothingInput is the same product at every sample of the block.
    const float inputW = live.width * smoothingInput;
    const float inputR = live.rotation * smoothingInput;
    const float inputP = live.pan * smoothingInput;

    float w = state.width, r = state.rotation, p = state.pan;
    int done = 0;

    while (done < numSamples)
    {
        const int run = std::min (runLength, numSamples - done);
        int settledAt = run;

        for (int i = 0; i < run; ++i)
        {
            const float nw = inputW + w * smoothingKeep;
            const float nr = inputR + r * smoothingKeep;
            const float np = inputP + p * smoothingKeep;
            const bool settled = sameBits (nw, w) && sameBits (nr, r) && sameBits (np, p);
            w = nw;
            r = nr;
            p = np;
            width[i] = w;
            rotation[i] = r;
            pan[i] = p;

            if (settled)
            {
                // This sample already uses the fixed point; so does every later one.
                settledAt = i;
                break;
            }
        }

        for (int i = 0; i < settledAt; ++i)
        {
            const auto c = makeCoefficients (width[i], rotation[i], pan[i]);
            apply (c, inL[done + i], inR[done + i], outL[done + i], outR[done + i]);
        }

        done += settledAt;

        if (settledAt < run)
            break;
    }

    state = { w, r, p };
    return done;
}

} // namespace StereoMatrix
