#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** What framework widgets take from the shared look-and-feel and its
    resources: the standard font, the vertical gradient, the logo image and the
    two icon typefaces. Every widget asks here, so the look-and-feel's own
    functions and resources are reached through this one place. */
namespace StandardLook
{
/** The framework's standard font ("Segoe UI" bold, height 12, which the
    look-and-feel maps to its own typeface) enlarged by delta. */
juce::Font standardFont (float delta);

/** Sets the fill to a gradient from colour at the area's top to colour at
    brightness x 0.8 (capped at 1, alpha kept) at its bottom; draws nothing. */
void setVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

/** The logo drawn faintly in the dialogs' corner; invalid draws nothing. */
juce::Image logoImage();

/** A typeface with the icon font's U+F00D "times" glyph for the window
    holders' close button, or null when the icon font is not available. */
juce::Typeface::Ptr closeGlyphTypeface();

/** The light icon face whose glyphs the top bars draw; null when it is not
    available. */
juce::Typeface::Ptr iconGlyphTypeface();
} // namespace StandardLook

} // namespace ovf
