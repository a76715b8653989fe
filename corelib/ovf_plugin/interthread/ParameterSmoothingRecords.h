#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ovf
{

class ParameterRepresentation;

/** A value limited to minimum..maximum, NaN reading as the minimum: how every
    host parameter keeps to its range. */
inline float limitToRange (float value, float minimum, float maximum) noexcept
{
    if (value < minimum || std::isnan (value))
        return minimum;

    return maximum < value ? maximum : value;
}

/** One host parameter as the engine sees it: the value the host or the editor
    last set, and the engine's smoothed copy of it. */
struct ParameterSmoothingRecord
{
    /** The value the engine smooths towards: the live value limited to the
        parameter's range. A value that is not finite is not taken: the target
        stays where the smoothing is, so one bad value cannot poison the
        smoothed state for good. Inline, with the range kept here: the engine
        reads every parameter at every block. */
    float readLiveTarget() const noexcept
    {
        const float value = live->load (std::memory_order_relaxed);

        if (! std::isfinite (value))
            return smoothed;

        return limitToRange (value, minimum, maximum);
    }

    ParameterRepresentation* representation = nullptr;
    std::atomic<float>* live = nullptr;
    float smoothed = 0.0f;
    float smoothedCopy = 0.0f;
    /** The representation's range; unlimited without one. */
    float minimum = -std::numeric_limits<float>::infinity();
    float maximum = std::numeric_limits<float>::infinity();
};

/** The three smoothing records in host-parameter order and the per-block
    sample counter, owned by the parameter bridge. */
struct ParameterSmoothingRecords
{
    static constexpr int numParameters = 3;

    ParameterSmoothingRecord records[numParameters];
    int32_t sampleCounter = 0;
};

} // namespace ovf
