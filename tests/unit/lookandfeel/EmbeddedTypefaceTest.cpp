/*
 * Compares the typeface that ovf::makeEmbeddedTypeface builds from font data with the one JUCE
 * builds from the same bytes. Both must report the same name, style and ascent, and a line of text
 * drawn with each at three heights must give the same image. The last test passes bytes that hold
 * no font and expects a null pointer back.
 */
#include <BinaryData.h>
#include <OvfBinaryData.h>
#include <ovf_plugin/lookandfeel/EmbeddedTypeface.h>

#include <gtest/gtest.h>

namespace
{
juce::Image drawText (juce::Typeface::Ptr typeface, float height, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 420, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (typeface).withHeight (height));
    // The shift of 0.3 pixels puts the glyphs off the pixel grid, so a face that rounded their
    // positions differently would show up in the comparison.
    g.drawText (text, image.getBounds().toFloat().translated (0.3f, 0.0f), juce::Justification::centredLeft,
                false);
    return image;
}

// Walks the bounds of the first image, so both must have the same size; drawText makes them 420 by
// 40.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}
} // namespace

// Every embedded face draws exactly what JUCE's own typeface made from the
// same data draws: outlines, advances, kerning and ascent alike.
TEST (EmbeddedTypeface, DrawsEveryEmbeddedFaceAsJuceDoesToThePixel)
{
    struct Face
    {
        const char* data;
        int size;
        juce::String text;
    };

    const juce::String latin = "AVATAR Wo Ty 0.75 dB +12% -3.5 L/R yj";
    const juce::String icons = juce::String::charToString (0xf00d) + juce::String::charToString (0xf0c7) +
                               juce::String::charToString (0xf053) + juce::String::charToString (0xf054);

    for (const auto& face :
         {Face {OvfBinaryData::OpenSansRegular_ttf, OvfBinaryData::OpenSansRegular_ttfSize, latin},
          Face {OvfBinaryData::OpenSansSemibold_ttf, OvfBinaryData::OpenSansSemibold_ttfSize, latin},
          Face {OvfBinaryData::OpenSansBold_ttf, OvfBinaryData::OpenSansBold_ttfSize, latin},
          Face {OvfBinaryData::FontAwesome_otf, OvfBinaryData::FontAwesome_otfSize, icons},
          Face {BinaryData::DDINCondensed_ttf, BinaryData::DDINCondensed_ttfSize, latin},
          Face {BinaryData::DDINCondensedBold_ttf, BinaryData::DDINCondensedBold_ttfSize, latin}})
    {
        const auto ours = ovf::makeEmbeddedTypeface (face.data, (size_t) face.size);
        const auto juces = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
        // Stops the test here on null, since the lines below call through the pointer.
        ASSERT_NE (ours, nullptr);
        SCOPED_TRACE (juces->getName() + " " + juces->getStyle());
        EXPECT_EQ (ours->getName(), juces->getName());
        EXPECT_EQ (ours->getStyle(), juces->getStyle());
        EXPECT_EQ (ours->getAscent(), juces->getAscent());

        for (float height : {9.0f, 13.5f, 24.0f})
        {
            const auto expected = drawText (juces, height, face.text);
            EXPECT_EQ (differingPixels (drawText (ours, height, face.text), expected), 0) << height;
        }
    }
}

TEST (EmbeddedTypeface, DataThatIsNoFontGivesNoTypeface)
{
    // The size passed on counts the closing zero as well, 18 bytes in all.
    const char notAFont[] = "not a font at all";
    EXPECT_EQ (ovf::makeEmbeddedTypeface (notAFont, sizeof (notAFont)), nullptr);
}
