#pragma once

#include "LookAndFeelOV.h"

namespace ovf
{

/** Draws a SliderModulationRing: a thin arc around the modulated slider from
    the slider's own angle to the modulated end. */
class LafModulationRingA : public LookAndFeelOV
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider& slider) override;
};

/** A ring laid over a modulated slider that shows and sets how strongly one
    modulation source moves it. Its proportion is the depth: 0.5 is none, 0 and
    1 the full range down or up. It answers the mouse only in the outer quarter
    of its side, so clicks in the middle reach the slider beneath. */
class SliderModulationRing : public juce::Slider
{
public:
    explicit SliderModulationRing (juce::Slider* modulatedSlider);
    ~SliderModulationRing() override;

    bool hitTest (int x, int y) override;

    juce::Colour ringColour {0xffff0000};
    /** 1: the left quarter answers and the ring is 3 pixels smaller; else the right quarter. */
    int side = 1;
    juce::Slider* target;
    /** The assigned source ("LFO1", "VEL", ...), "CLEAR", or empty for none. */
    juce::String sourceName;

private:
    LafModulationRingA ringLaf;

    JUCE_DECLARE_NON_COPYABLE (SliderModulationRing)
};

} // namespace ovf
