/*
 * Paints two circles whose spacing, size and colour follow four bound attributes. Each handler
 * registered in the constructor stores its value in a field and asks for a repaint, so painting
 * works from the current fields alone. paint swaps disabled values for neutral ones and uses the
 * sign of the delay to decide which side lies deeper; drawCircle then turns depth and offset into
 * size, position and shade.
 */
#include "XmlStereoVisualiser.h"

#include "../XciFactoryMap.h"

#include <cmath>

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XmlStereoVisualiser> registration ("stereo_visualiser");

const juce::Colour brown (0xffa52a2a);

/** Store values are not trusted to be finite; a non-finite one draws as 0. */
double finiteOrZero (const juce::var& value)
{
    const auto number = (double) value;
    // A NaN would fail the delay <= 0 test in paint and end up in the circle coordinates.
    return std::isfinite (number) ? number : 0.0;
}
} // namespace

XmlStereoVisualiser::XmlStereoVisualiser (const ObjConfig& buildContext)
    : ::ovf::XmlComponentInterface (buildContext)
{
    auto& definition = getDefinition();
    definition.registerAttributeHandler ("delay",
                                         [this] (const juce::var& value)
                                         {
                                             delay = finiteOrZero (value);
                                             repaint();
                                         });
    definition.registerAttributeHandler ("delay_enabled",
                                         [this] (const juce::var& value)
                                         {
                                             delayEnabled = (bool) value;
                                             repaint();
                                         });
    definition.registerAttributeHandler ("width",
                                         [this] (const juce::var& value)
                                         {
                                             width = finiteOrZero (value);
                                             repaint();
                                         });
    definition.registerAttributeHandler ("width_enabled",
                                         [this] (const juce::var& value)
                                         {
                                             widthEnabled = (bool) value;
                                             repaint();
                                         });
    definition.refreshBindings();
}

XmlStereoVisualiser::~XmlStereoVisualiser() = default;

juce::Colour XmlStereoVisualiser::getCircleColour (double depth)
{
    // Replaces the brown's own brightness instead of scaling it: depth 0 gives 1.0, depth 40 gives
    // 0.5.
    return brown.withBrightness ((float) (40.0 / (depth + 40.0)));
}

void XmlStereoVisualiser::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    // With width disabled the circles sit 20 pixels either side of the centre; with delay disabled
    // both keep their full size.
    const double a = widthEnabled ? width : 1.0;
    const double b = delayEnabled ? delay : 0.0;
    const juce::Rectangle<float> panel (0.0f, 0.0f, w, h);

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff332e2e), w, h, juce::Colours::black, w / 2.0f, 0.0f, false));
    g.fillRoundedRectangle (panel, 8.0f);

    g.setColour (juce::Colour (0x4c555555));
    const float dashes[] = {4.0f, 2.0f};
    // Whole pixel plus a half puts the one-pixel line on a pixel's centre, so it doesn't blur over
    // two: widths 100 and 101 both give 50.5.
    const float centreX = (float) (int) (w / 2.0f) + 0.5f;
    const float centreY = (float) (int) (h / 2.0f) + 0.5f;
    g.drawDashedLine ({centreX, 0.0f, centreX, h}, dashes, 2, 1.0f);
    g.drawDashedLine ({0.0f, centreY, w, centreY}, dashes, 2, 1.0f);

    g.setColour (juce::Colour (0xff808080));
    g.drawRoundedRectangle (panel, 8.0f, 1.0f);

    // The deeper circle goes first so that the nearer one covers it where they overlap. With width
    // 1, delay -40 gives depth 40 on the left, delay 40 the same on the right. Negating b in this
    // branch keeps the depth from going below 0, and so the divisor in drawCircle at 40 or more.
    if (delay <= 0.0)
    {
        drawCircle (g, -b, -a);
        drawCircle (g, 0.0, a);
    }
    else
    {
        drawCircle (g, b, a);
        drawCircle (g, 0.0, -a);
    }
}

void XmlStereoVisualiser::drawCircle (juce::Graphics& g, double depth, double offset)
{
    // Depth 40 gives f = 0.5, a circle of 25 pixels instead of 50; taking off half the size keeps
    // its centre in place as it shrinks.
    const double f = 40.0 / (depth + 40.0);
    const double size = 50.0 * f;
    const juce::Rectangle<float> square ((float) (getWidth() / 2.0 + 20.0 * offset - size / 2.0),
                                         (float) (getHeight() / 2.0 - size / 2.0), (float) size,
                                         (float) size);
    const auto colour = getCircleColour (depth);

    g.setColour (colour.withAlpha ((juce::uint8) 128));
    g.fillEllipse (square);
    g.setColour (colour);
    g.drawEllipse (square, 1.5f);
}

} // namespace ovf
} // namespace ovf
