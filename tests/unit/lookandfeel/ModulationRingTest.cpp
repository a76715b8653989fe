/*
 * Tests the colours given to modulation sources, the ring drawn around a slider for its modulation
 * depth, and the toggle button in a source's colour. The components are given a size, painted into
 * an image and judged by single pixels, so no window is needed. The colour table and the ring's
 * hit test are checked directly by value. paint renders a component, and ringPixel picks the place
 * on a painted ring that belongs to an angle.
 */
#include <ovf_plugin/lookandfeel/ModulationSourceButton.h>
#include <ovf_plugin/lookandfeel/SliderModulationRing.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace ovf;

namespace
{
juce::Image paint (juce::Component& component)
{
    // The image starts fully transparent, so a pixel the component leaves alone reads as 0, which
    // the ring test relies on to show that nothing was drawn.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** The ring's pixel at an angle (JUCE's: clockwise from 12 o'clock) in the middle of the 0.9 ring. */
juce::Colour ringPixel (const juce::Image& image, float radius, float angle)
{
    // With radius 53 and an angle 0.3 past the top, middle is 50.35 and the pixel read is (68, 5).
    const float middle = radius * 0.95f;
    const float c = (float) image.getWidth() * 0.5f;
    return image.getPixelAt (juce::roundToInt (c + middle * std::sin (angle)),
                             juce::roundToInt (c - middle * std::cos (angle)));
}
} // namespace

TEST (ModulationColours, KnownSourcesAndTheRest)
{
    // Names match by case: LFO1 has its own colour, while lfo1 and the empty name get the same
    // grey as LFO3.
    const std::pair<const char*, juce::uint32> cases[] = {
        {"LFO1", 0xff90ee90}, {"VEL", 0xffffa500},  {"LFO2", 0xffadd8e6}, {"HUMAN", 0xff9acd32},
        {"OPEN", 0xffff0000}, {"LFO3", 0xff555555}, {"lfo1", 0xff555555}, {"", 0xff555555},
    };

    for (auto& [name, colour] : cases)
        EXPECT_EQ (getModulationColour (name).getARGB(), colour) << name;
}

TEST (SliderModulationRing, AnswersOnlyInTheOuterQuarterOfItsSide)
{
    juce::Slider target;
    SliderModulationRing ring (&target);
    ring.setBounds (0, 0, 100, 100);

    // At width 100 a quarter is 25 pixels: side 1 takes x below 25, side 2 takes x above 75, and
    // side 0 answers even at x 99.
    const std::tuple<int, int, bool> cases[] = {
        {1, 10, true},  {1, 24, true}, {1, 25, false}, {1, 50, false}, {1, 90, false},
        {2, 75, false}, {2, 76, true}, {2, 10, false}, {0, 99, true},
    };

    for (auto& [side, x, hits] : cases)
    {
        ring.side = side;
        EXPECT_EQ (ring.hitTest (x, 50), hits) << side << " " << x;
    }
}

TEST (SliderModulationRing, DrawsTrackAndArcByItsSourceAndDepth)
{
    juce::Slider target;
    target.setRange (0.0, 1.0);
    SliderModulationRing ring (&target);
    ring.setRange (0.0, 1.0);
    ring.setBounds (0, 0, 106, 106);
    ring.side = 2; // full radius 53

    const float end = juce::MathConstants<float>::pi * 2.8f;
    const float radius = 53.0f, top = juce::MathConstants<float>::twoPi;
    const juce::Colour track (0xff303030);
    // Full brightness scales the largest channel, 0xee, up to 0xff and the others with it, so 0x90
    // becomes 0x9a.
    const auto lit = getModulationColour ("LFO1").withBrightness (1.0f).getARGB(); // 0xff9aff9a

    struct Case
    {
        const char* source;
        double targetValue, depth;
        float probeAngle;
        juce::uint32 expected; // 0: nothing drawn
    };

    // The target's value sets where the arc begins, and the depth sets how far and which way it
    // runs: 0.75 lights the pixel after the top, 0.25 the one before it. For CLEAR, 0x58 (88) lies
    // midway between the track's 48 and a grey of 128.
    const Case cases[] = {
        {"", 0.5, 1.0, top + 0.3f, 0},
        {"LFO1", 0.5, 0.75, top + 0.3f, lit}, // a quarter of the range up from the middle
        {"LFO1", 0.5, 0.75, top - 0.3f, track.getARGB()},
        {"LFO1", 0.5, 0.25, top - 0.3f, lit},
        {"LFO1", 1.0, 1.0, end - 0.1f, track.getARGB()}, // the tip stops at the end: no arc
        {"CLEAR", 0.5, 1.0, top + 0.3f, 0xff585858},     // grey arc at half alpha over the track
    };

    for (auto& c : cases)
    {
        ring.sourceName = c.source;
        ring.ringColour = getModulationColour (c.source);
        target.setValue (c.targetValue, juce::dontSendNotification);
        ring.setValue (c.depth, juce::dontSendNotification);

        const auto pixel = ringPixel (paint (ring), radius, c.probeAngle);
        EXPECT_EQ (pixel.getARGB(), c.expected)
            << c.source << " " << c.depth << " " << std::hex << pixel.getARGB();
    }
}

TEST (ModulationSourceButton, OnAndOffSwapTheColours)
{
    ModulationSourceButton button ("VEL", getModulationColour ("VEL"));
    button.setBounds (0, 0, 40, 16);

    for (bool on : {false, true})
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (button);
        // (2, 2) lies inside the outline, and (0, 8) is on the left edge halfway down, away from
        // the corners.
        const auto fill = image.getPixelAt (2, 2), edge = image.getPixelAt (0, 8);

        EXPECT_EQ (fill.getARGB(), on ? 0xffffa500 : 0xff101010) << on;
        EXPECT_EQ (edge.getARGB(), on ? 0xff101010 : 0xffffa500) << on;
    }
}
