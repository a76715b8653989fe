#pragma once

#include <resources/EmbeddedFonts.h>

#include <juce_gui_basics/juce_gui_basics.h>

/** The decibel readout above the product's level meters. The bars that feed
    it write its peak, hold counter and dirty flag while they paint; it
    repaints itself at most every 250 ms, and only when a bar changed it. */
class MeterPeakValue : public juce::Component, public juce::Timer
{
public:
    MeterPeakValue();
    ~MeterPeakValue() override;

    /** The peak as text: its decibels with one decimal place. */
    juce::String getText() const;

    /** Red once the peak exceeds 0.999, grey below. */
    juce::Colour getTextColour() const;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    float peak = 0.0f;
    int holdCounter = 0;
    bool dirty = true;

private:
    SharedEmbeddedFonts fonts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPeakValue)
};
