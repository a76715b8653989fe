// The engine against a plain float32 model of its formulas, bit for bit.

#include <support/ProcessorFixture.h>
#include <support/RealtimeGuard.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using ovftest::ProcessorFixture;
using ovftest::RealtimeGuard;

// Lets the tests call methods that are marked as deprecated without a warning; the matching macro
// stands at the end.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// The case tables fill this by position, so the order of the members is part of their meaning. The
// defaults pass both channels straight through.
struct Routing
{
    bool enabled = true, leftOn = true, rightOn = true, leftInverted = false, rightInverted = false;
    // 1 mixes to mono, 2 swaps, 3 gives sum and difference, 4 the same with the difference
    // reversed. Other numbers pass the channels straight.
    int mode = 0;
};

/** The sound as written down, one sample at a time, with no shortcuts. */
struct ReferenceModel
{
    // Width, rotation and pan, in the order of the parameter indices. The values carry over from
    // block to block as the engine's do, so both must see the same blocks from the start.
    float smoothed[3] = {1.0f, 0.0f, 0.0f};
    Routing routing;
    // 2 puts half the sum on both outputs and 3 half the difference; other values leave the stereo
    // signal alone.
    int outputMode = 0;
    bool monoHost = false;

    // Gives the pair that enters the matrix. It stands apart from process() so that the stream
    // test can compare the input stream with it directly.
    void route (float L, float R, float& x0, float& x1) const
    {
        // With routing off, the switches, polarities and mode count for nothing, but a mono host's
        // single input still goes to both sides.
        if (! routing.enabled)
        {
            x0 = L;
            x1 = monoHost ? L : R;
            return;
        }

        const float fL = routing.leftInverted ? -1.0f : 1.0f;
        const float fR = routing.rightInverted ? -1.0f : 1.0f;
        x0 = x1 = 0.0f;

        // For a mono host only the two switches count. Mode and polarity are passed over, and both
        // sides take the left input.
        if (monoHost)
        {
            x0 = routing.leftOn ? L : 0.0f;
            x1 = routing.rightOn ? L : 0.0f;
            return;
        }

        switch (routing.mode)
        {
            // Halves only a true mix; a single channel keeps its level. For L = 0.5 and R = 0.25
            // with the left inverted, both on give (-0.5 + 0.25) * 0.5 = -0.125, and left alone
            // gives -0.5.
            case 1:
            {
                float x = 0.0f;
                if (routing.leftOn && routing.rightOn)
                    x = (fL * L + fR * R) * 0.5f;
                else if (routing.leftOn)
                    x = fL * L;
                else if (routing.rightOn)
                    x = fR * R;
                x0 = x1 = x;
                return;
            }
            case 2:
                // Switch and polarity belong to the source channel, not to the side it lands on:
                // the right channel's settings govern what comes out on the left.
                x0 = copyWithPolarity (routing.rightOn, R, routing.rightInverted);
                x1 = copyWithPolarity (routing.leftOn, L, routing.leftInverted);
                return;
            case 3:
                // The on switches are not looked at, and the polarities apply to the results. L =
                // 0.5 and R = 0.25 give 0.75 and 0.25, neither of them halved.
                x0 = (L + R) * fL;
                x1 = (L - R) * fR;
                return;
            case 4:
                x0 = (L + R) * fL;
                // Written as R - L because a negated L - R would turn the 0 of equal inputs into
                // -0, and the tests compare bits.
                x1 = (R - L) * fR;
                return;
            default:
                x0 = copyWithPolarity (routing.leftOn, L, routing.leftInverted);
                x1 = copyWithPolarity (routing.rightOn, R, routing.rightInverted);
                return;
        }
    }

    /** A channel that is off stays silent; its polarity still applies (turning
        0 into -0) unless no channel was copied and the buffer is still marked clear. */
    float copyWithPolarity (bool on, float input, bool inverted) const
    {
        const bool anyOn = routing.leftOn || routing.rightOn;
        const float value = on ? input : 0.0f;
        // 0 and -0 are equal as numbers but not under memcmp, so this sign decides whether a
        // muted, inverted channel passes. With left off, right on and left inverted, the left side
        // is -0; with both off it is 0.
        return inverted && anyOn ? value * -1.0f : value;
    }

