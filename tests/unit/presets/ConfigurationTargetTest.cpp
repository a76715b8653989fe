/*
 * Drives a preset target on real folders and checks the text that its calls return, the live state
 * and the current item. Location 0 holds the user's presets and location 1 the factory ones. A
 * test usually writes its files first and then calls makeProcessor, because building the processor
 * creates the user folder and loads a default preset if it finds one. Load, save and apply return
 * an empty string on success and a message otherwise, so a refusal is checked by its text and by
 * what stayed unchanged. The later navigation tests walk both locations as one ordered list.
 */
#include "PresetTargetFixture.h"

#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/presets/CurrentPresetWatcher.h>

#include <string>

using ovftest::PresetTargetFixture;

// The tests read parameters through getParameter, which JUCE marks as deprecated. The matching end
// macro on the last line switches the warning back on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using ovf::LibraryDiskFile;
using ovf::LibraryFile;

namespace
{
// The error buffer is a singleton and can still hold reports from an earlier test, so a test that
// counts them has to clear it before the step it measures.
class ConfigurationTargetTest : public PresetTargetFixture
{
protected:
    /** Reports above INFO wait in the module's error buffer for the editor. */
    static ovf::SystemErrorBuffer& pendingReports() { return *ovf::SystemErrorBuffer::getInstance(); }

    /** How many pending reports came from the given place with the given text. */
    static int countPendingReports (const juce::String& file, const juce::String& line,
                                    const juce::String& text)
    {
        // The loop bound is read once from the number of records at the start, so the records
        // added back do not prolong the loop.
        int count = 0;
        ovf::ErrorRecord record;

        // The buffer is a queue: take every record off and put it back in order.
        for (int i = pendingReports().getNumRecords(); --i >= 0;)
        {
            // Each pass moves the front record to the back. With A, B, C the queue goes B C A,
            // then C A B, then A B C again.
            pendingReports().getOldest (record);
            pendingReports().removeMatching (record);
            // File, line and text must all be equal for a record to count, since the conditional
            // applies to the whole chain of comparisons.
            count += record.file == file && record.line == line && record.message == text ? 1 : 0;
            pendingReports().add (record);
        }

        return count;
    }
};

//==============================================================================
TEST_F (ConfigurationTargetTest, TargetJoinsTheRegistryWithItsTwoLocations)
{
    // Cleared before the processor is built, so the zero expected at the end covers everything
    // reported during construction.
    pendingReports().clear();
    makeProcessor();

    ASSERT_TRUE (processor->configurationTargets.contains (&target()));
    EXPECT_EQ (juce::String ("plugin_presets"), target().getInstanceTag());
    EXPECT_EQ (juce::String (typeTag), target().getTypeTag());
    EXPECT_EQ (juce::String ("preset"), target().getExtension());

    EXPECT_EQ (juce::String ("User Presets"), location (0)->getDisplayName());
    EXPECT_EQ (userFolder().getFullPathName(), location (0)->getFullPathName());
    EXPECT_TRUE (userFolder().isDirectory()) << "the user location is created";

    EXPECT_EQ (juce::String ("Factory Presets"), location (1)->getDisplayName());
    EXPECT_EQ (factoryFolder().getFullPathName(), location (1)->getFullPathName());
    EXPECT_FALSE (factoryFolder().exists()) << "the factory location is only looked for";
    EXPECT_FALSE (target().isReadOnly());

    // No factory library is normal here: noted at INFO, never shown as an error.
    EXPECT_EQ (0, pendingReports().getNumRecords());
}

// Checks the saved file first as raw text, for encoding, line ends and wrapping, then as parsed
// XML, and last what the save did to the target and the live state.
TEST_F (ConfigurationTargetTest, SavedFileIsUtf8XmlWithCrLfWrappedLinesAndTheIdentLast)
{
    makeProcessor();
    setLiveWidth (2.25);

    int refreshes = 0;
    // Registered after the processor is built, so refreshes during construction are not counted.
    // The trigger listens for as long as it lives, here to the end of the test body.
    ovf::ConfigurationTarget::RefreshTrigger trigger (target(), [&] { ++refreshes; });

    // The node is named without an extension; the save adds .preset, as the file name read back
    // below shows.
    ASSERT_EQ (juce::String(), target().savePreset (location (0)->getChild ("Warm Pad")));

    const auto file = userFolder().getChildFile ("Warm Pad.preset");
    juce::MemoryBlock bytes;
    // Read as bytes and decoded by hand, because JUCE's own reading of a file into a string drops
    // a byte-order mark and the check below could then never find one.
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text =
        juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<current"))
        << "no byte-order mark, the declaration and an empty line";
    EXPECT_TRUE (text.endsWith (">\r\n"));
    // Once each CR LF pair is taken out, a CR or LF that is left must have stood alone. "a\r\nb\n"
    // would become "ab\n" and give 2 instead of -1.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends with CR LF";

    // Attributes move to a continuation line once those already on the line
    // take more than 60 characters.
    int continuationLines = 0;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        // Holds the position of the space in front of each attribute name on this line.
        juce::Array<int> attributeStarts;

        // Finds each =" and goes back to the last space before it. In <a x="1" yy="2" the spaces
        // are at 2 and 8. A quote inside a value is written as an entity, so it cannot pass for
        // another attribute.
        for (int equals = line.indexOf ("=\""); equals > 0; equals = line.indexOf (equals + 2, "=\""))
            attributeStarts.add (line.substring (0, equals).lastIndexOfChar (' '));

        if (attributeStarts.size() > 1)
        {
            // The distance from first to last start is the length of all attributes but the last,
            // so the last one may itself run past the limit. Starts at 2, 40 and 62 give 60 and
            // still pass.
            EXPECT_LE (attributeStarts.getLast() - attributeStarts.getFirst(), 60) << line;
        }

        // A line that has attributes but does not open with a tag carries on the tag of the line
        // before.
        if (! attributeStarts.isEmpty() && ! line.trimStart().startsWithChar ('<'))
            ++continuationLines;
    }

