#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's two-state button image of that resource name ("btn_LFO_png"
    ...): "off" in the upper half, "on" in the lower. An unknown name gives an
    invalid image. */
juce::Image loadButtonImage (const juce::String& resourceName);
