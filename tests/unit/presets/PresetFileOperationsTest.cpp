/*
 * Runs the library's rename, new folder, move and copy operations and its file menu against real
 * files in a scratch library. The fixture hands them a shared context whose callbacks count
 * refreshes and collect errors and revealed paths. Questions go to scripted dialogs, which keep
 * the answer function until the test calls it, so a test can look at an operation while it waits
 * and then move it on. Tests then compare files, texts and messages, often against a snapshot
 * taken beforehand.
 */
#include "LibraryTestFixture.h"

#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/presets/PresetFileOperations.h>

#include <memory>
#include <sys/mount.h>
#include <vector>

using ovftest::LibraryTestFixture;

using ovf::LibraryFile;
using ovf::LibraryOperationContext;
using ovf::MoveOperation;
using ovf::NewFolderOperation;
using ovf::RenameOperation;

namespace
{
/** Dialogs that record every question and answer when the test says so. */
class ScriptedDialogs : public ovf::LibraryDialogs
{
public:
    // One recorded prompt. Name prompts have no buttons and an escapeButton of -1; button
    // questions have no title or initial text.
    struct Question
    {
        juce::String title, message, initialText;
        juce::StringArray buttons;
        int escapeButton = -1;
    };

    // Returns without answering, so the operation stays open until the test calls enterName.
    std::unique_ptr<juce::Component> askForName (juce::Component&, const juce::String& title,
                                                 const juce::String& message, const juce::String& initialText,
                                                 NameAnswer answer) override
    {
        asked.push_back ({title, message, initialText, {}, -1});
        nameAnswer = std::move (answer);
        return std::make_unique<juce::Component>();
    }

    std::unique_ptr<juce::Component> askQuestion (juce::Component&, const juce::String& message,
                                                  const juce::StringArray& buttons, int escapeButton,
                                                  ButtonAnswer answer) override
    {
        asked.push_back ({{}, message, {}, buttons, escapeButton});
        buttonAnswer = std::move (answer);
        return std::make_unique<juce::Component>();
    }

    // Copies: an answer may ask the next question, which replaces the function.
    void enterName (bool accepted, const juce::String& name)
    {
        auto answer = nameAnswer;
        answer (accepted, name);
    }

    // The button is an index into the question's list: 0 Abort, 1 Replace, 2 Replace All, 3 Skip,
    // 4 Skip All.
    void press (int button)
    {
        auto answer = buttonAnswer;
        answer (button);
    }

    // Grows with each question in the order asked, so its size tells how often the user was
    // interrupted. ConflictAnswersDecideItemByItem clears it between cases.
    std::vector<Question> asked;

private:
    // Only the latest answer of each kind is kept. Once a second operation has asked for a name,
    // the first one can no longer be answered from here.
    NameAnswer nameAnswer;
    ButtonAnswer buttonAnswer;
};

// Sets up two locations under one root, "user" and "factory", and the context through which
// operations ask and report.
class PresetFileOperationsTest : public LibraryTestFixture
{
protected:
    void SetUp() override
    {
        LibraryTestFixture::SetUp();
        userFolder = library.getChildFile ("user");
        otherFolder = library.getChildFile ("factory");
        ASSERT_TRUE (otherFolder.createDirectory().wasOk());

        superRoot = new ovf::LibrarySuperRoot ("root");
        user = locationNode (userFolder, "User Presets", superRoot);
        other = locationNode (otherFolder, "Factory Presets", superRoot);
        superRoot->addLocation (ovf::LibraryRootLocation (user, 0x16));
        superRoot->addLocation (ovf::LibraryRootLocation (other, 0x1));

        // The context holds plain pointers to members declared before it, so it is destroyed
        // before they are. Tests may set dialogs to null to show what happens when nobody can be
        // asked.
        context.dialogParent = &dialogParent;
        context.dialogs = &dialogs;
        context.extension = "preset";
        context.refresh = [this] { ++refreshes; };
        context.postError = [this] (const juce::String& text) { errors.add (text); };
        context.reveal = [this] (const juce::File& f) { revealed.add (f.getFullPathName()); };
    }

    void TearDown() override
    {
        superRoot->clearLocations();
        LibraryTestFixture::TearDown();
    }

