#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The value that a slider shows over itself while it is dragged: a dark band
    across the slider's middle that hides itself 750 ms after the last drag
    movement. A child of its slider; it never takes mouse clicks. */
class PopupKnobValue : public juce::Component, public juce::Timer
{
public:
    PopupKnobValue();
    ~PopupKnobValue() override;

    /** Where the band sits inside a slider of that size. */
    static juce::Rectangle<int> getBandWithin (int sliderWidth, int sliderHeight);

    /** One drag movement of the slider that holds it: lays the band out over
        the parent, shows the text on top without taking focus and restarts
        the 750 ms until it hides. */
    void showDraggedValue (const juce::String& valueText);

    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

    /** Hides the band: what the timer does once the drag has rested. */
    void timerCallback() override;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupKnobValue)
};

} // namespace ovf