    // Without this the length check could pass on a file in which nothing was ever wrapped.
    EXPECT_GT (continuationLines, 0) << "the routing node has more attributes than fit on one line";

    auto xml = juce::parseXML (text);
    ASSERT_NE (nullptr, xml);
    // Taken by position and not by name, so that a child added after the ident makes the test
    // fail.
    auto* ident = xml->getChildElement (xml->getNumChildElements() - 1);
    ASSERT_TRUE (ident->hasTagName ("__ident"));
    ASSERT_EQ (3, ident->getNumAttributes());
    EXPECT_EQ (juce::String ("type_tag"), ident->getAttributeName (0));
    EXPECT_EQ (juce::String (typeTag), ident->getAttributeValue (0));
    EXPECT_EQ (juce::String ("instance_tag"), ident->getAttributeName (1));
    EXPECT_EQ (juce::String ("plugin_presets"), ident->getAttributeValue (1));
    EXPECT_EQ (juce::String ("plugin_name"), ident->getAttributeName (2));
    EXPECT_EQ (juce::String ("Vexamond Sola"), ident->getAttributeValue (2));
    EXPECT_EQ (juce::String ("Warm Pad"), xml->getChildByName ("__metadata")->getStringAttribute ("name"));
    EXPECT_DOUBLE_EQ (
        2.25,
        xml->getChildByName ("params")->getChildByName ("0")->getChildByName ("value")->getDoubleAttribute (
            "value"));

    // The save makes the file current, rebuilds the menus and names the live state.
    ASSERT_TRUE (target().getCurrentItem() != nullptr);
    EXPECT_EQ (file.getFullPathName(), target().getCurrentItem()->getFullPathName());
    // One save must cause exactly one refresh, not one for the new file and another for the new
    // current item.
    EXPECT_EQ (1, refreshes);
    EXPECT_EQ (juce::String ("Warm Pad"), liveName());
    EXPECT_FALSE (live().getChildWithName ("__ident").isValid()) << "the ident is only ever in the file";
}

