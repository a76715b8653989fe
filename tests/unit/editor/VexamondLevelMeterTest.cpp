/*
 * Checks the segmented level meter at two depths: single bars that are given a level and painted
 * by hand, and the whole widget fed with blocks through a display stream. Painting is what moves
 * time on: each paint lights the segments, lets the held level fall and counts down the peak hold,
 * so the number of paints is part of what a test sets up. The widget makes its bars when a block
 * arrives, one for each channel, and they share one readout above them. Expected colours, pixel
 * positions and bounds are compared exactly.
 */
#include "DisplayStreamFeed.h"

#include <editor/XmlMeterFlexMultiChannel.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

namespace
{
const juce::Colour red (0xffff0000), amber (0xfff0b664), blue (0xff16b1ff);

/** A bar without border that feeds a shared readout, at the product's size. */
struct SharedBar
{
    // Declared before the bar that points to it, so it is destroyed after the bar.
    MeterPeakValue readout;
    FlexibleMeter bar;

    SharedBar()
    {
        bar.setBorder (false);
        bar.setSharedReadout (&readout);
        // The same 9 by 205 pixels that a bar gets in the two-channel input meter. With one
        // segment every 3 pixels, 205 / 3 gives 68 segments.
        bar.setBounds (0, 0, 9, 205);
        bar.resized();
    }

    juce::Image paint() { return paintToImage (bar); }
};

/** The product's input meter, placed as the editor places it. */
XmlMeterFlexMultiChannel* buildInputMeter (DisplayStreamFeed& feed)
{
    ovf::UiDefinition input (feed.definition, "Input", "VexamondMeter", 15, 20, 30, 225);
    // The stream name is set before the build, which makes the widget from the finished
    // definition.
    input.setAttribute ("stream", "input");
    feed.build();
    return feed.widget<XmlMeterFlexMultiChannel>();
}

// Looks at the top row of a segment, which is 2 pixels high and followed by a gap of 1.
juce::Colour segmentPixel (const juce::Image& image, const FlexibleMeter& bar, int segment)
{
    const auto area = bar.getSegmentArea (segment);
    return image.getPixelAt ((int) area.getCentreX(), (int) area.getY());
}
} // namespace

TEST (VexamondLevelMeter, LevelsLightTheSegmentsAtAndBelowThem)
{
    struct Case
    {
        float level;
        int firstLit; // segments above it stay dark; 68 means none lit
    };

    // Segment 0 is at the top, and the rows fit steps of one decibel: 0.5 is -6.02 dB, which
    // leaves segments 0 to 6 dark and lights from 7; 0.3 is -10.5 dB and lights from 11; 0.0011 is
    // -59.2 dB and lights from 60.
    for (auto c : {Case {1.0f, 0}, Case {0.5f, 7}, Case {0.3f, 11}, Case {0.0011f, 60}, Case {0.0f, 68}})
    {
        // A new bar for each level, because a held level from the row before would keep higher
        // segments lit.
        SharedBar meter;
        ASSERT_EQ (meter.bar.getNumSegments(), 68);
        meter.bar.setLevel (c.level);
        const auto image = meter.paint();

        for (int i = 0; i < 68; ++i)
        {
            const auto pixel = segmentPixel (image, meter.bar, i);
            // The colour belongs to the segment's position and not to the level: red for the top
            // one, amber for 1 to 9, blue below.
            const auto expected =
                i < c.firstLit ? juce::Colours::transparentBlack : (i == 0 ? red : (i <= 9 ? amber : blue));
            ASSERT_EQ (pixel, expected) << "level " << c.level << " segment " << i;
        }
    }
}

TEST (VexamondLevelMeter, RisesAtOnceAndFallsByFourFifthsPerPaintToZeroBelowMinus96dB)
{
    struct Step
    {
        float level;
        int paints;
        float heldAfter;
    };

    SharedBar meter;
    // The steps run on one bar, each starting from the level the last one left. A paint shows the
    // held level first and then multiplies it by 0.8: 1.0 leaves 0.8, two more paints leave 0.512.
    // There 0.5 is too low to lift it, so it falls to 0.4096, which 0.6 then exceeds, leaving
    // 0.48.
    const Step steps[] = {
        {1.0f, 1, 0.8f},
        {0.0f, 2, 0.512f},
        {0.5f, 1, 0.4096f}, // below the held level: no rise
        {0.6f, 1, 0.48f},   // above it: the level itself
        {0.0f, 40, 0.48f * std::pow (0.8f, 40.0f)},
        {0.0f, 10, 0.0f}, // once under -96 dB it snaps to nothing
    };

    for (const auto& step : steps)
    {
        meter.bar.setLevel (step.level);

        for (int i = 0; i < step.paints; ++i)
            meter.paint();

        // The tolerance is relative to the expected level, so the last step has none and the level
        // must be exactly zero.
        EXPECT_NEAR (meter.bar.getHeldLevel(), step.heldAfter, step.heldAfter * 1.0e-4f) << step.level;
    }
}

