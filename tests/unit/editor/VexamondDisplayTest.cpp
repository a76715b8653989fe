/*
 * Checks the panel that holds the stereo scopes and the value line that floats over them. Two
 * tests build the panel from definition nodes through the stream feed, then read its children or
 * compare its painted pixels with a reference. The third works on the overlay alone and hands it
 * the component under the mouse directly, so no real mouse is involved. The nodes have to be
 * complete before the feed builds them.
 */
#include "DisplayStreamFeed.h"

#include <editor/XciPhaseMeter.h>
#include <editor/XciVexamondDisplay.h>
#include <editor/XciVexamondGoniometer.h>
#include <editor/XmlMeterFlexMultiChannel.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>

#include <gtest/gtest.h>

#include <utility>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

// The index given to feed.widget follows the order of definition: the display is 0, the goniometer
// 1, the input meter 2, the output meter 3 and the phase meter 4. Moving a definition moves these
// numbers.
TEST (VexamondDisplay, HoldsTheScopesAboveItsValueLineAndFeedsThemTheirStreams)
{
    DisplayStreamFeed feed;
    ovf::UiDefinition display (feed.definition, "METER", "vexamond_display", 0, 0, 285, 285);
    ovf::UiDefinition goniometer (display.getChildrenTree(), "Goniometer", "VexamondGoniometer", 50, 80, 185,
                                  100);
    goniometer.setAttribute ("source", "output");
    ovf::UiDefinition input (display.getChildrenTree(), "Input", "VexamondMeter", 15, 20, 30, 225);
    input.setAttribute ("stream", "input");
    ovf::UiDefinition output (display.getChildrenTree(), "Output", "VexamondMeter", 240, 20, 30, 225);
    output.setAttribute ("stream", "output");
    ovf::UiDefinition phase (display.getChildrenTree(), "Phasemeter", "phasemeter", 50, 234, 185, 10);
    phase.setAttribute ("source", "output");
    feed.build();

    auto* panel = feed.widget<XciVexamondDisplay>();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isOpaque());
    // Four scopes plus the overlay, which the panel adds itself and which comes first.
    ASSERT_EQ (panel->getNumChildComponents(), 5);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getOverlay());
    EXPECT_EQ (panel->getOverlay().getBounds(), juce::Rectangle<int> (67, 20, 150, 30));
    // Both start as true, so the check passes only if the call really wrote false to each.
    bool clicks = true, childClicks = true;
    panel->getOverlay().getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    // Constant signals make the expected levels exact. The output's right channel carries -0.5 and
    // its bar must still read 0.5, so the meter shows magnitude, and the opposite signs of the two
    // channels give the phase meter something on its left side.
    feed.feed (feed.input, 2, 256, [] (int, int) { return 0.25f; });
    feed.feed (feed.output, 2, 256, [] (int c, int) { return c == 0 ? 0.5f : -0.5f; });
    EXPECT_FLOAT_EQ (feed.widget<XmlMeterFlexMultiChannel> (2)->getBar (0)->getLevel(), 0.25f);
    EXPECT_FLOAT_EQ (feed.widget<XmlMeterFlexMultiChannel> (3)->getBar (1)->getLevel(), 0.5f);
    EXPECT_GT (feed.widget<XciPhaseMeter> (4)->getMeter().getLeftValue(), 0.0f);

    const auto image = paintToImage (*panel);
    // The first pixel lies before the gradient's start and has the plain start colour. The last
    // one is just short of its end, hence the tolerance of one step.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff1e1e1e));
    EXPECT_NEAR (image.getPixelAt (284, 284).getRed(), 0x27, 1);

    // Each caption writes into its box under its scope, over the children.
    for (auto box : {juce::Rectangle<int> (10, 255, 40, 12), juce::Rectangle<int> (235, 255, 40, 12),
                     juce::Rectangle<int> (92, 255, 100, 12)})
    {
        // The backdrop's red reaches 0x27 at most, so a value above 0x40 inside the box can only
        // come from the caption's text.
        bool written = false;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                written = written || image.getPixelAt (x, y).getRed() > 0x40;

        EXPECT_TRUE (written) << box.toString();
    }

    // The overlay stays 150 wide and centred even when the panel is narrower: (100 - 150) / 2 is
    // -25, as (285 - 150) / 2 gave 67 before.
    panel->setSize (100, 285);
    EXPECT_EQ (panel->getOverlay().getX(), -25);
}

