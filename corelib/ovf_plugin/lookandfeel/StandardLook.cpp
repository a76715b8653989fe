#include "StandardLook.h"

namespace ovf
{

namespace StandardLook
{
juce::Font standardFont (float delta)
{
    // Asked for by name; the look-and-feel's typeface lookup maps it to the embedded face.
    return juce::Font ("Segoe UI", 12.0f + delta, juce::Font::bold);
}

void setVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setGradientFill (juce::ColourGradient::vertical (
        colour, area.getY(), colour.withMultipliedBrightness (0.8f), area.getBottom()));
}

juce::Image logoImage()
{
    // No logo is embedded in this build yet.
    return {};
}

juce::Typeface::Ptr closeGlyphTypeface()
{
    // The icon font is not embedded in this build yet; the holders then draw the cross.
    return nullptr;
}

juce::Typeface::Ptr iconGlyphTypeface()
{
    // JUCE's typeface cache keeps the face once it has been made.
    return juce::Font ("FontAwesome", 10.0f, juce::Font::plain).getTypefacePtr();
}
} // namespace StandardLook

} // namespace ovf
