#include "HostTest.h"
#include "PluginChunk.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
const char* const presetFolder = "Library/Presets/main";

/** The folders the plug-in looks in for its "Default" preset, as this process
    resolves them from the same environment. Empty when the environment does
    not point them at test folders: the test never writes into a real user's
    library. */
struct PresetFolders
{
    juce::File user, factory;

    static std::optional<PresetFolders> fromTestEnvironment()
    {
        const char* factoryDir = std::getenv ("VEXAMOND_FACTORY_DIR");
        const char* configHome = std::getenv ("XDG_CONFIG_HOME");

        if (factoryDir == nullptr || *factoryDir == 0 || configHome == nullptr || *configHome == 0)
            return std::nullopt;

        // JUCE's user application data folder, which the plug-in's own settings folder sits in.
        const auto config = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
        return PresetFolders {config.getChildFile ("Orvane/Vexamond Sola").getChildFile (presetFolder),
                              juce::File (juce::String::fromUTF8 (factoryDir)).getChildFile (presetFolder)};
    }
};

/** Preset files written for one case and removed again, whatever the outcome. */
class ScopedPresetFiles
{
public:
    ~ScopedPresetFiles()
    {
        for (auto& file : files)
            file.deleteFile();
    }

    /** The state of a fresh instance with the first parameters changed (in
        their own ranges), as a preset file. */
    bool write (const juce::File& file, const juce::XmlElement& freshState,
                std::initializer_list<double> values)
    {
        juce::XmlElement preset (freshState);
        int index = 0;

        for (const auto value : values)
            PluginChunk::getParameterValue (preset, index++).setAttribute ("value", value);

        auto* ident = preset.createNewChildElement ("__ident");
        ident->setAttribute ("type_tag", "Vexamond Sola_plugin_presets");
        ident->setAttribute ("instance_tag", "plugin_presets");
        ident->setAttribute ("plugin_name", "Vexamond Sola");

        if (! file.getParentDirectory().createDirectory().wasOk())
            return false;

        files.add (file);
        return preset.writeTo (file);
    }

private:
    juce::Array<juce::File> files;
};

/** The preset folders, and the state of a fresh instance to write presets from. */
class DefaultPreset : public ::testing::TestWithParam<PluginFormatKind>
{
protected:
    void SetUp() override
    {
        folders = PresetFolders::fromTestEnvironment();

        if (! folders)
            GTEST_SKIP() << "needs VEXAMOND_FACTORY_DIR and XDG_CONFIG_HOME pointing at test folders";

        HostedPlugin fresh (GetParam());
        ASSERT_TRUE (fresh.isLoaded()) << fresh.getLoadError();
        freshState = PluginChunk::parse (fresh.getPluginChunk());
        ASSERT_NE (freshState, nullptr);
    }

    std::optional<PresetFolders> folders;
    std::unique_ptr<juce::XmlElement> freshState;
};

TEST_P (DefaultPreset, NewInstanceLoadsTheUsersDefaultBeforeTheFactorys)
{
    const struct
    {
        const char* label;
        std::optional<double> userWidth, factoryWidth;
        double expectedWidth;
    } cases[] = {
        {"user and factory", 2.0, 0.0, 2.0},
        {"factory only", std::nullopt, 0.0, 0.0},
        {"neither", std::nullopt, std::nullopt, 1.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ScopedPresetFiles files;

        // The name matches whatever its case.
        const auto written =
            (! c.userWidth ||
             files.write (folders->user.getChildFile ("Default.preset"), *freshState, {*c.userWidth})) &&
            (! c.factoryWidth ||
             files.write (folders->factory.getChildFile ("default.preset"), *freshState, {*c.factoryWidth}));
        ASSERT_TRUE (written);

        HostedPlugin plugin (GetParam());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getLoadError();
        const auto expected = (float) (c.expectedWidth / 3.0);
        HostedPlugin::pumpUntil (
            [&] { return std::abs (plugin.getParameter (0).getValue() - expected) <= 1.0e-6f; },
            "the default preset's width");
        EXPECT_NEAR (plugin.getParameter (0).getValue(), expected, 1.0e-6);
    }
}

TEST_P (DefaultPreset, EveryInstanceOfManyStartsOnIt)
{
    ScopedPresetFiles files;
    ASSERT_TRUE (files.write (folders->user.getChildFile ("Default.preset"), *freshState, {2.4, -0.4, 0.4}));

    // Width 0..3, rotation and pan -1..1, as the host sees them.
    const float expected[] = {0.8f, 0.3f, 0.7f};
    const int instances = GetParam() == PluginFormatKind::vst3 ? 300 : 100;
    // The first ones alone, as a host's scan makes them: the module is loaded
    // and unloaded with each (slow). Then one instance stays, as in a session,
    // and the module's message thread runs its timers while the others come and go.
    const int alone = 20;
    std::unique_ptr<HostedPlugin> resident;
    int wrong = 0;

    for (int i = 0; i < instances; ++i)
    {
        if (i == alone)
        {
            resident = std::make_unique<HostedPlugin> (GetParam());
            ASSERT_TRUE (resident->isLoaded()) << resident->getLoadError();
        }

        // Straight after creation: the plug-in's message thread may run meanwhile
        // (VST3), but nothing here waits for it.
        HostedPlugin plugin (GetParam());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getLoadError();

        for (int index = 0; index < 3; ++index)
            if (std::abs (plugin.getParameter (index).getValue() - expected[index]) > 1.0e-5f)
            {
                ++wrong;
                break;
            }
    }

    EXPECT_EQ (wrong, 0) << "of " << instances << " instances came up without the Default preset";
}

INSTANTIATE_HOST_TEST (DefaultPreset);
} // namespace
