/*
 * Checks the state of DetuneShifter, DimensionExpander and StereoDelay right after construction,
 * and of the shifter after prepare() and link(), without running audio through them. The tests
 * build fresh objects and compare their getters with fixed numbers or with values worked out again
 * in the test. Two helpers look at the ring buffers from outside: one reads the samples, the other
 * asks the kernel which of their pages are in memory.
 */
#include <audio/DetuneShifter.h>
#include <audio/DimensionExpander.h>
#include <audio/StereoDelay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{
// Uses a float comparison, so -0 counts as silent and a NaN does not.
bool isSilent (const CircularAudioBuffer& ring)
{
    for (int ch = 0; ch < ring.getNumChannels(); ++ch)
    {
        const float* samples = ring.getReadPointer (ch);

        if (! std::all_of (samples, samples + ring.getSize(), [] (float v) { return v == 0.0f; }))
            return false;
    }

    return true;
}

/** How many of the pages that hold the ring's samples are in physical memory. */
size_t residentPages (const CircularAudioBuffer& ring)
{
    const auto pageSize = (uintptr_t) sysconf (_SC_PAGESIZE);
    const auto first = (uintptr_t) ring.getReadPointer (0);
    // Treats all channels as one block that starts at channel 0, so the channels must lie one
    // after the other. For 2 x 65536 floats that is 524288 bytes.
    const auto last = first + sizeof (float) * (size_t) ring.getNumChannels() * (size_t) ring.getSize();
    // mincore wants a page boundary, so the start is rounded down and the page count up. With
    // 4096-byte pages and samples that begin 16 bytes into a page, 524304 bytes need 129 entries.
    const auto start = first & ~(pageSize - 1);
    std::vector<unsigned char> resident ((last - start + pageSize - 1) / pageSize);

    // If the call fails, all pages count as resident, so the test fails instead of passing without
    // a measurement.
    if (mincore (reinterpret_cast<void*> (start), last - start, resident.data()) != 0)
        return resident.size();

    return (size_t) std::count_if (resident.begin(), resident.end(),
                                   [] (unsigned char r) { return (r & 1) != 0; });
}
} // namespace

// The engine holds its units' rings from construction on but never runs them:
// every instance of a session would keep almost a megabyte of silence in
// physical memory if making them silent touched them.
TEST (CircularAudioBuffer, ANewRingIsSilentWithoutTakingPhysicalMemory)
{
    // The elements are constructed in place, so no copy touches the samples before they are
    // measured.
    const CircularAudioBuffer rings[] = {CircularAudioBuffer (1, 32768), CircularAudioBuffer (2, 65536)};

    for (auto& ring : rings)
    {
        // Has to come before isSilent, because reading a page maps it in and mincore would then
        // report it.
        EXPECT_EQ (0u, residentPages (ring)) << ring.getNumChannels() << " x " << ring.getSize();
        EXPECT_TRUE (isSilent (ring));
        EXPECT_EQ (ring.getWritePosition(), 0);
    }
}

TEST (DetuneShifter, StartsSilentAtFortyFourPointOneKilohertz)
{
    DetuneShifter shifter;

    EXPECT_EQ (shifter.getRate (0), 1500.0f);
    EXPECT_EQ (shifter.getRate (1), 1500.0f);
    EXPECT_EQ (shifter.getSampleRate(), 44100.0f);
    EXPECT_EQ (shifter.getIntegerSampleRate(), 44100);
    EXPECT_EQ (shifter.getMinimumDelay(), 441.0f);
    EXPECT_EQ (shifter.getMaximumDelay(), 882.0f);
    // A new shifter has 220 here, while prepare (44100) gives 661 in the table further down; the
    // two are separate starting points.
    EXPECT_EQ (shifter.getSmoothingLength(), 220);
    EXPECT_EQ (shifter.getStepCount(), 25);
    EXPECT_FALSE (shifter.isTight());

    const auto& ring = shifter.getBuffer();
    EXPECT_EQ (ring.getNumChannels(), 1);
    EXPECT_EQ (ring.getSize(), 32768);
    // The mask is the size less one, which wraps an index by a bitwise and because the size is a
    // power of two: 32768 & 32767 is 0.
    EXPECT_EQ (ring.getMask(), 32767);
    EXPECT_EQ (ring.getWritePosition(), 0);
    EXPECT_TRUE (isSilent (ring));
}

TEST (DetuneShifter, LinkedShiftersListEachOther)
{
    DetuneShifter a, b;
    DetuneShifter::link (a, b);

    ASSERT_EQ (a.getPartners().size(), 1u);
    ASSERT_EQ (b.getPartners().size(), 1u);
    EXPECT_EQ (a.getPartners()[0], &b);
    EXPECT_EQ (b.getPartners()[0], &a);
}

