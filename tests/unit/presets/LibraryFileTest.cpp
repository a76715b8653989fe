/*
 * Exercises the preset library's nodes against real files in a temporary profile. A super-root
 * holds two location folders, user and factory, and the nodes below them stand for paths that may
 * or may not exist. Operations such as reading, writing and moving answer with a string, empty on
 * success and an error text otherwise, so the tests compare that string and then look at the disk.
 * Locations and super-root refer to each other by counted pointers, so the list of locations has
 * to be cleared before a test ends.
 */
#include "LibraryTestFixture.h"

#include <functional>

using ovftest::LibraryTestFixture;

using ovf::LibraryDiskFile;
using ovf::LibraryFile;
using ovf::LibraryRootLocation;
using ovf::LibrarySuperRoot;

namespace
{
class LibraryFileTest : public LibraryTestFixture
{
protected:
    void SetUp() override
    {
        LibraryTestFixture::SetUp();
        userFolder = library.getChildFile ("user/Presets/main");
        factoryFolder = library.getChildFile ("factory/Presets/main");
        // The factory folder is made by hand, unlike the user folder. Adding the user location
        // with 0x16 creates its folder, while a location added with 0x1 leaves a missing folder
        // missing.
        ASSERT_TRUE (factoryFolder.createDirectory().wasOk());

        superRoot = new LibrarySuperRoot ("root");
        user = locationNode (userFolder, "User Presets", superRoot);
        factoryLocation = locationNode (factoryFolder, "Factory Presets", superRoot);
        superRoot->addLocation (LibraryRootLocation (user, 0x16));
        superRoot->addLocation (LibraryRootLocation (factoryLocation, 0x1));
    }

    void TearDown() override
    {
        // The locations name the super-root as parent: break the cycle.
        superRoot->clearLocations();
        LibraryTestFixture::TearDown();
    }

    // Only builds the node; nothing is created on disk. The user location is given as parent even
    // for a nested path, so node ("Sub/Pad.preset") gets user as its parent, not Sub.
    LibraryFile::Ptr node (const juce::String& relativePath) const
    {
        return new LibraryDiskFile (userFolder.getChildFile (relativePath), user);
    }

