#include "StereoMatrix.h"

#include <cmath>

#include <emmintrin.h>
#include <xmmintrin.h>

#if defined(__GNUC__) && defined(__x86_64__)
#define OVF_STEREO_MATRIX_AVX 1
#include <immintrin.h>
#else
#define OVF_STEREO_MATRIX_AVX 0
#endif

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

namespace
{
/** The matrix for one sample, with its copies. */
inline void applyOne (const Coefficients& c, const Channels& ch, int i) noexcept
{
    const float inL = ch.inL[i], inR = ch.inR[i];
    ch.inCopyL[i] = inL;
    ch.inCopyR[i] = inR;
    float outL, outR;
    apply (c, inL, inR, outL, outR);
    ch.outL[i] = outL;
    ch.outR[i] = outR;
    ch.outCopyL[i] = outL;
    ch.outCopyR[i] = outR;
}

/** Reads four input samples of each channel and leaves their copies. Every
    group is loaded before anything of it is stored, so the output (or a copy)
    may be the input. */
inline void loadFour (const Channels& ch, int i, __m128& inL, __m128& inR) noexcept
{
    inL = _mm_loadu_ps (ch.inL + i);
    inR = _mm_loadu_ps (ch.inR + i);
    _mm_storeu_ps (ch.inCopyL + i, inL);
    _mm_storeu_ps (ch.inCopyR + i, inR);
}

inline void storeFour (const Channels& ch, int i, __m128 outL, __m128 outR) noexcept
{
    _mm_storeu_ps (ch.outL + i, outL);
    _mm_storeu_ps (ch.outR + i, outR);
    _mm_storeu_ps (ch.outCopyL + i, outL);
    _mm_storeu_ps (ch.outCopyR + i, outR);
}
} // namespace

namespace
{
/** Whether every copy names the output: nothing then needs storing but the output. */
inline bool copiesNameTheOutput (const Channels& ch) noexcept
{
    return ch.inCopyL == ch.outL && ch.inCopyR == ch.outR && ch.outCopyL == ch.outL && ch.outCopyR == ch.outR;
}

template <bool withCopies>
void applyConstantFourWide (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    // A local copy stays in registers: the compiler cannot tell that the
    // stores of samples leave the pointers alone.
    const Channels ch = channels;
    const __m128 balanceLeft = _mm_set1_ps (c.balanceLeft), balanceRight = _mm_set1_ps (c.balanceRight);
    const __m128 rotateLeft = _mm_set1_ps (c.rotateLeft), rotateRight = _mm_set1_ps (c.rotateRight);
    const __m128 sideGain = _mm_set1_ps (c.sideGain), midGain = _mm_set1_ps (c.midGain);
    const __m128 scale = _mm_set1_ps (balanceScale), half = _mm_set1_ps (0.5f);

    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 inL, inR;

        if constexpr (withCopies)
        {
            loadFour (ch, i, inL, inR);
        }
        else
        {
            inL = _mm_loadu_ps (ch.inL + i);
            inR = _mm_loadu_ps (ch.inR + i);
        }

        const __m128 left = _mm_mul_ps (_mm_mul_ps (inL, balanceLeft), scale);
        const __m128 right = _mm_mul_ps (_mm_mul_ps (inR, balanceRight), scale);
        const __m128 side = _mm_mul_ps (_mm_mul_ps (_mm_sub_ps (left, right), half), sideGain);
        const __m128 mid = _mm_add_ps (left, right);
        const __m128 outL = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (rotateLeft, mid), midGain), side);
        const __m128 outR = _mm_sub_ps (_mm_mul_ps (_mm_mul_ps (rotateRight, mid), midGain), side);

        if constexpr (withCopies)
        {
            storeFour (ch, i, outL, outR);
        }
        else
        {
            _mm_storeu_ps (ch.outL + i, outL);
            _mm_storeu_ps (ch.outR + i, outR);
        }
    }

    for (; i < numSamples; ++i)
        applyOne (c, ch, i);
}