TEST (DetuneShifter, PrepareSizesTheDelayRangeFromTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        bool tight;
        float minimumDelay, maximumDelay;
        int smoothingLength;
    };

    // The range is 10 to 20 ms, or 2 to 4 ms when tight: 96000 * 0.002 is 192. Smoothing is 15 ms
    // cut to whole samples, tight or not: 44100 * 0.015 is 661.5 and gives 661.
    const Case cases[] = {
        {44100.0, false, 441.0f, 882.0f, 661},   {44100.0, true, 88.2f, 176.4f, 661},
        {96000.0, false, 960.0f, 1920.0f, 1440}, {96000.0, true, 192.0f, 384.0f, 1440},
        {22050.0, false, 220.5f, 441.0f, 330},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << (c.tight ? " tight" : ""));
        DetuneShifter shifter;
        shifter.setTight (c.tight);
        shifter.prepare (c.sampleRate);

        EXPECT_FLOAT_EQ (shifter.getSampleRate(), (float) c.sampleRate);
        EXPECT_EQ (shifter.getIntegerSampleRate(), (int) c.sampleRate);
        EXPECT_FLOAT_EQ (shifter.getMinimumDelay(), c.minimumDelay);
        EXPECT_FLOAT_EQ (shifter.getMaximumDelay(), c.maximumDelay);
        EXPECT_EQ (shifter.getSmoothingLength(), c.smoothingLength);
        EXPECT_EQ (shifter.getStepCount(), 25);
    }
}

TEST (DimensionExpander, TapsFollowTheSizeAfterItsFirstStep)
{
    DimensionExpander expander;

    // One step from a size of 1: 0.9995 + 0.005 is 1.0045. It is compared exactly, so the
    // expression must stay in float.
    const float size = 1.0f * 0.9995f + 0.005f;
    EXPECT_EQ (expander.getSize(), size);
    EXPECT_NEAR (expander.getSize(), 1.0045f, 1e-6f);

    const float base = size * 44.1f;
    // Only 0.0045 after the first step, so the taps with this gain are almost mute beside those at
    // full gain.
    const float c = size - 1.0f;

    struct Tap
    {
        float left, right, delayFactor;
    };

    const Tap expected[] = {
        {-1.0f, 1.0f, 1.0f}, {c, -c, 1.18f}, {-c, c, 1.39f}, {1.0f, -1.0f, 1.64f}, {-c, c, 1.87f}};

    const auto& taps = expander.getTaps();
    ASSERT_EQ (taps.size(), 5u);

    for (size_t i = 0; i < taps.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ (taps[i].leftGain, expected[i].left);
        EXPECT_FLOAT_EQ (taps[i].rightGain, expected[i].right);
        EXPECT_FLOAT_EQ (taps[i].delayInSamples, base * expected[i].delayFactor);
    }

    // Literal numbers as a second check, since the expected values above come from a formula.
    EXPECT_NEAR (taps[0].delayInSamples, 44.298f, 1e-3f);
    EXPECT_NEAR (taps[1].leftGain, 0.0045f, 1e-6f);
}

TEST (DimensionExpander, LowPassesAreAThousandHertzAtQHalfAndTheRingIsSilent)
{
    DimensionExpander expander;

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& section = expander.getLowPass (channel);
        const auto& k = section.coefficients;
        EXPECT_NEAR (k.b0, 0.00443633f, 1e-7f);
        EXPECT_NEAR (k.b1, 0.00887266f, 1e-7f);
        EXPECT_EQ (k.b2, k.b0);
        // a2 is the square of half a1 (0.8667885 squared is about 0.751322), which makes a double
        // real pole, as a Q of one half gives.
        EXPECT_NEAR (k.a1, -1.7335769f, 1e-6f);
        EXPECT_NEAR (k.a2, 0.7513222f, 1e-6f);

        // Unity gain at DC, as a low-pass must have.
        EXPECT_NEAR ((k.b0 + k.b1 + k.b2) / (1.0f + k.a1 + k.a2), 1.0f, 1e-4f);

        EXPECT_EQ (section.history.x1, 0.0f);
        EXPECT_EQ (section.history.y2, 0.0f);
    }

    const auto& ring = expander.getRing();
    EXPECT_EQ (ring.getNumChannels(), 2);
    EXPECT_EQ (ring.getSize(), 65536);
    EXPECT_EQ (ring.getMask(), 65535);
    EXPECT_TRUE (isSilent (ring));
}

TEST (StereoDelay, StartsSilentWithBothPositionsAtZero)
{
    StereoDelay delay;
    const auto& ring = delay.getBuffer();

    EXPECT_EQ (ring.getNumChannels(), 2);
    EXPECT_EQ (ring.getSize(), 8192);
    EXPECT_EQ (ring.getMask(), 8191);
    EXPECT_EQ (ring.getWritePosition(), 0);
    EXPECT_EQ (delay.getReadPosition(), 0);
    EXPECT_TRUE (isSilent (ring));
}
