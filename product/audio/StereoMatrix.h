#pragma once

#include <cstdint>

/** The stereo matrix of the engine, shared by the engine and its reference
    tests: an equal-power balance for pan, then a mid/side matrix for width and
    rotation. Every constant is the exact float the sound was voiced with, and
    every expression keeps its order, so results are identical bit for bit on
    every build (the code is compiled without contraction into fused
    multiply-adds). */
namespace StereoMatrix
{

// Not 0.01 and 1/sqrt 2 and sqrt 2: these exact floats define the sound.
constexpr float smoothingInput = 0.00999999f; // 0x3c23d700
constexpr float smoothingKeep = 0.99f;        // 0x3f7d70a4
constexpr float midScale = 0.707f;            // 0x3f34fdf4
constexpr float balanceScale = 1.414f;        // 0x3fb4fdf4

/** One step of the per-sample parameter smoothing. */
inline float smooth (float live, float smoothed) noexcept
{
    return live * smoothingInput + smoothed * smoothingKeep;
}

/** The per-sample coefficients that width, rotation and pan turn into. */
struct Coefficients
{
    float sideGain;     // e
    float midGain;      // g
    float balanceLeft;  // sqrt (1 - l)
    float balanceRight; // sqrt (l)
    float rotateLeft;   // sqrt (1 - h)
    float rotateRight;  // sqrt (h)
};

Coefficients makeCoefficients (float width, float rotation, float pan) noexcept;

/** The matrix for one sample with given coefficients. */
inline void apply (const Coefficients& c, float inL, float inR, float& outL, float& outR) noexcept
{
    const float left = inL * c.balanceLeft * balanceScale;
    const float right = inR * c.balanceRight * balanceScale;
    const float side = (left - right) * 0.5f * c.sideGain;
    const float mid = left + right;
    outL = c.rotateLeft * mid * c.midGain + side;
    outR = c.rotateRight * mid * c.midGain - side;
}

/** The channels of one block: the matrix reads the input and writes the
    output, which may be the input. It also leaves a copy of the input as read
    and of the output as written where the copy pointers say, so that the
    display streams are filled in the same pass. A copy that is not wanted may
    name the output: each sample's copies are stored before its output. */
struct Channels
{
    const float* inL;
    const float* inR;
    float* outL;
    float* outR;
    float* inCopyL;
    float* inCopyR;
    float* outCopyL;
    float* outCopyR;

    Channels from (int offset) const noexcept
    {
        return {inL + offset,     inR + offset,     outL + offset,     outR + offset,
                inCopyL + offset, inCopyR + offset, outCopyL + offset, outCopyR + offset};
    }
};

/** The matrix over a block with settled parameters. When every copy names
    the output, only the output is stored. */
void applyConstant (const Coefficients& c, const Channels& channels, int numSamples) noexcept;

/** The same on the four-lane path; both must agree bit for bit. */
void applyConstantWithoutAvx (const Coefficients& c, const Channels& channels, int numSamples) noexcept;

/** The three smoothed parameters, in host-parameter order. */
struct SmoothedParameters
{
    float width, rotation, pan;
};

/** Smooths the parameters sample by sample and applies the matrix with the
    coefficients of each sample; state becomes the smoothed values after the
    last sample processed. Returns the number of samples processed before every
    parameter reached its fixed point (when that happens within the block, the
    remaining samples are left for applyConstant). */
int applySmoothing (SmoothedParameters& state, const SmoothedParameters& live, const Channels& channels,
                    int numSamples) noexcept;

/** The same on the four-lane path that every x86-64 CPU runs; applySmoothing
    takes a wider one where the CPU has it, and both must agree bit for bit. */
int applySmoothingWithoutAvx (SmoothedParameters& state, const SmoothedParameters& live,
                              const Channels& channels, int numSamples) noexcept;

} // namespace StereoMatrix