    /** A node below the user location (or the other one, "@other/..."), made
        the way listings make them, so that its parents lead up to the root. */
    LibraryFile::Ptr nodeAt (const juce::String& path) const
    {
        // An empty path gives the location itself. "@other/Deep" loses its first 6 characters,
        // leaving "/Deep", which splits into an empty step that is skipped and "Deep". Nothing
        // here checks that the file exists, which lets a test name a missing source.
        const bool inOther = path.startsWith ("@other");
        auto node = inOther ? other : user;

        for (const auto& step : juce::StringArray::fromTokens (inOther ? path.substring (6) : path, "/", {}))
            if (step.isNotEmpty())
                node = node->getChild (step);

        return node;
    }

    /** Every file below the library with its text, to show nothing else changed. */
    juce::StringPairArray libraryContents() const
    {
        juce::StringPairArray contents;

        // Folders get an entry too, so an empty folder that appears or vanishes also makes two
        // snapshots differ.
        for (const auto& f : library.findChildFiles (juce::File::findFilesAndDirectories, true))
            contents.set (f.getRelativePathFrom (library),
                          f.isDirectory() ? "<folder>" : f.loadFileAsString());

        return contents;
    }

    juce::File trashed (const juce::String& name) const
    {
        // The trash keeps its items in a "files" folder, as the freedesktop trash layout has it.
        return trash.getChildFile ("files").getChildFile (name);
    }

    // The constructor starts the run, so without a conflict the operation is finished on return.
    // With one it waits, and the test must hold on to the returned object until it has pressed the
    // answers.
    std::unique_ptr<MoveOperation> move (const std::vector<LibraryFile::Ptr>& sources,
                                         const LibraryFile::Ptr& destination, bool copy = false)
    {
        LibraryFile::List list;

        for (const auto& source : sources)
            list.add (source);

        return std::make_unique<MoveOperation> (context, list, destination, copy);
    }

    juce::File userFolder, otherFolder;
    juce::ReferenceCountedObjectPtr<ovf::LibrarySuperRoot> superRoot;
    LibraryFile::Ptr user, other;

    juce::Component dialogParent;
    ScriptedDialogs dialogs;
    LibraryOperationContext context;
    int refreshes = 0;
    juce::StringArray errors, revealed;
};

//==============================================================================
TEST_F (PresetFileOperationsTest, RenameChecksTheFinalNameAndNeverReplaces)
{
    makeFile (userFolder.getChildFile ("Pads/Warm Pad.preset"), "warm");
    makeFile (userFolder.getChildFile ("Pads/Taken.preset"), "taken");
    userFolder.getChildFile ("Pads/Sub").createDirectory();

    struct Case
    {
        const char* node;
        const char* newName;
        bool succeeds;
        const char* resultingFile;
    };

    // The rows run in order on the same files, so they cannot be shuffled: the first makes "Cold
    // Pad", the third changes only its case, and the later ones use "cold pad" and "Deeper". The
    // new name is given without the extension, which is added for presets but not for folders.
    const Case cases[] = {
        {"Pads/Warm Pad.preset", "Cold Pad", true, "Pads/Cold Pad.preset"},
        {"Pads/Cold Pad.preset", "Cold Pad", true, "Pads/Cold Pad.preset"},
        {"Pads/Cold Pad.preset", "cold pad", true, "Pads/cold pad.preset"},
        {"Pads/Sub", "Deeper", true, "Pads/Deeper"},
        {"Pads/cold pad.preset", "Taken", false, nullptr},
        {"Pads/cold pad.preset", "", false, nullptr},
        {"Pads/cold pad.preset", ".", false, nullptr},
        {"Pads/cold pad.preset", "..", false, nullptr},
        {"Pads/cold pad.preset", "../Escaped", false, nullptr},
        {"Pads/cold pad.preset", "a/b", false, nullptr},
        {"Pads/cold pad.preset", "..\\x", false, nullptr},
        {"Pads/Deeper", "..", false, nullptr},
    };

    for (const auto& c : cases)
    {
        // Taken again for each row, since the rows that succeed change the library.
        const auto before = libraryContents();
        const auto error = RenameOperation::rename (nodeAt (c.node), c.newName, "preset");

        if (c.succeeds)
        {
            EXPECT_EQ (juce::String(), error) << c.node << " -> " << c.newName;
            EXPECT_TRUE (userFolder.getChildFile (c.resultingFile).exists()) << c.resultingFile;
        }
        else
        {
            EXPECT_NE (juce::String(), error) << c.node << " -> " << c.newName;
            EXPECT_EQ (before, libraryContents()) << c.node << " -> " << c.newName;
        }
    }

    // The texts show that the preset kept its content through the renames and that the refused
    // rename onto "Taken" did not overwrite it.
    EXPECT_EQ (juce::String ("warm"), userFolder.getChildFile ("Pads/cold pad.preset").loadFileAsString());
    EXPECT_EQ (juce::String ("taken"), userFolder.getChildFile ("Pads/Taken.preset").loadFileAsString());
    EXPECT_FALSE (library.getChildFile ("Escaped.preset").exists());
}

TEST_F (PresetFileOperationsTest, RenameRefusesLocationsAndReadOnlyItems)
{
    makeReadOnly (makeFile (userFolder.getChildFile ("Locked.preset")));
    const auto before = libraryContents();

    // Rename shares its refusals with moving, which is why both texts speak of moving.
    EXPECT_EQ (juce::String ("You cannot move this top level folder."),
               RenameOperation::rename (user, "Elsewhere", "preset"));
    EXPECT_EQ (juce::String ("You do not have permission to move this file."),
               RenameOperation::rename (nodeAt ("Locked.preset"), "Free", "preset"));
    EXPECT_EQ (before, libraryContents());
}

TEST_F (PresetFileOperationsTest, RenamePromptsWithTheNameAndRefreshesOnlyAfterOk)
{
    makeFile (userFolder.getChildFile ("Warm Pad.preset"));
    makeFile (userFolder.getChildFile ("Taken.preset"));

    // The constructor asks at once; the operation is done only after an answer, whether that is OK
    // or cancel.
    RenameOperation cancelled (context, nodeAt ("Warm Pad.preset"));
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("RENAME"), dialogs.asked[0].title);
    EXPECT_EQ (juce::String ("Enter New Name"), dialogs.asked[0].message);
    // The extension is left out of the text offered for editing.
    EXPECT_EQ (juce::String ("Warm Pad"), dialogs.asked[0].initialText);
    EXPECT_FALSE (cancelled.isDone());
    dialogs.enterName (false, "Ignored");
    EXPECT_TRUE (cancelled.isDone());
    EXPECT_EQ (0, refreshes);

