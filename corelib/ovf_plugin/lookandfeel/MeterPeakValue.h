#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{
namespace ovf
{

/** The decibel readout of the framework's level meters. The bars that feed it
    write its peak, hold counter and dirty flag while they paint; it repaints
    itself at most every 250 ms, and only when a bar changed it. */
class MeterPeakValue : public juce::Component, public ::ovf::AlignedTimer
{
public:
    /** quietColour: the text's colour while the peak stays below clipping. */
    explicit MeterPeakValue (juce::Colour quietColour = juce::Colour (0xffd3d3d3));
    ~MeterPeakValue() override;

    /** The peak as text: its decibels with one decimal place. */
    juce::String getText() const;

    /** Red once the peak exceeds 0.999, the quiet colour below. */
    juce::Colour getTextColour() const;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    float peak = 0.0f;
    int holdCounter = 0;
    bool dirty = true;

protected:
    /** The font the readout paints its text in. */
    virtual juce::Font getReadoutFont (const juce::Graphics& g) const;

private:
    juce::Colour quietColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPeakValue)
};

} // namespace ovf
} // namespace ovf
