/*
 * Draws each icon from fractions of a centred square, so that it scales with the area. A case may
 * stroke lines at once, gather shapes in the path for the fill at the end, or do both. An unknown
 * code leaves the path empty and draws nothing.
 */
#include "TopBarGlyphs.h"

void drawTopBarGlyph (juce::Graphics& g, int glyph, juce::Rectangle<float> area)
{
    // The shorter side sets the square: an area of 30 by 20 gives a box of 20, starting 5 in from
    // the left.
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto box = area.withSizeKeepingCentre (s, s);
    const auto x = box.getX(), y = box.getY();
    juce::Path path;

    switch (glyph)
    {
        case TopBarGlyph::bars:
            // At s = 20 the bars start 3, 9 and 15 down and are 2 high.
            for (int row = 0; row < 3; ++row)
                path.addRoundedRectangle (x, y + s * (0.15f + 0.3f * (float) row), s, s * 0.1f, s * 0.04f);
            break;

        case TopBarGlyph::floppyDisk:
        {
            juce::Path outline;
            outline.startNewSubPath (x, y);
            outline.lineTo (x + s * 0.78f, y);
            outline.lineTo (x + s, y + s * 0.22f);
            outline.lineTo (x + s, y + s);
            outline.lineTo (x, y + s);
            outline.closeSubPath();
            // Stroked separately, because the final fill would make the outline solid. The line
            // never gets thinner than 1, which matters below s = 12.5.
            g.strokePath (outline, juce::PathStrokeType (juce::jmax (1.0f, s * 0.08f)));
            path.addRectangle (x + s * 0.2f, y + s * 0.08f, s * 0.5f, s * 0.25f);
            path.addEllipse (x + s * 0.35f, y + s * 0.5f, s * 0.3f, s * 0.3f);
            break;
        }

        case TopBarGlyph::angleLeft:
        case TopBarGlyph::angleRight:
        {
            // The two arrows are mirror images, so their tip fractions add up to 1, and so do
            // their back fractions.
            const bool left = glyph == TopBarGlyph::angleLeft;
            const auto tip = left ? x + s * 0.3f : x + s * 0.7f;
            const auto back = left ? x + s * 0.65f : x + s * 0.35f;
            juce::Path chevron;
            chevron.startNewSubPath (back, y + s * 0.15f);
            chevron.lineTo (tip, y + s * 0.5f);
            chevron.lineTo (back, y + s * 0.85f);
            g.strokePath (chevron,
                          juce::PathStrokeType (juce::jmax (1.0f, s * 0.1f), juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::rounded));
            break;
        }

        default:
            break;
    }

    g.fillPath (path);
}