    // The order of the float operations is part of the model: regrouping a product or a sum can
    // change the last bit and fail the comparison.
    void process (const float* live, const float* inL, const float* inR, float* outL, float* outR, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Steps the parameters before they are used, so sample 0 already hears the first step.
            // A width on its way from 1 to 3 stands at about 1.02 after one sample.
            for (int k = 0; k < 3; ++k)
                smoothed[k] = live[k] * 0.00999999f + smoothed[k] * 0.99f;

            const float w = smoothed[0], r = smoothed[1], p = smoothed[2];
            // The gain of the side signal equals the width up to 1, climbs twice as fast to 3 at a
            // width of 2, and stays there. The pieces meet at the joins: 2 * 1 - 1 is 1 and 2 * 2
            // - 1 is 3.
            const float e = w <= 1.0f ? w : (w < 2.0f ? 2.0f * w - 1.0f : 3.0f);
            // Above a width of 2 the middle signal fades instead: 2.5 gives f = 0.5 and g =
            // 0.3535, and at 3 the middle is gone.
            const float f = w > 2.0f ? w - 2.0f : 0.0f;
            const float g = (1.0f - f) * 0.707f;

            float x0, x1;
            route (inL[i], inR[i], x0, x1);

            // Maps pan from -1..1 to 0..1 for a square-root law. In the centre each side gets sqrt
            // (0.5) * 1.414, just under 1; fully right, the left side is 0 and the right side
            // 1.414.
            const float l = (p + 1.0f) * 0.5f;
            const float Lp = x0 * std::sqrt (1.0f - l) * 1.414f;
            const float Rp = x1 * std::sqrt (l) * 1.414f;
            // Rotation shares out the middle signal by the same law, while the side signal is
            // added on the left and taken away on the right whatever the rotation.
            const float h = (r + 1.0f) * 0.5f;
            const float s = (Lp - Rp) * 0.5f * e;
            const float m = Lp + Rp;
            float left = std::sqrt (1.0f - h) * m * g + s;
            float right = std::sqrt (h) * m * g - s;

            // Comes after the matrix, so it folds the finished output and not the input.
            if (outputMode == 2)
                left = right = (left + right) * 0.5f;
            else if (outputMode == 3)
                left = right = (left - right) * 0.5f;

            outL[i] = left;
            outR[i] = right;
        }
    }
};

class VexamondEngineTest : public ProcessorFixture
{
protected:
    // Writes the settings to the processor and to the model together. Setting just one of them
    // would make the next block differ.
    void applyRouting (const Routing& routing, int outputMode)
    {
        setCurrentProperties ("other/input_routing", {{"enabled", routing.enabled},
                                                      {"channel_l_on", routing.leftOn},
                                                      {"channel_r_on", routing.rightOn},
                                                      {"channel_l_phase", routing.leftInverted},
                                                      {"channel_r_phase", routing.rightInverted},
                                                      {"channel_input_routing", routing.mode}});
        setCurrentProperties ("other", {{"output_mode", outputMode}});
        model.routing = routing;
        model.outputMode = outputMode;
    }

    /** Runs one block through the processor and the model; expects identical bits. */
    void runBlock (int n, juce::Random& random, const char* what)
    {
        juce::AudioBuffer<float> buffer (2, n);
        std::vector<float> inL ((size_t) n), inR ((size_t) n), expectedL ((size_t) n), expectedR ((size_t) n);

        for (int i = 0; i < n; ++i)
        {
            inL[(size_t) i] = random.nextFloat() * 2.0f - 1.0f;
            // A mono host delivers nothing in the second channel; what comes out on the right must
            // then stem from the left input.
            inR[(size_t) i] = model.monoHost ? 0.0f : random.nextFloat() * 2.0f - 1.0f;
        }

        buffer.copyFrom (0, 0, inL.data(), n);
        buffer.copyFrom (1, 0, inR.data(), n);

        // Read before the block is processed, so that the model heads for the same targets. One
        // set serves the whole block.
        float live[3];
        for (int k = 0; k < 3; ++k)
            live[k] = processor->getParameterDatabase().getLiveValue (k);

        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        // Works from the saved inputs, because processBlock has overwritten the buffer.
        model.process (live, inL.data(), inR.data(), expectedL.data(), expectedR.data(), n);

        // A failed assertion leaves only this function, so runScenario goes on with its next
        // block.
        ASSERT_EQ (0, std::memcmp (buffer.getReadPointer (0), expectedL.data(), sizeof (float) * (size_t) n))
            << what << ", left, block of " << n;
        ASSERT_EQ (0, std::memcmp (buffer.getReadPointer (1), expectedR.data(), sizeof (float) * (size_t) n))
            << what << ", right, block of " << n;
    }

