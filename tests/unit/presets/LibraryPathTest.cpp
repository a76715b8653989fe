/*
 * Checks where the settings and library folders resolve to when the profile is redirected, and how
 * variables in a library path are replaced. The environment set by the fixture steers both the
 * per-user folder, which is created on request, and the factory folder, which is not. The last
 * test feeds expanded paths into a super-root to show that an absent factory folder yields an
 * empty location, not an error.
 */
#include "LibraryTestFixture.h"

#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_plugin/presets/LibraryPath.h>

using ovftest::LibraryTestFixture;

namespace
{
using LibraryPathTest = LibraryTestFixture;

TEST_F (LibraryPathTest, SettingsFoldersFollowTheProfile)
{
    const auto userSettings = home.getChildFile (".config/Orvane/Vexamond Sola");
    // Has to come before the getter, which creates the folder.
    EXPECT_FALSE (userSettings.exists());
    EXPECT_EQ (userSettings, ovf::getUserSettingsFolder());
    EXPECT_TRUE (userSettings.isDirectory()) << "created when asked for";

    EXPECT_EQ (factory, ovf::getFactorySettingsFolder());
    EXPECT_FALSE (factory.exists()) << "never created";

    ::unsetenv ("VEXAMOND_FACTORY_DIR");
    // Without the variable, the system-wide data folder is used. The fixture saved the earlier
    // value, so TearDown still restores it.
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                   .getChildFile ("Orvane/Vexamond Sola"),
               ovf::getFactorySettingsFolder());
}

TEST_F (LibraryPathTest, VariablesExpandInOrder)
{
    const auto settings = home.getChildFile (".config/Orvane/Vexamond Sola");

    struct Case
    {
        const char* path;
        juce::var libraryDirectory; // void: no settings node at all
        juce::File expected;
    };

    // A variable inside the library directory is expanded as well: with $CONFIG_DIR/Mine, the path
    // $USER_LIBRARY_DIR/Presets/main ends up as Mine/Presets/main in the settings folder. An empty
    // setting falls back to Library like an absent one, and names are case-sensitive, so
    // $factory_dir stays.
    const Case cases[] = {
        {"$USER_LIBRARY_DIR/Presets/main", {}, settings.getChildFile ("Library/Presets/main")},
        {"$USER_LIBRARY_DIR/Presets/main", "", settings.getChildFile ("Library/Presets/main")},
        {"$USER_LIBRARY_DIR/Presets/main", library.getFullPathName(), library.getChildFile ("Presets/main")},
        {"$USER_LIBRARY_DIR/Presets/main", "$CONFIG_DIR/Mine", settings.getChildFile ("Mine/Presets/main")},
        {"$USER_LIBRARY_DIR/Presets/main", "$FACTORY_DIR/Shared",
         factory.getChildFile ("Shared/Presets/main")},
        {"$USER_LIBRARY_DIR/x", "$FACTORY_LIBRARY_DIR", factory.getChildFile ("Library/x")},
        {"$FACTORY_LIBRARY_DIR/Presets/main", {}, factory.getChildFile ("Library/Presets/main")},
        {"$FACTORY_DIR", {}, factory},
        {"$CONFIG_DIR/settings.dat", {}, settings.getChildFile ("settings.dat")},
        {"~/Presets", {}, home.getChildFile ("Presets")},
        {"/abs/$factory_dir", {}, juce::File ("/abs/$factory_dir")},
    };

    for (const auto& c : cases)
    {
        // Stays an invalid tree for the void rows, unlike the row that holds an empty string.
        juce::ValueTree config;

        if (! c.libraryDirectory.isVoid())
            config =
                juce::ValueTree ("config").setProperty ("library_directory", c.libraryDirectory, nullptr);

        EXPECT_EQ (c.expected, ovf::expandLibraryPathVariables ({c.path, config}))
            << c.path << " with " << c.libraryDirectory.toString();
    }

    EXPECT_TRUE (settings.isDirectory()) << "$CONFIG_DIR creates the per-user folder";
    EXPECT_FALSE (factory.exists());
}

TEST_F (LibraryPathTest, MissingFactoryLocationMeansNoFactoryPresets)
{
    juce::ReferenceCountedObjectPtr<ovf::LibrarySuperRoot> root (new ovf::LibrarySuperRoot ("root"));
    const auto userPath = ovf::expandLibraryPathVariables ({"$USER_LIBRARY_DIR/Presets/main"});
    const auto factoryPath = ovf::expandLibraryPathVariables ({"$FACTORY_LIBRARY_DIR/Presets/main"});

    root->addLocation (ovf::LibraryRootLocation (locationNode (userPath, "User Presets", root), 0x16));
    root->addLocation (ovf::LibraryRootLocation (locationNode (factoryPath, "Factory Presets", root), 0x1));

    EXPECT_TRUE (userPath.isDirectory());
    EXPECT_FALSE (factory.exists());

    ovf::LibraryFile::List locations, entries;
    root->getChildFolders (locations);
    ASSERT_EQ (2, locations.size());
    locations[1]->getChildFolders (entries);
    locations[1]->getChildFiles (entries, "preset");
    EXPECT_TRUE (entries.isEmpty());

    // The locations hold the root as parent and the root holds them, so neither would be freed
    // without this.
    root->clearLocations();
}

} // namespace
