#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's condensed text faces, made from the embedded font data. One
    instance exists while anybody holds a SharedEmbeddedFonts; widgets keep one
    as a member and build their fonts on these typefaces. */
class EmbeddedFonts
{
public:
    EmbeddedFonts();
    ~EmbeddedFonts();

    juce::Typeface::Ptr bold;
    juce::Typeface::Ptr regular;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedFonts)
};

using SharedEmbeddedFonts = juce::SharedResourcePointer<EmbeddedFonts>;
