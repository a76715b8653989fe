#include "StereoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>
#include <xmmintrin.h>

namespace StereoMatrix
{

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

void applyConstant (const Coefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                    int numSamples) noexcept
{
    // Four lanes at a time, each loaded before it is stored, so the input may
    // also be the output.
    const __m128 balanceLeft = _mm_set1_ps (c.balanceLeft), balanceRight = _mm_set1_ps (c.balanceRight);
    const __m128 rotateLeft = _mm_set1_ps (c.rotateLeft), rotateRight = _mm_set1_ps (c.rotateRight);
    const __m128 sideGain = _mm_set1_ps (c.sideGain), midGain = _mm_set1_ps (c.midGain);
    const __m128 scale = _mm_set1_ps (balanceScale), half = _mm_set1_ps (0.5f);

    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 left = _mm_mul_ps (_mm_mul_ps (_mm_loadu_ps (inL + i), balanceLeft), scale);
        const __m128 right = _mm_mul_ps (_mm_mul_ps (_mm_loadu_ps (inR + i), balanceRight), scale);
        const __m128 side = _mm_mul_ps (_mm_mul_ps (_mm_sub_ps (left, right), half), sideGain);
        const __m128 mid = _mm_add_ps (left, right);
        _mm_storeu_ps (outL + i, _mm_add_ps (_mm_mul_ps (_mm_mul_ps (rotateLeft, mid), midGain), side));
        _mm_storeu_ps (outR + i, _mm_sub_ps (_mm_mul_ps (_mm_mul_ps (rotateRight, mid), midGain), side));
    }

    for (; i < numSamples; ++i)
        apply (c, inL[i], inR[i], outL[i], outR[i]);
}

namespace
{
/** The matrix for four samples whose width, rotation and pan are given per
    lane. The same IEEE operations as the scalar form, in the same order, so the
    results are identical bit for bit. */
inline void applyFour (__m128 w, __m128 r, __m128 p, const float* inL, const float* inR, float* outL,
                       float* outR) noexcept
{
    const __m128 one = _mm_set1_ps (1.0f), two = _mm_set1_ps (2.0f), half = _mm_set1_ps (0.5f);

    const __m128 atMostOne = _mm_cmple_ps (w, one);
    const __m128 belowTwo = _mm_cmplt_ps (w, two);
    const __m128 stretched = _mm_or_ps (_mm_and_ps (belowTwo, _mm_sub_ps (_mm_mul_ps (two, w), one)),
                                        _mm_andnot_ps (belowTwo, _mm_set1_ps (3.0f)));
    const __m128 sideGain = _mm_or_ps (_mm_and_ps (atMostOne, w), _mm_andnot_ps (atMostOne, stretched));
    const __m128 midReduction = _mm_and_ps (_mm_cmpgt_ps (w, two), _mm_sub_ps (w, two));
    const __m128 midGain = _mm_mul_ps (_mm_sub_ps (one, midReduction), _mm_set1_ps (midScale));

    const __m128 l = _mm_mul_ps (_mm_add_ps (p, one), half);
    const __m128 h = _mm_mul_ps (_mm_add_ps (r, one), half);
    const __m128 scale = _mm_set1_ps (balanceScale);

    const __m128 left =
        _mm_mul_ps (_mm_mul_ps (_mm_loadu_ps (inL), _mm_sqrt_ps (_mm_sub_ps (one, l))), scale);
    const __m128 right = _mm_mul_ps (_mm_mul_ps (_mm_loadu_ps (inR), _mm_sqrt_ps (l)), scale);
    const __m128 side = _mm_mul_ps (_mm_mul_ps (_mm_sub_ps (left, right), half), sideGain);
    const __m128 mid = _mm_add_ps (left, right);

    _mm_storeu_ps (
        outL, _mm_add_ps (_mm_mul_ps (_mm_mul_ps (_mm_sqrt_ps (_mm_sub_ps (one, h)), mid), midGain), side));
    _mm_storeu_ps (outR, _mm_sub_ps (_mm_mul_ps (_mm_mul_ps (_mm_sqrt_ps (h), mid), midGain), side));
}

inline bool sameBits (__m128 a, __m128 b) noexcept
{
    // Lanes 0 to 2 hold width, rotation and pan; lane 3 is unused.
    return (_mm_movemask_ps (
                _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_castps_si128 (a), _mm_castps_si128 (b)))) &
            7) == 7;
}

inline void applyOne (__m128 parameters, float inL, float inR, float& outL, float& outR) noexcept
{
    alignas (16) float values[4];
    _mm_store_ps (values, parameters);
    apply (makeCoefficients (values[0], values[1], values[2]), inL, inR, outL, outR);
}
} // namespace

int applySmoothing (SmoothedParameters& state, const SmoothedParameters& live, const float* inL,
                    const float* inR, float* outL, float* outR, int numSamples) noexcept
{
    // The smoothing is a serial recurrence; the three parameters share one
    // register, and the matrix of each group of four samples runs as four
    // lanes while the recurrence of the next group is already under way.
    // live * smoothingInput is the same product at every sample of the block.
    const __m128 input =
        _mm_mul_ps (_mm_setr_ps (live.width, live.rotation, live.pan, 0.0f), _mm_set1_ps (smoothingInput));
    const __m128 keep = _mm_set1_ps (smoothingKeep);
    __m128 smoothed = _mm_setr_ps (state.width, state.rotation, state.pan, 0.0f);

    auto finish = [&] (int processed)
    {
        alignas (16) float values[4];
        _mm_store_ps (values, smoothed);
        state = {values[0], values[1], values[2]};
        return processed;
    };

    int i = 0;

    // Eight samples a round: the recurrence of the second four runs while the
    // first four go through the matrix.
    for (; i + 8 <= numSamples; i += 8)
    {
        const __m128 before = smoothed;
        __m128 lane[8];

        for (int j = 0; j < 8; ++j)
            lane[j] = smoothed = _mm_add_ps (input, _mm_mul_ps (smoothed, keep));

        if (sameBits (lane[0], before))
            return finish (i); // already at the fixed point: every sample uses it

        const bool settled = sameBits (lane[7], lane[6]);

        // Lanes past the fixed point repeat it, so these groups are exact either way.
        _MM_TRANSPOSE4_PS (lane[0], lane[1], lane[2], lane[3]);
        applyFour (lane[0], lane[1], lane[2], inL + i, inR + i, outL + i, outR + i);
        _MM_TRANSPOSE4_PS (lane[4], lane[5], lane[6], lane[7]);
        applyFour (lane[4], lane[5], lane[6], inL + i + 4, inR + i + 4, outL + i + 4, outR + i + 4);

        if (settled)
            return finish (i + 8);
    }

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 before = smoothed;
        __m128 lane[4];

        for (int j = 0; j < 4; ++j)
            lane[j] = smoothed = _mm_add_ps (input, _mm_mul_ps (smoothed, keep));

        if (sameBits (lane[0], before))
            return finish (i);

        const bool settled = sameBits (lane[3], lane[2]);
        _MM_TRANSPOSE4_PS (lane[0], lane[1], lane[2], lane[3]);
        applyFour (lane[0], lane[1], lane[2], inL + i, inR + i, outL + i, outR + i);

        if (settled)
            return finish (i + 4);
    }

    for (; i < numSamples; ++i)
    {
        const __m128 next = _mm_add_ps (input, _mm_mul_ps (smoothed, keep));

        if (sameBits (next, smoothed))
            break;

        smoothed = next;
        applyOne (smoothed, inL[i], inR[i], outL[i], outR[i]);
    }

    return finish (i);
}

} // namespace StereoMatrix