    juce::File userFolder, factoryFolder;
    juce::ReferenceCountedObjectPtr<LibrarySuperRoot> superRoot;
    LibraryFile::Ptr user, factoryLocation;
};

TEST_F (LibraryFileTest, LocationsAreCreatedWhenAskedAndListedInOrderAdded)
{
    EXPECT_TRUE (userFolder.isDirectory());

    LibraryFile::List locations;
    superRoot->getChildFolders (locations);
    ASSERT_EQ (2, locations.size());
    EXPECT_EQ (juce::String ("User Presets"), locations[0]->getDisplayName());
    EXPECT_EQ (juce::String ("Factory Presets"), locations[1]->getDisplayName());

    // Both folders are called "main": the first wins, display names do not count.
    EXPECT_EQ (user, superRoot->getChild ("main"));
    // The lookup goes by the folder's own name and is case-sensitive.
    EXPECT_TRUE (superRoot->getChild ("User Presets") == nullptr);
    EXPECT_TRUE (superRoot->getChild ("MAIN") == nullptr);

    LibraryFile::List none;
    superRoot->getChildFiles (none, "preset");
    EXPECT_TRUE (none.isEmpty());
}

TEST_F (LibraryFileTest, MissingLocationWithoutCreateFlagStaysMissingButListed)
{
    const auto missing = library.getChildFile ("nowhere/Presets/main");
    LibraryFile::Ptr folder = locationNode (missing, "Factory Presets", superRoot);
    superRoot->addLocation (LibraryRootLocation (folder, 0x1));

    EXPECT_FALSE (missing.exists());
    LibraryFile::List locations;
    superRoot->getChildFolders (locations);
    ASSERT_EQ (3, locations.size());
    EXPECT_EQ (folder, locations[2]);

    LibraryFile::List entries;
    folder->getChildFolders (entries);
    folder->getChildFiles (entries, "preset");
    EXPECT_TRUE (entries.isEmpty());

    juce::String text;
    // getChild hands out a node even under a missing folder; the failure shows when the node is
    // read.
    EXPECT_EQ (juce::String ("File not found"), folder->getChild ("Default.preset")->read (text));
}

TEST_F (LibraryFileTest, FoldersComeFirstThenPresetFilesEachSortedIgnoringCase)
{
    for (auto name : {"cherry.preset", "apple.preset", "Banana.preset", "notes.txt", "b.preset.bak"})
        makeFile (userFolder.getChildFile (name));

    // zeta.preset is a folder here, to show that the suffix does not turn it into a preset, and
    // .hidden shows that dot folders are listed.
    for (auto name : {"pads", "Bass", "leads", ".hidden", "zeta.preset"})
        userFolder.getChildFile (name).createDirectory();

    LibraryFile::List entries;
    user->getChildFolders (entries);
    // Appends to the same list, so the folders stay in front because they were asked for first. Of
    // the files, b.preset.bak is left out because its last extension is bak.
    user->getChildFiles (entries, "preset");

    EXPECT_EQ (juce::StringArray ({".hidden", "Bass", "leads", "pads", "zeta.preset", "apple.preset",
                                   "Banana.preset", "cherry.preset"}),
               namesOf (entries));

    for (auto* entry : entries)
    {
        EXPECT_TRUE (entry->getParent()->isSameAs (user));
        EXPECT_FALSE (entry->isTopLevel());
    }

    LibraryFile::List ofAFile;
    node ("apple.preset")->getChildFolders (ofAFile);
    node ("apple.preset")->getChildFiles (ofAFile, "preset");
    EXPECT_TRUE (ofAFile.isEmpty());
}

TEST_F (LibraryFileTest, NamesDifferingOnlyInCaseListInAFixedOrderAndStayDistinct)
{
    makeFile (userFolder.getChildFile ("pad.preset"));
    // Needs a case-sensitive file system; elsewhere this would overwrite the first file.
    makeFile (userFolder.getChildFile ("Pad.preset"));

    LibraryFile::List entries;
    user->getChildFiles (entries, "preset");
    // Ignoring case the two names tie, so a further rule must settle the order: capital P comes
    // first.
    EXPECT_EQ (juce::StringArray ({"Pad.preset", "pad.preset"}), namesOf (entries));
    EXPECT_FALSE (entries[0]->isSameAs (entries[1]));
    EXPECT_TRUE (entries[0]->isSameAs (node ("Pad.preset")));
}

TEST_F (LibraryFileTest, DisplayNames)
{
    struct Case
    {
        LibraryFile::Ptr node;
        const char* name;
        const char* displayName;
    };

    // The preset files in this table are never created, so their names come from the path text
    // alone. The display name drops a final .preset, as in v1.2 Lead.preset giving v1.2 Lead, but
    // the bare name .preset stays because nothing would be left. A display name set explicitly
    // wins.
    const Case cases[] = {
        {node ("Warm Pad.preset"), "Warm Pad.preset", "Warm Pad"},
        {node ("Bass"), "Bass", "Bass"},
        {node (".preset"), ".preset", ".preset"},
        {node ("a.b/x"), "x", "x"},
        {node ("v1.2 Lead.preset"), "v1.2 Lead.preset", "v1.2 Lead"},
        {user, "main", "User Presets"},
        {node ("Warm Pad.preset")->withDisplayName ("Shown"), "Warm Pad.preset", "Shown"},
        {LibraryFile::Ptr (superRoot.get()), "root", "root"},
        {superRoot->withDisplayName ("Library"), "root", "Library"},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (juce::String (c.name), c.node->getName()) << c.node->getFullPathName();
        EXPECT_EQ (juce::String (c.displayName), c.node->getDisplayName()) << c.node->getFullPathName();
    }

    // The renamed copy of a location is an ordinary node, although the original is top-level.
    EXPECT_FALSE (user->withDisplayName ("Other")->isTopLevel());
    EXPECT_EQ (juce::String ("SuperRoot - internal location"), superRoot->getFullPathName());
}

TEST_F (LibraryFileTest, EveryFailingOperationGivesItsText)
{
    makeFile (userFolder.getChildFile ("a.preset"), "a");
    makeFile (userFolder.getChildFile ("b.preset"), "b");
    makeReadOnly (makeFile (userFolder.getChildFile ("locked.preset")));
    userFolder.getChildFile ("Folder").createDirectory();
    makeFile (factoryFolder.getChildFile ("Factory.preset"));
    // Comes last, since a folder without its write bit would refuse new files from an ordinary
    // user.
    makeReadOnly (factoryFolder);

    auto factoryFile = [this]
    {
        return LibraryFile::Ptr (
            new LibraryDiskFile (factoryFolder.getChildFile ("Factory.preset"), factoryLocation));
    };
    auto superRootPtr = LibraryFile::Ptr (superRoot.get());

    struct Case
    {
        const char* what;
        // Runs in the loop below, not while the table is built. The rows share one disk state, so
        // each must fail without leaving a change that later rows would meet.
        std::function<juce::String()> operation;
        const char* expected;
    };

    // A move onto the super-root, which is not a disk node, becomes a read of the source followed
    // by a write to the destination. That is why an existing source yields the super-root's write
    // error, while a missing one stops earlier with "File not found".
    const Case cases[] = {
        {"move a location", [&] { return user->moveTo (node ("x")); },
         "You cannot move this top level folder."},
        {"trash a location", [&] { return user->moveToTrash(); }, "You cannot delete this folder"},
        {"create an existing folder", [&] { return node ("Folder")->createFolder(); },
         "A file or folder with this name already exists"},
        {"create over a file", [&] { return node ("a.preset")->createFolderStructure(); },
         "A file or folder with this name already exists"},
        {"read a missing file",
         [&]
         {
             juce::String t;
             return node ("none.preset")->read (t);
         },
         "File not found"},
        {"write a read-only file", [&] { return node ("locked.preset")->write ("x"); },
         "Trying to overwrite a read-only file."},
        {"write onto a folder", [&] { return node ("Folder")->write ("x"); },
         "You cannot overwrite a folder with a file of the same name."},
        {"write into a read-only folder",
         [&] { return LibraryDiskFile (factoryFolder.getChildFile ("new.preset"), nullptr).write ("x"); },
         "Could not save. The folder is read-only (no write permission)."},
        {"move a read-only file", [&] { return node ("locked.preset")->moveTo (node ("c.preset")); },
         "You do not have permission to move this file."},
        {"move onto another preset", [&] { return node ("a.preset")->moveTo (node ("b.preset")); },
         "A file or folder with this name already exists"},
        {"move onto a folder", [&] { return node ("a.preset")->moveTo (node ("Folder")); },
         "A file or folder with this name already exists"},
        {"move a missing file", [&] { return node ("none.preset")->moveTo (node ("c.preset")); },
         "Could not move. Source location read-only?"},
        {"move out of a read-only folder", [&] { return factoryFile()->moveTo (node ("c.preset")); },
         "Could not move. Source location read-only?"},
        {"move into a read-only folder",
         [&]
         {
             // The same text answers a missing source, a read-only source folder and, here, a
             // read-only destination folder, so a caller cannot tell them apart by it.
             return node ("a.preset")
                 ->moveTo (new LibraryDiskFile (factoryFolder.getChildFile ("a.preset"), factoryLocation));
         },
         "Could not move. Source location read-only?"},
        {"move to the super-root", [&] { return node ("a.preset")->moveTo (superRootPtr); },
         "Read-only location cannot have things written to it"},
        {"copy a missing file to the super-root", [&] { return node ("none.preset")->moveTo (superRootPtr); },
         "File not found"},
        {"trash from a read-only folder", [&] { return factoryFile()->moveToTrash(); },
         "The folder it is in is read-only."},
        {"super-root write", [&] { return superRoot->write ("x"); },
         "Read-only location cannot have things written to it"},
        {"super-root move", [&] { return superRoot->moveTo (node ("x")); },
         "Read-only location cannot be moved"},
        {"super-root trash", [&] { return superRoot->moveToTrash(); }, "Read-only location cannot be erased"},
        {"super-root folder structure", [&] { return superRoot->createFolderStructure(); },
         "Read-only location cannot have folder structure created"},
        {"super-root read",
         [&]
         {
             juce::String t;
             return superRoot->read (t);
         },
         "Unexpected"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (juce::String (c.expected), c.operation()) << c.what;

    // Nothing changed on disk.
    EXPECT_EQ (juce::String ("a"), userFolder.getChildFile ("a.preset").loadFileAsString());
    EXPECT_EQ (juce::String ("b"), userFolder.getChildFile ("b.preset").loadFileAsString());
    EXPECT_TRUE (userFolder.getChildFile ("Folder").isDirectory());
    EXPECT_TRUE (factoryFolder.getChildFile ("Factory.preset").existsAsFile());
    EXPECT_FALSE (factoryFolder.getChildFile ("new.preset").exists());
    EXPECT_FALSE (factoryFolder.getChildFile ("a.preset").exists());
    EXPECT_FALSE (userFolder.getChildFile ("c.preset").exists());
    EXPECT_FALSE (userFolder.getChildFile ("x").exists());
    EXPECT_TRUE (userFolder.isDirectory());
}

TEST_F (LibraryFileTest, WriteReadMoveAndCreateFolders)
{
    // Writing does not create missing folders, so the first attempt fails while Sub is absent;
    // creating Sub/Deeper then makes Sub along with it.
    auto preset = node ("Sub/Warm Pad.preset");
    EXPECT_EQ (juce::String ("Could not save.  Disk space?"), preset->write ("x"))
        << "no folder to write into";

    EXPECT_EQ (juce::String (""), node ("Sub/Deeper")->createFolder());
    EXPECT_TRUE (userFolder.getChildFile ("Sub/Deeper").isDirectory());

    EXPECT_EQ (juce::String (""), preset->write (juce::String::fromUTF8 ("<a>\nW\xc3\xa4rm</a>")));
    juce::MemoryBlock bytes;
    userFolder.getChildFile ("Sub/Warm Pad.preset").loadFileAsData (bytes);
    // The raw bytes are compared because reading as text could hide a byte-order mark. The single
    // LF in the input becomes CR LF, and the two-byte letter passes through unchanged, so 13 bytes
    // go in and 14 come out.
    EXPECT_EQ (std::string ("<a>\r\nW\xc3\xa4rm</a>"),
               std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()))
        << "UTF-8, no byte-order mark, CR LF";

    juce::String text;
    EXPECT_EQ (juce::String (""), preset->read (text));
    // Reading does not turn CR LF back into LF, so the text differs from what was passed to write.
    EXPECT_EQ (juce::String::fromUTF8 ("<a>\r\nW\xc3\xa4rm</a>"), text);

    // The starting value proves that reading a folder counts as success and clears the output
    // string.
    juce::String ofFolder = "untouched";
    EXPECT_EQ (juce::String (""), node ("Sub")->read (ofFolder));
    EXPECT_EQ (juce::String (""), ofFolder);

    // Rename, then move into another folder, then onto its own path.
    auto renamed = node ("Sub/Cold Pad.preset");
    EXPECT_EQ (juce::String (""), preset->moveTo (renamed));
    // A node keeps its path after a move: preset still names the old file, which is gone, and
    // renamed names the new one.
    EXPECT_FALSE (preset->exists());
    EXPECT_TRUE (renamed->exists());

    auto moved = node ("Sub/Deeper/Cold Pad.preset");
    EXPECT_EQ (juce::String (""), renamed->moveTo (moved));
    EXPECT_EQ (juce::String (""), moved->moveTo (node ("Sub/Deeper/Cold Pad.preset")));
    // Moving onto its own path succeeds and must leave the content in place, which this read
    // confirms.
    EXPECT_EQ (juce::String (""), moved->read (text));
    EXPECT_EQ (juce::String::fromUTF8 ("<a>\r\nW\xc3\xa4rm</a>"), text);

    // A change of case alone is a rename, not a clash.
    auto upper = node ("Sub/Deeper/COLD PAD.preset");
    EXPECT_EQ (juce::String (""), moved->moveTo (upper));
    EXPECT_TRUE (userFolder.getChildFile ("Sub/Deeper/COLD PAD.preset").existsAsFile());
    EXPECT_FALSE (userFolder.getChildFile ("Sub/Deeper/Cold Pad.preset").exists());

    // A folder moves with its content.
    EXPECT_EQ (juce::String (""), node ("Sub/Deeper")->moveTo (node ("Moved")));
    EXPECT_TRUE (userFolder.getChildFile ("Moved/COLD PAD.preset").existsAsFile());
}

TEST_F (LibraryFileTest, MoveToANonDiskDestinationCopiesAndKeepsTheSource)
{
    // A destination that is not a disk node but says it is a writable, existing file. A move can
    // therefore get as far as write, which accepts the text and keeps it for the test to inspect.
    struct Recorder : ovf::ReadOnlyLibraryFile
    {
        Recorder() : ReadOnlyLibraryFile (nullptr) {}
        bool isDirectory() const override { return false; }
        bool isReadOnly() const override { return false; }
        bool isTopLevel() const override { return false; }
        juce::String getName() const override { return "recorder"; }
        Ptr withDisplayName (const juce::String&) const override { return nullptr; }
        juce::String createFolder() override { return {}; }
        bool exists() const override { return true; }
        void getChildFolders (List&) const override {}
        void getChildFiles (List&, const juce::String&) const override {}
        Ptr getChild (const juce::String&) const override { return nullptr; }
        juce::String read (juce::String&) const override { return {}; }
        juce::String write (const juce::String& t) override
        {
            written = t;
            return {};
        }
        juce::String getFullPathName() const override { return "recorder"; }
        Ptr withExtension (const juce::String&) const override { return nullptr; }
        bool isSameAs (const Ptr&) const override { return false; }
        juce::String written;
    };

    makeFile (userFolder.getChildFile ("a.preset"), "payload");
    // The raw pointer is kept to reach written, which belongs to Recorder; destination owns the
    // object and must stay alive while the pointer is used.
    auto* recorder = new Recorder();
    LibraryFile::Ptr destination (recorder);

    // exists() answers true for the recorder, yet the move is not refused as a name clash, as it
    // would be between two different disk files.
    EXPECT_EQ (juce::String (""), node ("a.preset")->moveTo (destination));
    EXPECT_EQ (juce::String ("payload"), recorder->written);
    EXPECT_TRUE (userFolder.getChildFile ("a.preset").existsAsFile());
}

TEST_F (LibraryFileTest, ReadOnlyMeansNoOwnerWriteBitEvenForRoot)
{
    // Root can write whatever the mode bits say, so an access test would give other answers when
    // the tests run as root; the expected ones follow the bits that makeReadOnly clears.
    makeFile (userFolder.getChildFile ("plain.preset"));
    makeReadOnly (makeFile (userFolder.getChildFile ("locked.preset")));
    makeFile (factoryFolder.getChildFile ("Factory.preset"));
    makeReadOnly (factoryFolder);

    EXPECT_FALSE (user->isReadOnly());
    EXPECT_FALSE (node ("plain.preset")->isReadOnly());
    EXPECT_FALSE (node ("missing.preset")->isReadOnly());
    EXPECT_FALSE (node ("missing/deeper.preset")->isReadOnly()) << "the nearest existing folder answers";
    EXPECT_TRUE (node ("locked.preset")->isReadOnly());

    EXPECT_TRUE (factoryLocation->isReadOnly());
    // This file does not exist, so the read-only folder answers for it.
    EXPECT_TRUE (factoryLocation->getChild ("new.preset")->isReadOnly());
    EXPECT_FALSE (factoryLocation->getChild ("Factory.preset")->isReadOnly())
        << "a file answers with its own bit; its folder still refuses changes";

    EXPECT_TRUE (superRoot->isReadOnly());
    EXPECT_TRUE (superRoot->isDirectory());
    EXPECT_TRUE (superRoot->isTopLevel());
    EXPECT_TRUE (superRoot->exists());
}

TEST_F (LibraryFileTest, UnusableNamesAreRefused)
{
    // A backslash is an ordinary character in Linux file names, yet it is refused like the slash,
    // as are the empty name and the two dot names, which would denote the folder itself or its
    // parent.
    for (auto bad : {"", ".", "..", "a/b", "../escape", "/etc/passwd", "a\\b", "..\\x"})
    {
        EXPECT_TRUE (user->getChild (bad) == nullptr) << bad;
        EXPECT_NE (juce::String (""), ovf::checkLibraryItemName (bad)) << bad;
    }

    // Dots and tildes are allowed as part of a longer name. JUCE takes a path that starts with ~
    // as absolute, so ~Pad would leave the folder if handed to getChildFile as it is; the path
    // comparison below would catch that.
    for (auto good : {"Warm Pad", "~Pad", "..Pad", "a.b.c", "Pad."})
    {
        EXPECT_EQ (juce::String (""), ovf::checkLibraryItemName (good)) << good;
        auto child = user->getChild (good);
        ASSERT_TRUE (child != nullptr) << good;
        EXPECT_EQ (userFolder.getFullPathName() + "/" + good, child->getFullPathName());
        EXPECT_EQ (user, child->getParent());
        EXPECT_EQ (juce::String (""), child->createFolder()) << good;
        EXPECT_TRUE (juce::File (child->getFullPathName()).isDirectory()) << good;
    }

    EXPECT_TRUE (superRoot->getChild ("..") == nullptr);
}

TEST_F (LibraryFileTest, WithExtensionReplacesOrAddsAndNeverNamesTheFolder)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* expected;
    };

