/*
 * Reads the live value as a smoothing target, limited by the representation if there is one;
 * non-finite values yield smoothed.
 */
#include "ParameterSmoothingRecords.h"

#include "parameters.h"

#include <cmath>

namespace ovf
{

float ParameterSmoothingRecord::readLiveTarget() const noexcept
{
    const float value = live->load (std::memory_order_relaxed);

    if (! std::isfinite (value))
        return smoothed;

    return representation != nullptr ? representation->limit (value) : value;
}

} // namespace ovf
