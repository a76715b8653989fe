#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ovf
{

/** Decodes the block with the first of JUCE's image formats that understands
    it; the image becomes null when none does. */
void loadImageFromMemory (juce::Image& image, const void* data, size_t size);

/** Where named embedded resources are looked up: returns the data of the named
    resource and sets size to its length, or returns null and sets size to 0. */
using NamedResourceLookup = const char* (*) (const char* name, int& size);

/** Installs the module's resource table (the product installs its own as the
    module loads) and returns the one it replaces. Without one every name is missing. */
NamedResourceLookup setNamedResourceLookup (NamedResourceLookup lookup) noexcept;

/** The named resource through the installed table; null (size 0) when missing. */
const char* findNamedResource (const juce::String& name, int& size);

} // namespace ovf
