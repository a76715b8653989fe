#pragma once

#include <juce_graphics/juce_graphics.h>

/** Icon code points the product's top bar draws. */
namespace TopBarGlyph
{
constexpr int bars = 0xF0C9;
constexpr int floppyDisk = 0xF0C7;
constexpr int angleLeft = 0xF104;
constexpr int angleRight = 0xF105;
} // namespace TopBarGlyph

/** Draws one of the top bar's icons into the square in the graphics' current
    colour. The icons are outlines drawn here, in the icon font's shapes, so
    that they show whatever fonts the system has. */
void drawTopBarGlyph (juce::Graphics& g, int glyph, juce::Rectangle<float> area);