TEST_F (ConfigurationTargetTest, LoadAppliesTheFileUnderItsNameOnDisk)
{
    makeProcessor();
    setLiveWidth (0.5);
    ASSERT_EQ (juce::String(), target().savePreset (location (0)->getChild ("A")));

    // Renamed behind the plug-in's back: the name inside the file is stale.
    ASSERT_TRUE (userFolder().getChildFile ("A.preset").moveFileTo (userFolder().getChildFile ("B.preset")));
    // Moves the live value away from the saved 0.5, so that finding 0.5 again proves the file was
    // applied.
    setLiveWidth (3.0);

    const auto file = location (0)->getChild ("B.preset");
    ASSERT_EQ (juce::String(), target().loadPreset (file));

    EXPECT_DOUBLE_EQ (0.5, liveWidth());
    // The metadata in the file still says A. The load takes the name from the file name and
    // overwrites the stored one.
    EXPECT_EQ (juce::String ("B"), liveName());
    EXPECT_EQ (file, target().getCurrentItem());
    EXPECT_FALSE (live().getChildWithName ("__ident").isValid());

    // Parameter nodes come back whole, with their metadata, even when a file lacks them.
    for (const auto* index : {"0", "1", "2"})
    {
        auto parameter = live().getChildWithName ("params").getChildWithName (index);
        EXPECT_TRUE (parameter.getChildWithName ("value").hasProperty ("value")) << index;
        EXPECT_TRUE (parameter.getChildWithName ("metadata").hasProperty ("name")) << index;
    }

    EXPECT_EQ (juce::String ("No preset(s)"), target().loadPreset (nullptr));
    EXPECT_EQ (juce::String ("File not found"), target().loadPreset (location (0)->getChild ("gone.preset")));
    // Neither refused load, of a null node or of a missing file, may clear or move the current
    // item.
    EXPECT_EQ (file, target().getCurrentItem());
}

TEST_F (ConfigurationTargetTest, PresetOfAnotherKindWarnsAndStillLoads)
{
    // The last argument is the type tag for the file's ident; the empty one below writes a file
    // with no ident at all.
    writePreset (userFolder().getChildFile ("Foreign.preset"), 2.5, "Other Product_plugin_presets");
    writePreset (userFolder().getChildFile ("Bare.preset"), 1.5, {});
    pendingReports().clear();
    makeProcessor();

    const juce::String warning =
        "File does not appear to be the right kind of preset.  Will try and load anyway.";

    // Place, line and text are compared as plain strings, so a change to any of them where the
    // warning is raised has to be repeated here.
    auto warnings = [&]
    { return countPendingReports ("corelib\\ovf_plugin\\presets\\configuration_target", "488", warning); };

    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Foreign.preset")));
    EXPECT_DOUBLE_EQ (2.5, liveWidth());
    EXPECT_EQ (1, warnings());
    EXPECT_FALSE (live().getChildWithName ("__ident").isValid());

    // The same warning waiting twice would show once: its dialog is closed first.
    pendingReports().clear();
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Bare.preset")));
    EXPECT_DOUBLE_EQ (1.5, liveWidth());
    EXPECT_EQ (1, warnings()) << "a file without an ident is not of our kind either";

    // The kind is compared exactly.
    auto state = makeState (1.0);
    // Adds the ident to the given tree in place. ValueTree copies share their data, so the
    // property changed below is the one that the second check reads.
    target().addPresetIdent (state);
    EXPECT_TRUE (target().isOwnPresetKind (state));
    state.getChildWithName ("__ident").setProperty ("type_tag", juce::String (typeTag).toLowerCase(),
                                                    nullptr);
    EXPECT_FALSE (target().isOwnPresetKind (state));
}