void applyConstantWithoutWideLanes (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    if (copiesNameTheOutput (channels))
        applyConstantFourWide<false> (c, channels, numSamples);
    else
        applyConstantFourWide<true> (c, channels, numSamples);
}
} // namespace

namespace
{
/** Width, rotation and pan of four samples, one sample per lane. */
struct FourParameters
{
    __m128 w, r, p;
};

/** The matrix for four samples with their own parameters: the same IEEE
    operations as the scalar form, in the same order, so the results are
    identical bit for bit. */
inline void applyFour (const FourParameters& parameters, const Channels& ch, int i) noexcept
{
    const __m128 one = _mm_set1_ps (1.0f), two = _mm_set1_ps (2.0f), half = _mm_set1_ps (0.5f);
    const __m128 w = parameters.w;

    // min and max give the same floats as the three-way width curve: up to 1
    // the stretched line lies under w, and from 2 on it reaches 3 or more.
    const __m128 stretched = _mm_sub_ps (_mm_mul_ps (two, w), one);
    const __m128 sideGain = _mm_min_ps (_mm_max_ps (w, stretched), _mm_set1_ps (3.0f));
    const __m128 midReduction = _mm_max_ps (_mm_sub_ps (w, two), _mm_setzero_ps());
    const __m128 midGain = _mm_mul_ps (_mm_sub_ps (one, midReduction), _mm_set1_ps (midScale));

    const __m128 l = _mm_mul_ps (_mm_add_ps (parameters.p, one), half);
    const __m128 h = _mm_mul_ps (_mm_add_ps (parameters.r, one), half);
    const __m128 scale = _mm_set1_ps (balanceScale);

    __m128 inL, inR;
    loadFour (ch, i, inL, inR);
    const __m128 left = _mm_mul_ps (_mm_mul_ps (inL, _mm_sqrt_ps (_mm_sub_ps (one, l))), scale);
    const __m128 right = _mm_mul_ps (_mm_mul_ps (inR, _mm_sqrt_ps (l)), scale);
    const __m128 side = _mm_mul_ps (_mm_mul_ps (_mm_sub_ps (left, right), half), sideGain);
    const __m128 mid = _mm_add_ps (left, right);

    storeFour (ch, i,
               _mm_add_ps (_mm_mul_ps (_mm_mul_ps (_mm_sqrt_ps (_mm_sub_ps (one, h)), mid), midGain), side),
               _mm_sub_ps (_mm_mul_ps (_mm_mul_ps (_mm_sqrt_ps (h), mid), midGain), side));
}

/** Four consecutive smoothing steps, one per vector of (width, rotation,
    pan, unused), turned into one vector per parameter. */
inline FourParameters transpose (__m128 s0, __m128 s1, __m128 s2, __m128 s3) noexcept
{
    const __m128 wr01 = _mm_unpacklo_ps (s0, s1), wr23 = _mm_unpacklo_ps (s2, s3);
    const __m128 p01 = _mm_unpackhi_ps (s0, s1), p23 = _mm_unpackhi_ps (s2, s3);
    return {_mm_movelh_ps (wr01, wr23), _mm_movehl_ps (wr23, wr01), _mm_movelh_ps (p01, p23)};
}

inline bool sameBits (__m128 a, __m128 b) noexcept
{
    // Lanes 0 to 2 hold width, rotation and pan; lane 3 is unused.
    return (_mm_movemask_ps (
                _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_castps_si128 (a), _mm_castps_si128 (b)))) &
            7) == 7;
}

/** The smoothing of one block, step by step. The recurrence is serial and sets
    the pace of the whole block: the three parameters share one register, and
    the matrix of each group of samples runs while the recurrence of the next
    group is already under way. */
struct Smoother
{
    __m128 input, keep;
    __m128 next; // the step after the last one taken
    __m128 last; // the last step taken
    bool settled = false;

