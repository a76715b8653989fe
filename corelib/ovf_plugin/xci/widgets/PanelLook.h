#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The framework's standard text font and vertical gradient, as the panels use
    them. They equal the look-and-feel's getStandardFont (0) and
    fillVerticalGradient, which these stand in for until the panels call those. */
namespace panellook
{
inline juce::Font standardFont()
{
    return juce::Font ("Segoe UI", "Bold", 12.0f);
}

/** Sets the fill only; the caller fills afterwards. */
inline void setVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setGradientFill (juce::ColourGradient::vertical (
        colour, area.getY(), colour.withMultipliedBrightness (0.8f), area.getBottom()));
}
} // namespace panellook

} // namespace ovf
