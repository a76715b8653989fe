/*
 * Sends constant frames and noise through a hosted plug-in and compares most results with the same
 * matrix and smoothing calculated by EngineFormulas. A test first sets the state, through the host
 * parameters or by restoring an edited default chunk, then runs audio and checks what comes out.
 * Where parameters change, a SmoothedParameters object has to be led through the same values in
 * the same order as the plug-in, because both move gradually to a new value. With the parameters
 * at their defaults, defaultMatrix gives the expected frame directly.
 */
#include "EngineFormulas.h"
#include "HostTest.h"
#include "PluginChunk.h"

#include <limits>

namespace
{
using namespace EngineFormulas;

// The channels differ in size and sign so that the routings can be told apart: the mean is 0.25,
// the sum 0.5 and the difference 1.1 or -1.1.
constexpr Frame testInput {0.8f, -0.3f};

class Audio : public PreparedHostTest
{
protected:
    /** The default state with the edit applied, restored through the host. */
    void restoreDefaultsWith (const std::function<void (juce::XmlElement&)>& change)
    {
        // Each call starts from the default chunk again, so nothing of an earlier case's edit
        // carries over.
        plugin->restorePluginChunk (PluginChunk::edit (defaultChunk, change));
    }
};

TEST_P (Audio, MatrixFollowsTheHostParameters)
{
    constexpr float unchecked = std::numeric_limits<float>::quiet_NaN();
    constexpr Frame notQuoted {unchecked, unchecked};

    const struct
    {
        const char* label;
        // The labels give the engine's units. Width is three times the normalised value, and
        // rotation and pan are twice it less one: 1/3 is width 1, and 0.25 is rotation -0.5.
        float width, rotation, pan; // normalised, as the host sends them
        Frame input;
        Frame quoted; // the sound's reference figures, where it has some
    } cases[] = {
        {"defaults", 1.0f / 3.0f, 0.5f, 0.5f, {1.0f, 0.0f}, {0.99977f, -0.000075f}},
        {"width 0", 0.0f, 0.5f, 0.5f, testInput, {0.5f * 0.49985f, 0.5f * 0.49985f}},
        {"width 3", 1.0f, 0.5f, 0.5f, testInput, {1.1f * 1.49977f, -1.1f * 1.49977f}},
        {"width 1.5", 0.5f, 0.5f, 0.5f, testInput, notQuoted},
        {"width 2.5", 2.5f / 3.0f, 0.5f, 0.5f, testInput, notQuoted},
        {"rotation -1", 1.0f / 3.0f, 0.0f, 0.5f, {1.0f, 1.0f}, {1.41379f, unchecked}},
        {"rotation +1", 1.0f / 3.0f, 1.0f, 0.5f, {1.0f, 1.0f}, {unchecked, 1.41379f}},
        {"rotation -0.5", 1.0f / 3.0f, 0.25f, 0.5f, testInput, notQuoted},
        {"pan -1", 1.0f / 3.0f, 0.5f, 0.0f, testInput, notQuoted},
        {"pan +1", 1.0f / 3.0f, 0.5f, 1.0f, testInput, notQuoted},
        {"pan 0.5 width 2", 2.0f / 3.0f, 0.5f, 0.75f, testInput, notQuoted},
    };

    // Kept for the whole table, so each case starts from the values the one before it left, as in
    // the plug-in. The order of the cases is therefore part of the expectation.
    SmoothedParameters engine;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        plugin->setParameter (0, c.width);
        plugin->setParameter (1, c.rotation);
        plugin->setParameter (2, c.pan);
        engine.follow (c.width, c.rotation, c.pan);

        const auto out = plugin->run (c.input.left, c.input.right);
        // The quoted figures are a check that does not depend on the formulas; the second
        // comparison also covers the cases that have none.
        expectFrame (out, c.quoted);
        expectFrame (out, engine.apply (c.input));
    }

