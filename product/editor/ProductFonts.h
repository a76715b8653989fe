#pragma once

#include <juce_graphics/juce_graphics.h>

/** The text face of the product's widgets. The panels ask it for the regular
    condensed face at a height; until the embedded condensed faces are wired in
    here, that face is JUCE's default sans-serif. */
class ProductFonts
{
public:
    juce::Font regular (float height) const { return juce::Font (height); }
};
