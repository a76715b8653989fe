/*
 * Checks level bars from three sides: drawn alone, driven by routed level messages, and grouped
 * per channel on an audio stream. The bar tests set a level, paint the bar and probe one pixel at
 * the top of a segment. The message test sends payloads through a router that the widget receives
 * in its build configuration. The multichannel test feeds the output stream and checks the layout
 * that follows from the channel count.
 */
#include "../editor/DisplayStreamFeed.h"

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/xci/XmlFlexibleMeter.h>
#include <ovf_plugin/xci/XmlMeterFlexMultiChannel.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

using FrameworkBar = ovf::ovf::FlexibleMeter;

TEST (FrameworkLevelMeters, SegmentsStepByOneThenThreeDecibelsUnderTheirOwnReadout)
{
    FrameworkBar bar;
    bar.setBorder (false);
    bar.setBounds (0, 0, 9, 145);
    // The readout takes 14 of the 145 pixels, which leaves 131. At 3 pixels a segment that gives
    // 43 whole ones.
    ASSERT_EQ (bar.getNumSegments(), 43);

    struct Case
    {
        int segment;
        float decibels;
        juce::Colour colour;
    };

    bar.setLevel (1.0f);
    const auto image = paintToImage (bar);

    // Segments 0 to 9 go down by 1 dB each, later ones by 3 dB: segment 10 is at -12 and segment
    // 42 at -12 - 32 * 3 = -108.
    for (auto c : {Case {0, 0.0f, juce::Colour (0xffff0000)}, Case {1, -1.0f, juce::Colour (0xffe5e600)},
                   Case {9, -9.0f, juce::Colour (0xffe5e600)}, Case {10, -12.0f, juce::Colour (0xffa88622)},
                   Case {42, -108.0f, juce::Colour (0xffa88622)}})
    {
        EXPECT_EQ (bar.getSegmentDecibels (c.segment), c.decibels) << c.segment;
        const auto area = bar.getSegmentArea (c.segment);
        EXPECT_EQ (image.getPixelAt ((int) area.getCentreX(), (int) area.getY()), c.colour) << c.segment;
    }

    // The readout's text, red at full scale, in the strip under the segments.
    bool redText = false;

    for (int y = 131; y < 145; ++y)
        for (int x = 0; x < 9; ++x)
            redText = redText || image.getPixelAt (x, y).getRed() > image.getPixelAt (x, y).getGreen() + 0x40;

    EXPECT_TRUE (redText);
    EXPECT_EQ (bar.getReadout().holdCounter, 64);
    EXPECT_EQ (bar.getReadout().getTextColour(), juce::Colour (0xffff0000));
}

TEST (FrameworkLevelMeters, LevelsLightFromTheFirstSegmentAtOrBelowThem)
{
    struct Case
    {
        float level;
        int firstLit;
    };

    // The level is converted to decibels first: 0.3 is about -10.5 dB, so segment 10 at -12 is the
    // first one lit; 0.9 is -0.9 dB and gives segment 1; 0.5 is -6.02 dB and gives 7. For silence
    // the expected index is 43, one past the last segment, so none may be lit.
    for (auto c : {Case {0.3f, 10}, Case {0.9f, 1}, Case {0.5f, 7}, Case {0.0f, 43}})
    {
        FrameworkBar bar;
        bar.setBounds (0, 0, 20, 145);
        bar.setLevel (c.level);
        const auto image = paintToImage (bar);

        for (int i = 0; i < bar.getNumSegments(); ++i)
        {
            const auto area = bar.getSegmentArea (i);
            const bool lit = image.getPixelAt ((int) area.getCentreX(), (int) area.getY()).getAlpha() == 255;
            ASSERT_EQ (lit, i >= c.firstLit) << c.level << " segment " << i;
        }
    }
}

