/*
 * Drives a wavetable LFO whose position is a 32-bit phase accumulator. Each tick adds the
 * increment to the phase, then reads the table at phase plus offset, interpolating between
 * neighbouring samples. The increment is set directly or derived from a rate index and the sample
 * rate. A ramp table makes the output equal to the position read, so the expected values are plain
 * table positions.
 */
#include <ovf_dsp/modulators/TempoSyncLfo.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The upper 11 bits of the phase pick the sample and the lower 21 bits the fraction, so half this
// step reads half way to the next sample.
constexpr uint32_t oneSampleStep = 1u << 21; // 2^32 / 2048

/** A table whose sample i holds i, so an output names the position read. */
const ovf::LfoWavetable& rampTable()
{
    static ovf::LfoWavetableSet set;
    // A static initialiser runs once, so the table is added a single time however many tests ask
    // for it, and the returned reference stays valid between them.
    static const bool added = []
    {
        std::vector<float> ramp (ovf::LfoWavetable::tableSize);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = (float) i;
        return set.addTable ("Ramp", ramp);
    }();
    jassert (added);
    juce::ignoreUnused (added);
    return *set.findTable ("Ramp");
}
} // namespace

TEST (TempoSyncLfo, FullTableStepReadsOneSamplePerTick)
{
    ovf::TempoSyncLfo lfo;
    lfo.setWavetable (rampTable());
    lfo.setPhaseIncrement (oneSampleStep);

    // Starts at 1 because a tick advances the phase before it reads: from phase 0 the first output
    // is already sample 1.
    for (int expected = 1; expected <= 5; ++expected)
    {
        lfo.tick();
        EXPECT_EQ (lfo.getOutput(), (double) expected);
    }
}

TEST (TempoSyncLfo, InterpolatesBetweenSamplesAndWrapsThroughTheGuardSample)
{
    struct Case
    {
        uint32_t startPhase;
        uint32_t increment;
        uint32_t offset;
        double expected;
    };

    const Case cases[] = {
        {0, oneSampleStep / 2, 0, 0.5},                              // half way between samples 0 and 1
        {10 * oneSampleStep, oneSampleStep / 4, 0, 10.25},           // a quarter of the way
        {2047 * oneSampleStep, oneSampleStep / 2, 0, 1023.5},        // index 2047 leans towards sample 0
        {0u - oneSampleStep, oneSampleStep, 0, 0.0},                 // the phase wraps past 2^32
        {0, oneSampleStep, 100 * oneSampleStep, 101.0},              // the offset shifts the reading only
        {0u - oneSampleStep, oneSampleStep, 3 * oneSampleStep, 3.0}, // phase plus offset wraps too
    };

    // Third case traced: 2047.5 lies half way between the last sample, 2047, and the guard sample,
    // which repeats sample 0, so 2047 + 0.5 * (0 - 2047) = 1023.5.
    for (const auto& c : cases)
    {
        ovf::TempoSyncLfo lfo;
        lfo.setWavetable (rampTable());
        lfo.setPhase (c.startPhase);
        lfo.setPhaseIncrement (c.increment);
        lfo.setPhaseOffset (c.offset);
        lfo.tick();
        EXPECT_EQ (lfo.getOutput(), c.expected) << "start " << c.startPhase << " step " << c.increment;
        // The sum wraps in uint32_t just as the phase does, and leaves the offset out: the offset
        // must not leak into the accumulator.
        EXPECT_EQ (lfo.getPhase(), c.startPhase + c.increment);
    }
}

TEST (TempoSyncLfo, OutputIsRoundedToSinglePrecision)
{
    ovf::SharedLfoWavetableSet set;
    ovf::TempoSyncLfo lfo;
    lfo.setWavetable (*set->findTable ("Sine"));
    lfo.setPhaseIncrement (1234567);

    for (int i = 0; i < 200; ++i)
    {
        lfo.tick();
        ASSERT_EQ (lfo.getOutput(), (double) (float) lfo.getOutput());
    }

    // A silent output would pass the loop above, so this shows that real values went through it.
    EXPECT_NE (lfo.getOutput(), 0.0);
}

TEST (TempoSyncLfo, NewLfoIsOnTheSilentTableWhateverItsRate)
{
    for (int rateIndex : {1, 8, 24, 1000})
    {
        ovf::TempoSyncLfo lfo;
        EXPECT_EQ (lfo.getWavetable().name, "Null");
        lfo.setRateIndex (rateIndex);
        // The phase must be moving, or the zeros below could come from a stopped LFO instead of
        // the table.
        EXPECT_NE (lfo.getPhaseIncrement(), 0u);

        for (int i = 0; i < 1000; ++i)
        {
            lfo.tick();
            ASSERT_EQ (lfo.getOutput(), 0.0) << "rate " << rateIndex;
        }
    }
}

TEST (TempoSyncLfo, RateIndexSetsTheIncrementAsAFrequencyInHertz)
{
    ovf::TempoSyncLfo lfo;
    EXPECT_EQ (lfo.getRateState().rateIndex, -1);
    EXPECT_EQ (lfo.getRateState().sampleRate, 44100.0);
    EXPECT_EQ (lfo.getPhaseIncrement(), 0u);

    lfo.setRateIndex (8);
    // A reference to the live state: the checks after setSampleRate() read the new values through
    // it without fetching it again.
    const auto& rate = lfo.getRateState();
    EXPECT_DOUBLE_EQ (rate.increment, 4294967295.0 * 8.0 / 44100.0);
    EXPECT_DOUBLE_EQ (rate.samplesPerThousandth, 44100.0 / 8000.0);
    // The increment is truncated: 4294967295 * 8 / 44100 is about 779132.39, and the phase moves
    // by 779132.
    EXPECT_EQ (lfo.getPhaseIncrement(), (uint32_t) rate.increment);

    lfo.setSampleRate (96000.0);
    EXPECT_DOUBLE_EQ (rate.increment, 4294967295.0 * 8.0 / 96000.0);
    EXPECT_EQ (lfo.getPhaseIncrement(), (uint32_t) rate.increment);

    // Rate 4 at 44.1 kHz: one second of ticks makes four whole cycles, short of
    // the full turn by no more than the truncated fractions.
    ovf::TempoSyncLfo fourHertz;
    fourHertz.setRateIndex (4);

    for (int i = 0; i < 44100; ++i)
        fourHertz.tick();

    // The unsigned negation gives the distance left to the next wrap. Here each tick adds 389566
    // instead of about 389566.19, which leaves 8584 after 44100 ticks; truncation can lose at most
    // 1 per tick.
    EXPECT_LE (0u - fourHertz.getPhase(), 44100u);
}

TEST (TempoSyncLfo, RateZeroOrUnsetStandsStill)
{
    for (int rateIndex : {0, -1, -5})
    {
        ovf::TempoSyncLfo lfo;
        // A running rate first, so that the zeros must come from the second call and not from the
        // initial state.
        lfo.setRateIndex (3);
        lfo.setRateIndex (rateIndex);
        EXPECT_EQ (lfo.getPhaseIncrement(), 0u) << rateIndex;
        EXPECT_EQ (lfo.getRateState().samplesPerThousandth, 0.0) << rateIndex;
        // Guards the division: a rate of zero must not leave an infinity or NaN behind.
        EXPECT_TRUE (std::isfinite (lfo.getRateState().increment));
    }
}