TEST (VexamondLevelMeter, ReadoutShowsDecibelsWithOneDecimalAndTurnsRedAboveFullScale)
{
    struct Case
    {
        float peak;
        const char* text;
        bool red;
    };

    // Red starts at exactly 1.0. A peak of 0.999 is -0.009 dB, which rounds to "-0.0" and keeps
    // the grey, so the sign tells the two apart.
    for (auto c : {Case {1.0f, "0.0", true}, Case {0.999f, "-0.0", false}, Case {0.5f, "-6.0", false},
                   Case {0.1f, "-20.0", false}, Case {1.5f, "3.5", true}, Case {0.0f, "-inf", false}})
    {
        MeterPeakValue readout;
        readout.peak = c.peak;
        EXPECT_EQ (readout.getText(), c.text);
        EXPECT_EQ (readout.getTextColour(), c.red ? red : juce::Colour (0xff767676));
    }
}

TEST (VexamondLevelMeter, FullScalePeakHoldsFor64PaintsThenFollowsTheFallToMinusInfinity)
{
    SharedBar meter;
    meter.bar.setLevel (1.0f);
    meter.paint();
    meter.bar.setLevel (0.0f);

    // 63 paints, which with the one at full level make the 64 that the peak is held for.
    for (int i = 1; i < 64; ++i)
        meter.paint();

    EXPECT_EQ (meter.readout.peak, 1.0f);
    EXPECT_EQ (meter.readout.getText(), "0.0");

    meter.paint();
    // By now the bar has fallen for 64 paints, and 0.8 to the 64th is about 6e-7. The readout
    // drops straight to that level once the hold ends.
    EXPECT_LT (meter.readout.peak, 1.0e-6f);

    for (int i = 0; i < 100; ++i)
        meter.paint();

    EXPECT_EQ (meter.readout.getText(), "-inf");
}

TEST (VexamondLevelMeter, BarWithoutSharedReadoutReservesAStripForItsOwn)
{
    FlexibleMeter bar;
    bar.setBorder (true);
    bar.setBounds (0, 0, 30, 100);

    // 14 pixels are kept for the bar's own readout, so 86 remain and give 28 whole segments.
    EXPECT_EQ (bar.getNumSegments(), (100 - 14) / 3);
    // The border takes 5 pixels on each side of the width of 30.
    EXPECT_EQ (bar.getSegmentArea (0), juce::Rectangle<float> (5.0f, 0.0f, 20.0f, 2.0f));

    bar.setLevel (2.0f);
    paintToImage (bar);
    // The peak keeps levels above full scale as they are, and the first paint leaves the hold at
    // its full count.
    EXPECT_EQ (bar.getReadout().peak, 2.0f);
    EXPECT_EQ (bar.getReadout().holdCounter, 64);
}

TEST (VexamondLevelMeter, WidgetBuildsOneBarPerStreamChannelUnderTheReadout)
{
    DisplayStreamFeed feed;
    auto* meter = buildInputMeter (feed);
    ASSERT_NE (meter, nullptr);
    // The number of channels isn't known until a block comes, so there are no bars yet.
    EXPECT_EQ (meter->getNumBars(), 0);
    EXPECT_EQ (meter->getReadout().getBounds(), juce::Rectangle<int> (0, 0, 30, 20));

    // The output stream is not the meter's.
    feed.feed (feed.output, 1, 64, [] (int, int) { return 1.0f; });
    EXPECT_EQ (meter->getNumBars(), 0);

    // One sample of -1.0 among 0.25s sets the level, so a bar takes the largest magnitude in the
    // block whatever its sign. Channel 0 is halved, which gives 0.5 and 1.0.
    feed.feed (feed.input, 2, 64,
               [] (int c, int i) { return (i == 10 ? -1.0f : 0.25f) * (c == 0 ? 0.5f : 1.0f); });
    ASSERT_EQ (meter->getNumBars(), 2);
    // The bars share 19 pixels starting at x = 6: two of 9 with a gap of 1. Below the readout's 20
    // pixels, 205 of the 225 remain.
    EXPECT_EQ (meter->getBar (0)->getBounds(), juce::Rectangle<int> (6, 20, 9, 205));
    EXPECT_EQ (meter->getBar (1)->getBounds(), juce::Rectangle<int> (16, 20, 9, 205));
    EXPECT_EQ (meter->getBar (0)->getNumSegments(), 68);
    EXPECT_EQ (meter->getBar (0)->getSegmentArea (0).getX(), 0.0f);
    EXPECT_FLOAT_EQ (meter->getBar (0)->getLevel(), 0.5f);
    EXPECT_FLOAT_EQ (meter->getBar (1)->getLevel(), 1.0f);

    // A change in the channel count replaces the layout, and a single bar takes the full 19
    // pixels.
    feed.feed (feed.input, 1, 64, [] (int, int) { return 0.1f; });
    ASSERT_EQ (meter->getNumBars(), 1);
    EXPECT_EQ (meter->getBar (0)->getBounds(), juce::Rectangle<int> (6, 20, 19, 205));
    EXPECT_EQ (meter->getBar (0)->getParentComponent(), meter);
}