TEST (FrameworkLevelMeters, SingleBarFollowsLevelMessages)
{
    // Declared before the feed, so that the router and its proxy are destroyed after it.
    ovf::MessageRouter router;
    ovf::MessageRouterProxy proxy (router);
    DisplayStreamFeed feed;
    ovf::UiDefinition node (feed.definition, "meter", "flex_meter", 0, 0, 20, 145);
    // The interface is built by hand here instead of with build(), because the configuration must
    // carry the router proxy.
    auto config = feed.config();
    config.messageRouter = &proxy;
    feed.builder.buildInterface (config, feed.holder, feed.definition);
    auto* widget = feed.widget<ovf::ovf::XmlFlexibleMeter>();
    ASSERT_NE (widget, nullptr);

    struct Case
    {
        juce::var payload;
        float level;
    };

    // Numeric text is converted, other text counts as 0, and a level above 1 is kept as it is.
    for (const auto& c : {Case {0.5, 0.5f}, Case {"0.25", 0.25f}, Case {"loud", 0.0f}, Case {2, 2.0f}})
    {
        router.dispatch ("notify/flex_meter_level", c.payload);
        EXPECT_FLOAT_EQ (widget->getMeter().getLevel(), c.level) << c.payload.toString();
    }

    // A meter that goes leaves nothing subscribed behind.
    config.node = node.getObjectTree();
    // This second meter is made straight from the factory map for the same node, so both listen to
    // one message and the second can be destroyed alone.
    std::unique_ptr<ovf::XmlComponentInterface> second (ovf::getXciFactoryMap()["flex_meter"](config));
    router.dispatch ("notify/flex_meter_level", 0.125);
    EXPECT_FLOAT_EQ (dynamic_cast<ovf::ovf::XmlFlexibleMeter&> (*second).getMeter().getLevel(), 0.125f);
    second.reset();
    // Dispatching after the reset shows that the first meter still listens and that the destroyed
    // one is no longer called.
    router.dispatch ("notify/flex_meter_level", 1.0);
    EXPECT_FLOAT_EQ (widget->getMeter().getLevel(), 1.0f);
}

TEST (FrameworkLevelMeters, MultichannelBarsSitSideBySideOverAReadoutStrip)
{
    DisplayStreamFeed feed;
    ovf::UiDefinition node (feed.definition, "levels", "flex_meter_multichannel", 0, 0, 60, 200);
    node.setAttribute ("stream", "output");
    feed.build();
    auto* meter = feed.widget<ovf::ovf::XmlMeterFlexMultiChannel>();
    ASSERT_NE (meter, nullptr);
    // Bars are made only when the stream brings channels, so before the first block there are none
    // and the readout has no area.
    EXPECT_EQ (meter->getNumBars(), 0);
    EXPECT_TRUE (meter->getReadout().getBounds().isEmpty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channel 1 holds a constant -0.7 with one NaN in it. The expected level of 0.7 shows that the
    // sign is dropped and the NaN skipped.
    feed.feed (feed.output, 2, 64, [=] (int c, int i) { return c == 0 ? 0.3f : (i == 5 ? nan : -0.7f); });
    ASSERT_EQ (meter->getNumBars(), 2);
    // Two channels split the 60 pixels into halves of 30, each with one pixel left free at its
    // left edge. The height is 200 less the 14 of the shared readout.
    EXPECT_EQ (meter->getBar (0)->getBounds(), juce::Rectangle<int> (1, 0, 29, 186));
    EXPECT_EQ (meter->getBar (1)->getBounds(), juce::Rectangle<int> (31, 0, 29, 186));
    EXPECT_EQ (meter->getReadout().getBounds(), juce::Rectangle<int> (0, 186, 60, 14));
    EXPECT_FLOAT_EQ (meter->getBar (0)->getLevel(), 0.3f);
    EXPECT_FLOAT_EQ (meter->getBar (1)->getLevel(), 0.7f);

    // Bars that share the readout leave no strip of their own.
    EXPECT_EQ (meter->getBar (0)->getNumSegments(), 186 / 3);
}
