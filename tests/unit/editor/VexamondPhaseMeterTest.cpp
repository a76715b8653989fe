/*
 * Checks the phase meter, which compares the signs of the left and right samples, smooths the
 * agreement with a low-pass and shows it as a bar growing right for agreement or left for
 * opposition. Most tests feed a stereo stream through the display feed and read the two bar
 * values, while the last sets a correlation directly and looks at bounds and pixels. The filter
 * keeps its state between blocks, so the amount fed and the sample rate decide the value reached.
 */
#include "DisplayStreamFeed.h"

#include <editor/XciPhaseMeter.h>

#include <gtest/gtest.h>

using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

namespace
{
struct PhaseMeterFixture : DisplayStreamFeed
{
    // Hides the base's function template of the same name, which is why the constructor calls that
    // one with its class name.
    XciPhaseMeter* widget = nullptr;

    PhaseMeterFixture()
    {
        ovf::UiDefinition node (definition, "Phasemeter", "phasemeter", 50, 234, 185, 10);
        node.setAttribute ("source", "output");
        build();
        widget = DisplayStreamFeed::widget<XciPhaseMeter>();
        // The rate is set before anything is fed, since the filter's timing depends on it.
        output.setSampleRate (48000.0);
    }

    /** Half a second of the signal. */
    void play (std::function<float (int, int)> sample) { feed (output, 2, 24000, std::move (sample), 512); }
};

float sine (int i)
{
    return std::sin ((float) i * 0.1309f); // 1 kHz at 48 kHz
}
} // namespace

TEST (VexamondPhaseMeter, SignAgreementOfKnownSignalsSettlesTheBars)
{
    // A fixed seed gives the same noise in each run, so the tolerance for the uncorrelated case
    // can't fail by chance.
    juce::Random random (7);
    std::vector<float> noise (48000);

    for (auto& n : noise)
        n = random.nextFloat() * 2.0f - 1.0f;

    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* name;
        std::function<float (int, int)> sample;
        float correlation, tolerance;
    };

    // Silence counts as full agreement because both signs are the same. With one side silent, the
    // zero agrees with one half of each sine wave and not with the other, so the result averages
    // to 0. Samples that aren't finite give the same result as silence.
    const Case cases[] = {
        {"in phase", [] (int, int i) { return sine (i); }, 1.0f, 0.02f},
        {"out of phase", [] (int c, int i) { return c == 0 ? sine (i) : -sine (i); }, -1.0f, 0.02f},
        {"silence", [] (int, int) { return 0.0f; }, 1.0f, 1.0e-6f},
        {"one side silent", [] (int c, int i) { return c == 0 ? sine (i) : 0.0f; }, 0.0f, 0.1f},
        {"uncorrelated", [&] (int c, int i) { return noise[(size_t) (c * 24000 + i)]; }, 0.0f, 0.25f},
        {"not finite", [=] (int c, int i) { return c == 0 ? nan : (i % 2 ? 1.0f : -1.0f) * INFINITY; }, 1.0f,
         1.0e-6f},
    };

    for (const auto& c : cases)
    {
        // A new fixture for each signal starts the filter from zero again.
        PhaseMeterFixture fixture;
        fixture.play (c.sample);
        auto& meter = fixture.widget->getMeter();
        const float shown = meter.getRightValue() - meter.getLeftValue();

        EXPECT_NEAR (shown, c.correlation, c.tolerance) << c.name;
        // One side at most is filled at a time, so the difference above is the signed correlation.
        EXPECT_TRUE (meter.getRightValue() == 0.0f || meter.getLeftValue() == 0.0f) << c.name;
        EXPECT_FLOAT_EQ (meter.getCurrentMagnitude(), std::abs (shown)) << c.name;
    }
}

TEST (VexamondPhaseMeter, FollowsTheStepResponseOfA5HzLowPassLimitedToFullScale)
{
    struct Point
    {
        int samples; // since the start, at 48 kHz
        float shown;
    };

    PhaseMeterFixture fixture;
    int played = 0;

    // Equal channels agree from the first sample, so the filter sees a step to 1. After 10 ms a
    // first-order filter would already be at 0.27; the 0.042 here shows the slower start of a
    // second-order one, whose overshoot past 1 is cut off.
    for (auto p : {Point {480, 0.042287f}, Point {2400, 0.561316f}, Point {4320, 0.957970f},
                   Point {4800, 1.0f}, Point {6240, 1.0f}})
    {
        fixture.feed (
            fixture.output, 2, p.samples - played, [] (int, int) { return 0.5f; }, 480);
        // The points count from the start, so each round feeds just the samples still missing.
        played = p.samples;
        EXPECT_NEAR (fixture.widget->getMeter().getRightValue(), p.shown, 1.0e-4f) << p.samples;
        EXPECT_EQ (fixture.widget->getMeter().getLeftValue(), 0.0f);
    }
}

TEST (VexamondPhaseMeter, IgnoresBlocksItCannotMeasure)
{
    PhaseMeterFixture fixture;
    fixture.feed (fixture.output, 1, 4800, [] (int, int) { return 0.5f; });
    EXPECT_EQ (fixture.widget->getMeter().getRightValue(), 0.0f);

    fixture.output.setSampleRate (0.0);
    fixture.feed (fixture.output, 2, 4800, [] (int, int) { return 0.5f; });
    EXPECT_EQ (fixture.widget->getMeter().getRightValue(), 0.0f);

    fixture.output.setSampleRate (44100.0);
    // 4800 samples at this rate are 109 ms, long enough to pass 0.5. It also shows that the
    // skipped blocks did not stop the meter.
    fixture.feed (fixture.output, 2, 4800, [] (int, int) { return 0.5f; });
    EXPECT_GT (fixture.widget->getMeter().getRightValue(), 0.5f);
}

TEST (VexamondPhaseMeter, HalvesSplitTheWidthAndFillOutwardsFromTheCentre)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> left, right;
    };

    // The width is halved as an integer: 185 gives 92 for each side and leaves the last column to
    // neither, and a width of 1 gives two empty halves.
    for (auto c : {Case {185, {0, 0, 92, 10}, {92, 0, 92, 10}}, Case {1, {0, 0, 0, 10}, {0, 0, 0, 10}},
                   Case {10, {0, 0, 5, 10}, {5, 0, 5, 10}}})
    {
        PhaseMeter meter;
        meter.setSize (c.width, 10);
        EXPECT_EQ (meter.getLeftBounds(), c.left) << c.width;
        EXPECT_EQ (meter.getRightBounds(), c.right) << c.width;
    }

    const juce::Colour track (0xff233644), fill (0xff16b1ff);
    PhaseMeter meter;
    meter.setSize (185, 10);

    struct Paint
    {
        float correlation;
        int x;
        juce::Colour colour;
    };

    // At 0.5 the right half fills 46 of its 92 pixels, from 92 to 137. At -0.25 the left one fills
    // 23 back from the centre, from 69 to 91. Column 184 belongs to no half and stays transparent.
    for (auto p : {Paint {0.5f, 93, fill}, Paint {0.5f, 137, fill}, Paint {0.5f, 139, track},
                   Paint {0.5f, 91, track}, Paint {0.5f, 184, juce::Colour()}, Paint {-0.25f, 90, fill},
                   Paint {-0.25f, 68, track}, Paint {-0.25f, 100, track}})
    {
        meter.setCorrelation (p.correlation);
        EXPECT_EQ (paintToImage (meter).getPixelAt (p.x, 5), p.colour) << p.correlation << " at " << p.x;
    }
}
