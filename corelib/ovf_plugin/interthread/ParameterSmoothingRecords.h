#pragma once

#include <atomic>
#include <cstdint>

namespace ovf
{

class ParameterRepresentation;

/** One host parameter as the engine sees it: the value the host or the editor
    last set, and the engine's smoothed copy of it. */
struct ParameterSmoothingRecord
{
    /** The value the engine smooths towards: the live value limited to the
        parameter's range. A value that is not finite is not taken: the target
        stays where the smoothing is, so one bad value cannot poison the
        smoothed state for good. */
    float readLiveTarget() const noexcept;

    ParameterRepresentation* representation = nullptr;
    std::atomic<float>* live = nullptr;
    float smoothed = 0.0f;
    float smoothedCopy = 0.0f;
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
