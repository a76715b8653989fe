#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

/** What the engine plays, written from the sound's definition, for checking
    the built plug-ins' output. */
namespace EngineFormulas
{
using Frame = HostedPlugin::Frame;
inline constexpr float tolerance = 1.0e-4f;

/** The stereo matrix for smoothed parameters in their own ranges, written
    from the sound's definition with its exact float constants. */
inline Frame matrix (Frame in, float width, float rotation, float pan)
{
    const float sideGain = width <= 1.0f ? width : (width < 2.0f ? 2.0f * width - 1.0f : 3.0f);
    const float midGain = (1.0f - (width > 2.0f ? width - 2.0f : 0.0f)) * 0.707f;
    const float balance = (pan + 1.0f) * 0.5f;
    const float left = in.left * std::sqrt (1.0f - balance) * 1.414f;
    const float right = in.right * std::sqrt (balance) * 1.414f;
    const float rotate = (rotation + 1.0f) * 0.5f;
    const float side = (left - right) * 0.5f * sideGain;
    const float mid = left + right;
    return {std::sqrt (1.0f - rotate) * mid * midGain + side, std::sqrt (rotate) * mid * midGain - side};
}

/** The engine's smoothed copies of the three host parameters, followed
    sample by sample in its float arithmetic. The input weight is 0.00999999,
    not 0.01, so they come to rest near live * 0.999999, within a band of a
    few millionths that depends on where they came from. At the ends of the
    ranges a square root turns that into about -55 dB on the far side, so the
    test follows the same history as the engine. */
struct SmoothedParameters
{
    // A fresh instance starts exactly at the defaults.
    float width = 1.0f, rotation = 0.0f, pan = 0.0f;

    void step (float liveWidth, float liveRotation, float livePan)
    {
        width = liveWidth * 0.00999999f + width * 0.99f;
        rotation = liveRotation * 0.00999999f + rotation * 0.99f;
        pan = livePan * 0.00999999f + pan * 0.99f;
    }

    /** Host values as the plug-in maps them: normalised * range + minimum. */
    void follow (float normalisedWidth, float normalisedRotation, float normalisedPan)
    {
        for (int i = 0; i < HostedPlugin::settleSamples; ++i)
            step (normalisedWidth * 3.0f, normalisedRotation * 2.0f - 1.0f, normalisedPan * 2.0f - 1.0f);
    }

    Frame apply (Frame in) const { return matrix (in, width, rotation, pan); }
};

/** The matrix after the default parameters have run for a while. */
inline Frame defaultMatrix (Frame in)
{
    SmoothedParameters engine;
    engine.follow (1.0f / 3.0f, 0.5f, 0.5f);
    return engine.apply (in);
}

inline void expectFrame (Frame got, Frame expected)
{
    // NaN marks a channel that is not checked.
    if (! std::isnan (expected.left))
    {
        EXPECT_NEAR (got.left, expected.left, tolerance);
    }

    if (! std::isnan (expected.right))
    {
        EXPECT_NEAR (got.right, expected.right, tolerance);
    }
}

/** Every frame of a block of constant input against one expected frame;
    reports the first that differs. */
inline void expectBlock (const juce::AudioBuffer<float>& block, Frame expected)
{
    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const Frame got {block.getSample (0, i), block.getSample (1, i)};

        if (std::abs (got.left - expected.left) > tolerance ||
            std::abs (got.right - expected.right) > tolerance)
        {
            ADD_FAILURE() << "sample " << i << ": (" << got.left << ", " << got.right << "), expected ("
                          << expected.left << ", " << expected.right << ")";
            return;
        }
    }
}

} // namespace EngineFormulas
