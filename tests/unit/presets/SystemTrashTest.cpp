/*
 * Runs moveToTrash() on library nodes backed by real files and then looks at the disk. The moved
 * item must turn up below "files" in the trash folder, with a matching .trashinfo below "info"
 * that records its old path and deletion time. Each test writes its files first, reaches them
 * through a location node and takes an empty returned string as success. A failed move has to
 * return a message and leave the item where it was.
 */
#include "LibraryTestFixture.h"

using ovftest::LibraryTestFixture;

namespace
{
class SystemTrashTest : public LibraryTestFixture
{
protected:
    /** The .trashinfo as key/value pairs, after checking its header line. */
    juce::StringPairArray readInfo (const juce::String& name) const
    {
        juce::StringArray lines;
        lines.addLines (trash.getChildFile ("info/" + name + ".trashinfo").loadFileAsString());
        lines.removeEmptyStrings();
        juce::StringPairArray pairs;

        // A missing info file loads as empty text and ends here too. The caller gets an empty set,
        // so its lookups give empty strings and the expectations fail normally.
        if (lines.isEmpty() || lines[0] != "[Trash Info]")
            return pairs;

        // Splits at the first "=" only, so a value may contain more of them: "Path=/a=b" gives the
        // key "Path" and the value "/a=b".
        for (int i = 1; i < lines.size(); ++i)
            pairs.set (lines[i].upToFirstOccurrenceOf ("=", false, false),
                       lines[i].fromFirstOccurrenceOf ("=", false, false));

        return pairs;
    }
};

TEST_F (SystemTrashTest, ItemGoesToFilesWithItsInfoOnAFreshProfile)
{
    // A non-ASCII letter, a space and "#" all need escaping in the stored path: they become
    // %C3%BC, %20 and %23, while the slashes stay as they are.
    const auto folder = library.getChildFile (juce::String::fromUTF8 ("M\xc3\xbcsic #1"));
    const auto preset = makeFile (folder.getChildFile ("Warm Pad.preset"), "pad");
    auto location = locationNode (library, "User Presets");
    ovf::LibraryFile::Ptr node = location->getChild (folder.getFileName())->getChild ("Warm Pad.preset");
    // The move itself has to create the trash folders.
    ASSERT_FALSE (trash.exists());

    // The stored date has whole seconds: a move at 12:00:05.7 reads back as 12:00:05.0. One second
    // of slack keeps that from counting as earlier than the start.
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (1);
    EXPECT_EQ (juce::String (""), node->moveToTrash());

    EXPECT_FALSE (preset.exists());
    EXPECT_EQ (juce::String ("pad"), trash.getChildFile ("files/Warm Pad.preset").loadFileAsString());

    const auto info = readInfo ("Warm Pad.preset");
    EXPECT_EQ (library.getFullPathName() + "/M%C3%BCsic%20%231/Warm%20Pad.preset", info["Path"]);
    EXPECT_EQ (2, info.size());

    const auto date = info["DeletionDate"];
    // The fixed offsets below rely on the 19 characters of YYYY-MM-DDTHH:MM:SS, so the test stops
    // here on another length.
    ASSERT_EQ (19, date.length()) << date;
    // juce::Time counts months from 0, hence the -1; the final true reads the fields as local
    // time.
    const juce::Time deleted (date.substring (0, 4).getIntValue(), date.substring (5, 7).getIntValue() - 1,
                              date.substring (8, 10).getIntValue(), date.substring (11, 13).getIntValue(),
                              date.substring (14, 16).getIntValue(), date.substring (17, 19).getIntValue(), 0,
                              true);
    EXPECT_EQ ('T', date[10]);
    EXPECT_GE (deleted, before);
    EXPECT_LE (deleted, juce::Time::getCurrentTime() + juce::RelativeTime::seconds (1));
}

TEST_F (SystemTrashTest, ClashingNamesGetANumberAndFoldersGoWhole)
{
    auto location = locationNode (library, "User Presets");

    makeFile (library.getChildFile ("Pad.preset"), "first");
    EXPECT_EQ (juce::String (""), location->getChild ("Pad.preset")->moveToTrash());
    // Same name again while the first file is already in the trash, which forces the clash.
    makeFile (library.getChildFile ("Pad.preset"), "second");
    EXPECT_EQ (juce::String (""), location->getChild ("Pad.preset")->moveToTrash());
    makeFile (library.getChildFile ("Sub/inner.preset"), "inner");
    EXPECT_EQ (juce::String (""), location->getChild ("Sub")->moveToTrash());
    library.getChildFile ("Sub").createDirectory();
    EXPECT_EQ (juce::String (""), location->getChild ("Sub")->moveToTrash());

    EXPECT_EQ (juce::String ("first"), trash.getChildFile ("files/Pad.preset").loadFileAsString());
    // The number goes before a file's extension but at the end of a folder's name, as in "Sub.2".
    // The info file takes the numbered name, while its Path keeps the original one.
    EXPECT_EQ (juce::String ("second"), trash.getChildFile ("files/Pad.2.preset").loadFileAsString());
    EXPECT_EQ (juce::String ("inner"), trash.getChildFile ("files/Sub/inner.preset").loadFileAsString());
    EXPECT_TRUE (trash.getChildFile ("files/Sub.2").isDirectory());

    EXPECT_EQ (library.getFullPathName() + "/Pad.preset", readInfo ("Pad.2.preset")["Path"]);
    EXPECT_EQ (library.getFullPathName() + "/Sub", readInfo ("Sub")["Path"]);
    EXPECT_EQ (library.getFullPathName() + "/Sub", readInfo ("Sub.2")["Path"]);
    EXPECT_FALSE (library.getChildFile ("Sub").exists());

    // Gone already: nothing to do.
    EXPECT_EQ (juce::String (""), location->getChild ("Pad.preset")->moveToTrash());
}

TEST_F (SystemTrashTest, ATrashThatCannotBeMadeLeavesTheItemAndSaysWhy)
{
    // Its place is taken by a file.
    makeFile (trash, "not a folder");
    const auto preset = makeFile (library.getChildFile ("Pad.preset"));

    const auto error = locationNode (library, "User Presets")->getChild ("Pad.preset")->moveToTrash();
    EXPECT_TRUE (error.containsIgnoreCase ("trash")) << error;
    EXPECT_TRUE (preset.existsAsFile());
    trash.deleteFile();
}

} // namespace
