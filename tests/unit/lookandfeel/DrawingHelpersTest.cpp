/*
 * Checks drawing functions by rendering into transparent images and comparing chosen pixels, so
 * untouched areas can be recognised by their zero alpha. The popup that shows a knob's value is
 * tested for its place in the slider, its stacking order and its hiding timer. The glyph test
 * needs an icon font installed on the machine and is skipped without one.
 */
#include <ovf_plugin/lookandfeel/DrawingHelpers.h>
#include <ovf_plugin/lookandfeel/PopupKnobValue.h>

#include <gtest/gtest.h>

namespace
{
juce::Image blankImage (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

/** The bounds of every pixel that is not fully transparent. */
juce::Rectangle<int> paintedBounds (const juce::Image& image)
{
    // Stays empty when nothing was painted, which is how a missing glyph is recognised.
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion (juce::Rectangle<int> (x, y, 1, 1));

    return bounds;
}
} // namespace

TEST (DrawingHelpers, SunkOutlineIsDarkTopLeftAndLightBottomRightWithoutDoubledCorner)
{
    auto image = blankImage (20, 20);
    {
        juce::Graphics g (image);
        ovf::drawSunkOutline (g, {2, 2, 10, 10}, 2.0f);
    }

    struct Case
    {
        int x, y;
        juce::uint8 alpha;
        bool dark;
    };

    // A 2-pixel line straddles its path: the top line covers rows 1 and 2. The
    // right edge ends where the bottom line begins, so no corner is lit twice.
    for (auto c : {Case {6, 1, 0x99, true}, Case {1, 6, 0x99, true}, Case {12, 6, 0x33, false},
                   Case {12, 10, 0x33, false}, Case {6, 12, 0x33, false}, Case {11, 11, 0x33, false},
                   Case {12, 12, 0, false}, Case {6, 6, 0, false}})
    {
        const auto pixel = image.getPixelAt (c.x, c.y);
        EXPECT_EQ (pixel.getAlpha(), c.alpha) << c.x << ", " << c.y;

        // Colour is compared only where something was drawn; a fully transparent pixel has no
        // meaningful red.
        if (c.alpha != 0)
        {
            EXPECT_EQ (pixel.getRed(), c.dark ? 0 : 255) << c.x << ", " << c.y;
        }
    }
}

TEST (DrawingHelpers, GoniometerBackdropFramesTheAreaFromTheOrigin)
{
    auto image = blankImage (50, 40);
    {
        juce::Graphics g (image);
        // The area begins at 10, 10, yet only its size counts: the frame is expected from 0, 0 to
        // 40 by 30. The pixel at 45, 15 lies inside the area as passed but stays empty.
        ovf::drawGoniometerBackdrop (g, {10.0f, 10.0f, 40.0f, 30.0f});
    }

    struct Case
    {
        int x, y;
        juce::Colour colour;
    };

    // The pixel at 20, 15 is transparent as well, so the middle is left for other drawing.
    for (auto c : {Case {2, 15, juce::Colour (0xff202020)}, Case {20, 2, juce::Colour (0xff202020)},
                   Case {37, 15, juce::Colour (0xff404040)}, Case {20, 27, juce::Colour (0xff404040)},
                   Case {0, 15, juce::Colour (0xff353535)}, Case {39, 15, juce::Colour (0xff353535)},
                   Case {20, 15, juce::Colour()}, Case {45, 15, juce::Colour()}})
        EXPECT_EQ (image.getPixelAt (c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST (DrawingHelpers, IconGlyphIsCentredInTheMiddleSquareAndMissingGlyphsDrawNothing)
{
    const juce::File fontFile ("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");

    if (! fontFile.existsAsFile())
        GTEST_SKIP() << "no icon font installed";

    juce::MemoryBlock data;
    fontFile.loadFileAsData (data);
    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    ASSERT_NE (typeface, nullptr);

    struct Case
    {
        juce::juce_wchar character;
        bool drawn;
    };

    // The first character exists in the font, the second does not.
    for (auto c : {Case {0xf00c, true}, Case {0xe000, false}})
    {
        auto image = blankImage (60, 20);
        juce::Rectangle<float> area (0.0f, 0.0f, 60.0f, 20.0f);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            // The function also changes the area passed in, cutting it down to the middle square:
            // 60 by 20 becomes 20 by 20 at x = (60 - 20) / 2 = 20. This happens whether or not the
            // glyph exists.
            ovf::drawIconGlyph (g, *typeface, c.character, area);
        }

        EXPECT_EQ (area, juce::Rectangle<float> (20.0f, 0.0f, 20.0f, 20.0f));
        const auto painted = paintedBounds (image);

        if (c.drawn)
        {
            EXPECT_TRUE (area.toNearestInt().contains (painted)) << painted.toString();
            EXPECT_NEAR (painted.getCentreX(), 30, 1);
            EXPECT_NEAR (painted.getCentreY(), 10, 1);
            // The longer side must fill at least 18 of the 20 pixels, so a tiny but centred glyph
            // would fail.
            EXPECT_GE (juce::jmax (painted.getWidth(), painted.getHeight()), 18);
        }
        else
        {
            EXPECT_TRUE (painted.isEmpty()) << painted.toString();
        }
    }
}

TEST (PopupKnobValue, SitsAsABandAcrossTheMiddleOfItsSlider)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> band;
    };

    // The band is inset by 2 pixels on each side and its height leaves equal space above and
    // below: at 31 high, 15 rows with 8 on either side. A slider only 4 wide gives a width of 0,
    // not a negative one.
    for (auto c : {Case {60, 60, {2, 23, 56, 14}}, Case {60, 15, {2, 1, 56, 13}},
                   Case {4, 60, {2, 23, 0, 14}}, Case {61, 31, {2, 8, 57, 15}}})
        EXPECT_EQ (ovf::PopupKnobValue::getBandWithin (c.w, c.h), c.band) << c.w << "x" << c.h;
}

TEST (PopupKnobValue, EachDragShowsTheValueOnTopAndRestartsTheHidingDelay)
{
    juce::Component slider, sibling;
    slider.setSize (60, 60);
    ovf::PopupKnobValue popup;
    // Added hidden and before the sibling, so the popup starts at the back of the child list.
    slider.addChildComponent (popup);
    slider.addAndMakeVisible (sibling);

    // Both start as true, so the check passes only if the popup really reports false for them.
    bool clicks = true, childClicks = true;
    popup.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_EQ (popup.getName(), "KnobPopupValue");

    popup.showDraggedValue ("50 %");
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getText(), "50 %");
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (2, 23, 56, 14));
    // Index 1 of two children is the front, so showing the popup has moved it above the sibling.
    EXPECT_EQ (slider.getIndexOfChildComponent (&popup), 1);
    EXPECT_TRUE (popup.isTimerRunning());
    EXPECT_EQ (popup.getTimerInterval(), 750);

    // Called directly in place of waiting 750 ms. One tick hides the popup and stops the timer.
    popup.timerCallback();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (popup.isTimerRunning());

    popup.showDraggedValue ("51 %");
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getText(), "51 %");

    // Dark translucent band under the text.
    juce::Image image (juce::Image::ARGB, 56, 14, true);
    juce::Graphics g (image);
    popup.paintEntireComponent (g, false);
    // The pixel is in a corner, away from the text, so it shows the band's own alpha.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0xb2);
}
