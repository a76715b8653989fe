/*
 * Checks a stereo direction display both by the bins it fills and by the pixels it draws. The
 * fixture's constructor describes a 185 by 100 node on the input stream, builds the interface from
 * it and looks the widget up. Samples then go in through fill(), paintToImage() draws the widget,
 * and only after that are the bins or the image compared.
 */
#include "../editor/DisplayStreamFeed.h"

#include <ovf_plugin/xci/XciGoniometer.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

using ovf::ovf::XciGoniometer;

namespace
{
float sine (int i)
{
    return std::sin ((float) i * 0.0731f);
}

struct FrameworkGoniometerFixture : DisplayStreamFeed
{
    // Null until build() has created the widget in the constructor.
    XciGoniometer* goniometer = nullptr;

    explicit FrameworkGoniometerFixture (bool borders = false)
    {
        ovf::UiDefinition node (definition, "scope", "goniometer", 0, 0, 185, 100);
        node.setAttribute ("source", "input");
        node.setAttribute ("borders", borders);
        build();
        goniometer = widget<XciGoniometer>();
    }

    // The sample function receives the channel first and the sample index second.
    void fill (std::function<float (int, int)> sample) { feed (input, 2, 9000, std::move (sample)); }

    std::vector<int> filledBins() const
    {
        std::vector<int> filled;

        for (int j = 0; j < XciGoniometer::numBins; ++j)
            if (goniometer->getBins()[(size_t) j] > 0.0f)
                filled.push_back (j);

        return filled;
    }
};
} // namespace

TEST (FrameworkGoniometer, FifteenBinsSpreadTheDirectionsFromLeftToRight)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* name;
        std::function<float (int, int)> sample;
        std::vector<int> bins;
    };

    // With bins 0 to 14, equal channels land in the middle one, 7. A single channel lands four
    // bins to its side: 7 - 4 = 3 for left, 7 + 4 = 11 for right. NaN samples must fill no bin.
    const Case cases[] = {
        {"mono", [] (int, int i) { return sine (i); }, {7}},
        {"left only", [] (int c, int i) { return c == 0 ? sine (i) : 0.0f; }, {3}},
        {"right only", [] (int c, int i) { return c == 1 ? sine (i) : 0.0f; }, {11}},
        {"not finite", [=] (int, int) { return nan; }, {}},
    };

    for (const auto& c : cases)
    {
        // A new widget for each case, so bins filled by one case cannot show up in the next.
        FrameworkGoniometerFixture fixture;
        fixture.fill (c.sample);
        paintToImage (*fixture.goniometer);
        EXPECT_EQ (fixture.filledBins(), c.bins) << c.name;
    }
}

TEST (FrameworkGoniometer, RingSegmentsWithAHoleUnderTheFaintCentreLine)
{
    FrameworkGoniometerFixture fixture;
    fixture.fill ([] (int, int i) { return sine (i); });
    const auto image = paintToImage (*fixture.goniometer);
    const juce::Colour blue (0xff167bff);

    struct Case
    {
        int x, y;
        juce::Colour colour;
    };

    // A width of 185 puts the centre at 92.5, so column 92 holds the line and column 96 lies just
    // beside it. Down column 96, y = 5 is outside the ring, 40 in the segment and 90 in the hole.
    for (auto c : {Case {96, 40, blue}, Case {96, 90, juce::Colour()}, Case {96, 5, juce::Colour()},
                   Case {92, 90, juce::Colour (0x1affffff)}, Case {150, 99, juce::Colour()}})
        EXPECT_EQ (image.getPixelAt (c.x, c.y), c.colour) << c.x << ", " << c.y;

    // The line lies over the segment, lightening it.
    const auto lightened = blue.overlaidWith (juce::Colour (0x1affffff));
    // One step of tolerance for rounding in the blending.
    EXPECT_NEAR (image.getPixelAt (92, 40).getRed(), lightened.getRed(), 1);
    EXPECT_NEAR (image.getPixelAt (92, 40).getGreen(), lightened.getGreen(), 1);
}

TEST (FrameworkGoniometer, BordersFrameAGradientFromTheProductPalette)
{
    EXPECT_EQ (XciGoniometer::makeBackground (10, 10).gradient->getColourAtPosition (0.0),
               juce::Colour (0xff2a1919));

    for (bool borders : {false, true})
    {
        FrameworkGoniometerFixture fixture (borders);
        // Nothing has been fed, so these pixels show the frame at x = 2 and the background at x =
        // 30, without segments.
        const auto image = paintToImage (*fixture.goniometer);
        EXPECT_EQ (image.getPixelAt (2, 50), borders ? juce::Colour (0xff202020) : juce::Colour());
        EXPECT_EQ (image.getPixelAt (30, 50).getAlpha(), borders ? 255 : 0);
    }
}

TEST (FrameworkGoniometer, GainPeakFallsToOneOverEInTwoSecondsAt44100)
{
    FrameworkGoniometerFixture fixture;
    // 88200 is two seconds at 44100 samples each. Applied once per sample, the factor reaches
    // exp(-1), about 0.37, after that time.
    EXPECT_EQ (fixture.goniometer->getGainDecay(), std::exp (-1.0f / 88200.0f));
}
