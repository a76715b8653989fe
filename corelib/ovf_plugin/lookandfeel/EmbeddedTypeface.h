#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ovf
{

/** A typeface read from font data built into the module. It reads the data
    through FreeType as JUCE's own Linux typefaces do, glyph for glyph, but
    never asks JUCE's list of system fonts: building that list opens every
    font file on the machine, which a host would wait for when it creates the
    first instance. The data must outlive the typeface (binary resources do).
    Returns null when the data is not a font. */
juce::Typeface::Ptr makeEmbeddedTypeface (const void* data, size_t size);

} // namespace ovf