    /** Blocks of awkward lengths, with the parameters jumping now and then so
        that both the moving and the settled paths run. */
    void runScenario (const char* what)
    {
        juce::Random random (1234);
        const int lengths[] = {64, 61, 3, 512, 1, 130, 7, 509, 512, 512, 512, 512, 512, 512, 33};
        // Normalised to 0..1 as JUCE's setParameter takes them, for width, rotation and pan: 0.5
        // is the centre of a range from -1 to 1.
        const float targets[][3] = {{0.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 1.0f}, {0.8f, 0.25f, 0.1f}};
        int block = 0;

        for (auto& target : targets)
        {
            for (int k = 0; k < 3; ++k)
                processor->setParameter (k, target[k]);

            // One round of the lengths is 4392 samples, so each target is held for 8 * 4392 =
            // 35136. The first blocks move and the later ones stand still.
            for (int settle = 0; settle < 8; ++settle) // enough blocks to reach the fixed point
                for (int n : lengths)
                    runBlock (n, random, what), ++block;
        }
    }

    // GoogleTest makes a new fixture for each test, so the model starts from its defaults together
    // with a new case.
    ReferenceModel model;
};

/** A routing and output mode, with the name its test carries. */
struct EngineCase
{
    // Appears in failure messages and is the source of the test's name. Two names in a table must
    // differ in more than spaces and punctuation, or their tests would be called the same.
    const char* name;
    Routing routing;
    int outputMode;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the struct's
// bytes.
void PrintTo (const EngineCase& c, std::ostream* os)
{
    *os << c.name;
}

/** "mid-side, both inverted" names its test MidSideBothInverted. */
std::string testNameOf (const ::testing::TestParamInfo<EngineCase>& info)
{
    std::string name;
    bool wordStart = true;

    for (const char* c = info.param.name; *c != 0; ++c)
    {
        // The cast matters because isalnum is undefined for a negative char. Characters dropped
        // here only mark the start of a word, since a test name may not contain spaces or commas.
        if (! std::isalnum ((unsigned char) *c))
        {
            wordStart = true;
            continue;
        }

        // "output 1 is stereo" becomes Output1IsStereo; a digit passes through toupper unchanged.
        name += wordStart ? (char) std::toupper ((unsigned char) *c) : *c;
        wordStart = false;
    }

    return name;
}

// Adds the case parameter to the fixture. Each alias of it used with TEST_P names a suite of its
// own, so that an instantiation feeds its cases to that group alone.
class VexamondEngineCaseTest : public VexamondEngineTest, public ::testing::WithParamInterface<EngineCase>
{
};

// Several rows set values that must have no effect: "routing off" carries inversions and a swap,
// and "mid-side, both inverted" has both channels off. Mode 9 checks the fallback to straight
// channels.
const EngineCase routingAndOutputCases[] = {
    {"defaults", {}, 0},
    {"routing off", {false, false, false, true, true, 2}, 0},
    {"left off, right inverted", {true, false, true, false, true, 0}, 0},
    {"mono, both on, left inverted", {true, true, true, true, false, 1}, 0},
    {"mono, left only", {true, true, false, false, false, 1}, 0},
    {"mono, right only inverted", {true, false, true, false, true, 1}, 0},
    {"mono, both off", {true, false, false, false, false, 1}, 0},
    {"swap, left inverted", {true, true, true, true, false, 2}, 0},
    {"swap, left off", {true, false, true, false, true, 2}, 0},
    {"mid-side, both inverted", {true, false, false, true, true, 3}, 0},
    {"side-mid", {true, true, true, false, true, 4}, 0},
    {"unknown mode", {true, true, true, true, true, 9}, 0},
    {"output 1 is stereo", {}, 1},
    {"output mid", {true, true, true, false, false, 2}, 2},
    {"output side", {true, true, true, false, false, 3}, 3},
};

using MatchesTheModelBitForBit = VexamondEngineCaseTest;

TEST_P (MatchesTheModelBitForBit, InEveryRoutingAndOutputMode)
{
    applyRouting (GetParam().routing, GetParam().outputMode);
    runScenario (GetParam().name);
}

INSTANTIATE_TEST_SUITE_P (VexamondEngineTest, MatchesTheModelBitForBit,
                          ::testing::ValuesIn (routingAndOutputCases), testNameOf);

using MonoHostInputReachesBothChannels = VexamondEngineCaseTest;

TEST_P (MonoHostInputReachesBothChannels, ThroughTheRouting)
{
    useMonoInput();
    // Must go together with useMonoInput(): it makes the model double the left input and runBlock
    // send silence on the right.
    model.monoHost = true;
    applyRouting (GetParam().routing, GetParam().outputMode);
    runScenario ("mono host");
}

// In the last row the model gives silence on the left and the plain, uninverted input on the
// right.
const EngineCase monoHostCases[] = {
    {"defaults", {}, 0},
    {"routing off", {false, true, true, false, false, 0}, 0},
    {"mid-side, left off, both inverted", {true, false, true, true, true, 3}, 0},
};

INSTANTIATE_TEST_SUITE_P (VexamondEngineTest, MonoHostInputReachesBothChannels,
                          ::testing::ValuesIn (monoHostCases), testNameOf);

TEST_F (VexamondEngineTest, DefaultsPassALeftOnlyInputAlmostUnchanged)
{
    juce::AudioBuffer<float> buffer (2, 4);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // The left input comes to about 0.99985 after the pan gain. Half of it is side, 0.499925, and
    // the middle adds 0.499849: the sum is 0.99977 and the right side is left with -0.000075.
    EXPECT_NEAR (0.99977f, buffer.getSample (0, 0), 1e-5f);
    EXPECT_NEAR (-0.000075f, buffer.getSample (1, 0), 1e-6f);
}

TEST_F (VexamondEngineTest, BypassCopiesAMonoInputToTheRightChannelOnly)
{
    juce::AudioBuffer<float> buffer (2, 8);
    buffer.clear();
    buffer.setSample (0, 3, 0.5f);
    juce::MidiBuffer midi;

    processor->processBlockBypassed (buffer, midi);
    EXPECT_EQ (0.0f, buffer.getSample (1, 3)) << "a stereo input stays as it is";

    // The same buffer serves again, since the first call has left it as it was.
    useMonoInput();
    processor->processBlockBypassed (buffer, midi);
    EXPECT_EQ (0.5f, buffer.getSample (1, 3));
    EXPECT_EQ (0.5f, buffer.getSample (0, 3));
}

TEST_F (VexamondEngineTest, ABufferWithOneChannelIsLeftUntouched)
{
    // There is no second channel to write to, so the block has to come back unchanged.
    juce::AudioBuffer<float> buffer (1, 16);
    buffer.clear();
    buffer.setSample (0, 5, 0.25f);
    juce::MidiBuffer midi;

    processor->processBlock (buffer, midi);
    EXPECT_EQ (0.25f, buffer.getSample (0, 5));
}

TEST_F (VexamondEngineTest, StreamsCarryOnlyTheSamplesOfEachBlock)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> longBlock (2, 700), shortBlock (2, 5);
    longBlock.clear();
    shortBlock.clear();
    auto& input = *processor->getStreamMap().at ("input");
    // The readers must exist before the blocks are processed, because the streams are written only
    // while they are being read.
    const AudioStreamFifo::ScopedReader inputReader (input);
    const AudioStreamFifo::ScopedReader outputReader (*processor->getStreamMap().at ("output"));
    processor->processBlock (longBlock, midi);
    processor->processBlock (shortBlock, midi);

