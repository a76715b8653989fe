/*
 * Builds a shaped button's outlines, gradients, indicator and caption area when it is resized,
 * then paints from them. Shape, indicator geometry and gradients are fixed at that point, while
 * the plain colours, the font and the lit state are read at each paint. A change to the style's
 * shape or indicator therefore needs another resize, not just a repaint. Flashing runs through a
 * delayed callback that advances a counter, and the counter's parity decides whether a lit lamp
 * shows.
 */
#include "PushButton.h"

#include "LookAndFeelOV.h"

namespace ovf
{

PushButton::PushButton() : juce::Button ("unnamed")
{
    // The style record gives these two colours no default of their own; left alone they would be
    // transparent and the caption invisible.
    style.highlightTextColour = brightGrey;
    style.textColour = standardGrey;
}

PushButton::~PushButton()
{
    // The callback captures this, so it must be gone before the button is. An id of -1 means none
    // is registered.
    if (flashCallbackId >= 0)
        removeCallback (flashCallbackId);
}

void PushButton::setFlashing (bool shouldFlash)
{
    style.flashing = shouldFlash;
    updateFlashing();
    repaint();
}

void PushButton::updateFlashing()
{
    // Acts only when the wish and the registered callback disagree, so repeated calls never
    // register a second callback.
    if (style.flashing && flashCallbackId < 0)
    {
        flashCallbackId = callAfter ([this] { advanceFlash(); }, 250, false);
    }
    else if (! style.flashing && flashCallbackId >= 0)
    {
        removeCallback (flashCallbackId);
        flashCallbackId = -1;
        // A blink stopped on an odd count must not leave the lamp dark.
        flashCounter = 0;
    }
}

void PushButton::advanceFlash()
{
    ++flashCounter;
    repaint();
}

void PushButton::setForceLit (bool shouldBeLit)
{
    forceLit = shouldBeLit;
    repaint();
}

bool PushButton::isLit() const
{
    // Even counts are lit and odd ones dark: 0 lit, 1 dark, 2 lit. With flashing off the counter
    // stays at 0, so only the toggle state, forceLit and the indicator style count.
    return style.ledStyle != noLed && (getToggleState() || forceLit) && flashCounter % 2 == 0;
}

void PushButton::resized()
{
    // The owner may set the flashing flag straight in the style record, and this is where it takes
    // effect. It comes before the size check so that an empty button follows the flag too.
    updateFlashing();

    const int width = getWidth();
    const int height = getHeight();
    if (width < 1 || height < 1)
        return;

    // The body leaves a 1 pixel margin for the edge stroke: a 100 by 30 button has a body of 98 by
    // 28 at (1, 1).
    const juce::Rectangle<float> body (1.0f, 1.0f, width < 3 ? 0.0f : static_cast<float> (width - 2),
                                       height < 3 ? 0.0f : static_cast<float> (height - 2));
    const auto x = body.getX();
    const auto y = body.getY();
    const auto w = body.getWidth();
    const auto h = body.getHeight();

    aspect = w > 0.0f ? h / w : 1.0f;
    if (aspect < 1.0f)
        aspect *= 0.9f;

    // Each shape below takes the part around its narrow end away from the caption's area.
    textArea = body;
    juce::Path shape;
    switch (style.shape)
    {
        case rectangle:
            shape.addRectangle (body);
            break;
        case triangleLeft:
            shape.addTriangle (x, y + h / 2, x + w, y, x + w, y + h);
            textArea.removeFromLeft (0.33f * w);
            break;
        case triangleRight:
            shape.addTriangle (x + w, y + h / 2, x, y, x, y + h);
            textArea.removeFromRight (0.33f * w);
            break;
        case tagLeft:
        case roundedEndLeft:
            shape.startNewSubPath (x + w, y);
            shape.lineTo (x + h / 2, y);
            // The tag meets its tip with two straight lines. The rounded end uses the tip only as
            // a control point, so the curve reaches just halfway to it: with h = 28 it starts 14
            // pixels in and comes within 7 of the left edge.
            if (style.shape == tagLeft)
            {
                shape.lineTo (x, y + h / 2);
                shape.lineTo (x + h / 2, y + h);
            }
            else
                shape.quadraticTo (x, y + h / 2, x + h / 2, y + h);
            shape.lineTo (x + w, y + h);
            shape.closeSubPath();
            textArea.removeFromLeft (0.2f * w);
            break;
        case tagRight:
        case roundedEndRight:
            shape.startNewSubPath (x, y);
            shape.lineTo (x + w - h / 2, y);
            if (style.shape == tagRight)
            {
                shape.lineTo (x + w, y + h / 2);
                shape.lineTo (x + w - h / 2, y + h);
            }
            else
                shape.quadraticTo (x + w, y + h / 2, x + w - h / 2, y + h);
            shape.lineTo (x, y + h);
            shape.closeSubPath();
            textArea.removeFromRight (0.2f * w);
            break;
        // Any unknown shape number is drawn as a rounded rectangle as well.
        case roundedRectangle:
        default:
            shape.addRoundedRectangle (body, h / 12.0f);
            break;
    }
    shape = shape.createPathWithRoundedCorners (2.0f);

    const auto centre = body.getCentre();
    // Scaling about the centre takes 1 pixel off each side, 98 to 96 in width. Applying it a
    // second time gives about 94. An empty body keeps the identity, which avoids dividing by zero.
    const auto inset = w > 0.0f && h > 0.0f
                           ? juce::AffineTransform::scale ((w - 2.0f) / w, (h - 2.0f) / h, centre.x, centre.y)
                           : juce::AffineTransform();
    insetPath1 = shape;
    insetPath1.applyTransform (inset);
    insetPath2 = insetPath1;
    insetPath2.applyTransform (inset);

    shapePath = shape;
    // Only the edge path of a triangle is stretched, by 4 percent away from its flat side, so more
    // edge colour shows at the tip. The inset paths keep the unstretched shape.
    if (style.shape == triangleLeft)
        shapePath.applyTransform (juce::AffineTransform::scale (1.04f, 1.0f, x + w, y));
    else if (style.shape == triangleRight)
        shapePath.applyTransform (juce::AffineTransform::scale (1.04f, 1.0f, x, y));

    releasedGradient =
        juce::ColourGradient (juce::Colours::white, centre - juce::Point<float> (0.5f * aspect, 0.5f),
                              style.bodyColour.withMultipliedBrightness (0.5f),
                              centre + juce::Point<float> (0.5f * aspect, 0.5f), false);
    pressedGradient =
        juce::ColourGradient (juce::Colour (0xff808080), centre - juce::Point<float> (aspect, 1.0f),
                              juce::Colours::black, centre + juce::Point<float> (aspect, 1.0f), false);

    indicatorPath.clear();
    // The lamp spans 10 to 15. The body starts at 1, so taking 14 pixels off an untrimmed text
    // area makes the caption start at 15, right beside the lamp.
    if (style.ledStyle == roundLampLeft)
    {
        indicatorPath.addEllipse (10.0f, centre.y - 3.0f, 5.0f, 6.0f);
        textArea.removeFromLeft (juce::jmin (14.0f, textArea.getWidth()));
    }
    else if (style.ledStyle == barAbove)
    {
        // For a body of 98 by 28 the bar is 58.8 wide and about 2 high, ending 6.2 below the
        // body's top. The caption gives up the top 8.4, which leaves a small gap.
        indicatorPath.addRoundedRectangle (x + 0.2f * w, y + 0.15f * h, 0.6f * w, 0.07f * h, 0.035f * h);
        textArea.removeFromTop (juce::jmin (0.3f * h, textArea.getHeight()));
    }
    // With noLed or litText the path is empty, and so are these bounds; paintButton then draws no
    // glow.
    indicatorBounds = indicatorPath.getBounds();
}

void PushButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const bool lit = isLit();

