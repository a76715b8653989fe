/*
 * Checks how XmlStereoVisualiser turns stored width and delay values into two drawn circles. A
 * bench binds the widget to a value store and builds it; tests then write to the store, paint the
 * widget to an image and probe single pixels. Circle positions and sizes are inferred from the
 * first reddish row in a column, so the expected numbers depend on the 200 x 100 size the bench
 * sets.
 */
#include "../../editor/DisplayStreamFeed.h"

#include <ovf_plugin/xci/widgets/XmlStereoVisualiser.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

using ::ovf::ovf::XmlStereoVisualiser;

namespace
{
/** A 200 x 100 visualiser whose four values are bound to "/current/vis". */
struct VisualiserBench : DisplayStreamFeed
{
    XmlStereoVisualiser* visualiser = nullptr;

    VisualiserBench()
    {
        ovf::UiDefinition node (definition, "stereo", "stereo_visualiser", 0, 0, 200, 100);
        node.bindAttribute ("width", "/current/vis[width]", 1.0);
        node.bindAttribute ("delay", "/current/vis[delay]", 0.0);
        node.bindAttribute ("width_enabled", "/current/vis[width_on]", true);
        node.bindAttribute ("delay_enabled", "/current/vis[delay_on]", true);
        // Comes after the four bindings, which declare the defaults, and before build(), so the
        // widget can read its starting values from the store.
        ovf::writeDeclaredDefaults (store);
        build();
        visualiser = widget<XmlStereoVisualiser>();
    }

    void set (const char* property, const juce::var& value)
    {
        // Creates the nodes on the path if absent. The null arguments mean no undo manager records
        // the change.
        store.getOrCreateChildWithName ("current", nullptr)
            .getOrCreateChildWithName ("vis", nullptr)
            .setProperty (property, value, nullptr);
    }
};

bool isReddish (juce::Colour c)
{
    // The margin of 30 rejects greys and transparent pixels, whose red and green are equal, yet
    // accepts the darkest brown used here: 0x80 red against 0x20 green is 128 > 62.
    return c.getRed() > c.getGreen() + 30;
}

/** The first row from the top whose pixel in the column belongs to a circle; -1 when none. */
int circleTop (const juce::Image& image, int column)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (isReddish (image.getPixelAt (column, y)))
            return y;
    return -1;
}
} // namespace

TEST (StereoVisualiser, CircleSpacingFollowsWidthAndTheDelayedSideShrinks)
{
    struct Case
    {
        const char* name;
        double width;
        bool widthOn;
        double delay;
        bool delayOn;
        int leftX, leftTop, rightX, rightTop;
    };

    // Circle radius 25 x 40 / (depth + 40): top edge 50 - radius.
    const Case cases[] = {
        {"unit width, no delay", 1.0, true, 0.0, true, 80, 25, 120, 25},
        {"positive delay shrinks the right", 2.0, true, 40.0, true, 60, 25, 140, 38},
        {"negative delay shrinks the left", 2.0, true, -40.0, true, 60, 38, 140, 25},
        {"delay switched off", 2.0, true, 40.0, false, 60, 25, 140, 25},
        {"width switched off", 2.0, false, 10.0, true, 80, 25, 120, 30},
        {"no width: both in the middle", 0.0, true, 0.0, true, 99, 25, 101, 25},
    };

    for (const auto& c : cases)
    {
        VisualiserBench bench;
        bench.set ("width", c.width);
        bench.set ("width_on", c.widthOn);
        bench.set ("delay", c.delay);
        bench.set ("delay_on", c.delayOn);

        const auto image = paintToImage (*bench.visualiser);
        EXPECT_NEAR (circleTop (image, c.leftX), c.leftTop, 1) << c.name;
        EXPECT_NEAR (circleTop (image, c.rightX), c.rightTop, 1) << c.name;

        for (int x : {40, 160})
        {
            // Skips a probe column that a circle may cover: 26 is the full radius of 25 plus one
            // pixel for soft edges.
            if (std::abs (x - c.leftX) > 26 && std::abs (x - c.rightX) > 26)
            {
                EXPECT_EQ (circleTop (image, x), -1) << c.name << " at " << x;
            }
        }
    }
}

TEST (StereoVisualiser, DeeperCirclesAreDarkerBrowns)
{
    for (auto [depth, colour] :
         {std::pair<double, juce::uint32> {0.0, 0xffff4141}, {10.0, 0xffcc3434}, {40.0, 0xff802020}})
        EXPECT_EQ (XmlStereoVisualiser::getCircleColour (depth), juce::Colour (colour)) << depth;

    VisualiserBench bench;
    bench.set ("width", 2.0);
    bench.set ("delay", 40.0);
    const auto image = paintToImage (*bench.visualiser);
    // Both points lie inside their circles, even the right one with radius 12.5, as y = 45 is only
    // 5 above the centre.
    EXPECT_GT (image.getPixelAt (60, 45).getRed(), image.getPixelAt (140, 45).getRed() + 40);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 255) << "the panel";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
}

TEST (StereoVisualiser, FollowsTheStoreAndIgnoresValuesThatAreNotFinite)
{
    VisualiserBench bench;
    EXPECT_EQ (bench.visualiser->getWidthValue(), 1.0) << "bound values arrive at construction";
    EXPECT_TRUE (bench.visualiser->isDelayEnabled());

    bench.set ("width", std::numeric_limits<double>::quiet_NaN());
    bench.set ("delay", std::numeric_limits<double>::infinity());
    // A non-finite width reads as 0, not as its bound default of 1, so both circles meet in the
    // middle.
    EXPECT_EQ (bench.visualiser->getWidthValue(), 0.0);
    EXPECT_EQ (bench.visualiser->getDelayValue(), 0.0);
    EXPECT_NEAR (circleTop (paintToImage (*bench.visualiser), 99), 25, 1);
}
