#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The product's word mark, parsed once (on first use, from any thread) and
    shared by every editor of the module until it unloads. Empty when the
    embedded drawing does not parse. */
std::shared_ptr<juce::Drawable> getProductLogoDrawable();

/** A word-mark drawing made from SVG text: a composite drawing, or empty when
    the text is not one. */
std::shared_ptr<juce::Drawable> parseProductLogo (const juce::String& svgText);

/** Draws a copy of the drawing with its black replaced by the colour, fitted
    and centred into the area; an empty drawing draws nothing. */
void drawDrawableFitted (juce::Graphics& g, const std::shared_ptr<juce::Drawable>& drawable,
                         juce::Rectangle<float> area, juce::Colour colour);