    g.setColour (style.edgeColour);
    g.fillPath (shapePath);
    g.setColour (style.edgeColour.withAlpha (static_cast<juce::uint8> (51)));
    g.strokePath (shapePath, juce::PathStrokeType (1.5f));

    g.setColour (style.bodyColour);
    g.fillPath (insetPath1);
    // The layer blends the strong press or release gradient at 13 percent, so it only tints the
    // body colour underneath.
    g.beginTransparencyLayer (0.13f);
    g.setGradientFill (isDown ? pressedGradient : releasedGradient);
    g.fillPath (insetPath1);
    g.endTransparencyLayer();

    fillVerticalGradient (g, juce::Rectangle<int> (0, 0, getWidth(), getHeight()), style.bodyColour);
    g.fillPath (insetPath2);

    // An unlit indicator keeps its hue at very low brightness, so it still shows as a dark lamp.
    g.setColour (lit ? style.ledColour : style.ledColour.withBrightness (0.05f));
    g.fillPath (indicatorPath);

    auto textColour = isHighlighted ? style.highlightTextColour : style.textColour;
    if (style.ledStyle == litText && lit)
        textColour = style.ledColour;
    g.setColour (textColour);
    drawText (g, getButtonText(), textArea);

    // The glow needs an indicator to radiate from.
    if (lit && ! indicatorBounds.isEmpty())
    {
        // The radial glow fades from about 5 percent opacity to nothing at one indicator width
        // from the centre. It is painted last and so also tints the caption.
        const auto centre = indicatorBounds.getCentre();
        g.setGradientFill (
            juce::ColourGradient (style.ledColour.withAlpha (static_cast<juce::uint8> (13)), centre,
                                  style.ledColour.withAlpha (0.0f),
                                  centre + juce::Point<float> (indicatorBounds.getWidth(), 0.0f), true));
        g.fillAll();
    }
}

void PushButton::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.setFont (style.font);
    // Only the first space splits: "OSC 1 ON" puts "OSC" above "1 ON". In an area 20 high, the
    // first line is centred in the top 10 pixels and the second in the bottom 12. Underscores
    // become spaces only in captions without a space.
    const int space = text.indexOfChar (' ');
    if (space >= 0)
    {
        g.drawText (text.substring (0, space), area.withTrimmedBottom (juce::jmin (10.0f, area.getHeight())),
                    juce::Justification::centred, false);
        g.drawText (text.substring (space + 1), area.withTrimmedTop (juce::jmin (8.0f, area.getHeight())),
                    juce::Justification::centred, false);
    }
    else
    {
        g.drawText (text.replaceCharacter ('_', ' '), area, juce::Justification::centred, false);
    }
}

} // namespace ovf