TEST (VexamondDisplay, ItsBackdropIsTheGradientAtEverySizeAndPixelScale)
{
    DisplayStreamFeed feed;
    ovf::UiDefinition display (feed.definition, "METER", "vexamond_display", 0, 0, 285, 285);
    feed.build();
    auto* panel = feed.widget<XciVexamondDisplay>();
    ASSERT_NE (panel, nullptr);

    // Where neither the value line nor a caption writes: the backdrop alone.
    const auto backdropRows = [] (const juce::Image& image, int rows) {
        return image.getClippedImage ({0, 0, image.getWidth(), rows});
    };

    // One panel goes through all the sizes and comes back to the first, so a backdrop kept from an
    // earlier width or scale would show up as a mismatch.
    for (const auto& [width, scale] :
         {std::pair<int, float> {285, 1.0f}, {200, 1.0f}, {200, 2.0f}, {285, 1.0f}})
    {
        panel->setSize (width, 285);
        const int w = juce::roundToInt ((float) width * scale), h = juce::roundToInt (285.0f * scale);

        juce::Image painted (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics g (painted);
            g.addTransform (juce::AffineTransform::scale (scale));
            panel->paintEntireComponent (g, false);
        }

        juce::Image expected (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics g (expected);
            g.addTransform (juce::AffineTransform::scale (scale));
            // The gradient's end point moves with the width, and its points are in unscaled
            // coordinates because the transform is already set.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e1e1e), 30.0f, 30.0f,
                                                     juce::Colour (0xff272727), (float) width, 285.0f,
                                                     false));
            g.fillAll();
        }

        // The value line starts at y 20, so the top 15 rows, 30 at scale 2, hold the backdrop
        // alone.
        const auto rows = juce::roundToInt (15.0f * scale);
        const auto got = backdropRows (painted, rows);
        const auto want = backdropRows (expected, rows);

        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ (got.getPixelAt (x, y), want.getPixelAt (x, y))
                    << "at " << x << "," << y << ", width " << width << ", scale " << scale;

        // A repaint of a few scattered areas, as the scopes above cause:
        // the same backdrop there and nothing written elsewhere.
        juce::RectangleList<int> areas;
        // Both areas end above row 15 (at 11 and 13), inside the rows that are compared.
        areas.add ({3, 2, 20, 9});
        areas.add ({width - 30, 5, 25, 8});
        juce::Image partial (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics g (partial);
            g.addTransform (juce::AffineTransform::scale (scale));
            // Clipping after the transform lets the areas stay in panel coordinates, as a repaint
            // would give them.
            g.reduceClipRegion (areas);
            panel->paintEntireComponent (g, false);
        }

        const auto scaledAreas = [&]
        {
            // transformAll changes the list in place, so a copy is scaled to image pixels: at
            // scale 2, {3, 2, 20, 9} becomes {6, 4, 40, 18}.
            auto list = areas;
            list.transformAll (juce::AffineTransform::scale (scale));
            return list;
        }();

        // The image started out transparent, so a pixel outside the areas must still equal the
        // default colour.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ (partial.getPixelAt (x, y),
                           scaledAreas.containsPoint ({x, y}) ? want.getPixelAt (x, y) : juce::Colour())
                    << "at " << x << "," << y << ", width " << width << ", scale " << scale;
    }
}

TEST (VexamondDisplay, ValueLineNamesTheSliderUnderTheMouseAndPollsFasterThere)
{
    ovf::SliderBase pan;
    pan.decimalPlaces = 2;
    pan.setName ("pan");
    pan.setRange (-1.0, 1.0, 0.01);
    pan.setValue (0.25);
    juce::TextButton button ("3D");
    juce::Slider foreign;

    // Another editor's knob, as two instances' editors in one process have.
    ovf::SliderBase otherEditorsKnob;
    // The same type as pan, and it has a name too. Only its parent differs, and that alone must
    // keep its value off this overlay.
    otherEditorsKnob.setName ("rotation");
    juce::Component otherEditor;
    otherEditor.addChildComponent (otherEditorsKnob);

    struct Case
    {
        juce::Component* underMouse;
        juce::String text;
        int period;
    };

    ValueOverlay overlay;
    juce::Component editor;

    // The overlay shares its parent with the first three controls. addChildComponent takes no
    // ownership, so these locals stay owned by the test.
    for (juce::Component* child : {(juce::Component*) &overlay, (juce::Component*) &pan,
                                   (juce::Component*) &button, (juce::Component*) &foreign})
        editor.addChildComponent (child);

    EXPECT_EQ (overlay.getTimerInterval(), 500);

    // pan returns between the other cases, so text and timer period are seen to switch in both
    // directions: 50 ms over a slider of this editor, 500 ms otherwise.
    for (const auto& c : {Case {&pan, "PAN 0.25", 50}, Case {&button, "", 500}, Case {&pan, "PAN 0.25", 50},
                          Case {&foreign, "", 500}, Case {nullptr, "", 500}, Case {&pan, "PAN 0.25", 50},
                          Case {&otherEditorsKnob, "", 500}})
    {
        overlay.update (c.underMouse);
        EXPECT_EQ (overlay.getText(), c.text);
        EXPECT_EQ (overlay.getTimerInterval(), c.period);
    }

    // A changed value under an unmoved mouse must show at the next update, in the slider's own
    // number format.
    pan.setValue (-0.5);
    overlay.update (&pan);
    EXPECT_EQ (overlay.getText(), "PAN " + pan.getTextFromValue (-0.5));
}
