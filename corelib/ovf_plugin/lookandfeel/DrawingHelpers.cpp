/*
 * Paints frames, backdrops and icon glyphs straight into the graphics context the caller passes
 * in. The context's state is not saved, so the colour set last stays in force for the caller's
 * next drawing. The icon functions set no colour of their own: they look the glyph up in a
 * typeface and fill its outline with the colour in force.
 */
#include "DrawingHelpers.h"

#include "LookAndFeelOV.h"
#include "LookResources.h"

namespace ovf
{

void drawSunkOutline (juce::Graphics& g, juce::Rectangle<int> area, float thickness)
{
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();

    // Each line is centred on its edge, so half its thickness falls outside the area; on a
    // component's full bounds that half is clipped away.
    g.setColour (juce::Colour (0x99000000));
    g.drawLine (x, y, x + w, y, thickness);
    g.drawLine (x, y, x, y + h, thickness);

    g.setColour (juce::Colour (0x33ffffff));
    // The right edge stops short so that it does not overdraw the bottom line's end.
    g.drawLine (x + w, y, x + w, y + h - thickness / 2.0f, thickness);
    g.drawLine (x, y + h, x + w, y + h, thickness);
}

void drawDialogBackdrop (juce::Graphics& g, float width, float height)
{
    g.setColour (juce::Colour (0xff000000).withAlpha (0.8f));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, 6.0f);
    g.setColour (brightGrey);
    g.drawRoundedRectangle (5.0f, 5.0f, width - 10.0f, height - 10.0f, 6.0f, 2.0f);
}

void drawGoniometerBackdrop (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    // The two halves meet along mitred corners, from (w, 0) to (w - 4, 4) and from (0, h) to (4, h
    // - 4), so both must keep the same 4-pixel width.
    juce::Path topLeft;
    topLeft.startNewSubPath (0.0f, 0.0f);
    topLeft.lineTo (w, 0.0f);
    topLeft.lineTo (w - 4.0f, 4.0f);
    topLeft.lineTo (4.0f, 4.0f);
    topLeft.lineTo (4.0f, h - 4.0f);
    topLeft.lineTo (0.0f, h);
    topLeft.closeSubPath();

    juce::Path bottomRight;
    bottomRight.startNewSubPath (w, h);
    bottomRight.lineTo (0.0f, h);
    bottomRight.lineTo (4.0f, h - 4.0f);
    bottomRight.lineTo (w - 4.0f, h - 4.0f);
    bottomRight.lineTo (w - 4.0f, 4.0f);
    bottomRight.lineTo (w, 0.0f);
    bottomRight.closeSubPath();

    g.setColour (juce::Colour (0xff404040));
    g.fillPath (bottomRight);
    g.setColour (juce::Colour (0xff202020));
    g.fillPath (topLeft);

    g.setColour (juce::Colour (0xff353535));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
}

void drawIconGlyph (juce::Graphics& g, juce::juce_wchar character, juce::Rectangle<float>& area)
{
    // Without the face the area stays as it was and is not made square.
    if (auto typeface = getFontAwesome5Light())
        drawIconGlyph (g, *typeface, character, area);
}

void drawIconGlyph (juce::Graphics& g, juce::Typeface& typeface, juce::juce_wchar character,
                    juce::Rectangle<float>& area)
{
    // The area is squared before the checks below, so the caller gets the square even if nothing
    // is drawn: 30 x 20 at (0, 0) becomes 20 x 20 at (5, 0).
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    area = juce::Rectangle<float> (side, side).withCentre (area.getCentre());

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

    // Glyph 0 is what JUCE hands back when neither the face nor its fallback
    // knows the character; its outline would be the face's missing-glyph box.
    if (glyphs.size() != 1 || glyphs.getFirst() == 0)
        return;

    juce::Path outline;
    typeface.getOutlineForGlyph (glyphs.getFirst(), outline);

    // A face that lacks the character hands out its missing-glyph shape, the
    // same one it gives for a code point that is never assigned.
    juce::Path missing;
    // Emptied so that the size test below counts the glyphs of this lookup alone.
    glyphs.clearQuick();
    offsets.clearQuick();
    typeface.getGlyphPositions (juce::String::charToString (0xffff), glyphs, offsets);

    if (glyphs.size() == 1)
        typeface.getOutlineForGlyph (glyphs.getFirst(), missing);

    if (outline.isEmpty() || outline == missing)
        return;

    // JUCE outlines are in units of the font height, so scaling by side makes that height equal
    // the square's. Centring then goes by the outline's own bounds, which cancels the glyph's side
    // bearings and its place on the baseline.
    outline.applyTransform (juce::AffineTransform::scale (side));
    const auto centre = outline.getBounds().getCentre();
    outline.applyTransform (
        juce::AffineTransform::translation (area.getCentreX() - centre.x, area.getCentreY() - centre.y));
    g.fillPath (outline);
}

} // namespace ovf