    // Pan -1 takes the right input out before the matrix (down to the
    // smoothing's remainder), whatever it carries.
    plugin->setParameter (0, 1.0f / 3.0f);
    plugin->setParameter (1, 0.5f);
    plugin->setParameter (2, 0.0f);
    const auto withRight = plugin->run (testInput.left, testInput.right);
    const auto withoutRight = plugin->run (testInput.left, 0.0f);
    EXPECT_NEAR (withRight.left, withoutRight.left, 1.0e-3f);
    EXPECT_NEAR (withRight.right, withoutRight.right, 1.0e-3f);
}

TEST_P (Audio, ParameterStepIsSmoothedSampleBySample)
{
    plugin->run (1.0f, 0.0f);
    plugin->setParameter (0, 0.0f);
    const auto block = plugin->processBlock (1.0f, 0.0f);

    // Each sample moves the smoothed width 1 per cent of the way: about 63
    // per cent of the step after 100 samples.
    SmoothedParameters engine;
    // follow takes normalised values, step the engine's own units: the zeros below are width 0 and
    // the unchanged rotation and pan.
    engine.follow (1.0f / 3.0f, 0.5f, 0.5f);

    for (int i = 0; i < HostedPlugin::blockSize; ++i)
    {
        // Stepped before it is applied, since the first sample of the block already carries the
        // first move: width 0.99 at sample 0.
        engine.step (0.0f, 0.0f, 0.0f);
        const auto expected = engine.apply ({1.0f, 0.0f});
        ASSERT_NEAR (block.getSample (0, i), expected.left, tolerance) << "sample " << i;
        ASSERT_NEAR (block.getSample (1, i), expected.right, tolerance) << "sample " << i;

        if (i == 99)
        {
            // After 100 steps 0.99 to the power of 100 is left, about 0.366. This ties the
            // formulas themselves to the one per cent rate.
            EXPECT_NEAR (engine.width, 1.0f - 0.634f, 0.001f);
        }
    }
}

TEST_P (Audio, MonoInputFeedsBothChannels)
{
    constexpr float input = 0.6f, ignored = 0.77f;

    // Released first, because a plug-in's channel layout is changed only between releasing and
    // preparing.
    plugin->get().releaseResources();
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::mono()));

    const struct
    {
        bool leftOn, rightOn;
        Frame work;
    } cases[] = {
        {true, true, {input, input}},
        {false, true, {0.0f, input}},
        {true, false, {input, 0.0f}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("left on ") + (c.leftOn ? "yes" : "no") + ", right on " +
                      (c.rightOn ? "yes" : "no"));

        // Polarity and routing mode do not apply to a single input.
        restoreDefaultsWith (
            [&] (juce::XmlElement& current)
            {
                auto& routing = PluginChunk::getInputRouting (current);
                routing.setAttribute ("channel_l_on", c.leftOn ? 1 : 0);
                routing.setAttribute ("channel_r_on", c.rightOn ? 1 : 0);
                // Set so that they would show: a swap applied with left off would give {0.6, 0}
                // where {0, 0.6} is expected, and an inverted left channel would come out
                // negative.
                routing.setAttribute ("channel_l_phase", 1);
                routing.setAttribute ("channel_input_routing", 2);
            });

        expectFrame (plugin->run (input, ignored), defaultMatrix (c.work));
    }
}

TEST_P (Audio, BypassCopiesAMonoInputToTheRightChannel)
{
    if (! isVst3())
        GTEST_SKIP() << "A VST 2.4 host's bypass request never reaches the plug-in: FST leaves the "
                        "soft-bypass opcode unnumbered, so hosts bypass VST2 plug-ins themselves. "
                        "Only this host, sharing those headers, would reach it.";

    // Wide enough that any processing would show.
    plugin->setParameter (0, 1.0f);
    plugin->get().releaseResources();

    const struct
    {
        juce::AudioChannelSet input;
        // The mono case puts 0.77 in the unused second channel; the output has to be the left
        // sample twice, not what that channel held.
        Frame in, expected;
    } cases[] = {
        {juce::AudioChannelSet::mono(), {0.6f, 0.77f}, {0.6f, 0.6f}},
        {juce::AudioChannelSet::stereo(), testInput, testInput},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input.getDescription());
        ASSERT_TRUE (plugin->prepare (c.input));

        // The last argument asks for bypass. At width 3 processing would turn testInput into about
        // 1.65 and -1.65 and almost cancel a signal equal in both channels, so neither could pass
        // for the input.
        expectFrame (plugin->run (c.in.left, c.in.right, HostedPlugin::settleSamples, true), c.expected);

        // Back in the signal path once the host stops bypassing.
        const auto work = c.input.size() == 1 ? Frame {c.in.left, c.in.left} : c.in;
        SmoothedParameters engine;
        engine.follow (1.0f, 0.5f, 0.5f);
        expectFrame (plugin->run (c.in.left, c.in.right), engine.apply (work));

        plugin->get().releaseResources();
    }
}

