/*
 * Checks the resources built into the product: images are looked up by name and decoded, lookups
 * are tried with wrong names, and the embedded fonts are held and released. Image sizes are
 * compared with a table, and two-state buttons must also have a brighter lower half. The font test
 * follows reference counts to show that holders share one set, which is rebuilt after the last
 * holder goes.
 */
#include <resources/EmbeddedFonts.h>
#include <resources/NamedResources.h>

#include <gtest/gtest.h>

namespace
{
// An unknown name gives an invalid image, which the caller detects with isValid().
juce::Image decodeResource (const char* name)
{
    int size = 0;
    const auto* data = vexamond::getNamedResource (name, size);
    if (data == nullptr)
        return {};
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

// Weights brightness by alpha, so transparent pixels add nothing and a half-transparent white one
// adds about 0.5. The area must not be empty, as the sum is divided by its pixel count.
float averageBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    float sum = 0.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getBrightness() * image.getPixelAt (x, y).getFloatAlpha();
    return sum / static_cast<float> (area.getWidth() * area.getHeight());
}
} // namespace

TEST (ProductResources, EveryImageDecodesAtItsSize)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool twoState;
    };
    const Case cases[] = {
        {"background_png", 960, 374, false},   {"splash_screen_png", 781, 332, false},
        {"LoadingOrvane_png", 172, 47, false}, {"LoadingDsq_png", 172, 47, false},
        {"vexamond_png", 167, 27, false},      {"btn_inputrouting_png", 145, 58, true},
        {"btn_LFO_png", 127, 58, true},        {"btn_bassbypass_png", 127, 58, true},
        {"btn_effect_png", 111, 58, true},
    };
    for (const auto& c : cases)
    {
        const auto image = decodeResource (c.name);
        // Stops at the first image that fails to decode, since its size and pixels would mean
        // nothing.
        ASSERT_TRUE (image.isValid()) << c.name;
        EXPECT_EQ (image.getWidth(), c.width) << c.name;
        EXPECT_EQ (image.getHeight(), c.height) << c.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << c.name;
        if (c.twoState)
        {
            // The released face sits in the upper half, the lit one below.
            const auto upper = juce::Rectangle<int> (0, 0, c.width, 29);
            // The two faces share a 58-pixel height: rows 0 to 28 are compared with rows 29 to 57.
            EXPECT_LT (averageBrightness (image, upper), averageBrightness (image, upper.translated (0, 29)))
                << c.name;
        }
    }
}

TEST (ProductResources, OnlyExactNamesAreFound)
{
    for (const char* name : {"DDINCondensed_ttf", "DDINCondensedBold_ttf"})
    {
        int size = 0;
        EXPECT_NE (vexamond::getNamedResource (name, size), nullptr) << name;
        EXPECT_GT (size, 1000) << name;
    }
    // Framework resources live in their own table.
    for (const char* name : {static_cast<const char*> (nullptr), "", "background.png", "BACKGROUND_PNG",
                             "background_pn", "OpenSansBold_ttf"})
    {
        // Starts at a non-zero value, so the 0 expected below proves that a failed lookup resets
        // the size.
        int size = 99;
        EXPECT_EQ (vexamond::getNamedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0);
    }
}

TEST (ProductResources, EmbeddedFontsAreSharedWhileHeld)
{
    juce::Typeface::Ptr firstBold; // kept alive, so a new face cannot reuse its address
    {
        SharedEmbeddedFonts fonts;
        SharedEmbeddedFonts other;
        EXPECT_EQ (&fonts.get(), &other.get());
        ASSERT_NE (fonts->bold, nullptr);
        ASSERT_NE (fonts->regular, nullptr);
        EXPECT_NE (fonts->bold, fonts->regular);
        EXPECT_TRUE (fonts->bold->getStyle().containsIgnoreCase ("Bold"));
        EXPECT_FALSE (fonts->regular->getStyle().containsIgnoreCase ("Bold"));
        firstBold = fonts->bold;
        // One count each for "fonts" and "other"; holding a typeface in firstBold does not keep
        // the whole set alive.
        EXPECT_EQ (fonts.getReferenceCount(), 2);
    }
    // Both earlier holders are gone, so this one builds a new set with new typefaces.
    SharedEmbeddedFonts again;
    EXPECT_EQ (again.getReferenceCount(), 1);
    EXPECT_NE (again->bold, firstBold);
}
