/*
 * Feeds known stereo signals to the goniometer and checks what it makes of them, both in its bins
 * and in its pixels. A fixture defines and builds one widget listening to the output stream, and
 * the tests then feed samples, paint, and read the result. Painting comes before the bins, the
 * gain peak or the plot are read, since the tests look at the state a paint leaves behind. A click
 * switches between the histogram and the dot display.
 */
#include "DisplayStreamFeed.h"

#include <editor/XciVexamondGoniometer.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

namespace
{
const juce::Colour histogramBlue (0xff167bff);

// Swings through both signs about every 86 samples, so a fill holds many full periods with varied
// levels.
float sine (int i)
{
    return std::sin ((float) i * 0.0731f);
}

struct GoniometerFixture : DisplayStreamFeed
{
    XciVexamondGoniometer* goniometer = nullptr;

    explicit GoniometerFixture (bool borders = false)
    {
        ovf::UiDefinition node (definition, "Goniometer", "VexamondGoniometer", 50, 80, 185, 100);
        node.setAttribute ("source", "output");

        // The attribute is left out unless borders are wanted, so the default is tested as well.
        if (borders)
            node.setAttribute ("borders", true);

        build();
        goniometer = widget<XciVexamondGoniometer>();
    }

    // The sample function receives the channel (0 left, 1 right) and the sample index, here 0 to
    // 8999.
    void fill (std::function<float (int, int)> sample) { feed (output, 2, 9000, std::move (sample)); }

    // Calls mouseUp directly with a single click that was not dragged, so the mode has changed on
    // return and no messages need dispatching.
    void click()
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent event (source, {10.0f, 10.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, goniometer,
                                      goniometer, juce::Time::getCurrentTime(), {10.0f, 10.0f},
                                      juce::Time::getCurrentTime(), 1, false);
        goniometer->mouseUp (event);
    }

    // Lists the indices of the bins above zero in rising order, so tests can compare them with a
    // plain list.
    std::vector<int> filledBins() const
    {
        std::vector<int> filled;

        for (int j = 0; j < XciVexamondGoniometer::numBins; ++j)
            if (goniometer->getBins()[(size_t) j] > 0.0f)
                filled.push_back (j);

        return filled;
    }
};
} // namespace

TEST (VexamondGoniometer, HistogramCountsEachSignalsDirectionInItsBin)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* name;
        std::function<float (int, int)> sample;
        std::vector<int> bins;
    };

    // The bins run from left to right: left only falls in 5, mono in the middle at 10, right only
    // in 15. Silence and values that are not finite have no direction and must fill nothing.
    const Case cases[] = {
        {"mono", [] (int, int i) { return sine (i); }, {10}},
        {"left only", [] (int c, int i) { return c == 0 ? sine (i) : 0.0f; }, {5}},
        {"right only", [] (int c, int i) { return c == 1 ? sine (i) : 0.0f; }, {15}},
        {"out of phase", [] (int c, int i) { return c == 0 ? sine (i) : -sine (i); }, {0}},
        {"silence", [] (int, int) { return 0.0f; }, {}},
        {"not finite", [=] (int c, int i) { return c == 0 ? nan : (i % 2 ? inf : -inf); }, {}},
    };

    for (const auto& c : cases)
    {
        // A new widget for each case, so no samples of the previous signal are counted.
        GoniometerFixture fixture;
        fixture.fill (c.sample);
        paintToImage (*fixture.goniometer);
        EXPECT_EQ (fixture.filledBins(), c.bins) << c.name;
    }
}

TEST (VexamondGoniometer, AnglesMapTheUpperHalfPlaneOntoTheBinsFromLeftToRight)
{
    const float pi = juce::MathConstants<float>::pi;

    struct Case
    {
        float left, right, phi;
        int bin;
    };

    // The angles agree with atan2 (left + right, left - right), and the bin is (phi + pi) / pi *
    // 20, rounded: -0.75 pi gives 0.25 * 20, bin 5. Exactly opposite channels give an angle of 0,
    // which goes to bin 0, while the slightly negative -5.0e-6 rounds to bin 20.
    for (auto c : {Case {-1.0f, 0.0f, -0.75f * pi, 5}, Case {-1.0f, -1.0f, -0.5f * pi, 10},
                   Case {0.0f, -1.0f, -0.25f * pi, 15}, Case {1.0f, -1.0f, 0.0f, 0},
                   Case {1.0f, -1.00001f, -5.0e-6f, 20}, Case {-1.00001f, 1.0f, -pi, 0}})
    {
        const float phi = XciVexamondGoniometer::getAngle (c.left, c.right);
        EXPECT_NEAR (phi, c.phi, 1.0e-5f) << c.left << ", " << c.right;
        EXPECT_EQ (XciVexamondGoniometer::getBinForAngle (phi), c.bin) << c.left << ", " << c.right;
    }

    // Positive angles (the lower half-plane) are never binned, but stay in range.
    EXPECT_EQ (XciVexamondGoniometer::getBinForAngle (pi), 0);
}

TEST (VexamondGoniometer, MonoHistogramPointsStraightUpWithHalfTheInnerWidth)
{
    GoniometerFixture fixture;
    fixture.fill ([] (int, int i) { return sine (i); });
    const auto image = paintToImage (*fixture.goniometer);

    // The frame takes 4 pixels on each side. The centre is at 185 / 2 and 100 - 4, and the radius
    // is (185 - 8) / 2, or 88.5.
    EXPECT_EQ (fixture.goniometer->getCentre(), juce::Point<float> (92.5f, 96.0f));
    EXPECT_EQ (image.getPixelAt (95, 20), histogramBlue);              // 76 above the centre
    EXPECT_EQ (image.getPixelAt (95, 5), juce::Colour());              // beyond 88.5
    EXPECT_EQ (image.getPixelAt (40, 70), juce::Colour());             // left of the segment
    EXPECT_EQ (image.getPixelAt (150, 99), juce::Colour (0xff333333)); // the baseline
}