// Every bad file must give the same message and leave the live state, the current item and the
// files on disk as they were.
TEST_F (ConfigurationTargetTest, UnreadableFilesAreRefusedAndChangeNothing)
{
    writePreset (userFolder().getChildFile ("Keep.preset"), 2.0);
    writePreset (factoryFolder().getChildFile ("Factory.preset"), 0.25);

    juce::MemoryOutputStream binary;
    // The fixed seed yields the same 4096 bytes on every run, so a failure can be repeated.
    juce::Random random (42);

    for (int i = 0; i < 4096; ++i)
        binary.writeByte ((char) random.nextInt (256));

    // 10 MB of nested tags: the XML parser recurses once per level.
    std::string deep ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<current>");

    // Three bytes a tag make about 3.5 million open levels with no closing tag. Recursing that
    // deep would exhaust the stack and end the whole test run, so the load has to refuse the text
    // before it comes to that.
    while (deep.size() < 10 * 1024 * 1024)
        deep += "<a>";

    // The name labels failures and becomes part of the file name. When binary is set the random
    // bytes are written and text is ignored.
    struct Case
    {
        const char* name;
        juce::String text;
        bool binary;
    };

    // The "other root" text is well-formed and even contains a current node, but only below the
    // root, which is not enough.
    const Case cases[] = {
        {"empty", {}, false},
        {"binary", {}, true},
        {"other root", "<?xml version=\"1.0\"?>\n<store><current/></store>\n", false},
        {"ten megabytes", juce::String (deep), false},
        {"markup in an entity name", "<current>&<a><b/></a>;</current>", false},
    };

    makeProcessor();
    // Loads a good preset first, so that "unchanged" means a width of 2.0 and a real current item,
    // not just the start-up state.
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Keep.preset")));
    const auto current = target().getCurrentItem();

    for (const auto& c : cases)
    {
        const auto file = userFolder().getChildFile (juce::String ("Bad ") + c.name + ".preset");

        if (c.binary)
            ASSERT_TRUE (file.replaceWithData (binary.getData(), binary.getDataSize()));
        else
            makeFile (file, c.text);

        // Taken after the bad file is written, so that file belongs to the expected contents and
        // only changes made by the load show up.
        const auto libraryBefore = snapshotLibrary();
        const auto stateBefore = liveText();

        EXPECT_EQ (juce::String (ovf::PresetFile::noPresetInFileText),
                   target().loadPreset (location (0)->getChild (file.getFileName())))
            << c.name;
        EXPECT_EQ (stateBefore, liveText()) << c.name;
        EXPECT_EQ (current, target().getCurrentItem()) << c.name;
        EXPECT_TRUE (libraryBefore == snapshotLibrary()) << c.name;
        EXPECT_TRUE (processor->getStore().getCurrent().isValid()) << c.name;
    }

    // A folder reads as an empty text.
    ASSERT_TRUE (userFolder().getChildFile ("Folder.preset").createDirectory().wasOk());
    EXPECT_EQ (juce::String (ovf::PresetFile::noPresetInFileText),
               target().loadPreset (location (0)->getChild ("Folder.preset")));
}

TEST_F (ConfigurationTargetTest, StateWithStoredObjectsItCannotRebuildIsRefused)
{
    auto state = makeState (2.0);
    // The root node is the right one, so the text is accepted as a preset. The refusal comes from
    // decoding this stored object, whose type is unknown, and it has its own message.
    juce::ValueTree stored ("serialized_object");
    stored.setProperty ("object_type", "unknownkind", nullptr);
    stored.setProperty ("object_version", 1, nullptr);
    stored.setProperty ("object_property_name", "sample", nullptr);
    state.getChildWithName ("other").appendChild (stored, nullptr);
    makeFile (userFolder().getChildFile ("Stored.preset"), presetText (state));

    makeProcessor();
    const auto before = liveText();

    EXPECT_EQ (juce::String ("Could not decode data (deserializeValueTree)."),
               target().loadPreset (location (0)->getChild ("Stored.preset")));
    // The other values in the file, such as the width of 2.0, must not be applied before the
    // decoding fails.
    EXPECT_EQ (before, liveText());
    EXPECT_TRUE (target().getCurrentItem() == nullptr);
}

