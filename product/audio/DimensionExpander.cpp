/*
 * Sets up the expander's starting state: every low-pass section gets the same coefficients, then
 * the size takes one smoothing step before the taps are derived from it.
 */
#include "DimensionExpander.h"

namespace
{
/** A second-order low-pass (cookbook form) normalised to a0 = 1. */
BiquadCoefficients makeLowPass (double sampleRate, double frequency, double q)
{
    const double w0 = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const double cosW0 = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;

    BiquadCoefficients c;
    c.b0 = (float) ((1.0 - cosW0) * 0.5 / a0);
    c.b1 = (float) ((1.0 - cosW0) / a0);
    c.b2 = c.b0;
    c.a1 = (float) (-2.0 * cosW0 / a0);
    c.a2 = (float) ((1.0 - alpha) / a0);
    return c;
}
} // namespace

DimensionExpander::DimensionExpander()
{
    const auto coefficients = makeLowPass (44100.0, 1000.0, 0.5);

    for (auto& section : lowPass)
        section.coefficients = coefficients;

    moveSizeTowardsTarget();
    updateTaps();
}

void DimensionExpander::moveSizeTowardsTarget() noexcept
{
    // One step of the smoothing towards a size of 10 ms.
    size = size * 0.9995f + 0.005f;
}

void DimensionExpander::updateTaps() noexcept
{
    // Milliseconds to samples at 44.1 kHz, so size 10 gives 441.
    const float base = size * 44.1f;
    // Stays 0 up to size 1 and reaches 1 at size 2, fading in the three middle taps.
    const float c = juce::jlimit (0.0f, 1.0f, size - 1.0f);

    taps = {{{-1.0f, 1.0f, base},
             {c, -c, base * 1.18f},
             {-c, c, base * 1.39f},
             {1.0f, -1.0f, base * 1.64f},
             {-c, c, base * 1.87f}}};
}
