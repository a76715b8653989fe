#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ovf
{

class Fader;

/** Draws a Fader as a mixing-desk fader: a grooved track with a scale, a
    coloured bar up to the value and a ribbed cap that casts a shadow. The
    geometry is kept between paints; a new value moves only cap and bar. */
class FaderLaf : public juce::LookAndFeel_V1
{
public:
    /** Where everything sits for a drawing area; the cap and bar for a value. */
    struct Geometry
    {
        juce::Rectangle<float> track, groove;
        float capHeight = 0.0f;
        float travel = 0.0f;
        int capLineCount = 0;
        float capLineSpacing = 0.0f;
        std::array<float, 11> scale {};

        juce::Rectangle<float> capFor (float proportion) const;
        juce::Rectangle<float> barFor (float proportion) const;
        /** The line of the slider's reset value, at proportion d from the bottom. */
        float markerY (float proportion) const;
    };

    static Geometry computeGeometry (juce::Rectangle<float> area);

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    const Geometry& getGeometry() const noexcept { return geometry; }

private:
    void updateCap (float proportion, juce::Colour capColour);

    Geometry geometry;
    int lastWidth = -1, lastHeight = -1;
    float lastProportion = -1.0f;
    juce::Colour lastCapColour;
    juce::Rectangle<float> cap, bar;
    juce::Path capPath, barPath, groovePath;
    juce::ColourGradient capGradient;
};

} // namespace ovf
