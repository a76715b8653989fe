/*
 * Paints three simple buttons and builds the triangle that the arrow button shows. Each paint
 * method works from the current size and state and caches nothing, so the setters only store a
 * value and ask for a repaint. The drop-down button draws its background and caption through its
 * look, while the other two use fixed colours.
 */
#include "PlainButtons.h"

#include "LookAndFeelOV.h"

namespace ovf
{

juce::Path makeArrowPath (int direction, juce::Rectangle<float> area)
{
    // In every case the tip sits at the middle of one side and the base spans the whole opposite
    // side, so the triangle fills the area.
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    juce::Path path;
    switch (direction)
    {
        case 0:
            path.addTriangle (x + w / 2, y, x, y + h, x + w, y + h);
            break;
        case 1:
            path.addTriangle (x + w / 2, y + h, x, y, x + w, y);
            break;
        case 2:
            path.addTriangle (x, y + h / 2, x + w, y, x + w, y + h);
            break;
        case 3:
            path.addTriangle (x + w, y + h / 2, x, y, x, y + h);
            break;
        default:
            break;
    }
    return path;
}

//==============================================================================
ButtonWithSmallArrow::ButtonWithSmallArrow (const juce::String& name, int arrowDirection)
    : juce::Button (name), direction (arrowDirection)
{
}

void ButtonWithSmallArrow::setDirection (int newDirection)
{
    direction = newDirection;
    repaint();
}

void ButtonWithSmallArrow::setDrawFrame (bool shouldDraw)
{
    drawFrame = shouldDraw;
    repaint();
}

void ButtonWithSmallArrow::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto colour = isHighlighted ? brightGrey : standardGrey;
    // The dark fill belongs to the frame: with the frame off, only the arrow is painted and
    // whatever lies behind the button shows through.
    if (drawFrame)
    {
        g.fillAll (juce::Colour (0xff2e2d2c));
        g.setColour (colour);
        g.drawRect (getLocalBounds(), 1);
    }
    g.setColour (colour);
    // The arrow keeps 3 pixels clear on each side, so a 20 by 20 button gets a 14 by 14 triangle.
    g.fillPath (makeArrowPath (
        direction, {3.0f, 3.0f, static_cast<float> (getWidth() - 6), static_cast<float> (getHeight() - 6)}));
}

//==============================================================================
TextButtonWithDropDownArrow::TextButtonWithDropDownArrow (const juce::String& name) : juce::Button (name) {}

void TextButtonWithDropDownArrow::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    if (getDrawBackground())
        getLook().drawBackground (g, getLocalBounds().toFloat(), isHighlighted);

    // The arrow sits in a square at the right, 6 pixels smaller than the height. At 100 by 20 the
    // square is 14 wide and starts at 86; the triangle runs from 86 to 97.2 with its tip at 91.6.
    const auto arrowSize = static_cast<float> (getHeight() - 6);
    const auto left = static_cast<float> (getWidth()) - arrowSize;
    juce::Path arrow;
    arrow.addTriangle (left, 3.0f, left + 0.8f * arrowSize, 3.0f, left + 0.4f * arrowSize,
                       static_cast<float> (getHeight() - 3));
    g.setColour (isHighlighted ? brightGrey : standardGrey);
    g.fillPath (arrow);

    // The text width gives up the same height - 6 pixels, so at 100 by 20 it ends at 86, where the
    // arrow begins.
    drawLookText (g, {0, 0, getWidth() - (getHeight() - 6), getHeight()}, getButtonText(), isHighlighted);
}

//==============================================================================
BasicTextButton::BasicTextButton (const juce::String& name) : juce::Button (name) {}

void BasicTextButton::setDrawOutline (bool shouldDraw)
{
    drawOutline = shouldDraw;
    repaint();
}

void BasicTextButton::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    g.fillAll (isHighlighted ? brightGrey : juce::Colour (0xff555555));
    g.setFont (11.0f);
    g.setColour (juce::Colours::black);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
    // The outline goes on last, since the opaque fill would cover it.
    if (drawOutline)
    {
        g.setColour (brightGrey);
        g.drawRect (getLocalBounds(), 1);
    }
}

} // namespace ovf
