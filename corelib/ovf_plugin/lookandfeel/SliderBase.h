#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The slider every framework slider derives from. It turns values into the
    text a user reads and typed text back into values (percent, decibels, note
    names, "OFF", decimals and a unit suffix) and lights its caption while the
    mouse is over it. */
class SliderBase : public juce::Slider
{
public:
    SliderBase() = default;
    ~SliderBase() override = default;

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** The value is a linear gain shown in decibels. */
    bool dbMode = false;
    /** The value is shown as percent of the range. */
    bool percentMode = false;
    /** Zero (in percent mode: the range start) is shown as "OFF". */
    bool showZeroAsOff = false;
    /** The value is a frequency in Hz that may be shown and typed as a note name. */
    bool noteMode = false;
    /** Suffix of plain numbers. */
    juce::String units;
    /** Decimals of plain numbers; 0 shows whole numbers. */
    int decimalPlaces = 1;
    /** A knob's value arc starts at the middle of the travel. */
    bool midpointMode = false;
    /** The caption that lights up with the slider; not owned. */
    juce::Component* attachedLabel = nullptr;

private:
    juce::String formatNumber (double value) const;

    JUCE_DECLARE_NON_COPYABLE (SliderBase)
};

} // namespace ovf
