#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's condensed caption face (regular weight) at a height. Captions
    of knobs and labels draw with it. */
juce::Font getCondensedFont (float height);