    RenameOperation refused (context, nodeAt ("Warm Pad.preset"));
    dialogs.enterName (true, "Taken");
    EXPECT_TRUE (refused.isDone());
    EXPECT_EQ (juce::StringArray ({"Could not rename. A file or folder with this name already exists."}),
               errors);

    RenameOperation renamed (context, nodeAt ("Warm Pad.preset"));
    dialogs.enterName (true, "Cold Pad");
    EXPECT_TRUE (userFolder.getChildFile ("Cold Pad.preset").existsAsFile());
    EXPECT_FALSE (userFolder.getChildFile ("Warm Pad.preset").exists());
    // One refresh for the refused rename and one for the successful one. Cancelling added none, so
    // a refresh follows OK even when the rename fails.
    EXPECT_EQ (2, refreshes);
    EXPECT_EQ (1, errors.size());

    // Without a way to ask, nothing is asked and nothing changes.
    context.dialogs = nullptr;
    // With no dialogs the constructor finishes straight away instead of waiting for an answer that
    // cannot come.
    RenameOperation unasked (context, nodeAt ("Cold Pad.preset"));
    EXPECT_TRUE (unasked.isDone());
}

TEST_F (PresetFileOperationsTest, NewFolderGoesIntoTheFolderOrBesideTheFile)
{
    makeFile (userFolder.getChildFile ("Pads/Warm Pad.preset"));
    const auto lockedFolder = userFolder.getChildFile ("Locked");
    lockedFolder.createDirectory();
    makeReadOnly (lockedFolder);

    // An error of "*" accepts any message, as long as there is one and the library is unchanged.
    struct Case
    {
        const char* node;
        const char* name;
        const char* error; // empty: created at expected
        const char* expected;
    };

    // The second "Soft" row needs the first to have made the folder. A file's node puts the folder
    // beside the file, and the empty path is the location itself, which takes new folders although
    // it cannot be renamed.
    const Case cases[] = {
        {"Pads", "Soft", "", "Pads/Soft"},
        {"Pads/Warm Pad.preset", "Beside", "", "Pads/Beside"},
        {"", "Top", "", "Top"},
        {"Pads", "Soft", "A file or folder with this name already exists", nullptr},
        {"Pads", "Warm Pad.preset", "A file or folder with this name already exists", nullptr},
        {"Pads", "..", "*", nullptr},
        {"Pads", "x/y", "*", nullptr},
        {"Pads", "", "*", nullptr},
        {"Locked", "Inside", "*", nullptr},
    };

    for (const auto& c : cases)
    {
        const auto before = libraryContents();
        const auto error = NewFolderOperation::createFolderIn (nodeAt (c.node), c.name);

        if (juce::String (c.error).isEmpty())
        {
            EXPECT_EQ (juce::String(), error) << c.node << " + " << c.name;
            EXPECT_TRUE (userFolder.getChildFile (c.expected).isDirectory()) << c.expected;
            continue;
        }

        if (juce::String (c.error) != "*")
        {
            EXPECT_EQ (juce::String (c.error), error) << c.node << " + " << c.name;
        }

        // Holds for the exact messages and for "*" alike.
        EXPECT_NE (juce::String(), error) << c.node << " + " << c.name;
        EXPECT_EQ (before, libraryContents()) << c.node << " + " << c.name;
    }
}

