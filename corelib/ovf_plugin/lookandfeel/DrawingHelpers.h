#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** A two-tone outline that makes an area look pressed into its background:
    dark along the top and left, light along the right and bottom. */
void drawSunkOutline (juce::Graphics& g, juce::Rectangle<int> area, float thickness);

/** The backdrop of a dialog of that size: a mostly opaque black rounded
    panel with a bright grey rounded frame 5 pixels in. */
void drawDialogBackdrop (juce::Graphics& g, float width, float height);

/** The bevelled 4-pixel frame of a goniometer, drawn from (0, 0) at the
    area's size: dark top-left half, lighter bottom-right half, thin outline. */
void drawGoniometerBackdrop (juce::Graphics& g, juce::Rectangle<float> area);

/** Fills one glyph of the light icon face, centred and fitted, into the
    largest square in the area, in the context's current colour. The area becomes that square.
    Nothing is drawn unless the text maps to exactly one glyph. */
void drawIconGlyph (juce::Graphics& g, juce::juce_wchar character, juce::Rectangle<float>& area);

/** The same with a given typeface. */
void drawIconGlyph (juce::Graphics& g, juce::Typeface& typeface, juce::juce_wchar character,
                    juce::Rectangle<float>& area);

} // namespace ovf
