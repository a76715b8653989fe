#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ovf
{

/** Sorts samples into a goniometer's direction bins exactly as
    XciGoniometer::getAngle followed by XciGoniometer::getBinForAngle does, to
    the bit, for every finite pair, without an arctangent for almost every
    sample.

    A polynomial of min(|l|,|r|) / max(|l|,|r|), placed in the sample's
    octant, estimates the direction within 4e-6 half turns: 3.7e-6 for the
    polynomial in float over every float ratio, the rest for the rounding of
    the ratio and of the placing. The arctangent chain lies within 4e-6 half
    turns of the true direction too, even granting its arctangent an error of
    1e-5 radians, some forty times what the C library's own keeps to. So a sample
    whose estimate lies farther than edgeGuard (1e-4 half turns) from every
    bin edge, the half-plane edges among them, lies, truly and by the chain,
    in the bin the estimate gives. The others, about 0.2 % of noise, go
    through the chain itself, and so does a sample with a coordinate that is
    subnormal or not finite, or with both at zero. */
class GoniometerBinClassifier
{
public:
    explicit GoniometerBinClassifier (int binCount) noexcept
        : numBins (binCount), guard (edgeGuard * (float) binCount)
    {
    }

    /** The bin of a sample, or -1 when it lies in the lower half-plane. */
    int getBin (float left, float right) const noexcept
    {
        const float x = std::abs (left);
        const float y = std::abs (right);
        const float larger = std::max (x, y);
        const float smaller = std::min (x, y);

        if (! (larger >= FLT_MIN && larger <= FLT_MAX && (smaller >= FLT_MIN || smaller == 0.0f)))
            return getBinExactly (left, right, numBins);

        // atan (z) / pi for z in [0, 1]: the direction within the octant, in half turns.
        const float z = smaller / larger;
        const float z2 = z * z;
        const float turns = z * (c1 + z2 * (c3 + z2 * (c5 + z2 * (c7 + z2 * c9))));

        // Where the octant lies along the circle counted from the left end of
        // the baseline: 0 to 1 over the upper half-plane, 1 to 2 on through
        // the lower one. Looked up rather than branched on, as the signs of
        // noise are not predictable.
        const int octant = (y > x ? 1 : 0) + (left < 0.0f ? 2 : 0) + (right < 0.0f ? 4 : 0);
        const auto& placing = octants[octant];
        const float position = (placing.start + placing.direction * turns) * (float) numBins;

        const int bin = (int) position;
        const float offset = position - (float) bin; // exact

        if (offset >= guard && offset <= 1.0f - guard)
            return bin < numBins ? bin : -1;

        // Near an edge between two bins of the lower half-plane, both of them dropped.
        const int edge = offset < guard ? bin : bin + 1;

        if (edge > numBins && edge < 2 * numBins)
            return -1;

        return getBinExactly (left, right, numBins);
    }

    /** The reference: the bin through the arctangent chain. */
    static int getBinExactly (float left, float right, int binCount);

    /** The guard band on each side of a bin edge, as a part of the half-plane. */
    static constexpr float edgeGuard = 1.0e-4f;

private:
    // atan (z) / pi as a polynomial of z in [0, 1], its coefficients rounded to float
    static constexpr float c1 = 0.318267226f;
    static constexpr float c3 = -0.105137594f;
    static constexpr float c5 = 0.0573406629f;
    static constexpr float c7 = -0.0270986762f;
    static constexpr float c9 = 0.00663201837f;

    struct Placing
    {
        float start, direction;
    };

    // By octant: |r| > |l|, l < 0, r < 0.
    static constexpr Placing octants[8] = {{1.25f, 1.0f},  {1.75f, -1.0f}, {0.25f, -1.0f}, {1.75f, 1.0f},
                                           {1.25f, -1.0f}, {0.75f, 1.0f},  {0.25f, 1.0f},  {0.75f, -1.0f}};

    int numBins;
    float guard; // in bins
};

} // namespace ovf
