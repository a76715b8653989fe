/*
 * Decodes images from memory blocks and finds named embedded data through one shared lookup
 * function, which setNamedResourceLookup() swaps and findNamedResource() calls.
 */
#include "ImageLoading.h"

#include <atomic>

namespace ovf
{

namespace
{
std::atomic<NamedResourceLookup> installedLookup {nullptr};
}

void loadImageFromMemory (juce::Image& image, const void* data, size_t size)
{
    image = {};

    if (data == nullptr || size == 0)
        return;

    juce::MemoryInputStream stream (data, size, false);

    // Asks each registered format in turn and rewinds the stream after every question.
    if (auto* format = juce::ImageFileFormat::findImageFormatForStream (stream))
        image = format->decodeImage (stream);
}

NamedResourceLookup setNamedResourceLookup (NamedResourceLookup lookup) noexcept
{
    return installedLookup.exchange (lookup);
}

const char* findNamedResource (const juce::String& name, int& size)
{
    size = 0;
    // Loaded once, so the null test and the call below use the same function even if another
    // thread swaps it.
    const auto lookup = installedLookup.load();

    if (lookup == nullptr || name.isEmpty())
        return nullptr;

    const auto* data = lookup (name.toRawUTF8(), size);

    // Callers get either data with a positive size, or null with 0.
    if (data == nullptr || size <= 0)
    {
        size = 0;
        return nullptr;
    }

    return data;
}

} // namespace ovf
