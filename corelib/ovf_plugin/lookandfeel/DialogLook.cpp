/*
 * Supplies the dialogs' font and gradient; the logo is an invalid image and the icon typeface is
 * null, so callers must allow for both.
 */
#include "DialogLook.h"

namespace ovf
{

namespace DialogLook
{
juce::Font standardFont (float delta)
{
    return juce::Font ("Segoe UI", 12.0f + delta, juce::Font::bold);
}

void setVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // A brightness of 0.5 at the top becomes 0.4 at the bottom.
    const auto bottom = colour.withBrightness (juce::jmin (1.0f, colour.getBrightness() * 0.8f));
    g.setGradientFill (
        juce::ColourGradient (colour, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
}

juce::Image logoImage()
{
    return {};
}

juce::Typeface::Ptr iconTypeface()
{
    return nullptr;
}
} // namespace DialogLook

} // namespace ovf