TEST_F (ConfigurationTargetTest, ApplyRefusesAnythingButAStateNode)
{
    makeProcessor();
    const auto before = liveText();

    // Only a non-empty answer is required here; the wording is left open.
    EXPECT_NE (juce::String(), target().sendDataToPlugin ({}));
    EXPECT_NE (juce::String(), target().sendDataToPlugin (juce::ValueTree ("store")));
    EXPECT_EQ (before, liveText());

    // Applying the live node itself, or a node still inside another tree, works on a copy.
    setLiveWidth (1.75);
    EXPECT_EQ (juce::String(), target().sendDataToPlugin (live()));
    EXPECT_DOUBLE_EQ (1.75, liveWidth());

    juce::ValueTree holder ("holder");
    holder.appendChild (makeState (0.75), nullptr);
    EXPECT_EQ (juce::String(), target().sendDataToPlugin (holder.getChild (0)));
    EXPECT_DOUBLE_EQ (0.75, liveWidth());
    // A ValueTree node can have only one parent. Had the node itself been put into the store, the
    // holder would have lost its child.
    EXPECT_EQ (1, holder.getNumChildren());

    // Counts the state nodes under the store's root: an apply has to replace the old one, not
    // leave a second beside it.
    int stateNodes = 0;

    for (const auto& child : processor->getStore().getRoot())
        stateNodes += child.hasType ("current") ? 1 : 0;

    EXPECT_EQ (1, stateNodes);
}

TEST_F (ConfigurationTargetTest, SaveRefusesReadOnlyFilesAndPlacesOutsideTheLibrary)
{
    makeProcessor();
    const auto keep = writePreset (userFolder().getChildFile ("Locked.preset"), 1.0);
    makeReadOnly (keep);
    // Taken after the file is made read-only, so the test's own changes are part of the expected
    // contents.
    const auto libraryBefore = snapshotLibrary();
    const auto stateBefore = liveText();

    // The node is called Locked while the file on disk is Locked.preset, so the read-only check
    // has to look at the name with its extension added.
    EXPECT_EQ (juce::String ("Trying to overwrite a read-only file."),
               target().savePreset (location (0)->getChild ("Locked")));

    // Nodes that a caller built by hand, not through a location's getChild.
    const auto outside = sandbox.getChildFile ("elsewhere/Escaped");
    // The last two lead to the same place, two levels above the user folder, because sub/..
    // cancels out. As written, both begin with the user folder's path, so comparing the start of
    // an unresolved path would let them through.
    const LibraryFile::Ptr escapes[] = {
        new LibraryDiskFile (outside, location (0)),
        new LibraryDiskFile (juce::File (userFolder().getFullPathName() + "/../../Escaped"), location (0)),
        new LibraryDiskFile (juce::File (userFolder().getFullPathName() + "/sub/../../../Escaped"),
                             location (0)),
    };

    for (const auto& node : escapes)
    {
        EXPECT_NE (juce::String(), target().savePreset (node)) << node->getFullPathName();
        // Looks for the name with its extension, since that is where a save that went through
        // would have written.
        EXPECT_FALSE (node->withExtension ("preset")->exists()) << node->getFullPathName();
    }

    EXPECT_NE (juce::String(), target().savePreset (nullptr));
    // A refused save must not leave behind the folder it would have needed either.
    EXPECT_FALSE (sandbox.getChildFile ("elsewhere").exists());
    EXPECT_TRUE (libraryBefore == snapshotLibrary());
    EXPECT_EQ (stateBefore, liveText());
    EXPECT_TRUE (target().getCurrentItem() == nullptr);

    // Sub-folders of a location are inside it.
    ASSERT_TRUE (userFolder().getChildFile ("Pads").createDirectory().wasOk());
    EXPECT_EQ (juce::String(), target().savePreset (nodeIn (0, "Pads/Soft")));
    EXPECT_TRUE (userFolder().getChildFile ("Pads/Soft.preset").existsAsFile());
}

//==============================================================================
class PresetNavigationTest : public ConfigurationTargetTest
{
protected:
    // Leaves the processor unbuilt so that each test can still change the files. No file is named
    // default, so nothing is loaded at start-up and each walk begins without a current item. The
    // widths all differ, so a width tells which file was applied.
    void SetUp() override
    {
        ConfigurationTargetTest::SetUp();

        // Library order: user (empty folder, Pads/p1, u1, u2), then factory (f1, f2).
        ASSERT_TRUE (userFolder().getChildFile ("Aaa Empty").createDirectory().wasOk());
        writePreset (userFolder().getChildFile ("Pads/p1.preset"), 0.1);
        writePreset (userFolder().getChildFile ("u1.preset"), 0.2);
        writePreset (userFolder().getChildFile ("u2.preset"), 0.3);
        writePreset (factoryFolder().getChildFile ("f1.preset"), 0.4);
        writePreset (factoryFolder().getChildFile ("f2.preset"), 0.5);
        // Sorts after f2, so a walk back from the end has to get past an empty folder before it
        // finds a file.
        ASSERT_TRUE (factoryFolder().getChildFile ("Zzz Empty").createDirectory().wasOk());
    }

