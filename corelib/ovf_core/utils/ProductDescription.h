#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ovf
{

/** Who the framework works for: everything about the product that the
    framework writes, shows or sends. A product hands its description to the
    framework processor; the framework names no product of its own. */
struct ProductDescription
{
    /** The plug-in's name as hosts show it; preset files carry it. */
    juce::String name;
    /** The maker as the product's audio files name it. */
    juce::String maker;
    juce::String version;
    /** The settings folder below the per-user and all-users application-data
        folders, such as "Maker/Product". */
    juce::String settingsFolder;
    /** The environment variable that, when set, names the all-users folder. */
    juce::String factoryFolderVariable;
    /** Where error messages send the user; empty for nowhere. */
    juce::String supportEmail;

    /** The two greys that text, outlines and highlights are drawn in. */
    struct ColourScheme
    {
        juce::Colour standardGrey {0xffc0c0c0};
        juce::Colour brightGrey {0xffe0e0e0};
    };
    ColourScheme colours;
};

/** Makes the description the product of this process, unless one was made
    so before: a plug-in binary holds one product, and its first instance
    hands it in before anything reads it. Returns the product. */
const ProductDescription& registerProduct (const ProductDescription& description);

/** The product of this process; before any was registered, a placeholder
    whose folders are the framework's own. */
const ProductDescription& getProduct();

} // namespace ovf