TEST_P (Audio, RestoredInputRoutingShapesTheSignal)
{
    constexpr float L = testInput.left, R = testInput.right;

    const struct
    {
        const char* label;
        bool enabled;
        // 0 is normal, 1 MONO, 2 SWAP, 3 M-S and 4 S-M; 7 lies outside the known modes.
        int mode;
        // Up to SWAP, switches and polarity act on the input channels and move with them: SWAP
        // with left inverted gives {-0.3, -0.8}. MONO averages only the channels that are on, so
        // left alone is 0.8 and not 0.4. In M-S and S-M the switches do nothing and polarity acts
        // on the result: left inverted under M-S is {-0.5, 1.1}.
        bool leftOn, rightOn, leftPhase, rightPhase;
        Frame work; // what reaches the matrix
    } cases[] = {
        {"normal", true, 0, true, true, false, false, {L, R}},
        {"normal, left off", true, 0, false, true, false, false, {0.0f, R}},
        {"normal, right off", true, 0, true, false, false, false, {L, 0.0f}},
        {"normal, left inverted", true, 0, true, true, true, false, {-L, R}},
        {"normal, both inverted", true, 0, true, true, true, true, {-L, -R}},
        {"MONO", true, 1, true, true, false, false, {(L + R) * 0.5f, (L + R) * 0.5f}},
        {"MONO, left inverted", true, 1, true, true, true, false, {(R - L) * 0.5f, (R - L) * 0.5f}},
        {"MONO, left only", true, 1, true, false, false, false, {L, L}},
        {"MONO, right only inverted", true, 1, false, true, false, true, {-R, -R}},
        {"MONO, both off", true, 1, false, false, false, false, {0.0f, 0.0f}},
        {"SWAP", true, 2, true, true, false, false, {R, L}},
        {"SWAP, left inverted", true, 2, true, true, true, false, {R, -L}},
        {"SWAP, both inverted", true, 2, true, true, true, true, {-R, -L}},
        {"SWAP, right off", true, 2, true, false, false, false, {0.0f, L}},
        {"M-S", true, 3, true, true, false, false, {L + R, L - R}},
        {"M-S ignores on/off", true, 3, false, false, false, false, {L + R, L - R}},
        {"M-S, left inverted", true, 3, true, true, true, false, {-(L + R), L - R}},
        {"S-M", true, 4, true, true, false, false, {L + R, R - L}},
        {"S-M, right inverted", true, 4, false, true, false, true, {L + R, L - R}},
        {"unknown mode acts as normal", true, 7, true, true, true, false, {-L, R}},
        // A state saved with the routing off comes back on and neutral.
        {"switched off", false, 2, false, true, true, true, {L, R}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The parameters stay at their defaults, so no smoothing is under way and the very first
        // block can be compared as a whole.
        restoreDefaultsWith (
            [&] (juce::XmlElement& current)
            {
                auto& routing = PluginChunk::getInputRouting (current);
                routing.setAttribute ("enabled", c.enabled ? 1 : 0);
                routing.setAttribute ("channel_input_routing", c.mode);
                routing.setAttribute ("channel_l_on", c.leftOn ? 1 : 0);
                routing.setAttribute ("channel_r_on", c.rightOn ? 1 : 0);
                routing.setAttribute ("channel_l_phase", c.leftPhase ? 1 : 0);
                routing.setAttribute ("channel_r_phase", c.rightPhase ? 1 : 0);
            });

        // Heard from the first block after the apply, and from then on.
        expectBlock (plugin->processBlock (L, R), defaultMatrix (c.work));
        expectFrame (plugin->run (L, R), defaultMatrix (c.work));
    }
}

TEST_P (Audio, RestoredOutputModeFoldsTheOutput)
{
    const auto stereo = defaultMatrix (testInput);
    const float mid = (stereo.left + stereo.right) * 0.5f;
    const float side = (stereo.left - stereo.right) * 0.5f;

    const struct
    {
        // 0 and 1 both leave stereo alone. 0 comes again at the end, to show that the fold of mode
        // 3 goes away with the next restore.
        int mode;
        Frame expected;
    } cases[] = {
        {0, stereo}, {1, stereo}, {2, {mid, mid}}, {3, {side, side}}, {0, stereo},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        restoreDefaultsWith ([&] (juce::XmlElement& current)
                             { PluginChunk::getOther (current).setAttribute ("output_mode", c.mode); });
        expectFrame (plugin->run (testInput.left, testInput.right), c.expected);
    }
}

TEST_P (Audio, UnusedSettingsLeaveTheOutputBitIdentical)
{
    // Host values away from the defaults, carried alike by both states.
    const auto withParameters = [] (juce::XmlElement& current)
    {
        // In the engine's units and in parameter order, width, rotation, pan; the chunk does not
        // hold normalised values.
        const double values[] = {2.2, -0.3, 0.4};

        for (int i = 0; i < 3; ++i)
            PluginChunk::getParameterValue (current, i).setAttribute ("value", values[i]);
    };

    // Settings that the engine binds but no audio depends on in this edition.
    const auto withUnusedSettings = [&] (juce::XmlElement& current)
    {
        withParameters (current);
        auto& other = PluginChunk::getOther (current);
        other.setAttribute ("fxselection", 3);
        other.setAttribute ("mod_dest_a", 2);
        other.setAttribute ("lfo_shape", 3);
        other.setAttribute ("is_using_pan_before_width", 1);
        other.setAttribute ("shift_lrswap", 1);
        other.createNewChildElement ("other")->setAttribute ("shift_lrswap", 1);
    };

    // A second plug-in, restored with the same parameter values but without the unused settings,
    // gives the output to compare with.
    HostedPlugin reference (GetParam());
    ASSERT_TRUE (reference.isLoaded());
    ASSERT_TRUE (reference.prepare());
    reference.restorePluginChunk (PluginChunk::edit (defaultChunk, withParameters));
    restoreDefaultsWith (withUnusedSettings);

    // The settings did arrive, or the comparison would prove nothing.
    auto xml = PluginChunk::parse (plugin->getPluginChunk());
    ASSERT_NE (xml, nullptr);
    const auto& other = PluginChunk::getOther (*xml);
    EXPECT_EQ (other.getIntAttribute ("fxselection"), 3);
    EXPECT_EQ (other.getIntAttribute ("is_using_pan_before_width"), 1);
    ASSERT_NE (other.getChildByName ("other"), nullptr);
    EXPECT_EQ (other.getChildByName ("other")->getIntAttribute ("shift_lrswap"), 1);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (plugin->getParameter (i).getValue(), reference.getParameter (i).getValue()) << i;

    // Noise, so that any delay, filter or modulation would show; from the
    // first block, so that the settling is compared too.
    juce::Random random (20240613);

    for (int block = 0; block < 2 * HostedPlugin::settleSamples / HostedPlugin::blockSize; ++block)
    {
        juce::AudioBuffer<float> expected (2, HostedPlugin::blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < HostedPlugin::blockSize; ++i)
                expected.setSample (channel, i, random.nextFloat() - 0.5f);

        // Copied before either plug-in runs, because process overwrites its buffer with the
        // output.
        auto got = expected;
        reference.process (expected);
        plugin->process (got);

        // Compares bits and not values: float equality would treat 0 and -0 as the same.
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (std::memcmp (got.getReadPointer (channel), expected.getReadPointer (channel),
                                    sizeof (float) * HostedPlugin::blockSize),
                       0)
                << "block " << block << ", channel " << channel;
    }
}

INSTANTIATE_HOST_TEST (Audio);
} // namespace
