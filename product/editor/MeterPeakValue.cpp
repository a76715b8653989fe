#include "MeterPeakValue.h"

MeterPeakValue::MeterPeakValue()
{
    startTimer (250);
}

MeterPeakValue::~MeterPeakValue()
{
    stopTimer();
}

juce::String MeterPeakValue::getText() const
{
    return juce::String (20.0f * std::log10 (peak), 1);
}

juce::Colour MeterPeakValue::getTextColour() const
{
    return peak > 0.999f ? juce::Colour (0xffff0000) : juce::Colour (0xff767676);
}

void MeterPeakValue::paint (juce::Graphics& g)
{
    g.setFont (juce::Font (fonts->regular).withHeight (12.0f));
    g.setColour (getTextColour());
    g.drawText (getText(), getLocalBounds(), juce::Justification::centred, false);
}

void MeterPeakValue::timerCallback()
{
    if (dirty)
        repaint();

    dirty = false;
}
