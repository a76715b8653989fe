#include "TempoSyncSlider.h"

#include <ovf_dsp/modulators/TempoSyncRates.h>

#include <cmath>

juce::String TempoSyncSlider::getTextFromValue (double value)
{
    using namespace ovf::TempoSyncRates;

    // The slider's range stays inside the table; anything else shows the nearest end.
    const double limited = std::isnan (value) ? 0.0 : juce::jlimit (0.0, (double) (numRates - 1), value);
    return rates[(int) limited].name;
}