    /** Takes the first step, which tells whether the parameters already rest
        at their fixed point. live * smoothingInput is the same product at every
        sample of the block. */
    Smoother (const SmoothedParameters& state, const SmoothedParameters& live) noexcept
        : input (_mm_mul_ps (_mm_setr_ps (live.width, live.rotation, live.pan, 0.0f),
                             _mm_set1_ps (smoothingInput))),
          keep (_mm_set1_ps (smoothingKeep)),
          last (_mm_setr_ps (state.width, state.rotation, state.pan, 0.0f))
    {
        next = step (last);
        settled = sameBits (next, last);
    }

    __m128 step (__m128 smoothed) const noexcept { return _mm_add_ps (input, _mm_mul_ps (smoothed, keep)); }

    /** The steps of the next n samples; settled tells whether the last of them
        is the fixed point. Lanes past the fixed point repeat it, so every group
        is exact either way. */
    template <int n> void take (__m128* s) noexcept
    {
        s[0] = next;

        for (int j = 1; j < n; ++j)
            s[j] = step (s[j - 1]);

        last = s[n - 1];
        next = step (last);
        settled = sameBits (next, last);
    }

    /** Sample by sample up to the fixed point or the end; returns where it stopped. */
    int finish (int i, const Channels& ch, int numSamples, SmoothedParameters& state) noexcept
    {
        for (; ! settled && i < numSamples; ++i)
        {
            last = next;
            alignas (16) float values[4];
            _mm_store_ps (values, last);
            applyOne (makeCoefficients (values[0], values[1], values[2]), ch, i);
            next = step (last);
            settled = sameBits (next, last);
        }

        state.width = _mm_cvtss_f32 (last);
        state.rotation = _mm_cvtss_f32 (_mm_shuffle_ps (last, last, _MM_SHUFFLE (1, 1, 1, 1)));
        state.pan = _mm_cvtss_f32 (_mm_shuffle_ps (last, last, _MM_SHUFFLE (2, 2, 2, 2)));
        return i;
    }
};

int applySmoothingFourWide (SmoothedParameters& state, const SmoothedParameters& live,
                            const Channels& channels, int numSamples) noexcept
{
    Smoother smoother (state, live);

    if (numSamples <= 0 || smoother.settled)
        return 0;

    // A local copy stays in registers: the compiler cannot tell that the
    // stores of samples leave the pointers alone.
    const Channels ch = channels;
    int i = 0;

    auto takeEight = [&smoother] (FourParameters* p)
    {
        __m128 s[8];
        smoother.take<8> (s);
        p[0] = transpose (s[0], s[1], s[2], s[3]);
        p[1] = transpose (s[4], s[5], s[6], s[7]);
    };

    if (numSamples >= 8)
    {
        // The recurrence of the next eight samples comes before the matrix of
        // the current eight, so that it is first in line for the arithmetic units.
        FourParameters current[2];
        takeEight (current);

        for (; ! smoother.settled && i + 16 <= numSamples; i += 8)
        {
            FourParameters following[2];
            takeEight (following);
            applyFour (current[0], ch, i);
            applyFour (current[1], ch, i + 4);
            current[0] = following[0];
            current[1] = following[1];
        }

        applyFour (current[0], ch, i);
        applyFour (current[1], ch, i + 4);
        i += 8;
    }

    if (! smoother.settled && i + 4 <= numSamples)
    {
        __m128 s[4];
        smoother.take<4> (s);
        applyFour (transpose (s[0], s[1], s[2], s[3]), ch, i);
        i += 4;
    }

    return smoother.finish (i, ch, numSamples, state);
}

#if OVF_STEREO_MATRIX_AVX
#define WITH_AVX __attribute__ ((target ("avx")))

/** Width, rotation and pan of eight samples, one sample per lane. */
struct EightParameters
{
    __m256 w, r, p;
};