    juce::String currentName()
    {
        auto item = target().getCurrentItem();
        // A visible placeholder keeps "no current item" apart from an item whose name is empty.
        return item == nullptr ? juce::String ("(none)") : item->getDisplayName();
    }
};

TEST_F (PresetNavigationTest, NextWalksTheLibraryInOrderAndWrapsToTheFirstUserFile)
{
    makeProcessor();

    juce::StringArray visited;

    // Six steps over five files, so the last one shows the wrap.
    for (int i = 0; i < 6; ++i)
    {
        target().loadNextPreset();
        visited.add (currentName());
    }

    EXPECT_EQ (juce::StringArray ({"p1", "u1", "u2", "f1", "f2", "p1"}), visited);
    EXPECT_EQ (juce::String ("p1"), liveName());
    EXPECT_DOUBLE_EQ (0.1, liveWidth());
}

TEST_F (PresetNavigationTest, PreviousStartsAtTheLastFactoryFileAndStopsAtTheFirstUserFile)
{
    makeProcessor();

    juce::StringArray visited;

    for (int i = 0; i < 6; ++i)
    {
        target().loadPreviousPreset();
        visited.add (currentName());
    }

    // Going back does not wrap: once p1 is reached, another step leaves it current.
    EXPECT_EQ (juce::StringArray ({"f2", "f1", "u2", "u1", "p1", "p1"}), visited);
}

TEST_F (PresetNavigationTest, PreviousWithNothingLoadedNeedsFactoryFiles)
{
    factoryFolder().getChildFile ("f1.preset").deleteFile();
    factoryFolder().getChildFile ("f2.preset").deleteFile();
    // With f1 and f2 deleted, the only factory file lies two folders down, in what was the empty
    // last folder.
    writePreset (factoryFolder().getChildFile ("Zzz Empty/Deep/d1.preset"), 0.6);
    makeProcessor();

    target().loadPreviousPreset();
    EXPECT_EQ (juce::String ("d1"), currentName()) << "down the last sub-folders";

    factoryFolder().deleteRecursively();
    // Without this the walk would start from d1 and not from the state with nothing loaded that is
    // tested here.
    target().setCurrentItem (nullptr);
    target().loadPreviousPreset();
    EXPECT_EQ (juce::String ("(none)"), currentName()) << "user presets are not looked at";
}

TEST_F (PresetNavigationTest, NextWrapsWithinTheUserFilesWhenThereIsNoFactoryLibrary)
{
    factory.deleteRecursively();
    makeProcessor();

    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("u2.preset")));
    target().loadNextPreset();
    // u2 is the last user file and no factory file follows it, so the step goes back to the first
    // one.
    EXPECT_EQ (juce::String ("p1"), currentName());
}

TEST_F (PresetNavigationTest, FileGoneFromDiskOrHostRestoreDoNotBreakTheWalk)
{
    makeProcessor();
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("u1.preset")));

    // A host restore changes the state, not the position.
    restoreFromHost (makeState (2.0));
    EXPECT_EQ (juce::String ("u1"), currentName());
    // The restored state carries no preset name, so the live name is empty while the current item
    // is still u1.
    EXPECT_EQ (juce::String(), liveName());
    target().loadNextPreset();
    EXPECT_EQ (juce::String ("u2"), currentName());

    // A file added behind the plug-in's back joins the walk once the library is refreshed.
    writePreset (userFolder().getChildFile ("u3.preset"), 0.35);
    processor->getMessageRouter().dispatch (ovf::MessageNames::notifyRefreshPresets);
    target().loadNextPreset();
    EXPECT_EQ (juce::String ("u3"), currentName());

    // The current item's own file disappears. Its place in the order still counts, so the next
    // step gives f1 instead of starting again at p1.
    userFolder().getChildFile ("u3.preset").deleteFile();
    target().loadNextPreset();
    EXPECT_EQ (juce::String ("f1"), currentName());
}

