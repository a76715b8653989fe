/*
 * Shows a peak level as decibel text, polling a dirty flag on a timer so that frequent level
 * changes cost few repaints.
 */
#include "MeterPeakValue.h"

namespace ovf
{
namespace ovf
{

MeterPeakValue::MeterPeakValue (juce::Colour quiet) : quietColour (quiet)
{
    startTimer (250);
}

MeterPeakValue::~MeterPeakValue()
{
    stopTimer();
}

juce::String MeterPeakValue::getText() const
{
    // Peak is a linear gain: 0.5 reads -6.0 and 1.0 reads 0.0. Zero has no floor and yields minus
    // infinity.
    return juce::String (20.0f * std::log10 (peak), 1);
}

juce::Colour MeterPeakValue::getTextColour() const
{
    return peak > 0.999f ? juce::Colour (0xffff0000) : quietColour;
}

void MeterPeakValue::paint (juce::Graphics& g)
{
    g.setFont (getReadoutFont (g));
    g.setColour (getTextColour());
    g.drawText (getText(), getLocalBounds(), juce::Justification::centred, false);
}

juce::Font MeterPeakValue::getReadoutFont (const juce::Graphics& g) const
{
    return g.getCurrentFont().withHeight (10.0f);
}

void MeterPeakValue::timerCallback()
{
    if (dirty)
        repaint();

    dirty = false;
}

} // namespace ovf
} // namespace ovf
