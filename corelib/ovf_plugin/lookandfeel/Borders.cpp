/*
 * Paints a cross button and two bevelled frames from each component's current size and fixed
 * colours; within a frame later strokes cover earlier ones, so the drawing order decides the look.
 */
#include "Borders.h"

namespace ovf
{

void CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (highlighted ? juce::Colour (0xffd3d3d3) : juce::Colour (0xff000000));
    g.drawLine (2.0f, 2.0f, w - 2.0f, h - 2.0f, 1.5f);
    g.drawLine (w - 2.0f, 2.0f, 2.0f, h - 2.0f, 1.5f);
}

void Border::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The frame stops two pixels short of the right and bottom edges to leave room for the shadow:
    // at a width of 100 it ends at 98, and the shadow line centred on 99 covers 98 to 100.
    const auto w = width - 2.0f;
    const auto h = height - 2.0f;

    g.setColour (juce::Colour (0xff505050));
    g.drawRect (0.0f, 0.0f, w, h, 3.0f);

    g.setColour (juce::Colour (0xffa0a0a0));
    g.drawLine (0.0f, 0.0f, w, 0.0f, 1.0f);

    g.setColour (juce::Colour (0xff909090));
    g.drawLine (0.0f, 0.0f, 0.0f, h, 1.0f);

    g.setColour (juce::Colour (0xff808080));
    g.drawLine (1.0f, 1.0f, w, 1.0f, 1.0f);
    g.drawLine (1.0f, 1.0f, 1.0f, h, 1.0f);

    g.setColour (juce::Colour (0xff404040));
    g.drawLine (0.0f, h, w, h, 2.0f);
    g.drawLine (w, 0.0f, w, h, 2.0f);

    g.setColour (juce::Colour (0x40000000));
    // Starting four pixels in makes the shadow look cast from the top left.
    g.drawLine (4.0f, h + 1.0f, width, h + 1.0f, 2.0f);
    g.drawLine (w + 1.0f, 4.0f, w + 1.0f, height, 2.0f);
}

void NarrowSunkBorder::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (juce::Colour (0xff505050));
    g.drawRect (0.0f, 0.0f, width, height, 1.0f);

    g.setColour (juce::Colour (0xff909090));
    g.drawLine (2.0f, height, width - 2.0f, height, 1.0f);

    g.setColour (juce::Colour (0xff808080));
    g.drawLine (width, 2.0f, width, height - 2.0f, 1.0f);
}

} // namespace ovf