TEST_F (PresetNavigationTest, BothDirectionsStepOverFilesThatDoNotLoad)
{
    // With u2 and f1 unreadable, only p1, u1 and f2 can still be loaded.
    makeFile (userFolder().getChildFile ("u2.preset"), "not a preset");
    makeFile (factoryFolder().getChildFile ("f1.preset"), {});
    makeProcessor();

    // Records the current item and the live name after each step; they differ when an item became
    // current without its state being applied.
    const auto walk = [this] (bool next, int steps)
    {
        juce::StringArray visited;

        for (int i = 0; i < steps; ++i)
        {
            if (next)
                target().loadNextPreset();
            else
                target().loadPreviousPreset();

            visited.add (currentName() + " " + liveName());
        }

        return visited;
    };

    // Each step loads what it names: the live state carries the file's name.
    EXPECT_EQ (juce::StringArray ({"p1 p1", "u1 u1", "f2 f2", "p1 p1"}), walk (true, 4));
    // The forward walk ended on p1, where a walk back would stop at once.
    target().setCurrentItem (nullptr);
    EXPECT_EQ (juce::StringArray ({"f2 f2", "u1 u1", "p1 p1", "p1 p1"}), walk (false, 4));

    // The broken file at the very end of the walk: previous stops at the
    // library's first file, next wraps as always.
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("u1.preset")));
    makeFile (userFolder().getChildFile ("Pads/p1.preset"), "broken too");
    // Before u1 there is only the broken p1, and going back does not wrap, so u1 stays.
    EXPECT_EQ (juce::StringArray ({"u1 u1"}), walk (false, 1));
    // The first step passes u2 and f1 to reach f2; the second wraps, passes the broken p1 and
    // lands on u1.
    EXPECT_EQ (juce::StringArray ({"f2 f2", "u1 u1"}), walk (true, 2));

    // Nothing else loads: the current preset stays, edits and all.
    makeFile (factoryFolder().getChildFile ("f2.preset"), {});
    // Gives the live state no name and a width that is in no file, so that a reload of u1 would be
    // noticed.
    restoreFromHost (makeState (1.5));
    // The empty live name shows that u1 was not loaded again; a reload would give "u1 u1" and a
    // width of 0.2.
    EXPECT_EQ (juce::StringArray ({"u1 "}), walk (true, 1));
    EXPECT_DOUBLE_EQ (1.5, liveWidth());

    // No current item and no file that loads: both directions end.
    userFolder().getChildFile ("u1.preset").deleteFile();
    target().setCurrentItem (nullptr);
    // The search has to give up after trying the files once, since going round until something
    // loads would never end.
    EXPECT_EQ (juce::StringArray ({"(none) ", "(none) "}), walk (true, 2));
    EXPECT_EQ (juce::StringArray ({"(none) "}), walk (false, 1));
}

//==============================================================================
TEST_F (ConfigurationTargetTest, DefaultPresetPrefersTheUserLocation)
{
    // Three files could pass for the default, each with its own width, and they must exist before
    // the processor is built, since that is when the default is loaded.
    writePreset (userFolder().getChildFile ("Default.preset"), 2.0);
    writePreset (factoryFolder().getChildFile ("default.preset"), 0.0);
    writePreset (userFolder().getChildFile ("Sub/Default.preset"), 1.0);
    makeProcessor();

    // The parameter is read as a fraction of its range: a width of 2.0 gives 2/3, as 1.0 gives 1/3
    // in the test without a default. The tolerance allows for float precision.
    EXPECT_NEAR (2.0 / 3.0, processor->getParameter (0), 1e-6);
    EXPECT_DOUBLE_EQ (2.0, liveWidth());
    EXPECT_EQ (juce::String ("Default"), liveName());
    ASSERT_TRUE (target().getCurrentItem() != nullptr);
    EXPECT_EQ (userFolder().getChildFile ("Default.preset").getFullPathName(),
               target().getCurrentItem()->getFullPathName());
}