    // A block longer than the prepared 512 reaches the engine, and the
    // streams, in slices of that size.
    for (const int slice : {512, 188})
    {
        auto record = input.readNext();
        ASSERT_NE (nullptr, record);
        ASSERT_EQ (slice, record->getNumSamples());
        // readNext shows the oldest record and advance moves past it, so the second turn of the
        // loop sees the next slice.
        input.advance();
    }

    auto second = input.readNext();
    ASSERT_NE (nullptr, second);
    EXPECT_EQ (5, second->getNumSamples());
    EXPECT_EQ (2, second->getNumChannels());
    EXPECT_NE (nullptr, processor->getStreamMap().at ("output")->readNext());
}

using StreamsCarryTheRoutedInputAndTheFinalOutput = VexamondEngineCaseTest;

TEST_P (StreamsCarryTheRoutedInputAndTheFinalOutput, BitForBit)
{
    const auto& c = GetParam();
    juce::MidiBuffer midi;
    applyRouting (c.routing, c.outputMode);
    auto& input = *processor->getStreamMap().at ("input");
    auto& output = *processor->getStreamMap().at ("output");
    const AudioStreamFifo::ScopedReader inputReader (input), outputReader (output);
    juce::Random random (99);
    processor->setParameter (0, 0.9f); // moving for the first blocks, settled later

    for (int block = 0; block < 300; ++block)
    {
        // 37 and 300 have no common factor, so the 300 blocks take each length from 1 to 300 once.
        // All stay below 512, so a block makes exactly one record per stream.
        const int n = 1 + (block * 37) % 300;
        juce::AudioBuffer<float> buffer (2, n);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        std::vector<float> routed[2] = {std::vector<float> ((size_t) n), std::vector<float> ((size_t) n)};

        // Must run before processBlock, which replaces the input in this buffer with the output.
        for (int i = 0; i < n; ++i)
            model.route (buffer.getSample (0, i), buffer.getSample (1, i), routed[0][(size_t) i],
                         routed[1][(size_t) i]);

        processor->processBlock (buffer, midi);

        auto inputRecord = input.readNext();
        auto outputRecord = output.readNext();
        ASSERT_NE (nullptr, inputRecord) << c.name;
        ASSERT_NE (nullptr, outputRecord) << c.name;
        // Taking one record per block from both streams keeps records and blocks in step and the
        // queues from filling up.
        input.advance();
        output.advance();
        ASSERT_EQ (n, inputRecord->getNumSamples()) << c.name;
        ASSERT_EQ (n, outputRecord->getNumSamples()) << c.name;

        for (int ch = 0; ch < 2; ++ch)
        {
            ASSERT_EQ (0, std::memcmp (inputRecord->getReadPointer (ch), routed[ch].data(),
                                       sizeof (float) * (size_t) n))
                << c.name << ", input channel " << ch << ", block " << block;
            // Compared with the buffer the host gets back, so the stream has to hold the sound
            // after the output mode.
            ASSERT_EQ (0, std::memcmp (outputRecord->getReadPointer (ch), buffer.getReadPointer (ch),
                                       sizeof (float) * (size_t) n))
                << c.name << ", output channel " << ch << ", block " << block;
        }
    }
}

