#pragma once

#include "StereoMatrix.h"

#include <immintrin.h>

/** The stereo matrix over SIMD lanes, written once for any lane width. Each
    lane runs the same IEEE operations as the scalar form, in the same order, so
    every width gives the same bits.

    Included by the four-lane and the eight-lane source, which are compiled for
    different instruction sets: everything here has internal linkage, so that
    neither can take the other's copy of an inline function. */
namespace StereoMatrix
{

/** The eight-lane forms, compiled for AVX; callers check the CPU first. */
void applyConstantEightLanes (const Coefficients& c, const Channels& channels, int numSamples) noexcept;
int applySmoothingEightLanes (SmoothedParameters& state, const SmoothedParameters& live,
                              const Channels& channels, int numSamples) noexcept;

namespace
{

/** Four lanes (SSE), which every x86-64 CPU has. */
struct FourLanes
{
    using Vector = __m128;
    static constexpr int width = 4;

    static Vector broadcast (float x) noexcept { return _mm_set1_ps (x); }
    static Vector load (const float* p) noexcept { return _mm_loadu_ps (p); }
    static void store (float* p, Vector v) noexcept { _mm_storeu_ps (p, v); }
    static Vector min (Vector a, Vector b) noexcept { return _mm_min_ps (a, b); }
    static Vector max (Vector a, Vector b) noexcept { return _mm_max_ps (a, b); }
    static Vector sqrt (Vector a) noexcept { return _mm_sqrt_ps (a); }
};

#ifdef __AVX__
/** Eight lanes (AVX), in the source compiled for it. */
struct EightLanes
{
    using Vector = __m256;
    static constexpr int width = 8;

