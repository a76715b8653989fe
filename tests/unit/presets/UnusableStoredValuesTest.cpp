/*
 * Feeds parameter values that are out of range or not numbers into the processor, then saves its
 * state and reads back what was written. One table supplies the cases for two routes in, a host
 * restore and a preset file. After either route the saved text must be a plain number equal to the
 * value that plays, and the live parameter must agree with it.
 */
#include "PresetTargetFixture.h"

using ovftest::PresetTargetFixture;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
/** Stored parameter values the engine cannot take as written: each plays
    limited to its parameter's range (not a number plays the minimum), and the
    state must say so when it is saved again. */
struct StoredValue
{
    // Also the name of the parameter's node under "params".
    int index;
    const char* text;
    double plays;
};

// The rows expect limits of 0 to 3 for parameter 0 and use -1 and 1 as the ends for parameter 1.
// Text that is no number is tried on parameters whose minimum is -1 as well, where a plain
// fallback to 0 would show up. "2.5" and "0.25" are in range and must come through unchanged.
const StoredValue storedValues[] = {
    {0, "nan", 0.0},   {0, "AAAA", 0.0},  {0, "inf", 3.0},  {0, "-inf", 0.0},
    {0, "5", 3.0},     {0, "-1", 0.0},    {0, "", 0.0},     {0, "2.5", 2.5},
    {1, "AAAA", -1.0}, {1, "1e308", 1.0}, {2, "nan", -1.0}, {2, "0.25", 0.25},
};

class UnusableStoredValuesTest : public PresetTargetFixture
{
protected:
    static juce::ValueTree stateWithValue (const StoredValue& stored)
    {
        return makeState (1.0,
                          [&] (juce::ValueTree& state)
                          {
                              auto value = juce::ValueTree ("value");
                              value.setProperty ("value", stored.text, nullptr);
                              auto params = state.getChildWithName ("params");
                              // makeState() already holds a node "0". Left in place, it would be
                              // found before the one appended below, and the test value would be
                              // ignored. For the other indices there is nothing to remove, and
                              // parameter 0 keeps its width of 1.0.
                              params.removeChild (params.getChildWithName (juce::String (stored.index)),
                                                  nullptr);
                              auto parameter = juce::ValueTree (juce::String (stored.index));
                              parameter.appendChild (value, nullptr);
                              params.appendChild (parameter, nullptr);
                          });
    }

    /** The value text the next host save carries for the parameter. */
    juce::String savedText (int index)
    {
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());

        if (xml == nullptr)
            return "(no state)";

        auto* value =
            xml->getChildByName ("params")->getChildByName (juce::String (index))->getChildByName ("value");
        return value != nullptr ? value->getStringAttribute ("value", "(missing)") : "(no value node)";
    }

    void expectSavedAsPlayed (const StoredValue& stored)
    {
        const auto text = savedText (stored.index);
        // The number alone is not enough: "AAAA" also parses as 0.0, which is what parameter 0
        // should play. The character check below catches such text being saved unchanged.
        EXPECT_EQ (text.getDoubleValue(), stored.plays) << text;
        EXPECT_TRUE (text.containsOnly ("0123456789.-e")) << text;

        auto& representation = processor->getParameterDatabase().getRepresentation (stored.index);
        // getParameter() works on the host's normalised scale, so the expected value is converted
        // before comparing.
        EXPECT_FLOAT_EQ (processor->getParameter (stored.index),
                         representation.normalise ((float) stored.plays));
    }
};

TEST_F (UnusableStoredValuesTest, HostRestoresAreSavedAsTheyPlay)
{
    makeProcessor();

    // One processor takes all rows in turn, so each state also has to replace what the row before
    // left behind.
    for (const auto& stored : storedValues)
    {
        SCOPED_TRACE (juce::String (stored.index) + ": \"" + stored.text + "\"");
        restoreFromHost (stateWithValue (stored));
        expectSavedAsPlayed (stored);
    }
}

TEST_F (UnusableStoredValuesTest, PresetLoadsAreSavedAsTheyPlay)
{
    makeProcessor();

    for (const auto& stored : storedValues)
    {
        SCOPED_TRACE (juce::String (stored.index) + ": \"" + stored.text + "\"");
        makeFile (userFolder().getChildFile ("Stored.preset"), presetText (stateWithValue (stored)));
        ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Stored.preset")));
        expectSavedAsPlayed (stored);
    }
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
