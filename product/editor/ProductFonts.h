#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's condensed text faces, regular and bold. Every product widget
    that draws text holds one of these and asks it for its font at a height,
    so the faces are reached through this one place. Until the embedded
    condensed faces are linked in, JUCE's default sans-serif face stands in. */
class ProductFonts
{
public:
    juce::Font regular (float height) const { return juce::Font (height); }
    juce::Font bold (float height) const { return juce::Font (height, juce::Font::bold); }
};