    // The dot in the new extension is optional, and just the last extension is replaced: a.b.c
    // becomes a.b.preset. A dot with nothing but dots before it starts no extension. Stripping .x
    // would leave an empty name and ..x a single dot, both of which denote the folder, so these
    // names stay whole.
    const Case cases[] = {
        {"Warm Pad.preset", "", "Warm Pad"},
        {"Warm Pad", "preset", "Warm Pad.preset"},
        {"Warm Pad.txt", ".preset", "Warm Pad.preset"},
        {"a.b.c", "preset", "a.b.preset"},
        {".x", "", ".x"},
        {"..x", "", "..x"},
        {".preset", "preset", ".preset.preset"},
    };

    for (const auto& c : cases)
    {
        auto result = node (c.name)->withExtension (c.extension);
        EXPECT_EQ (juce::String (c.expected), result->getName()) << c.name;
        EXPECT_EQ (user, result->getParent());
        EXPECT_EQ (userFolder, juce::File (result->getFullPathName()).getParentDirectory());
    }

    EXPECT_FALSE (user->withExtension ("preset")->isTopLevel());

    // The super-root's copy ignores the extension, keeps its name and still lists both locations.
    auto copy = superRoot->withExtension ("preset");
    EXPECT_EQ (juce::String ("root"), copy->getDisplayName());
    LibraryFile::List locations;
    copy->getChildFolders (locations);
    EXPECT_EQ (2, locations.size());
}