TEST_F (ConfigurationTargetTest, DefaultPresetFromAReadOnlyLocationOnlyWithoutAUserOne)
{
    // The name is matched without regard to case. The user's own Default below lies in a
    // sub-folder and does not count, so the factory file is used.
    writePreset (factoryFolder().getChildFile ("DEFAULT.preset"), 0.0);
    writePreset (userFolder().getChildFile ("Sub/Default.preset"), 3.0);
    // Has to follow the writes into this folder, which could fail once it is read-only.
    makeReadOnly (factoryFolder());
    makeProcessor();

    // 0.0 differs from the 3.0 of the sub-folder file and from the 1.0 that applies when no
    // default is found.
    EXPECT_DOUBLE_EQ (0.0, liveWidth());
    EXPECT_EQ (juce::String ("DEFAULT"), liveName());

    writePreset (userFolder().getChildFile ("default.preset"), 1.25);
    EXPECT_EQ (userFolder().getChildFile ("default.preset").getFullPathName(),
               target().findDefaultPreset()->getFullPathName());
}

TEST_F (ConfigurationTargetTest, WithoutDefaultTheDefinitionDefaultsStay)
{
    makeProcessor();

    EXPECT_TRUE (target().getCurrentItem() == nullptr);
    EXPECT_DOUBLE_EQ (1.0, liveWidth());
    EXPECT_NEAR (1.0 / 3.0, processor->getParameter (0), 1e-6);
}

//==============================================================================
TEST_F (ConfigurationTargetTest, RefreshReachesEveryListenerFromTheLastRegistered)
{
    makeProcessor();

    juce::StringArray calls;
    // Declared before they are filled, because the second callback refers to its own pointer.
    std::unique_ptr<ovf::ConfigurationTarget::RefreshTrigger> first, second, third;
    first =
        std::make_unique<ovf::ConfigurationTarget::RefreshTrigger> (target(), [&] { calls.add ("first"); });
    second = std::make_unique<ovf::ConfigurationTarget::RefreshTrigger> (target(),
                                                                         [&]
                                                                         {
                                                                             calls.add ("second");
                                                                             // Removes its own trigger in the middle of a
                                                                             // refresh, and first must still be called. It comes
                                                                             // last in the callback because the reset can also
                                                                             // destroy the running function and its captures.
                                                                             second.reset();
                                                                         });
    third =
        std::make_unique<ovf::ConfigurationTarget::RefreshTrigger> (target(), [&] { calls.add ("third"); });

    // The message must reach the same listeners as a direct call to refresh, which is used further
    // down.
    processor->getMessageRouter().dispatch (ovf::MessageNames::notifyRefreshPresets);
    EXPECT_EQ (juce::StringArray ({"third", "second", "first"}), calls);

    calls.clear();
    third.reset();
    target().refresh();
    // Second removed itself during the first round and third was reset just above.
    EXPECT_EQ (juce::StringArray ({"first"}), calls);

    // An empty function is accepted here and throws only when a refresh calls it.
    ovf::ConfigurationTarget::RefreshTrigger empty (target(), {});
    EXPECT_THROW (target().refresh(), std::bad_function_call);
}

TEST_F (ConfigurationTargetTest, WatcherFollowsLoadsAndReadsTheName)
{
    writePreset (userFolder().getChildFile ("Bright.preset"), 2.0);
    makeProcessor();

    ovf::CurrentPresetWatcher watcher (target().getStateCursor());
    int calls = 0;
    watcher.setCallback ([&] { ++calls; });
    // Setting a callback runs it once straight away, so a user of the watcher gets the present
    // state without waiting for a change.
    EXPECT_EQ (1, calls);
    EXPECT_EQ (juce::String ("Untitled"), watcher.getMetadata().getPresetDisplayName());

    calls = 0;
    ASSERT_EQ (juce::String(), target().loadPreset (location (0)->getChild ("Bright.preset")));
    // How often one load notifies is left open; it only has to happen at least once.
    EXPECT_GT (calls, 0);
    EXPECT_EQ (juce::String ("Bright"), watcher.getMetadata().getPresetDisplayName());
    EXPECT_EQ (juce::String ("Bright"), target().getCurrentMetadata().getPresetDisplayName());

    // The immediate first call is also why an empty callback throws here and not at the next
    // change.
    EXPECT_THROW (watcher.setCallback ({}), std::bad_function_call);
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
