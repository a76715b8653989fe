/*
 * Paints a backdrop over the whole component in layers: the gradient first, then a shaded band
 * along each edge, and last the two lines, which therefore stay unshaded.
 */
#include "XmlPluginBackground.h"

#include "../XciFactoryMap.h"

namespace ovf
{

namespace
{
const XciRegistration<XmlPluginBackground> registration ("plugin_background");
}

void XmlPluginBackground::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const juce::Colour top (0xff2e2d2c);
    // The gradient runs only through the middle half: at h = 600 it goes from y = 150 to y = 450,
    // with flat colour above and below.
    const auto quarter = (float) (h / 4);

    g.setGradientFill (
        juce::ColourGradient::vertical (top, quarter, top.withMultipliedBrightness (0.6f), 3.0f * quarter));
    g.fillRect (g.getClipBounds());

    const juce::Colour dark (0xcc000000), clear (0x00000000);
    const auto shade =
        [&g, &dark, &clear] (juce::Point<float> edge, juce::Point<float> inner, juce::Rectangle<int> band)
    {
        g.setGradientFill (juce::ColourGradient (dark, edge, clear, inner, false));
        g.fillRect (band);
    };

    const auto fw = (float) w, fh = (float) h;
    shade ({0.0f, 0.0f}, {8.0f, 0.0f}, {0, 0, 8, h});
    shade ({fw, 0.0f}, {fw - 8.0f, 0.0f}, {w - 8, 0, 8, h});
    shade ({0.0f, 0.0f}, {0.0f, 8.0f}, {0, 0, w, 8});
    shade ({0.0f, fh}, {0.0f, fh - 8.0f}, {0, h - 8, w, 8});

    g.setColour (juce::Colour (0xff808080).withAlpha ((juce::uint8) 102));
    // The half pixel puts the 1 pixel line exactly on row 5 instead of blurring it over two rows.
    g.drawLine (0.0f, 5.5f, fw, 5.5f);
    g.drawLine (0.0f, fh - 5.5f, fw, fh - 5.5f);
}

} // namespace ovf