const EngineCase streamCases[] = {
    {"in place", {}, 0},
    {"routed through the work buffer", {true, true, true, true, false, 3}, 0},
    {"output mode applied after the matrix", {true, true, true, false, false, 2}, 2},
};

INSTANTIATE_TEST_SUITE_P (VexamondEngineTest, StreamsCarryTheRoutedInputAndTheFinalOutput,
                          ::testing::ValuesIn (streamCases), testNameOf);

TEST_F (VexamondEngineTest, ProcessingAllocatesNothingAndTakesNoLock)
{
    // Without working counters the zeros expected below would prove nothing.
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (7);

    // Read as an open editor reads them, so that the streams are written.
    auto& streams = processor->getStreamMap();
    const AudioStreamFifo::ScopedReader inputReader (*streams.at ("input")),
        outputReader (*streams.at ("output"));

    for (int block = 0; block < 200; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);

        // Set outside the guard, so what it allocates or locks is not counted. Block 17, for
        // example, sets parameter 2 to 0.7.
        processor->setParameter (block % 3, (float) (block % 10) / 10.0f);

        // Declared outside the guarded scope so that the guard is gone before the assertions run,
        // as these may allocate themselves.
        long allocations, locks;
        {
            RealtimeGuard guard;
            processor->processBlock (buffer, midi);
            processor->processBlockBypassed (buffer, midi);
            // Frees are added in because releasing memory on the audio thread is as unwelcome as
            // taking it.
            allocations = guard.getAllocations() + guard.getFrees();
            locks = guard.getLocks();
        }

        ASSERT_EQ (0, allocations) << "block " << block;
        ASSERT_EQ (0, locks) << "block " << block;

        // Drain the streams now and then, as the editor would, so that writes are not all drops.
        if (block % 8 == 0)
            for (auto& [name, stream] : streams)
                while (stream->readNext() != nullptr)
                    stream->advance();
    }
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
