// Hosts do not keep to the happy path: they process after suspending the
// plug-in, before setting it up or activating it, with more samples than they
// announced, with blocks of nothing, and at a new rate after preparing at
// another. Each sequence is made with the format's own calls beneath JUCE's
// hosting classes, and the output is held against the engine's formulas and
// against a second instance that got the same signal the ordinary way, in
// blocks of the prepared size. The sanitised stage runs these too: several of
// them once read and wrote freed or foreign memory.

#include "EngineFormulas.h"
#include "HostTest.h"

#include <functional>

namespace
{
using namespace EngineFormulas;

constexpr int prepared = HostedPlugin::blockSize;
constexpr float leftoverInHostBuffer = 7.0f;

juce::AudioBuffer<float> noise (int numSamples, juce::Random& random)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

    return buffer;
}

/** The plug-in's answer to one direct process call. */
struct Processed
{
    bool accepted;
    juce::AudioBuffer<float> output;
};

class HostSequences : public HostTest
{
protected:
    Processed process (const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> output (2, input.getNumSamples());

        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (output.getWritePointer (channel), leftoverInHostBuffer,
                                               output.getNumSamples());

        const bool accepted = plugin->processDirectly (input, output);
        return {accepted, output};
    }

    /** What an instance set up the ordinary way plays for the signal, in
        blocks of the prepared size. */
    juce::AudioBuffer<float> reference (const juce::AudioBuffer<float>& input, int skipSamples = 0)
    {
        HostedPlugin other (GetParam());
        EXPECT_TRUE (other.prepare());
        auto played = input;

        for (int start = 0; start < played.getNumSamples(); start += prepared)
        {
            juce::AudioBuffer<float> block (played.getArrayOfWritePointers(), 2, start,
                                            juce::jmin (prepared, played.getNumSamples() - start));
            other.process (block);
        }

        juce::AudioBuffer<float> wanted (2, played.getNumSamples() - skipSamples);

        for (int channel = 0; channel < 2; ++channel)
            wanted.copyFrom (channel, 0, played, channel, skipSamples, wanted.getNumSamples());

        return wanted;
    }

    static bool isSilent (const juce::AudioBuffer<float>& buffer)
    {
        return buffer.getMagnitude (0, buffer.getNumSamples()) == 0.0f;
    }

    /** Sample for sample the same; otherwise says where they part. */
    static ::testing::AssertionResult equals (const juce::AudioBuffer<float>& got,
                                              const juce::AudioBuffer<float>& wanted)
    {
        if (got.getNumSamples() != wanted.getNumSamples())
            return ::testing::AssertionFailure()
                   << got.getNumSamples() << " samples, not " << wanted.getNumSamples();

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < got.getNumSamples(); ++i)
                if (got.getSample (channel, i) != wanted.getSample (channel, i))
                    return ::testing::AssertionFailure()
                           << "channel " << channel << ", sample " << i << ": " << got.getSample (channel, i)
                           << " instead of " << wanted.getSample (channel, i);

        return ::testing::AssertionSuccess();
    }

    void setUpAndActivate (double rate = HostedPlugin::sampleRate)
    {
        plugin->setUpProcessing (rate, prepared);
        plugin->setActive (true);
    }
};

TEST_P (HostSequences, BlocksLongerThanPreparedPlayAsTheirSlices)
{
    for (const int length : {prepared + 1, 1500, 4096})
    {
        SCOPED_TRACE (length);
        plugin = std::make_unique<HostedPlugin> (GetParam());
        setUpAndActivate();

        juce::Random random (length);
        const auto input = noise (length, random);
        const auto got = process (input);

        EXPECT_TRUE (got.accepted);
        EXPECT_TRUE (equals (got.output, reference (input)));

        // Constant input settles on the formulas' figures to the last sample.
        juce::AudioBuffer<float> constant (2, length);
        constant.clear();
        juce::FloatVectorOperations::fill (constant.getWritePointer (0), 0.8f, length);
        juce::FloatVectorOperations::fill (constant.getWritePointer (1), -0.3f, length);
        expectBlock (process (constant).output, defaultMatrix ({0.8f, -0.3f}));
    }
}

TEST_P (HostSequences, ProcessingOutsideTheActiveStateIsSilentOrPlays)
{
    juce::Random random (31);
    const auto first = noise (prepared, random), second = noise (prepared, random);
    const auto both = [&]
    {
        juce::AudioBuffer<float> joined (2, 2 * prepared);

        for (int channel = 0; channel < 2; ++channel)
        {
            joined.copyFrom (channel, 0, first, channel, 0, prepared);
            joined.copyFrom (channel, prepared, second, channel, 0, prepared);
        }

        return joined;
    }();

    enum class Outcome
    {
        silence,     // nothing of the host's buffer is left, and the call says so (VST3)
        playsFirst,  // the first block of an ordinary instance
        playsSecond, // the second block of an ordinary instance
    };

    const struct
    {
        const char* label;
        std::function<void()> before;
        Outcome vst3, vst2;
    } cases[] = {
        {"after suspend",
         [&]
         {
             setUpAndActivate();
             EXPECT_TRUE (equals (process (first).output, reference (first)));
             plugin->setActive (false);
         },
         Outcome::silence, Outcome::silence},
        {"after the host released it",
         [&]
         {
             ASSERT_TRUE (plugin->prepare());
             EXPECT_TRUE (equals (process (first).output, reference (first)));
             plugin->get().releaseResources();
         },
         Outcome::silence, Outcome::silence},
        // A VST 2.4 plug-in is set up when it is opened; JUCE's wrapper starts
        // it itself at the first block for hosts that never do.
        {"before set-up", [] {}, Outcome::silence, Outcome::playsFirst},
        {"set up, before activation", [&] { plugin->setUpProcessing (HostedPlugin::sampleRate, prepared); },
         Outcome::silence, Outcome::playsFirst},
        {"after a block of no samples",
         [&]
         {
             setUpAndActivate();
             EXPECT_TRUE (process (juce::AudioBuffer<float> (2, 0)).accepted);
         },
         Outcome::playsFirst, Outcome::playsFirst},
        {"at a new rate after preparing at another",
         [&]
         {
             setUpAndActivate (48000.0);
             EXPECT_TRUE (equals (process (first).output, reference (first)));
             plugin->setActive (false);
             setUpAndActivate (HostedPlugin::sampleRate);
         },
         Outcome::playsSecond, Outcome::playsSecond},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        plugin = std::make_unique<HostedPlugin> (GetParam());
        c.before();

        const auto outcome = isVst3() ? c.vst3 : c.vst2;
        const auto got = process (outcome == Outcome::playsSecond ? second : first);

        switch (outcome)
        {
            case Outcome::silence:
                EXPECT_TRUE (isSilent (got.output));
                EXPECT_EQ (got.accepted, ! isVst3());
                break;
            case Outcome::playsFirst:
                EXPECT_TRUE (got.accepted);
                EXPECT_TRUE (equals (got.output, reference (first)));
                break;
            case Outcome::playsSecond:
                EXPECT_TRUE (got.accepted);
                EXPECT_TRUE (equals (got.output, reference (both, prepared)));
                break;
        }

        // Back to work once set up and active.
        plugin->setActive (false);
        setUpAndActivate();
        const auto later = process (second);
        EXPECT_TRUE (later.accepted);
        EXPECT_FALSE (isSilent (later.output));
    }
}

INSTANTIATE_HOST_TEST (HostSequences);
} // namespace
