/*
 * Checks how a plugin instance lays out its store, and how several instances in one process pass
 * settings to each other. Both tests open a settings sandbox before creating a processor and reach
 * the store through that processor. The configuration timers are ticked by hand, so settings are
 * exchanged in a known order and no test has to wait for a real tick.
 */
#include <support/SettingsSandbox.h>

#include <audio/VexamondAudioProcessor.h>
#include <ovf_plugin/store/PluginStore.h>

#include <gtest/gtest.h>

#include <memory>

using ovftest::SettingsSandbox;

using namespace ovf;

namespace
{
// Keeps the order of the direct children, so comparing the result checks positions as well as
// presence.
juce::StringArray childTypes (const juce::ValueTree& tree)
{
    juce::StringArray types;

    for (const auto& child : tree)
        types.add (child.getType().toString());

    return types;
}

/** One 500 ms tick of every instance's configuration, in creation order. */
void tickConfigurations (std::initializer_list<VexamondAudioProcessor*> processors)
{
    for (auto* processor : processors)
        processor->getStore().getGlobalConfig().timerCallback();
}
} // namespace

TEST (PluginStore, BuildsItsChildrenInOrderAndRegistersItsConfiguration)
{
    SettingsSandbox sandbox;
    VexamondAudioProcessor processor;
    auto& store = processor.getStore();

    EXPECT_EQ (childTypes (store.getRoot()), juce::StringArray ({"current", "config", "definition", "status",
                                                                 "alternate", "parameter_info"}));
    // Comparing two juce::ValueTree objects asks whether they refer to the same node, so a copy
    // with equal content would fail here.
    EXPECT_EQ (store.getCurrent(), store.getRoot().getChild (0));
    EXPECT_EQ (store.getConfig(), store.getRoot().getChild (1));
    EXPECT_EQ (childTypes (store.getRoot().getChildWithName ("parameter_info")),
               juce::StringArray ({"0", "2", "1"}));

    const SharedGlobalConfigList configurations;
    EXPECT_EQ (configurations.get(), juce::Array<GlobalConfig*> ({&store.getGlobalConfig()}));

    // Declared defaults are in the state from the start.
    EXPECT_TRUE ((bool) StorePath (store.getRoot(), "/current/other/input_routing[enabled]")
                     .find()
                     .getProperty ("enabled"));

    auto* width = getParameterRepresentation (store.getRoot(), 0);
    ASSERT_NE (width, nullptr);
    EXPECT_EQ (width->name, "Stereo Width");
    EXPECT_EQ (getParameterRepresentation (store.getRoot(), 7), nullptr);
    // Id 7 has a node in the tree although the lookup above gives no representation for it, so a
    // null result does not mean that the node is missing.
    EXPECT_TRUE (store.getRoot().getChildWithName ("parameter_info").getChildWithName ("7").isValid());
}

TEST (PluginStore, InstancesInOneProcessShareTheirSettings)
{
    SettingsSandbox sandbox;
    auto first = std::make_unique<VexamondAudioProcessor>();
    auto second = std::make_unique<VexamondAudioProcessor>();
    auto& firstConfig = first->getStore().getGlobalConfig();
    auto& secondConfig = second->getStore().getGlobalConfig();

    EXPECT_EQ (SharedGlobalConfigList().get(), juce::Array<GlobalConfig*> ({&firstConfig, &secondConfig}));
    ASSERT_EQ (firstConfig.getTimerInterval(), 500);

    firstConfig.set ("RunTourOnOpen", 1);
    // The instance that made the change ticks first, so one round is enough for the other to pick
    // it up.
    tickConfigurations ({first.get(), second.get()});
    EXPECT_EQ ((int) second->getStore().getConfig().getProperty ("RunTourOnOpen"), 1);

    secondConfig.set ("width_v2", 1024);
    tickConfigurations ({first.get(), second.get()});
    // Now the change comes from the instance that ticks last. In the first round the other has
    // already had its turn, so it needs a second one.
    tickConfigurations ({first.get(), second.get()});
    EXPECT_EQ ((int) first->getStore().getConfig().getProperty ("width_v2"), 1024);
    EXPECT_EQ ((int) first->getStore().getConfig().getProperty ("RunTourOnOpen"), 1);

    // A change still unsaved when an instance goes is saved, and a new
    // instance starts with it.
    secondConfig.set ("height_v2", 700);
    // No tick runs between the change and this reset, so only the destruction can have saved the
    // height.
    second.reset();
    EXPECT_EQ (SharedGlobalConfigList().get(), juce::Array<GlobalConfig*> ({&firstConfig}));

    VexamondAudioProcessor third;
    EXPECT_EQ ((int) third.getStore().getConfig().getProperty ("height_v2"), 700);
}