namespace
{
/** Stands in for a window's paint pass: collects the areas that a component
    and its children ask to have repainted. */
struct RepaintedAreas : juce::CachedComponentImage
{
    juce::RectangleList<int> areas;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    // Returning false ends the repaint request here, so no window is needed to receive it.
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return false;
    }
    void releaseResources() override {}
};
} // namespace

TEST (VexamondLevelMeter, BarsRepaintAsOneAreaGapsIncluded)
{
    DisplayStreamFeed feed;
    auto* meter = buildInputMeter (feed);
    ASSERT_NE (meter, nullptr);
    feed.feed (feed.input, 2, 64, [] (int, int) { return 0.5f; });
    ASSERT_EQ (meter->getNumBars(), 2);

    // The component takes ownership of the recorder, so it may be read just until the image is set
    // back to null at the end.
    auto* recorder = new RepaintedAreas();
    meter->setCachedComponentImage (recorder);

    // The callbacks are called by hand, so the test doesn't wait for a timer.
    for (int i = 0; i < meter->getNumBars(); ++i)
        meter->getBar (i)->timerCallback();

    // The list merges equal areas, so one rectangle means that both bars asked for the same one.
    // Separate requests for x = 6 to 15 and 16 to 25 would leave two.
    ASSERT_EQ (recorder->areas.getNumRectangles(), 1);
    EXPECT_EQ (recorder->areas.getRectangle (0), juce::Rectangle<int> (6, 20, 19, 205));
    meter->setCachedComponentImage (nullptr);
}

TEST (VexamondLevelMeter, SamplesThatAreNotFiniteReadAsSilence)
{
    DisplayStreamFeed feed;
    auto* meter = buildInputMeter (feed);
    ASSERT_NE (meter, nullptr);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Channel 0 has one such sample among 0.25s and keeps 0.25, so the bad sample is skipped and
    // not the whole block. Channel 1 has nothing else and reads as zero.
    feed.feed (feed.input, 2, 64,
               [=] (int c, int i) { return c == 0 ? (i == 3 ? nan : 0.25f) : (i % 2 ? -inf : inf); });
    ASSERT_EQ (meter->getNumBars(), 2);
    EXPECT_FLOAT_EQ (meter->getBar (0)->getLevel(), 0.25f);
    EXPECT_EQ (meter->getBar (1)->getLevel(), 0.0f);

    // The shared readout shows the louder channel; a level that is not a
    // number neither lights a bar nor reaches the readout.
    paintToImage (*meter->getBar (0));
    auto& bar = *meter->getBar (1);
    bar.setLevel (nan);
    paintToImage (bar);
    EXPECT_EQ (bar.getHeldLevel(), 0.0f);
    // 0.25 is -12.04 dB. The value comes from the first bar, painted before the second one was
    // given its level.
    EXPECT_EQ (meter->getReadout().getText(), "-12.0");
}

TEST (VexamondLevelMeter, SmallWidgetsAndTheBorderAttributeShapeTheBars)
{
    struct Case
    {
        int w, h;
        bool border;
        juce::Rectangle<int> readout, firstBar;
        float segmentX;
    };

    // The bars share the width less 11 pixels. At 50 that is 39, so two bars of 19 and a gap; at
    // 10 nothing is left and the width stops at 0. A height of 18 goes entirely to the readout,
    // leaving bars of height 0.
    for (auto c : {Case {10, 225, false, {0, 0, 10, 20}, {6, 20, 0, 205}, 0.0f},
                   Case {30, 18, false, {0, 0, 30, 18}, {6, 18, 9, 0}, 0.0f},
                   Case {50, 100, true, {0, 0, 50, 20}, {6, 20, 19, 80}, 5.0f}})
    {
        DisplayStreamFeed feed;
        ovf::UiDefinition output (feed.definition, "Output", "VexamondMeter", 0, 0, (float) c.w, (float) c.h);
        output.setAttribute ("stream", "output");

        if (c.border)
            output.setAttribute ("border", true);

        feed.build();
        auto* meter = feed.widget<XmlMeterFlexMultiChannel>();
        feed.feed (feed.output, 2, 16, [] (int, int) { return 0.5f; });

        ASSERT_EQ (meter->getNumBars(), 2);
        EXPECT_EQ (meter->getReadout().getBounds(), c.readout) << c.w << "x" << c.h;
        EXPECT_EQ (meter->getBar (0)->getBounds(), c.firstBar) << c.w << "x" << c.h;
        EXPECT_EQ (meter->getBar (0)->getSegmentArea (0).getX(), c.segmentX);

        if (c.border)
        {
            // The sunk outline: a dark top edge.
            const auto image = paintToImage (*meter->getBar (0));
            EXPECT_GT (image.getPixelAt (9, 0).getAlpha(), 0);
        }
    }
}