TEST_F (PresetFileOperationsTest, NewFolderPromptReportsAFailure)
{
    userFolder.getChildFile ("Pads").createDirectory();

    NewFolderOperation made (context, nodeAt ("Pads"));
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("NEW FOLDER"), dialogs.asked[0].title);
    EXPECT_EQ (juce::String ("Enter name for new folder"), dialogs.asked[0].message);
    // The prompt starts with the name of the chosen folder.
    EXPECT_EQ (juce::String ("Pads"), dialogs.asked[0].initialText);
    dialogs.enterName (true, "Soft");
    EXPECT_TRUE (userFolder.getChildFile ("Pads/Soft").isDirectory());

    NewFolderOperation again (context, nodeAt ("Pads"));
    dialogs.enterName (true, "Soft");
    // The operation puts its own opening before the text that createFolderIn returns and adds a
    // full stop.
    EXPECT_EQ (
        juce::StringArray ({"Could not create the folder. A file or folder with this name already exists."}),
        errors);
    // The failed attempt refreshes as well as the successful one.
    EXPECT_EQ (2, refreshes);
    EXPECT_TRUE (again.isDone());
}

//==============================================================================
TEST_F (PresetFileOperationsTest, MovesKeepTheNameAndRefuseMovingIntoThemselves)
{
    makeFile (userFolder.getChildFile ("Pads/Warm Pad.preset"), "warm");
    makeFile (userFolder.getChildFile ("Pads/Deep/Low.preset"), "low");
    makeFile (userFolder.getChildFile ("Lead.preset"), "lead");

    // Nothing in Pads/Deep has this name, so no question is asked and the run ends inside the
    // constructor.
    auto done = move ({nodeAt ("Lead.preset")}, nodeAt ("Pads/Deep"));
    EXPECT_TRUE (done->isDone());
    EXPECT_EQ (juce::String ("lead"), userFolder.getChildFile ("Pads/Deep/Lead.preset").loadFileAsString());
    EXPECT_FALSE (userFolder.getChildFile ("Lead.preset").exists());
    EXPECT_TRUE (errors.isEmpty());

    // Moves between the two locations. It also puts Deep below the factory folder, which the
    // refusal of "@other" into "@other/Deep" relies on.
    auto across = move ({nodeAt ("Pads/Deep")}, other);
    EXPECT_TRUE (otherFolder.getChildFile ("Deep/Low.preset").existsAsFile()) << "a folder moves whole";
    EXPECT_TRUE (errors.isEmpty());

    const auto before = libraryContents();
    const char* const inside =
        "Could not move or copy file. (Move destination is the same as, or inside, the "
        "source location.)";

    // Three forms of the same refusal: a folder into itself, a location into its own subfolder,
    // and a file into the folder it is already in. The returned operations can be dropped at once
    // because none of them waits.
    move ({nodeAt ("Pads")}, nodeAt ("Pads"));
    move ({nodeAt ("@other")}, nodeAt ("@other/Deep"));
    move ({nodeAt ("Pads/Warm Pad.preset")}, nodeAt ("Pads"));
    EXPECT_EQ (juce::StringArray ({inside, inside, inside}), errors);
    EXPECT_EQ (before, libraryContents());
    EXPECT_TRUE (dialogs.asked.empty()) << "the checks come before the conflict question";
}

