/*
 * Checks the corrections made to a state on its way into the live store: input routing that is
 * switched off is reset to neutral, and a missing "shift_lrswap" is added under "other". States
 * arrive by host restore, by preset file and as the default preset picked up when a processor is
 * made. Each test builds a variant with makeState(), sends it in and reads the result from the
 * live tree. Values that are already usable must survive.
 */
#include "PresetTargetFixture.h"

using ovftest::PresetTargetFixture;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
class VexamondFixUpsTest : public PresetTargetFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the processor is to start in the profile it
        // prepares.
        PresetTargetFixture::SetUp();
        makeProcessor();
    }

    juce::ValueTree liveRouting()
    {
        return live().getChildWithName ("other").getChildWithName ("input_routing");
    }

    static juce::ValueTree stateWithRouting (const std::map<juce::String, juce::var>& routing)
    {
        return makeState (1.0,
                          [&] (juce::ValueTree& state)
                          {
                              auto node = state.getChildWithName ("other").getChildWithName ("input_routing");
                              // makeState() writes "enabled" and both channels as 1. Clearing them
                              // lets a test leave a property out altogether, such as a routing
                              // without "enabled".
                              node.removeAllProperties (nullptr);

                              for (const auto& [name, value] : routing)
                                  node.setProperty (name, value, nullptr);
                          });
    }
};

TEST_F (VexamondFixUpsTest, RoutingSwitchedOffComesBackOnAndNeutral)
{
    // The rows cover every property set away from neutral, a missing "enabled" that counts as off,
    // and numbers in place of booleans. Properties left out of a row are expected to end up
    // neutral too.
    const std::map<juce::String, juce::var> switchedOff[] = {
        {{"enabled", false},
         {"channel_l_on", false},
         {"channel_r_on", false},
         {"channel_l_phase", true},
         {"channel_r_phase", true},
         {"channel_input_routing", 3}},
        {{"channel_l_on", false}, {"channel_input_routing", 2}}, // "enabled" missing
        {{"enabled", 0}, {"channel_r_phase", 1}},
    };

    for (const auto& routing : switchedOff)
    {
        restoreFromHost (stateWithRouting (routing));

        auto live = liveRouting();
        // A missing property converts to false or 0, so these three checks for true also prove
        // that the properties are present.
        EXPECT_TRUE ((bool) live["enabled"]);
        EXPECT_TRUE ((bool) live["channel_l_on"]);
        EXPECT_TRUE ((bool) live["channel_r_on"]);
        EXPECT_FALSE ((bool) live["channel_l_phase"]);
        EXPECT_FALSE ((bool) live["channel_r_phase"]);
        EXPECT_EQ (0, (int) live["channel_input_routing"]);
    }
}

TEST_F (VexamondFixUpsTest, RoutingSwitchedOnIsKept)
{
    // Mixes on and off values, so a reset to neutral would change the right channel, the left
    // phase and the routing number.
    const auto state = stateWithRouting ({{"enabled", true},
                                          {"channel_l_on", true},
                                          {"channel_r_on", false},
                                          {"channel_l_phase", true},
                                          {"channel_r_phase", false},
                                          {"channel_input_routing", 2}});

    // From a preset file, where every property comes back as text, and from the host.
    makeFile (userFolder().getChildFile ("Swap.preset"), presetText (state));
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Swap.preset")));
    EXPECT_EQ (2, (int) liveRouting()["channel_input_routing"]);
    EXPECT_TRUE ((bool) liveRouting()["channel_l_phase"]);
    EXPECT_FALSE ((bool) liveRouting()["channel_r_on"]);

    // Uses 1 where the preset had 2, so a value left over from the load above cannot pass.
    restoreFromHost (stateWithRouting ({{"enabled", true}, {"channel_input_routing", 1}}));
    EXPECT_EQ (1, (int) liveRouting()["channel_input_routing"]);
}

TEST_F (VexamondFixUpsTest, SwapSettingIsAddedOnlyWhereTheStateHasOther)
{
    restoreFromHost (makeState (1.0, [] (juce::ValueTree& state)
                                { state.removeChild (state.getChildWithName ("other"), nullptr); }));
    // An invalid tree has no properties, so this holds whether "other" is absent or merely lacks
    // the setting.
    EXPECT_FALSE (live().getChildWithName ("other").hasProperty ("shift_lrswap"));

    restoreFromHost (makeState (1.0));
    // Presence is checked separately, since a missing property would also convert to 0.
    EXPECT_TRUE (live().getChildWithName ("other").hasProperty ("shift_lrswap"));
    EXPECT_EQ (juce::var (0), live().getChildWithName ("other")["shift_lrswap"]);

    restoreFromHost (
        makeState (1.0, [] (juce::ValueTree& state)
                   { state.getChildWithName ("other").setProperty ("shift_lrswap", 1, nullptr); }));
    EXPECT_EQ (1, (int) live().getChildWithName ("other")["shift_lrswap"]);
}

TEST_F (VexamondFixUpsTest, DefaultPresetPassesThroughTheFixUps)
{
    // SetUp() made a processor before Default.preset existed. It is dropped, the file is written,
    // and a new processor then picks it up without any load call.
    processor.reset();
    makeFile (userFolder().getChildFile ("Default.preset"),
              presetText (stateWithRouting ({{"enabled", false}, {"channel_input_routing", 3}})));
    makeProcessor();

    EXPECT_TRUE ((bool) liveRouting()["enabled"]);
    EXPECT_EQ (0, (int) liveRouting()["channel_input_routing"]);
    EXPECT_EQ (0, (int) live().getChildWithName ("other")["shift_lrswap"]);
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
