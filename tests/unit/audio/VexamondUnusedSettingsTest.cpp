/*
 * Runs a whole processor on a fixed two-channel signal and compares the rendered buffers bit for
 * bit, once at default settings and again after edits to the settings tree. Edits go into the
 * store first and are then posted as a snapshot, before any block is processed. Further tests look
 * inside the engine: they read the delay limits that prepareToPlay gives two linked shifters, and
 * collect the messages posted while blocks are processed.
 */
#include <audio/Vexamond.h>
#include <audio/VexamondAudioProcessor.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numBlocks = 12;

/** A stereo signal with different content on each side, the same every run. */
juce::AudioBuffer<float> makeInput()
{
    // The fixed seed matters: two renders can be compared bit for bit only when their inputs are
    // identical.
    juce::AudioBuffer<float> input (2, blockSize * numBlocks);
    juce::Random random (1234);

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        input.setSample (0, i, 0.5f * std::sin (0.031f * (float) i) + 0.1f * (random.nextFloat() - 0.5f));
        input.setSample (1, i,
                         0.4f * std::sin (0.017f * (float) i + 1.0f) + 0.1f * (random.nextFloat() - 0.5f));
    }

    return input;
}

/** Sets properties in "/current" as the editor would, then hands the audio
    thread its snapshot so the engine sees them from the next block on. */
void applySettings (VexamondAudioProcessor& processor, const std::function<void (juce::ValueTree&)>& edit)
{
    auto current = processor.getStore().getCurrent();
    edit (current);
    // ASSERT_TRUE returns from this function alone, which must therefore return void. The caller
    // goes on to render even when the snapshot could not be posted.
    ASSERT_TRUE (processor.getStore().getAudioThreadMirror().postSnapshot());
}

// Feeds 12 blocks of 256 samples, 3072 in all. processBlock works in place, so each result has to
// be copied out before the next input overwrites the block.
juce::AudioBuffer<float> render (VexamondAudioProcessor& processor)
{
    const auto input = makeInput();
    juce::AudioBuffer<float> output (2, input.getNumSamples());
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, ch, b * blockSize, blockSize);

        processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
    }

    return output;
}

// memcmp compares bit patterns, so 0.0 and -0.0 count as different. Both buffers need two
// channels, and b must be at least as long as a, which holds for the buffers render returns.
bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch),
                         sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

// A new processor for each call keeps state left by one render, such as filter or delay contents,
// out of the next. A null edit leaves the settings at their defaults.
juce::AudioBuffer<float> renderWithSettings (const std::function<void (juce::ValueTree&)>& edit)
{
    VexamondAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    if (edit != nullptr)
        applySettings (processor, edit);

    return render (processor);
}

void setUnusedSettings (juce::ValueTree& current)
{
    auto other = current.getOrCreateChildWithName ("other", nullptr);
    other.setProperty ("fxselection", 3, nullptr);
    other.setProperty ("mod_dest_a", 2, nullptr);
    other.setProperty ("lfo_shape", 5, nullptr);
    other.setProperty ("is_using_pan_before_width", true, nullptr);
    // This property sits one level deeper, in a child "other" inside the child "other".
    other.getOrCreateChildWithName ("other", nullptr).setProperty ("shift_lrswap", true, nullptr);
}

// Keeps payloads in arrival order as juce::var, so a test can check their type as well as their
// value.
struct PositionListener : ovf::OvfMessageHandler
{
    void handleMessage (const ovf::Msg& message) override { payloads.push_back (message.payload); }
    std::vector<juce::var> payloads;
};
} // namespace

TEST (VexamondEngine, SettingsOfTheIdleUnitsLeaveTheOutputBitIdentical)
{
    const auto atDefaults = renderWithSettings (nullptr);
    const auto withUnusedSettings = renderWithSettings (&setUnusedSettings);

    EXPECT_TRUE (bitIdentical (atDefaults, withUnusedSettings));

    // The same path does reach the engine: a setting it uses changes the output.
    const auto withMidOutput = renderWithSettings (
        [] (juce::ValueTree& current)
        {
            // Repeating the idle settings leaves output_mode as the one addition to the render
            // that was just compared with the defaults.
            setUnusedSettings (current);
            current.getOrCreateChildWithName ("other", nullptr).setProperty ("output_mode", 2, nullptr);
        });

    EXPECT_FALSE (bitIdentical (atDefaults, withMidOutput));
}

TEST (VexamondEngine, PrepareToPlayPreparesBothLinkedShifters)
{
    VexamondAudioProcessor processor;
    auto* engine = dynamic_cast<Vexamond*> (processor.getEngine());
    ASSERT_NE (engine, nullptr);

    // Checked before prepareToPlay, so the link between the shifters must exist from construction.
    EXPECT_EQ (engine->getDetuneShifter (0).getPartners().at (0), &engine->getDetuneShifter (1));
    EXPECT_EQ (engine->getDetuneShifter (1).getPartners().at (0), &engine->getDetuneShifter (0));

    // Two rates show that the second call replaces the first call's values. At 44100 the delays
    // run from 441 to 882 samples, and the smoothing length is 661, as 661.5 is cut to an integer.
    for (double rate : {96000.0, 44100.0})
    {
        processor.prepareToPlay (rate, blockSize);

        for (int i = 0; i < 2; ++i)
        {
            const auto& shifter = engine->getDetuneShifter (i);
            EXPECT_EQ (shifter.getSampleRate(), (float) rate);
            EXPECT_FLOAT_EQ (shifter.getMinimumDelay(), (float) (rate * 0.01));
            EXPECT_FLOAT_EQ (shifter.getMaximumDelay(), (float) (rate * 0.02));
            EXPECT_EQ (shifter.getSmoothingLength(), (int) (rate * 0.015));
        }
    }
}

TEST (VexamondEngine, PostsTheIdleLfoOutputAsTheLfoPosition)
{
    VexamondAudioProcessor processor;
    auto* engine = dynamic_cast<Vexamond*> (processor.getEngine());
    ASSERT_NE (engine, nullptr);

    // Read before prepareToPlay, so these are the values from construction. They rest on a rate of
    // 44100, not on the 48000 used below.
    const auto& lfo = engine->getLfo();
    EXPECT_EQ (lfo.getRateState().rateIndex, 8);
    EXPECT_DOUBLE_EQ (lfo.getRateState().increment, 4294967295.0 * 8.0 / 44100.0);
    EXPECT_DOUBLE_EQ (lfo.getRateState().samplesPerThousandth, 44100.0 / 8000.0);
    EXPECT_EQ (lfo.getWavetable().name, "Null");

    PositionListener listener;
    processor.getMessageRouter().addHandler (ovf::lfoPositionMessageId, &listener);

    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    juce::MidiBuffer midi;

    for (int b = 0; b < 3; ++b)
        processor.processBlock (block, midi);

    // Messages posted during processBlock wait in this queue. Running it here delivers them to the
    // listener on the test's own thread.
    processor.getJobQueues().getToMessageThread().processAll();
    // The listener is declared after the processor and so destroyed first; removing it keeps the
    // router from holding a dangling pointer.
    processor.getMessageRouter().removeHandler (&listener);

    ASSERT_EQ (listener.payloads.size(), 3u);

    for (const auto& payload : listener.payloads)
    {
        // An integer 0 would pass the comparison below, so the type is checked separately.
        EXPECT_TRUE (payload.isDouble());
        EXPECT_EQ ((double) payload, 0.0);
    }

    EXPECT_EQ (lfo.getOutput(), 0.0);
}
