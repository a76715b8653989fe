/*
 * Gives small controls a shared dark face and bold caption text, with one default Look for those
 * that set none.
 */
#include "Look.h"

#include "LookAndFeelOV.h"

namespace ovf
{

void Look::drawBackground (juce::Graphics& g, juce::Rectangle<float> area, bool)
{
    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRect (area);
    // An alpha of 26 out of 255 leaves the outline about 10% opaque.
    g.setColour (standardGrey.withAlpha (static_cast<juce::uint8> (26)));
    g.drawRect (area, 1.0f);
}

Look& Look::getDefault()
{
    static Look defaultLook;
    return defaultLook;
}

void drawLookText (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool highlighted)
{
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), "Bold", 12.5f));
    g.setColour (highlighted ? brightGrey : standardGrey);
    // The 2 pixel margin on each side is clamped so that tiny areas give an empty rectangle, not a
    // negative one.
    const auto inner =
        juce::Rectangle<int> (area.getX() + 2, area.getY() + 2, juce::jmax (0, area.getWidth() - 4),
                              juce::jmax (0, area.getHeight() - 4));
    g.drawText (text, inner, juce::Justification::centred, false);
}

} // namespace ovf
