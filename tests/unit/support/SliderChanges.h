#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovftest
{

/** Counts the value changes a slider reports while it lives. */
class SliderChanges : private juce::Slider::Listener
{
public:
    explicit SliderChanges (juce::Slider& sliderToWatch) : slider (sliderToWatch)
    {
        slider.addListener (this);
    }
    ~SliderChanges() override { slider.removeListener (this); }

    int count = 0;

private:
    void sliderValueChanged (juce::Slider*) override { ++count; }

    juce::Slider& slider;
};

/** Texts that JUCE reads as no finite number. */
inline const char* const nonFiniteTexts[] = {"nan", "inf", "-inf", "1e999"};

} // namespace ovftest
