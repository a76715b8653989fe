/*
 * Checks what the shared look resources decode from the embedded data, the icon faces and
 * drawIconText, and the default Look. Images and faces are checked by size, name and style; the
 * second logo drawing is rendered into transparent images and judged by colour and shape. The word
 * mark test finds the box that the logo's ink fills, draws the word into the same box and measures
 * how far the two overlap. The resources are held through SharedLookResources, while the Font
 * Awesome 5 faces come from free functions.
 */
#include <ovf_plugin/lookandfeel/Look.h>
#include <ovf_plugin/lookandfeel/LookResources.h>

#include <gtest/gtest.h>

#include <functional>

using namespace ovf;

namespace
{
/** Whether the typeface has an outline for the character. */
bool hasGlyph (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    // One character has to give one glyph; none or several count as missing.
    if (glyphs.size() != 1)
        return false;
    juce::Path outline;
    return typeface.getOutlineForGlyph (glyphs[0], outline) && ! outline.isEmpty();
}

// Counts exact matches, so the blended pixels along an edge are left out.
int pixelsOfColour (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                ++count;
    return count;
}
} // namespace

TEST (LookResources, EveryEmbeddedItemDecodes)
{
    SharedLookResources resources;
    EXPECT_EQ (resources->logoImageA.getBounds(), juce::Rectangle<int> (650, 70));
    EXPECT_EQ (resources->logoImageB.getBounds(), juce::Rectangle<int> (513, 150));
    // Asserted before the names are read below, as that goes through these pointers.
    for (auto* face : {resources->openSansRegular.get(), resources->openSansSemiBold.get(),
                       resources->openSansBold.get(), resources->fontAwesome.get()})
        ASSERT_NE (face, nullptr);
    EXPECT_EQ (resources->openSansBold->getName(), "Open Sans");
    EXPECT_EQ (resources->openSansBold->getStyle(), "Bold");
    EXPECT_EQ (resources->openSansSemiBold->getStyle(), "Semibold");
    ASSERT_NE (resources->logoDrawingA, nullptr);
    ASSERT_NE (resources->logoDrawingB, nullptr);
    EXPECT_FALSE (resources->logoDrawingA->getDrawableBounds().isEmpty());
}

TEST (LookResources, LogoDrawingBIsWhiteInsteadOfBlack)
{
    SharedLookResources resources;
    auto image = juce::Image (juce::Image::ARGB, 400, 60, true);
    {
        juce::Graphics g (image);
        resources->logoDrawingB->drawWithin (g, image.getBounds().toFloat(),
                                             juce::RectanglePlacement::centred, 1.0f);
    }
    EXPECT_GT (pixelsOfColour (image, juce::Colours::white), 0);
    // Opaque black is meant; the untouched background is transparent black and does not match.
    EXPECT_EQ (pixelsOfColour (image, juce::Colours::black), 0);
}

TEST (LookResources, LogoDrawingBIsTheMakersNameAsAWordMark)
{
    SharedLookResources resources;
    const juce::Rectangle<int> area (0, 0, 806, 93);

    auto inkOf = [&] (const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };

    const auto logo = inkOf ([&] (juce::Graphics& g)
                             { resources->logoDrawingB->drawWithin (g, area.toFloat(), {}, 1.0f); });

    // Grows to hold the pixels that are more than half opaque. The first one replaces the empty
    // rectangle, which would otherwise pull the origin into the union.
    juce::Rectangle<int> inked;
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            if (logo.getPixelAt (x, y).getAlpha() > 127)
                inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({x, y, 1, 1});
    ASSERT_FALSE (inked.isEmpty());

    // The same word in the framework's bold face, drawn into the logo's ink.
    const auto word = inkOf (
        [&] (juce::Graphics& g)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (juce::Font (resources->openSansBold).withHeight (100.0f), "Pellicott", 0.0f,
                                  0.0f);
            juce::Path outline;
            glyphs.createPath (outline);
            g.setColour (juce::Colours::white);
            // Scaled without keeping the proportions, so the word fills the box in both directions
            // and the font height of 100 hardly matters.
            g.fillPath (outline, outline.getTransformToScaleToFit (inked.toFloat(), false));
        });

    int both = 0, either = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const bool inLogo = logo.getPixelAt (x, y).getAlpha() > 127;
            const bool inWord = word.getPixelAt (x, y).getAlpha() > 127;
            both += inLogo && inWord ? 1 : 0;
            either += inLogo || inWord ? 1 : 0;
        }

    // Shared ink over all ink: with 95 pixels in both and 100 in either one, 0.95 would pass. The
    // assert on the inked box keeps the divisor from being zero.
    EXPECT_GT ((double) both / either, 0.9) << "the logo's ink lies where the word's does";
}

TEST (LookResources, IconFontsCarryTheEditorsIcons)
{
    SharedLookResources resources;
    // Times, gear and caret-down: the close glyph, the settings and menu icons.
    for (const juce::juce_wchar icon : {0xf00d, 0xf013, 0xf0d7})
    {
        EXPECT_TRUE (hasGlyph (*resources->fontAwesome, icon)) << icon;
        EXPECT_TRUE (hasGlyph (*getFontAwesome5Light(), icon)) << icon;
    }
    EXPECT_EQ (resources->fontAwesome->getName(), "FontAwesome");

    // The same pointer twice means the face is kept and not built anew for each call.
    EXPECT_EQ (getFontAwesome5Light().get(), getFontAwesome5Light().get());
    EXPECT_NE (getFontAwesome5Solid(), nullptr);
    EXPECT_NE (getFontAwesome5Regular(), nullptr);
}

TEST (LookResources, IconTextDrawsTheGlyphAndLeavesTheContextAsItWas)
{
    auto image = juce::Image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::blue);
        drawIconText (g, juce::String::charToString (0xf00d), {0, 0, 40, 20}, juce::Colours::red);
        g.fillRect (0, 30, 40, 10); // still blue
    }
    EXPECT_GT (pixelsOfColour (image, juce::Colours::red), 0);
    // The strip starts at y = 30, below the icon's area, so its blue shows that drawIconText gave
    // the context its colour back.
    EXPECT_EQ (image.getPixelAt (20, 35), juce::Colours::blue);
}

TEST (Look, DefaultBackgroundIsDarkWithAFaintOutline)
{
    auto& look = Look::getDefault();
    EXPECT_EQ (&look, &Look::getDefault());
    // Has no look set, so it falls back to the default.
    LookClient client;
    EXPECT_EQ (&client.getLook(), &look);

    auto image = juce::Image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        look.drawBackground (g, {0.0f, 0.0f, 20.0f, 20.0f}, true);
    }
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xff1a1a1au);
    // The pixel on the left edge carries the outline and so differs from the middle.
    EXPECT_NE (image.getPixelAt (0, 10), image.getPixelAt (10, 10));
}