TEST_F (LibraryFileTest, AncestryAndSameness)
{
    // Neither Sub nor the file exists on disk; the chain of getChild calls is what links the node
    // to Sub, user and the super-root.
    auto preset = user->getChild ("Sub")->getChild ("Pad.preset");

    EXPECT_TRUE (preset->isAChildOf (preset));
    EXPECT_TRUE (preset->isAChildOf (node ("Sub")));
    EXPECT_TRUE (preset->isAChildOf (user));
    // The copy made here is a different object from the super-root above user, so the match cannot
    // rest on the address.
    EXPECT_TRUE (preset->isAChildOf (superRoot->withDisplayName ("any super-root")));
    EXPECT_FALSE (preset->isAChildOf (factoryLocation));
    EXPECT_FALSE (user->isAChildOf (preset));
    EXPECT_FALSE (preset->isAChildOf (nullptr));

    // Sameness goes by path: the null parent does not matter, while a difference in case does.
    EXPECT_TRUE (node ("Pad.preset")
                     ->isSameAs (new LibraryDiskFile (userFolder.getChildFile ("Pad.preset"), nullptr)));
    EXPECT_FALSE (node ("Pad.preset")->isSameAs (node ("PAD.preset")));
    EXPECT_FALSE (node ("Pad.preset")->isSameAs (superRoot.get()));
    EXPECT_FALSE (superRoot->isSameAs (user));
    EXPECT_TRUE (superRoot->getParent() == nullptr);
}

} // namespace
