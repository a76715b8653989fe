#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** What the dialogs take from the framework's shared look: the standard
    font, the vertical gradient, the logo image and the icon typeface. Kept
    in one place so the dialogs follow the look-and-feel's resources. */
namespace DialogLook
{
/** The framework's standard font ("Segoe UI" bold, height 12, which the
    look-and-feel maps to its own typeface) enlarged by delta. */
juce::Font standardFont (float delta);

/** Sets the fill to a gradient from colour at the area's top to colour at
    brightness x 0.8 at its bottom; draws nothing. */
void setVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

/** The logo drawn faintly in the dialogs' corner; invalid draws nothing. */
juce::Image logoImage();

/** A typeface with the icon font's U+F00D "times" glyph, or null when the
    icon font is not available. */
juce::Typeface::Ptr iconTypeface();
} // namespace DialogLook

} // namespace ovf