TEST (VexamondGoniometer, ClickSwitchesToDotsOnTheCentreLineAndBack)
{
    GoniometerFixture fixture;
    fixture.fill ([] (int, int i) { return sine (i); });
    // The samples fed before the click are the ones drawn as dots.
    fixture.click();
    ASSERT_TRUE (fixture.goniometer->isDotMode());

    const auto image = paintToImage (*fixture.goniometer);
    const auto& plot = fixture.goniometer->getPlotImage();
    ASSERT_EQ (plot.getBounds(), juce::Rectangle<int> (0, 0, 185, 100));

    int topmost = 100, dots = 0;
    juce::Colour lastDot;

    for (int y = 0; y < plot.getHeight(); ++y)
    {
        for (int x = 0; x < plot.getWidth(); ++x)
        {
            if (plot.getPixelAt (x, y).getAlpha() == 0)
                continue;

            // Equal channels have no sideways part, so each dot falls in the column of the centre,
            // 92.5 cut to 92.
            ASSERT_EQ (x, 92) << y;
            topmost = juce::jmin (topmost, y);
            lastDot = plot.getPixelAt (x, y);
            ++dots;
        }
    }

    EXPECT_GT (dots, 20);
    EXPECT_LT (topmost, 4); // full scale normalised reaches r of about 1.03
    // Dot mode leaves the histogram empty.
    EXPECT_EQ (fixture.filledBins(), std::vector<int>());
    EXPECT_GT (fixture.goniometer->getGainPeak(), 0.9f);

    // Amber dots, drawn over the grid's centre line.
    EXPECT_GT (lastDot.getRed(), lastDot.getBlue());
    EXPECT_NE (image.getPixelAt (92, 95), juce::Colour (0xff333333));

    // Nothing new is fed here: the samples from before are counted again once the histogram is
    // back.
    fixture.click();
    paintToImage (*fixture.goniometer);
    EXPECT_FALSE (fixture.goniometer->isDotMode());
    EXPECT_EQ (fixture.filledBins(), std::vector<int> {10});
}

TEST (VexamondGoniometer, GainPeakDecaysPerProcessedSampleAndIgnoresSamplesThatAreNotFinite)
{
    GoniometerFixture fixture;
    fixture.click();
    // The only signal is the very last sample, so the peak has had no time to decay and is exactly
    // 0.5.
    fixture.fill ([] (int, int i) { return i == 8999 ? 0.5f : 0.0f; });
    paintToImage (*fixture.goniometer);
    EXPECT_FLOAT_EQ (fixture.goniometer->getGainPeak(), 0.5f);

    // The 0.5 is now 100 samples from the end, followed by silence.
    fixture.feed (fixture.output, 2, 100,
                  [] (int c, int) { return c == 0 ? std::numeric_limits<float>::infinity() : 0.0f; });
    paintToImage (*fixture.goniometer);
    // The peak falls to 1/e in the time constant of 2 s at 44.1 kHz.
    const float decay = std::exp (-1.0f / 88200.0f);
    EXPECT_EQ (fixture.goniometer->getGainDecay(), decay);
    EXPECT_NEAR (fixture.goniometer->getGainPeak(), 0.5f * std::pow (decay, 100.0f), 1.0e-5f);

    fixture.fill ([] (int, int) { return 0.0f; });
    paintToImage (*fixture.goniometer);
    // 100 and 9000 samples make 9100 since the peak, leaving about 0.451. The paint in between
    // must not add any decay.
    EXPECT_NEAR (fixture.goniometer->getGainPeak(), 0.5f * std::pow (decay, 9100.0f), 1.0e-5f);
}

TEST (VexamondGoniometer, BordersDrawTheGradientAndTheFrame)
{
    for (bool borders : {false, true})
    {
        GoniometerFixture fixture (borders);
        const auto image = paintToImage (*fixture.goniometer);

        // Columns 2 and 182 lie in the 4 pixel frame at either side, and column 30 inside it,
        // where the gradient is opaque. Without borders all three stay transparent.
        EXPECT_EQ (image.getPixelAt (2, 50), borders ? juce::Colour (0xff202020) : juce::Colour());
        EXPECT_EQ (image.getPixelAt (182, 50), borders ? juce::Colour (0xff404040) : juce::Colour());
        EXPECT_EQ (image.getPixelAt (30, 50).getAlpha(), borders ? 255 : 0);
    }
}

TEST (VexamondGoniometer, WithoutSourceItListensToNothing)
{
    DisplayStreamFeed feed;
    // No source attribute is set, so the output samples fed below must not reach the widget.
    ovf::UiDefinition node (feed.definition, "Goniometer", "VexamondGoniometer", 0, 0, 8, 4);
    feed.build();
    auto* goniometer = feed.widget<XciVexamondGoniometer>();
    feed.feed (feed.output, 2, 2000, [] (int, int i) { return sine (i); });

    // A component too small for its frame keeps a centre on the frame's corner.
    EXPECT_EQ (goniometer->getCentre(), juce::Point<float> (4.0f, 4.0f));
    EXPECT_FALSE (goniometer->getPlotImage().isNull());
    paintToImage (*goniometer);
    // Painted first, so samples that had arrived would have had their chance to fill a bin.
    EXPECT_EQ (std::count (goniometer->getBins().begin(), goniometer->getBins().end(), 0.0f),
               XciVexamondGoniometer::numBins);
}
