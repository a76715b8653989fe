/*
 * Implements a transparent-centred rotary slider whose arc shows modulation depth relative to
 * another slider's current value. The ring owns its drawing class, which finds its way back to the
 * ring by a cast and reads the target at each paint.
 */
#include "SliderModulationRing.h"

namespace ovf
{

SliderModulationRing::SliderModulationRing (juce::Slider* modulatedSlider) : target (modulatedSlider)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setLookAndFeel (&ringLaf);
}

SliderModulationRing::~SliderModulationRing()
{
    // The ring's look is a member and is destroyed before the Slider base, so the base must let go
    // of it first.
    setLookAndFeel (nullptr);
}

bool SliderModulationRing::hitTest (int x, int)
{
    // At a width of 80, side 1 answers for x below 20 and the other side for x above 60.
    if (side == 1)
        return x < getWidth() / 4;

    return x > 3 * getWidth() / 4;
}

void LafModulationRingA::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float startAngle, float endAngle,
                                           juce::Slider& slider)
{
    auto* ring = dynamic_cast<SliderModulationRing*> (&slider);

    // A ring without a source draws nothing, not even its track.
    if (ring == nullptr || ring->sourceName.isEmpty())
        return;

    const float range = endAngle - startAngle;
    auto* target = ring->target;
    const float targetProportion =
        target != nullptr ? (float) target->valueToProportionOfLength (target->getValue()) : 0.0f;
    // Depth is measured against the whole range. With the target at 0.25 and the ring at 0.75, the
    // arc runs from 25 to 75 percent of the travel. At 1.0 it would reach 125 percent and is held
    // at the end angle; at 0.5 it has no length.
    const float base = startAngle + range * targetProportion;
    const float tip =
        juce::jmax (startAngle, juce::jmin (endAngle, base + (2.0f * sliderPos - 1.0f) * range));

    const int radius = juce::jmin (width / 2, height / 2) - (ring->side == 1 ? 3 : 0);
    const auto box = juce::Rectangle<float> ((float) (2 * radius), (float) (2 * radius))
                         .withCentre (juce::Rectangle<int> (x, y, width, height).toFloat().getCentre());

    const bool active = ring->isEnabled() && ring->sourceName != "CLEAR";

    juce::Path track;
    // The 0.9 is the inner radius as a share of the outer, which leaves a thin band.
    track.addPieSegment (box, startAngle, endAngle, 0.9f);
    g.setColour (juce::Colour (0xff303030));
    g.fillPath (track);

    juce::Path modulation;
    modulation.addPieSegment (box, base, tip, 0.9f);
    g.setColour (active ? ring->ringColour.withBrightness (1.0f) : juce::Colour (0x80808080));
    g.fillPath (modulation);

    g.setColour (juce::Colour (active ? 0x80101010 : 0x80808080));
    g.strokePath (track, juce::PathStrokeType (active ? 1.0f : 0.3f));
}

} // namespace ovf
