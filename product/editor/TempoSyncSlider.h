#pragma once

#include "VexamondKnob.h"

/** A product knob whose value is an index into the tempo-synchronised LFO
    rates, shown as the rate's label. */
class TempoSyncSlider : public VexamondKnob
{
public:
    juce::String getTextFromValue (double value) override;
};