WITH_AVX inline EightParameters transposeEight (const __m128* s) noexcept
{
    // Steps 0 to 3 in the low halves and 4 to 7 in the high halves, then the
    // same transposition as for four.
    __m256 t[4];

    for (int j = 0; j < 4; ++j)
        t[j] = _mm256_insertf128_ps (_mm256_castps128_ps256 (s[j]), s[j + 4], 1);

    const __m256 wr01 = _mm256_unpacklo_ps (t[0], t[1]), wr23 = _mm256_unpacklo_ps (t[2], t[3]);
    const __m256 p01 = _mm256_unpackhi_ps (t[0], t[1]), p23 = _mm256_unpackhi_ps (t[2], t[3]);
    return {_mm256_shuffle_ps (wr01, wr23, _MM_SHUFFLE (1, 0, 1, 0)),
            _mm256_shuffle_ps (wr01, wr23, _MM_SHUFFLE (3, 2, 3, 2)),
            _mm256_shuffle_ps (p01, p23, _MM_SHUFFLE (1, 0, 1, 0))};
}

/** applyFour over eight lanes. */
WITH_AVX inline void applyEight (const EightParameters& parameters, const Channels& ch, int i) noexcept
{
    const __m256 one = _mm256_set1_ps (1.0f), two = _mm256_set1_ps (2.0f), half = _mm256_set1_ps (0.5f);
    const __m256 w = parameters.w;

    const __m256 stretched = _mm256_sub_ps (_mm256_mul_ps (two, w), one);
    const __m256 sideGain = _mm256_min_ps (_mm256_max_ps (w, stretched), _mm256_set1_ps (3.0f));
    const __m256 midReduction = _mm256_max_ps (_mm256_sub_ps (w, two), _mm256_setzero_ps());
    const __m256 midGain = _mm256_mul_ps (_mm256_sub_ps (one, midReduction), _mm256_set1_ps (midScale));

    const __m256 l = _mm256_mul_ps (_mm256_add_ps (parameters.p, one), half);
    const __m256 h = _mm256_mul_ps (_mm256_add_ps (parameters.r, one), half);
    const __m256 scale = _mm256_set1_ps (balanceScale);

    const __m256 inL = _mm256_loadu_ps (ch.inL + i), inR = _mm256_loadu_ps (ch.inR + i);
    _mm256_storeu_ps (ch.inCopyL + i, inL);
    _mm256_storeu_ps (ch.inCopyR + i, inR);

    const __m256 left = _mm256_mul_ps (_mm256_mul_ps (inL, _mm256_sqrt_ps (_mm256_sub_ps (one, l))), scale);
    const __m256 right = _mm256_mul_ps (_mm256_mul_ps (inR, _mm256_sqrt_ps (l)), scale);
    const __m256 side = _mm256_mul_ps (_mm256_mul_ps (_mm256_sub_ps (left, right), half), sideGain);
    const __m256 mid = _mm256_add_ps (left, right);
    const __m256 outL = _mm256_add_ps (
        _mm256_mul_ps (_mm256_mul_ps (_mm256_sqrt_ps (_mm256_sub_ps (one, h)), mid), midGain), side);
    const __m256 outR =
        _mm256_sub_ps (_mm256_mul_ps (_mm256_mul_ps (_mm256_sqrt_ps (h), mid), midGain), side);

    _mm256_storeu_ps (ch.outL + i, outL);
    _mm256_storeu_ps (ch.outR + i, outR);
    _mm256_storeu_ps (ch.outCopyL + i, outL);
    _mm256_storeu_ps (ch.outCopyR + i, outR);
}

/** applySmoothingFourWide with the matrix over eight lanes. */
WITH_AVX int applySmoothingEightWide (SmoothedParameters& state, const SmoothedParameters& live,
                                      const Channels& channels, int numSamples) noexcept
{
    Smoother smoother (state, live);

    if (numSamples <= 0 || smoother.settled)
        return 0;

    const Channels ch = channels;
    int i = 0;

    auto takeEight = [&smoother]() WITH_AVX
    {
        __m128 s[8];
        smoother.take<8> (s);
        return transposeEight (s);
    };

    if (numSamples >= 8)
    {
        EightParameters current = takeEight();

        for (; ! smoother.settled && i + 16 <= numSamples; i += 8)
        {
            const EightParameters following = takeEight();
            applyEight (current, ch, i);
            current = following;
        }

        applyEight (current, ch, i);
        i += 8;
    }

    if (! smoother.settled && i + 4 <= numSamples)
    {
        __m128 s[4];
        smoother.take<4> (s);
        applyFour (transpose (s[0], s[1], s[2], s[3]), ch, i);
        i += 4;
    }

    return smoother.finish (i, ch, numSamples, state);
}

