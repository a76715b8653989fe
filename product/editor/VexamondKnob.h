#pragma once

#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/lookandfeel/Knob.h>

/** The product's rotary knob, its own look-and-feel: a drop shadow, a knurled
    ring that turns with the value, a two-tone cap in the knob's colour, a
    white pointer, tick marks and three small captions at the ends and the top
    of the arc. */
class VexamondKnob : public ovf::Knob, public juce::LookAndFeel_V4
{
public:
    VexamondKnob();
    ~VexamondKnob() override;

    /** The captions at the start, the end and above the top of the arc; empty ones are not drawn. */
    void setLabels (const juce::String& left, const juce::String& right, const juce::String& mid);

    void setKnobColour (juce::Colour newColour);
    juce::Colour getKnobColour() const noexcept { return colour; }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider& slider) override;

    juce::String leftLabel, rightLabel, midPointLabel;

private:
    SharedEmbeddedFonts fonts;
    juce::Colour colour {0xff808080};

    JUCE_DECLARE_NON_COPYABLE (VexamondKnob)
};
