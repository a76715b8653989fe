#pragma once

#include "MeterPeakValue.h"

#include <ovf_plugin/lookandfeel/FlexibleMeter.h>

/** One channel's bar of the product's level meters: the framework's bar with
    1 dB segments all the way down, in the product's colours. */
class FlexibleMeter : public ovf::ovf::FlexibleMeter
{
public:
    FlexibleMeter();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlexibleMeter)
};