    static Vector broadcast (float x) noexcept { return _mm256_set1_ps (x); }
    static Vector load (const float* p) noexcept { return _mm256_loadu_ps (p); }
    static void store (float* p, Vector v) noexcept { _mm256_storeu_ps (p, v); }
    static Vector min (Vector a, Vector b) noexcept { return _mm256_min_ps (a, b); }
    static Vector max (Vector a, Vector b) noexcept { return _mm256_max_ps (a, b); }
    static Vector sqrt (Vector a) noexcept { return _mm256_sqrt_ps (a); }
};
#endif

// The arithmetic below uses the compiler's lane-wise operators on the vector
// types: one IEEE operation per lane, never contracted (the product is
// compiled without fused multiply-adds).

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

/** Whether every copy names the output: nothing then needs storing but the output. */
inline bool copiesNameTheOutput (const Channels& ch) noexcept
{
    return ch.inCopyL == ch.outL && ch.inCopyR == ch.outR && ch.outCopyL == ch.outL && ch.outCopyR == ch.outR;
}

/** Reads a group of input samples of each channel and leaves their copies.
    The group is loaded before anything of it is stored, so the output (or a
    copy) may be the input. */
template <typename Lanes, bool withCopies>
inline void loadGroup (const Channels& ch, int i, typename Lanes::Vector& inL,
                       typename Lanes::Vector& inR) noexcept
{
    inL = Lanes::load (ch.inL + i);
    inR = Lanes::load (ch.inR + i);

    if constexpr (withCopies)
    {
        Lanes::store (ch.inCopyL + i, inL);
        Lanes::store (ch.inCopyR + i, inR);
    }
}

template <typename Lanes, bool withCopies>
inline void storeGroup (const Channels& ch, int i, typename Lanes::Vector outL,
                        typename Lanes::Vector outR) noexcept
{
    Lanes::store (ch.outL + i, outL);
    Lanes::store (ch.outR + i, outR);

    if constexpr (withCopies)
    {
        Lanes::store (ch.outCopyL + i, outL);
        Lanes::store (ch.outCopyR + i, outR);
    }
}

/** The matrix over a block with settled parameters: whole groups of lanes,
    then the rest on four lanes and one by one. */
template <typename Lanes, bool withCopies>
void applyConstantLanes (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    using V = typename Lanes::Vector;

    // A local copy stays in registers: the compiler cannot tell that the
    // stores of samples leave the pointers alone.
    const Channels ch = channels;
    const V balanceLeft = Lanes::broadcast (c.balanceLeft), balanceRight = Lanes::broadcast (c.balanceRight);
    const V rotateLeft = Lanes::broadcast (c.rotateLeft), rotateRight = Lanes::broadcast (c.rotateRight);
    const V sideGain = Lanes::broadcast (c.sideGain), midGain = Lanes::broadcast (c.midGain);
    const V scale = Lanes::broadcast (balanceScale), half = Lanes::broadcast (0.5f);

    int i = 0;

    for (; i + Lanes::width <= numSamples; i += Lanes::width)
    {
        V inL, inR;
        loadGroup<Lanes, withCopies> (ch, i, inL, inR);

        const V left = inL * balanceLeft * scale;
        const V right = inR * balanceRight * scale;
        const V side = (left - right) * half * sideGain;
        const V mid = left + right;
        storeGroup<Lanes, withCopies> (ch, i, rotateLeft * mid * midGain + side,
                                       rotateRight * mid * midGain - side);
    }

    if constexpr (Lanes::width > FourLanes::width)
    {
        applyConstantLanes<FourLanes, withCopies> (c, ch.from (i), numSamples - i);
    }
    else
    {
        for (; i < numSamples; ++i)
            applyOne (c, ch, i);
    }
}

template <typename Lanes>
void applyConstantOnLanes (const Coefficients& c, const Channels& channels, int numSamples) noexcept
{
    if (copiesNameTheOutput (channels))
        applyConstantLanes<Lanes, false> (c, channels, numSamples);
    else
        applyConstantLanes<Lanes, true> (c, channels, numSamples);
}

/** Width, rotation and pan of a group of samples, one sample per lane. */
template <typename Lanes> struct LaneParameters
{
    typename Lanes::Vector w, r, p;
};

/** The matrix for a group of samples with their own parameters. */
template <typename Lanes>
inline void applyGroup (const LaneParameters<Lanes>& parameters, const Channels& ch, int i) noexcept
{
    using V = typename Lanes::Vector;
    const V one = Lanes::broadcast (1.0f), two = Lanes::broadcast (2.0f), half = Lanes::broadcast (0.5f);
    const V w = parameters.w;

    // min and max give the same floats as the three-way width curve: up to 1
    // the stretched line lies under w, and from 2 on it reaches 3 or more.
    const V stretched = two * w - one;
    const V sideGain = Lanes::min (Lanes::max (w, stretched), Lanes::broadcast (3.0f));
    const V midReduction = Lanes::max (w - two, Lanes::broadcast (0.0f));
    const V midGain = (one - midReduction) * Lanes::broadcast (midScale);

    const V l = (parameters.p + one) * half;
    const V h = (parameters.r + one) * half;
    const V scale = Lanes::broadcast (balanceScale);

    V inL, inR;
    loadGroup<Lanes, true> (ch, i, inL, inR);
    const V left = inL * Lanes::sqrt (one - l) * scale;
    const V right = inR * Lanes::sqrt (l) * scale;
    const V side = (left - right) * half * sideGain;
    const V mid = left + right;

    storeGroup<Lanes, true> (ch, i, Lanes::sqrt (one - h) * mid * midGain + side,
                             Lanes::sqrt (h) * mid * midGain - side);
}

/** Four consecutive smoothing steps, one per vector of (width, rotation,
    pan, unused), turned into one vector per parameter. */
inline LaneParameters<FourLanes> transpose (const __m128* s) noexcept
{
    const __m128 wr01 = _mm_unpacklo_ps (s[0], s[1]), wr23 = _mm_unpacklo_ps (s[2], s[3]);
    const __m128 p01 = _mm_unpackhi_ps (s[0], s[1]), p23 = _mm_unpackhi_ps (s[2], s[3]);
    return {_mm_movelh_ps (wr01, wr23), _mm_movehl_ps (wr23, wr01), _mm_movelh_ps (p01, p23)};
}

#ifdef __AVX__
/** Eight consecutive steps: 0 to 3 in the low halves and 4 to 7 in the high
    halves, then the same transposition as for four. */
inline LaneParameters<EightLanes> transposeEight (const __m128* s) noexcept
{
    __m256 t[4];

    for (int j = 0; j < 4; ++j)
        t[j] = _mm256_insertf128_ps (_mm256_castps128_ps256 (s[j]), s[j + 4], 1);

    const __m256 wr01 = _mm256_unpacklo_ps (t[0], t[1]), wr23 = _mm256_unpacklo_ps (t[2], t[3]);
    const __m256 p01 = _mm256_unpackhi_ps (t[0], t[1]), p23 = _mm256_unpackhi_ps (t[2], t[3]);
    return {_mm256_shuffle_ps (wr01, wr23, _MM_SHUFFLE (1, 0, 1, 0)),
            _mm256_shuffle_ps (wr01, wr23, _MM_SHUFFLE (3, 2, 3, 2)),
            _mm256_shuffle_ps (p01, p23, _MM_SHUFFLE (1, 0, 1, 0))};
}
#endif

/** Eight steps as the parameters of the groups of lanes they cover. */
template <typename Lanes> inline void transposeSteps (const __m128* s, LaneParameters<Lanes>* groups) noexcept
{
    if constexpr (Lanes::width == FourLanes::width)
    {
        groups[0] = transpose (s);
        groups[1] = transpose (s + 4);
    }
#ifdef __AVX__
    else
    {
        groups[0] = transposeEight (s);
    }
#endif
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

/** The smoothing of a block in steps of eight samples over groups of lanes;
    a last group of four takes four lanes, the rest goes one by one. */
template <typename Lanes>
int applySmoothingOnLanes (SmoothedParameters& state, const SmoothedParameters& live,
                           const Channels& channels, int numSamples) noexcept
{
    constexpr int groups = 8 / Lanes::width;
    Smoother smoother (state, live);

    if (numSamples <= 0 || smoother.settled)
        return 0;

    // A local copy stays in registers: the compiler cannot tell that the
    // stores of samples leave the pointers alone.
    const Channels ch = channels;
    int i = 0;

    auto takeEight = [&smoother] (LaneParameters<Lanes>* parameters)
    {
        __m128 s[8];
        smoother.take<8> (s);
        transposeSteps (s, parameters);
    };

    auto applyEight = [&ch] (const LaneParameters<Lanes>* parameters, int start)
    {
        for (int g = 0; g < groups; ++g)
            applyGroup (parameters[g], ch, start + g * Lanes::width);
    };

    if (numSamples >= 8)
    {
        // The recurrence of the next eight samples comes before the matrix of
        // the current eight, so that it is first in line for the arithmetic units.
        LaneParameters<Lanes> current[groups];
        takeEight (current);

        for (; ! smoother.settled && i + 16 <= numSamples; i += 8)
        {
            LaneParameters<Lanes> following[groups];
            takeEight (following);
            applyEight (current, i);

            for (int g = 0; g < groups; ++g)
                current[g] = following[g];
        }

        applyEight (current, i);
        i += 8;
    }

    if (! smoother.settled && i + 4 <= numSamples)
    {
        __m128 s[4];
        smoother.take<4> (s);
        applyGroup (transpose (s), ch, i);
        i += 4;
    }

    return smoother.finish (i, ch, numSamples, state);
}

} // namespace
} // namespace StereoMatrix
