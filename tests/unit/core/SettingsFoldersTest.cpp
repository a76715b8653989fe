#include "ScopedTemporaryHome.h"

#include <audio/VexamondAudioProcessor.h>
#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_core/utils/SystemErrorBuffer.h>

#include <gtest/gtest.h>

namespace ovf
{
namespace
{
/** Takes every pending report off the buffer; returns how many were about
    the settings folder. */
int takeFolderReports()
{
    auto& pending = *SystemErrorBuffer::getInstance();
    int folderReports = 0;
    ErrorRecord record;

    while (pending.getOldest (record))
    {
        folderReports += record.message.startsWith ("Could not create the settings folder") ? 1 : 0;
        pending.removeMatching (record);
    }

    return folderReports;
}

TEST (SettingsFolders, AFolderThatCannotBeCreatedIsReportedOnceAndNothingIsWrittenElsewhere)
{
    ovftest::ScopedTemporaryHome home;
    SystemErrorBuffer::getInstance()->clear();

    // A file where the maker's folder belongs: not even root can make the folder.
    ASSERT_TRUE (home.getConfigFolder().createDirectory());
    ASSERT_TRUE (home.getConfigFolder().getChildFile ("Orvane").replaceWithText ("in the way"));

    EXPECT_EQ (getUserSettingsFolder(), home.getSettingsFolder()) << "still the one folder";
    EXPECT_EQ (takeFolderReports(), 1);

    // A whole processor after that, which saves its settings when it goes.
    {
        VexamondAudioProcessor processor;
        processor.getStore().getGlobalConfig().set ("RunTourOnOpen", false);
        EXPECT_LT (SystemErrorBuffer::getInstance()->getNumRecords(), SystemErrorBuffer::maxPending)
            << "no report may have been dropped";
    }

    EXPECT_EQ (getUserSettingsFolder(), home.getSettingsFolder());
    EXPECT_EQ (takeFolderReports(), 0) << "reported once";
    // GLib keeps a cache of its own in the profile; everything else would be ours.
    juce::StringArray ours;

    for (const auto& path : home.listFiles())
        if (! path.startsWith (".cache/"))
            ours.add (path);

    EXPECT_EQ (ours.joinIntoString (", "), ".config/Orvane");

    // Once the way is clear the folder is made.
    home.getConfigFolder().getChildFile ("Orvane").deleteFile();
    EXPECT_TRUE (getUserSettingsFolder().isDirectory());
    EXPECT_EQ (takeFolderReports(), 0);
}

} // namespace
} // namespace ovf