/** applyConstantFourWide over eight lanes. */
template <bool withCopies>
WITH_AVX void applyConstantEightWide (const Coefficients& c, const Channels& channels,
                                      int numSamples) noexcept
{
    const Channels ch = channels;
    const __m256 balanceLeft = _mm256_set1_ps (c.balanceLeft), balanceRight = _mm256_set1_ps (c.balanceRight);
    const __m256 rotateLeft = _mm256_set1_ps (c.rotateLeft), rotateRight = _mm256_set1_ps (c.rotateRight);
    const __m256 sideGain = _mm256_set1_ps (c.sideGain), midGain = _mm256_set1_ps (c.midGain);
    const __m256 scale = _mm256_set1_ps (balanceScale), half = _mm256_set1_ps (0.5f);

    int i = 0;

    for (; i + 8 <= numSamples; i += 8)
    {
        const __m256 inL = _mm256_loadu_ps (ch.inL + i), inR = _mm256_loadu_ps (ch.inR + i);

        if constexpr (withCopies)
        {
            _mm256_storeu_ps (ch.inCopyL + i, inL);
            _mm256_storeu_ps (ch.inCopyR + i, inR);
        }

        const __m256 left = _mm256_mul_ps (_mm256_mul_ps (inL, balanceLeft), scale);
        const __m256 right = _mm256_mul_ps (_mm256_mul_ps (inR, balanceRight), scale);
        const __m256 side = _mm256_mul_ps (_mm256_mul_ps (_mm256_sub_ps (left, right), half), sideGain);
        const __m256 mid = _mm256_add_ps (left, right);
        const __m256 outL = _mm256_add_ps (_mm256_mul_ps (_mm256_mul_ps (rotateLeft, mid), midGain), side);
        const __m256 outR = _mm256_sub_ps (_mm256_mul_ps (_mm256_mul_ps (rotateRight, mid), midGain), side);

        _mm256_storeu_ps (ch.outL + i, outL);
        _mm256_storeu_ps (ch.outR + i, outR);

        if constexpr (withCopies)
        {
            _mm256_storeu_ps (ch.outCopyL + i, outL);
            _mm256_storeu_ps (ch.outCopyR + i, outR);
        }
    }

    // The rest (fewer than eight) on four lanes and one by one.
    applyConstantFourWide<withCopies> (c, ch.from (i), numSamples - i);
}

// Checked once, when the library loads: the audio thread only reads it.
const bool hasAvx = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
}();
#endif
} // namespace

void applyConstant (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
#if OVF_STEREO_MATRIX_AVX
    if (hasAvx)
    {
        if (copiesNameTheOutput (channels))
            applyConstantEightWide<false> (c, channels, numSamples);
        else
            applyConstantEightWide<true> (c, channels, numSamples);

        return;
    }
#endif
    applyConstantWithoutWideLanes (c, channels, numSamples);
}

void applyConstantWithoutAvx (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    applyConstantWithoutWideLanes (c, channels, numSamples);
}

int applySmoothing (SmoothedParameters& state, const SmoothedParameters& live, const Channels& channels,
                    int numSamples) noexcept
{
#if OVF_STEREO_MATRIX_AVX
    if (hasAvx)
        return applySmoothingEightWide (state, live, channels, numSamples);
#endif
    return applySmoothingFourWide (state, live, channels, numSamples);
}

int applySmoothingWithoutAvx (SmoothedParameters& state, const SmoothedParameters& live,
                              const Channels& channels, int numSamples) noexcept
{
    return applySmoothingFourWide (state, live, channels, numSamples);
}

} // namespace StereoMatrix
