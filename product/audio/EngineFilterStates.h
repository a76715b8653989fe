#pragma once

#include <array>
#include <cstdint>

/** The coefficients of one second-order section (a0 normalised to 1). */
struct BiquadCoefficients
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

/** The last two inputs and outputs of one second-order section. */
struct BiquadHistory
{
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

struct BiquadSection
{
    BiquadCoefficients coefficients;
    BiquadHistory history;
};

/** A cascade of up to ten sections and the value it last produced. */
struct FilterCascadeState
{
    static constexpr int numSections = 10;

    std::array<BiquadSection, numSections> sections {};
    float lastOutput = 0.0f;
};

/** The engine's filter cascades: two groups of four, and two control words. */
struct FilterCascadeBank
{
    static constexpr int numGroups = 2;
    static constexpr int cascadesPerGroup = 4;

    std::array<uint32_t, 2> controlWords {};
    std::array<std::array<FilterCascadeState, cascadesPerGroup>, numGroups> groups {};
};