TEST_F (PresetFileOperationsTest, ConflictAnswersDecideItemByItem)
{
    struct Case
    {
        const char* name;
        std::vector<int> answers;
        int questions;
        const char* expected; // the texts of a, b, c, d in the destination
    };

    // Sources a..d are taken from the end: d first. b, c and d conflict.
    const Case cases[] = {
        {"replace one, then skip one", {1, 3, 1}, 3, "a1 b1 c0 d1"},
        {"replace all", {2}, 1, "a1 b1 c1 d1"},
        {"skip all", {4}, 1, "a1 b0 c0 d0"},
        {"skip, then replace all", {3, 2}, 2, "a1 b1 c1 d0"},
        {"abort", {0}, 1, "- b0 c0 d0"},
    };

    for (const auto& c : cases)
    {
        // A new source folder for each case, so files from an earlier case cannot be mistaken for
        // this one's.
        const auto source = library.getChildFile ("drop").getNonexistentChildFile ("src", "", false);
        const auto destination = userFolder.getChildFile ("Dest");
        destination.deleteRecursively();
        dialogs.asked.clear();
        std::vector<LibraryFile::Ptr> sources;

        // These nodes have no parent, like files dropped from outside the library's tree.
        for (auto name : {"a", "b", "c", "d"})
            sources.push_back (new ovf::LibraryDiskFile (
                makeFile (source.getChildFile (juce::String (name) + ".preset"), juce::String (name) + "1"),
                nullptr));

        // There is no old "a", so that item is copied without a question.
        for (auto name : {"b", "c", "d"})
            makeFile (destination.getChildFile (juce::String (name) + ".preset"), juce::String (name) + "0");

        // In the first case d is replaced (1), c is skipped (3) and b is replaced (1), then a is
        // copied unasked, which gives "a1 b1 c0 d1".
        auto operation = move (sources, nodeAt ("Dest"), true);

        for (auto answer : c.answers)
        {
            // Catches a run that ends with answers still left over; the count of questions below
            // catches one that asks too often.
            ASSERT_FALSE (operation->isDone()) << c.name;
            dialogs.press (answer);
        }

        EXPECT_TRUE (operation->isDone()) << c.name;
        EXPECT_EQ (c.questions, (int) dialogs.asked.size()) << c.name;

        juce::StringArray texts;

        for (auto name : {"a", "b", "c", "d"})
        {
            const auto f = destination.getChildFile (juce::String (name) + ".preset");
            texts.add (f.existsAsFile() ? f.loadFileAsString() : "-");
        }

        EXPECT_EQ (juce::String (c.expected), texts.joinIntoString (" ")) << c.name;

        for (auto name : {"a", "b", "c", "d"})
            EXPECT_TRUE (source.getChildFile (juce::String (name) + ".preset").existsAsFile())
                << c.name << ": a copy leaves its source";
    }

    // The list was cleared at the start of the last case, so this is that case's first question.
    const auto& question = dialogs.asked.front();
    EXPECT_EQ (
        juce::String ("A file with the same name was found in the target location. What do you want to do?"),
        question.message);
    EXPECT_EQ (juce::StringArray ({"Abort", "Replace", "Replace All", "Skip", "Skip All"}), question.buttons);
    // Escape counts as Abort, the answer that leaves the remaining items alone.
    EXPECT_EQ (0, question.escapeButton);
    // Covers the whole table: neither skipping nor aborting is reported as an error.
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (PresetFileOperationsTest, CopiedPresetTakesCrLfLineEnds)
{
    const auto dropped = makeFile (library.getChildFile ("desk/Pad.preset"), "<a>\n  <b/>\n</a>\n");

    move ({LibraryFile::Ptr (new ovf::LibraryDiskFile (dropped, nullptr))}, user, true);

    // Each of the three line feeds gains a carriage return, so the 16 bytes dropped become 19 in
    // the library.
    EXPECT_EQ (juce::String ("<a>\r\n  <b/>\r\n</a>\r\n"),
               userFolder.getChildFile ("Pad.preset").loadFileAsString());
    EXPECT_TRUE (dropped.existsAsFile());
}

TEST_F (PresetFileOperationsTest, ReplacingByAMoveSendsTheOldItemToTheTrash)
{
    makeFile (userFolder.getChildFile ("Pad.preset"), "new");
    makeFile (otherFolder.getChildFile ("Pad.preset"), "old");

    // The conflict leaves the operation waiting, with both files still in place, until Replace is
    // pressed.
    auto operation = move ({nodeAt ("Pad.preset")}, other);
    dialogs.press (MoveOperation::replaceOne);

    EXPECT_TRUE (operation->isDone());
    EXPECT_EQ (juce::String ("new"), otherFolder.getChildFile ("Pad.preset").loadFileAsString());
    EXPECT_FALSE (userFolder.getChildFile ("Pad.preset").exists());
    // The replaced preset can still be recovered: it is moved to the trash, not deleted.
    EXPECT_EQ (juce::String ("old"), trashed ("Pad.preset").loadFileAsString());
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (PresetFileOperationsTest, AMoveThatFailsAfterTheReplacedItemWentToTheTrashSaysSo)
{
    const auto locked = userFolder.getChildFile ("Locked");
    makeFile (locked.getChildFile ("Pad.preset"), "new");
    makeReadOnly (locked);
    makeFile (otherFolder.getChildFile ("Pad.preset"), "old");

    // The old item is sent to the trash before the move is tried. The read-only source folder then
    // makes the move fail, so the user has to be told where the old item went.
    auto operation = move ({nodeAt ("Locked/Pad.preset")}, other);
    dialogs.press (MoveOperation::replaceOne);

    // The same failure without a replaced item, tested in FailuresStopTheRunAndLoseNothing, gives
    // this message without its last sentence.
    EXPECT_EQ (
        juce::StringArray ({"Could not move or copy file. (Could not move. Source location read-only? The "
                            "item it was to replace is in the trash.)"}),
        errors);
    EXPECT_EQ (juce::String ("new"), locked.getChildFile ("Pad.preset").loadFileAsString());
    EXPECT_EQ (juce::String ("old"), trashed ("Pad.preset").loadFileAsString());
}

/** tmpfs mounts made by a test, undone when it ends. */
class TemporaryMounts
{
public:
    ~TemporaryMounts()
    {
        // Goes backwards because a later mount may lie inside an earlier one. MNT_DETACH takes a
        // mount out of the tree even while something still uses it.
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            ::umount2 (it->getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    /** False when this process may not mount. */
    bool mount (const juce::File& folder)
    {
        // The leading :: picks the system call over this method of the same name. The size option
        // caps the file system at 4 MiB.
        if (! folder.createDirectory().wasOk() ||
            ::mount ("ovf-test", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=4m") != 0)
            return false;

        // Only mounts that succeeded are recorded, so the destructor does not try to undo others.
        points.push_back (folder);
        return true;
    }

private:
    std::vector<juce::File> points;
};

TEST_F (PresetFileOperationsTest, TrashingOrReplacingOnAnotherFileSystemLosesNoFile)
{
    // Declared before the other locals so that it is destroyed after them, once the operations are
    // gone.
    TemporaryMounts mounts;
    const auto volume = sandbox.getChildFile ("volume");

    if (! mounts.mount (volume))
        GTEST_SKIP() << "needs permission to mount a tmpfs";

    // A folder on another file system than the user's trash, holding a mount
    // point: deleting it after a copy could only fail part-way.
    const auto folder = volume.getChildFile ("lib");
    const auto pack = folder.getChildFile ("Pack");
    makeFile (pack.getChildFile ("a.preset"), "a");
    // An assertion and not a skip: the first mount has already shown that this process may mount.
    ASSERT_TRUE (mounts.mount (pack.getChildFile ("busy")));
    makeFile (pack.getChildFile ("busy/b.preset"), "b");
    makeFile (folder.getChildFile ("incoming/Pack/c.preset"), "c");
    const auto location = locationNode (folder, "User Presets");

    // Each file is still in the library, or in a trash.
    auto survives = [&] (const juce::String& name, const juce::String& text)
    {
        // Searching the whole volume also finds files in a trash kept on that volume, beside those
        // in the user's own trash.
        for (const auto& place : {volume, trash})
            for (const auto& f : place.findChildFiles (juce::File::findFiles, true, name))
                if (f.loadFileAsString() == text)
                    return true;

        return false;
    };

    // Keeps the operations alive beyond the lambda that starts them.
    std::vector<std::unique_ptr<MoveOperation>> operations;
    // The cases share one tree and run in order: first Pack goes to the trash, then another Pack
    // is moved to the same place.
    const std::function<void()> cases[] = {
        [&] { ovf::LibraryFileMenu::moveToTrash (location->getChild ("Pack"), context); },
        [&]
        {
            operations.push_back (move ({location->getChild ("incoming")->getChild ("Pack")}, location));
            dialogs.press (MoveOperation::replaceOne);
        },
    };

    for (const auto& run : cases)
    {
        // The messages checked below must come from this case alone.
        errors.clear();
        run();

        EXPECT_TRUE (survives ("a.preset", "a"));
        EXPECT_TRUE (survives ("b.preset", "b"));
        EXPECT_TRUE (survives ("c.preset", "c"));

        // Either it worked, or the message gives the reason.
        for (const auto& error : errors)
        {
            EXPECT_FALSE (error.contains ("Trash full")) << error;
            EXPECT_TRUE (error.contains ("trash")) << error;
        }
    }
}

TEST_F (PresetFileOperationsTest, FailuresStopTheRunAndLoseNothing)
{
    makeFile (userFolder.getChildFile ("Pad.preset"), "pad");
    makeFile (userFolder.getChildFile ("Lead.preset"), "lead");
    makeFile (otherFolder.getChildFile ("Pad.preset"), "kept");
    makeReadOnly (otherFolder.getChildFile ("Pad.preset"));
    const auto lockedFolder = userFolder.getChildFile ("Locked");
    makeFile (lockedFolder.getChildFile ("Fixed.preset"), "fixed");
    makeReadOnly (lockedFolder);
    // One snapshot serves the whole table, since each case has to leave the library exactly as it
    // was.
    const auto before = libraryContents();

    struct Case
    {
        const char* what;
        // A function, so that the move starts when its case runs and not while the table is being
        // built.
        std::function<std::unique_ptr<MoveOperation>()> start;
        std::vector<int> answers;
        const char* error;
    };

    const Case cases[] = {
        {"into a read-only folder",
         [&] { return move ({nodeAt ("Pad.preset")}, nodeAt ("Locked")); },
         {},
         "Destination folder is read-only"},
        {"out of a read-only folder",
         [&] { return move ({nodeAt ("Locked/Fixed.preset")}, other); },
         {},
         "Could not move or copy file. (Could not move. Source location read-only?)"},
        {"replacing a read-only file",
         [&] { return move ({nodeAt ("Pad.preset")}, other); },
         {MoveOperation::replaceAll},
         "Could not move or copy file. (Trying to overwrite a read-only file.)"},
        {"copying over a read-only file",
         [&] {
             // Sources are taken from the end, so Pad comes first and fails. Lead has no conflict,
             // yet the unchanged library shows it was not copied: the run stops at the first
             // failure.
             return move ({nodeAt ("Lead.preset"), nodeAt ("Pad.preset")}, other, true);
         },
         {MoveOperation::replaceOne},
         "Could not move or copy file. (Trying to overwrite a read-only file.)"},
        {"a missing source",
         [&] { return move ({nodeAt ("Gone.preset")}, other); },
         {},
         "Could not move or copy file. (Move or copy failed.)"},
        {"a folder copied as a file",
         [&] { return move ({nodeAt ("Locked")}, other, true); },
         {},
         "Could not move or copy file. (Move or copy failed.)"},
    };

    for (const auto& c : cases)
    {
        errors.clear();
        auto operation = c.start();

        for (auto answer : c.answers)
            dialogs.press (answer);

        EXPECT_TRUE (operation->isDone()) << c.what;
        // Exactly one message per failed run, even when more sources were waiting.
        EXPECT_EQ (juce::StringArray ({c.error}), errors) << c.what;
        EXPECT_EQ (before, libraryContents()) << c.what;
    }

    // The read-only file was refused before anything went to the trash; otherwise the old Pad
    // would be here.
    EXPECT_FALSE (trashed ("Pad.preset").exists());
}

TEST_F (PresetFileOperationsTest, WithoutAWayToAskAConflictStopsTheRun)
{
    makeFile (userFolder.getChildFile ("Pad.preset"), "new");
    makeFile (otherFolder.getChildFile ("Pad.preset"), "old");
    context.dialogs = nullptr;
    const auto before = libraryContents();

    auto operation = move ({nodeAt ("Pad.preset")}, other);

    EXPECT_TRUE (operation->isDone());
    // A conflict that nobody can decide counts as Abort, so neither file is touched.
    EXPECT_EQ (MoveOperation::abort, operation->getState());
    EXPECT_EQ (before, libraryContents());
}

TEST_F (PresetFileOperationsTest, NoDestinationIsReported)
{
    // The buffer is a shared singleton, so it is cleared first to make this test's report the
    // oldest, and cleared again afterwards for the tests that follow.
    auto& reports = *ovf::SystemErrorBuffer::getInstance();
    reports.clear();

    auto operation = move ({user}, nullptr);

    EXPECT_TRUE (operation->isDone());
    ovf::ErrorRecord record;
    ASSERT_TRUE (reports.getOldest (record));
    EXPECT_EQ (juce::String ("Error with destination."), record.message);
    // Line and file are compared as text, so the report has to keep these exact strings.
    EXPECT_EQ (juce::String ("345"), record.line);
    EXPECT_EQ (juce::String ("corelib\\ovf_plugin\\presets\\configuration_view_manager"), record.file);
    reports.clear();
}

//==============================================================================
TEST_F (PresetFileOperationsTest, FileMenuEnablesWhatTheItemAllows)
{
    makeFile (userFolder.getChildFile ("Pad.preset"));
    makeReadOnly (makeFile (userFolder.getChildFile ("Locked.preset")));

    struct Case
    {
        LibraryFile::Ptr node;
        const char* enabled; // per item: Rename, New Folder, Move to Trash, Show in Explorer, Refresh
    };

    // The user location takes new folders but can be neither renamed nor trashed. A read-only
    // preset and the root above the locations allow only Show in Explorer and Refresh.
    const Case cases[] = {
        {nodeAt ("Pad.preset"), "11111"},
        {user, "01011"},
        {nodeAt ("Locked.preset"), "00011"},
        {LibraryFile::Ptr (superRoot.get()), "00011"},
    };

    for (const auto& c : cases)
    {
        juce::StringArray items;
        juce::String enabled;

        const auto menu = ovf::LibraryFileMenu::create (*c.node);

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? "-" : item.text + "=" + juce::String (item.itemID));

            // Separators are left out, so the five digits line up with the five real items.
            if (! item.isSeparator)
                enabled << (item.isEnabled ? "1" : "0");
        }

        // The numbers are the ids that handleChoice acts on, as FileMenuChoices uses them.
        EXPECT_EQ (juce::StringArray ({"Rename=3", "New Folder=4", "-", "Move to Trash=5", "-",
                                       "Show in Explorer=8", "Refresh=9"}),
                   items);
        EXPECT_EQ (juce::String (c.enabled), enabled) << c.node->getFullPathName();
    }
}

TEST_F (PresetFileOperationsTest, FileMenuChoices)
{
    makeFile (userFolder.getChildFile ("Pad.preset"), "pad");
    ovf::LibraryOperationList pending;
    auto choose = [&] (int id, const LibraryFile::Ptr& node)
    { return ovf::LibraryFileMenu::handleChoice (id, node, context, pending); };

    // JUCE reports 0 when a popup menu is dismissed; that counts as no choice and does nothing.
    EXPECT_FALSE (choose (0, nodeAt ("Pad.preset")));
    EXPECT_EQ (0, refreshes);

    EXPECT_TRUE (choose (9, user));
    EXPECT_EQ (1, refreshes);

    EXPECT_TRUE (choose (8, nodeAt ("Pad.preset")));
    // The root has no file on disk, so this adds an error and no path to revealed, yet the choice
    // still counts as handled.
    EXPECT_TRUE (choose (8, LibraryFile::Ptr (superRoot.get())));
    EXPECT_EQ (juce::StringArray ({userFolder.getChildFile ("Pad.preset").getFullPathName()}), revealed);

    EXPECT_TRUE (choose (5, nodeAt ("Pad.preset")));
    EXPECT_EQ (juce::String ("pad"), trashed ("Pad.preset").loadFileAsString());
    // A location is refused even when the disabled menu item is bypassed by calling the handler
    // directly.
    EXPECT_TRUE (choose (5, user));
    EXPECT_TRUE (userFolder.isDirectory());
    EXPECT_EQ (
        juce::StringArray ({"This isn't a real disk file so you can't reveal it in the finder/explorer",
                            "Could not move to the trash. (You cannot delete this folder)"}),
        errors);
    // Refresh gave the first; the reveals and trashings since then added two.
    EXPECT_EQ (3, refreshes);

    // Questions wait in the pending list; finished ones leave it at the next start.
    EXPECT_TRUE (choose (3, user));
    EXPECT_TRUE (choose (4, user));
    EXPECT_EQ (2, pending.size());
    // Answers only the newest question, the new folder's; the rename keeps waiting.
    dialogs.enterName (false, {});
    EXPECT_TRUE (choose (4, user));
    // Still 2, not 3: starting the third operation removed the cancelled one, leaving the waiting
    // rename and the new prompt.
    EXPECT_EQ (2, pending.size());
}
} // namespace
