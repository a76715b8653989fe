#include "HostTest.h"

namespace
{
using Set = juce::AudioChannelSet;

class Identity : public HostTest
{
};

TEST_P (Identity, PublishesTheProductIdentity)
{
    const auto& description = plugin->getDescription();
    EXPECT_EQ (description.name, "Vexamond Sola");
    EXPECT_EQ (description.manufacturerName, "Pellicott");
    EXPECT_FALSE (description.isInstrument);

    if (isVst3())
    {
        EXPECT_EQ (description.version, "2.0.2");
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    }
    else
    {
        // JUCE's VST2 host shows the number as "2.0.2.0".
        EXPECT_EQ (plugin->getVst2VersionNumber(), 0x20002);
        EXPECT_EQ (description.uniqueId, (int) juce::ByteOrder::bigEndianInt ("VXSO"));
    }

    auto& instance = plugin->get();
    EXPECT_EQ (instance.getName(), "Vexamond Sola");
    EXPECT_FALSE (instance.acceptsMidi());
    EXPECT_FALSE (instance.producesMidi());
    EXPECT_TRUE (instance.hasEditor());
}

TEST_P (Identity, AcceptsOnlyStereoOrMonoInToStereoOut)
{
    const struct
    {
        Set input, output;
        bool accepted;
    } cases[] = {
        {Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), true},
        {Set::stereo(), Set::mono(), false},
        {Set::mono(), Set::mono(), false},
        {Set::create5point1(), Set::create5point1(), false},
        {Set::create5point1(), Set::stereo(), false},
        {Set::stereo(), Set::create5point1(), false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input.getDescription() + " -> " + c.output.getDescription());
        EXPECT_EQ (plugin->supportsLayout (c.input, c.output), c.accepted);
    }

    // A refusal leaves a layout in place that still works.
    EXPECT_TRUE (plugin->prepare (Set::stereo()));
}

TEST_P (Identity, PublishesThreeParametersInOrder)
{
    const struct
    {
        const char* name;
        float normalisedDefault;
    } expected[] = {
        {"Stereo Width", 1.0f / 3.0f},
        {"Stereo Rotation", 0.5f},
        {"Stereo Pan", 0.5f},
    };

    const auto& parameters = plugin->get().getParameters();

    // JUCE's VST3 wrapper adds a bypass parameter of its own after the plug-in's.
    ASSERT_EQ (parameters.size(), isVst3() ? 4 : 3);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (parameters[i]->getName (1024), expected[i].name);
        EXPECT_NEAR (parameters[i]->getValue(), expected[i].normalisedDefault, 1e-6);

        // VST 2.4 has no call for a parameter's default; a fresh instance's value stands for it.
        if (isVst3())
        {
            EXPECT_NEAR (parameters[i]->getDefaultValue(), expected[i].normalisedDefault, 1e-6);
        }
    }

    if (isVst3())
    {
        auto* bypass = plugin->get().getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        EXPECT_EQ (bypass, parameters[3]);
        EXPECT_EQ (bypass->getValue(), 0.0f);
    }
}

// Each binary answers only for its own format: a VST 2.4 entry point inside
// the VST3 bundle would make a host that scans both list the product twice.
TEST_P (Identity, ItsBinaryExportsOnlyItsOwnFormatsEntryPoint)
{
    auto binary = juce::File (isVst3() ? VEXAMOND_VST3_PATH : VEXAMOND_VST2_PATH);

    if (isVst3())
        binary = binary.getChildFile ("Contents/x86_64-linux")
                     .getChildFile (binary.getFileNameWithoutExtension() + ".so");

    juce::DynamicLibrary library;
    ASSERT_TRUE (library.open (binary.getFullPathName())) << binary.getFullPathName();
    EXPECT_EQ (library.getFunction ("GetPluginFactory") != nullptr, isVst3());
    EXPECT_EQ (library.getFunction ("VSTPluginMain") != nullptr, ! isVst3());
}

INSTANTIATE_HOST_TEST (Identity);
} // namespace
