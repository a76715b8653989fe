/*
 * Checks the file browser widget through its bound store state: stepping to an entry or picking
 * one from the menu writes a path to the store, and the button text follows what the store holds.
 * A temporary folder supplies known entries, and the bench turns a folder name and some attributes
 * into a built widget whose properties can be read and changed from outside. The tests call the
 * widget's callbacks directly, except the desktop one, which sends drags through a real window
 * peer.
 */
#include "../../editor/DisplayStreamFeed.h"

#include <ovf_plugin/xci/widgets/XciFileBrowser.h>
#include <support/DesktopWindows.h>
#include <support/MessagePump.h>
#include <support/UniqueTestFolder.h>

#include <gtest/gtest.h>

using ovftest::createUniqueTestFolder;
using ovftest::desktopWindowsAvailable;
using ovftest::DisplayStreamFeed;
using ovftest::paintToImage;

using ::ovf::ovf::XciFileBrowser;

namespace
{
/** A folder of its own with the given entries (a trailing "/" makes a sub-folder). */
struct TemporaryFolder
{
    // Made atomically: the same test may run in another process at once.
    juce::File folder = createUniqueTestFolder ("browse");

    explicit TemporaryFolder (std::initializer_list<const char*> entries)
    {
        for (juce::String entry : entries)
        {
            // Only the marker is cut off, so "C/" creates the sub-folder "C"; any other entry
            // becomes a one-character file.
            if (entry.endsWith ("/"))
                folder.getChildFile (entry.dropLastCharacters (1)).createDirectory();
            else
                folder.getChildFile (entry).replaceWithText ("x");
        }
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    juce::String path (const char* entry) const { return folder.getChildFile (entry).getFullPathName(); }
};

// A 200 x 24 browser whose value, and by default its on state, are bound to the store node
// current/fb. Construction leaves the widget built and ready to use.
struct BrowserBench : DisplayStreamFeed
{
    ovf::UiDefinition node {definition, "samples", "file_browser", 0, 0, 200, 24};
    XciFileBrowser* browser = nullptr;

    BrowserBench (const juce::String& folder,
                  std::initializer_list<std::pair<const char*, juce::var>> attributes = {},
                  bool bindOn = true)
    {
        // Attributes and bindings are set before build(), so the widget's first configuration
        // already sees them.
        node.setAttribute ("default_folder", folder);
        for (auto& [name, value] : attributes)
            node.setAttribute (name, value);
        node.bindAttribute ("value", "/current/fb[value]", "");
        if (bindOn)
            node.bindAttribute ("on", "/current/fb[on]", false);
        build();
        browser = widget<XciFileBrowser>();
    }

    // The lookup creates nothing, so setValue() relies on the fb node being there once the bench
    // is constructed.
    juce::ValueTree fb() { return store.getChildWithName ("current").getChildWithName ("fb"); }
    juce::String value() { return fb()["value"].toString(); }
    void setValue (const juce::String& path) { fb().setProperty ("value", path, nullptr); }

    // Renders the menu as "id:text" strings without separators, so one comparison covers order,
    // ids and wording.
    juce::StringArray menuItems()
    {
        juce::StringArray items;
        // The iterator refers to the menu's items without owning them, so the menu is kept in a
        // local that outlives the loop.
        const auto menu = browser->createMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                items.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);

        return items;
    }
};
} // namespace

TEST (FileBrowser, ShowsFileNamesWithoutTheLastExtension)
{
    struct Case
    {
        const char* path;
        bool upper;
        const char* shown;
    };

    // Both slash styles must split a path. Only the last extension goes, so "archive.tar.gz" gives
    // "archive.tar", and the leading dot of ".hidden" does not count as the start of one.
    for (auto c :
         {Case {"C:/Samples/Kick 01.wav", false, "Kick 01"}, Case {"C:/Samples/Kick 01.wav", true, "KICK 01"},
          Case {"C:\\Samples\\readme", false, "readme"},
          Case {"C:\\Samples\\archive.tar.gz", false, "archive.tar"},
          Case {"/home/user/.hidden", false, ".hidden"}, Case {"", false, ""}})
        EXPECT_EQ (XciFileBrowser::getDisplayName (c.path, c.upper), c.shown) << c.path;
}

TEST (FileBrowser, StepsThroughTheFolderSortedByNameWithoutWrapping)
{
    TemporaryFolder folder {"b.wav", "C/", "a.wav", ".z"};
    const auto a = folder.path ("a.wav"), b = folder.path ("b.wav"), c = folder.path ("C");

    struct Case
    {
        juce::String start;
        int step;
        juce::String expected;
    };

    const auto hidden = folder.path (".z");
    // The sorted order is .z, a.wav, b.wav, C: case is ignored, and hidden files and sub-folders
    // take part. A step from b.wav therefore reaches C or a.wav, and a step past either end stays
    // put. A value that is not in the folder, or an empty one, goes to the first entry in either
    // direction.
    const Case cases[] = {
        {b, 1, c},        {b, -1, a},
        {a, -1, hidden},  {hidden, -1, hidden},
        {c, 1, c},        {"/elsewhere/x.wav", 1, hidden},
        {"", -1, hidden},
    };

    for (const auto& k : cases)
    {
        BrowserBench bench (folder.folder.getFullPathName(), {{"nudge_buttons", true}});
        bench.setValue (k.start);
        // The casts give both branches the common type juce::Button*. Calling the listener method
        // directly makes the step synchronous, so the store can be checked at once.
        bench.browser->buttonClicked (k.step > 0 ? (juce::Button*) &bench.browser->getNextButton()
                                                 : (juce::Button*) &bench.browser->getPreviousButton());
        EXPECT_EQ (bench.value(), k.expected) << k.start << " " << k.step;
        EXPECT_EQ (bench.browser->getMenuButton().getButtonText(),
                   XciFileBrowser::getDisplayName (k.expected, false));
    }
}

TEST (FileBrowser, MissingOrEmptyFoldersOfferOnlyTheFixedItems)
{
    TemporaryFolder empty {}, other {"file.wav"};
    // An empty folder, a path that does not exist, an empty name and a path to a file instead of a
    // folder must all behave alike: no entries, no error.
    const juce::String folders[] = {empty.folder.getFullPathName(), "/no/such/folder/here", "",
                                    other.path ("file.wav")};

    for (const auto& folder : folders)
    {
        BrowserBench bench (folder, {{"allow_add_file", true}});
        bench.setValue ("/kept.wav");
        EXPECT_EQ (bench.menuItems().joinIntoString ("|"), "1:Off|2:Choose File...") << folder;
        bench.browser->nudge (1);
        bench.browser->nudge (-1);
        EXPECT_EQ (bench.value(), "/kept.wav") << folder;
        // Result 2 is the Choose File... item and 0 is what a JUCE menu reports when dismissed;
        // neither may alter the stored path by itself.
        bench.browser->handleMenuResult (2);
        bench.browser->handleMenuResult (0);
        EXPECT_EQ (bench.value(), "/kept.wav") << folder;
    }

    BrowserBench unbound (empty.folder.getFullPathName(), {}, false);
    EXPECT_TRUE (unbound.menuItems().isEmpty()) << "no Off item without a bound on";
}

TEST (FileBrowser, MenuChoosesAFileOrSwitchesOff)
{
    TemporaryFolder folder {"Snare.wav", "kick.wav"};
    BrowserBench bench (folder.folder.getFullPathName(), {{"capitalize", true}});
    // Files are numbered from 3 even when Choose File... is absent, because ids 1 and 2 stay
    // reserved for the fixed items. Sorting ignores case, which puts kick.wav before Snare.wav.
    EXPECT_EQ (bench.menuItems().joinIntoString ("|"), "1:Off|3:KICK|4:SNARE");

    // Id 4 is the second file (4 - 3 = index 1). Capitalizing affects only the shown text; the
    // stored path keeps its own case.
    bench.browser->handleMenuResult (4);
    EXPECT_EQ (bench.value(), folder.path ("Snare.wav"));
    EXPECT_TRUE ((bool) bench.fb()["on"]) << "choosing a file switches on";
    EXPECT_EQ (bench.browser->getMenuButton().getButtonText(), "SNARE");

    // Switching off leaves the path in the store, which is why setting on again below brings back
    // SNARE without a new choice.
    bench.browser->handleMenuResult (1);
    EXPECT_FALSE ((bool) bench.fb()["on"]);
    EXPECT_EQ (bench.browser->getMenuButton().getButtonText(), "Off");
    EXPECT_EQ (bench.value(), folder.path ("Snare.wav"));

    bench.fb().setProperty ("on", true, nullptr);
    EXPECT_EQ (bench.browser->getMenuButton().getButtonText(), "SNARE");
}

TEST (FileBrowser, OnOffButtonSwitchesTheBoundState)
{
    TemporaryFolder folder {"a.wav"};
    BrowserBench bench (folder.folder.getFullPathName(), {{"on_off_button", true}});
    auto& onOff = bench.browser->getOnOffButton();
    EXPECT_EQ (onOff.getButtonText(), "ON");
    EXPECT_EQ (onOff.getParentComponent(), bench.browser);
    EXPECT_EQ (bench.menuItems().joinIntoString ("|"), "3:a") << "the button replaces the Off item";

    bench.browser->buttonClicked (&onOff);
    EXPECT_TRUE ((bool) bench.fb()["on"]);
    EXPECT_TRUE (onOff.getToggleState());
    // The binding works both ways: a change made in the store must reach the button's toggle state
    // too.
    bench.fb().setProperty ("on", false, nullptr);
    EXPECT_FALSE (onOff.getToggleState());

    bench.node.setAttribute ("on_off_button_label", "Use");
    EXPECT_EQ (onOff.getButtonText(), "Use");
    // Attribute changes after the build apply at once. The button is only taken out of its parent,
    // so the reference to it remains valid.
    bench.node.setAttribute ("on_off_button", false);
    EXPECT_EQ (onOff.getParentComponent(), nullptr);
}

TEST (FileBrowser, LaysOutTheButtonsInARow)
{
    // The on/off button's width depends on its label, so the expected bounds are derived from the
    // measured text width, rounded up to whole pixels.
    const int t = (int) std::ceil (juce::Font (12.0f).getStringWidthFloat ("ON"));

    struct Case
    {
        bool nudge, onOff;
        juce::Rectangle<int> menu, previous, next, onOffBounds;
    };

    // Parts are 2 pixels apart and end at x = 200. With nudge buttons alone these are 24-pixel
    // squares: 148 + 2 = 150 and 174 + 2 = 176. The on/off button takes t + 28 pixels and makes
    // the other parts 20 high, 2 from the top. With t = 20 and everything shown, the menu spans 50
    // to 156 and the nudge buttons start at 158 and 180.
    const Case cases[] = {
        {true, false, {0, 0, 148, 24}, {150, 0, 24, 24}, {176, 0, 24, 24}, {}},
        {false, true, {t + 30, 2, 200 - t - 30, 20}, {}, {}, {0, 0, t + 28, 24}},
        {true,
         true,
         {t + 30, 2, 200 - t - 30 - 44, 20},
         {200 - 42, 2, 20, 20},
         {180, 2, 20, 20},
         {0, 0, t + 28, 24}},
        {false, false, {0, 0, 200, 24}, {}, {}, {}},
    };

    for (const auto& c : cases)
    {
        BrowserBench bench ("", {{"nudge_buttons", c.nudge}, {"on_off_button", c.onOff}});
        auto* browser = bench.browser;
        EXPECT_EQ (browser->getMenuButton().getBounds(), c.menu) << c.nudge << c.onOff;
        EXPECT_EQ (browser->getNextButton().getParentComponent() != nullptr, c.nudge);

        if (c.nudge)
        {
            EXPECT_EQ (browser->getPreviousButton().getBounds(), c.previous);
            EXPECT_EQ (browser->getNextButton().getBounds(), c.next);
        }

        if (c.onOff)
        {
            EXPECT_EQ (browser->getOnOffButton().getBounds(), c.onOffBounds);
        }
    }
}

TEST (FileBrowser, FileDragsAreTakenOnlyWhenAddingFilesIsAllowed)
{
    for (bool allow : {false, true})
    {
        BrowserBench bench ("", {{"allow_add_file", allow}});
        auto* browser = bench.browser;
        EXPECT_EQ (browser->isInterestedInFileDrag ({"/a.wav"}), allow);
        EXPECT_TRUE (browser->getFileExtensions().contains ("*.wav"));

        // The hover callback tints whatever allow_add_file says; the permission is enforced
        // earlier, by isInterestedInFileDrag().
        browser->fileDragEnter ({"/a.wav"}, 1, 1);
        EXPECT_TRUE (browser->isDragHovering());
        const auto tinted = paintToImage (*browser).getPixelAt (100, 12);
        browser->fileDragExit ({"/a.wav"});
        EXPECT_FALSE (browser->isDragHovering());
        EXPECT_NE (tinted, paintToImage (*browser).getPixelAt (100, 12));
    }
}

TEST (FileBrowser, ADropOnTheDesktopWindowClearsTheDragTint)
{
    if (! desktopWindowsAvailable())
        GTEST_SKIP() << "no display";

    BrowserBench bench ("", {{"allow_add_file", true}});
    auto* browser = bench.browser;
    const auto untinted = paintToImage (*browser).getPixelAt (100, 12);

    // The window system's drag messages, as the peer of a real window gets them.
    bench.holder.addToDesktop (0);
    bench.holder.setVisible (true);
    auto* peer = bench.holder.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::ComponentPeer::DragInfo drag;
    drag.files.add ("/tmp/a.wav");
    // The peer expects positions relative to the window's component, here the holder, so the
    // browser's bounds within its parent can be used directly.
    drag.position = browser->getBounds().getCentre();

    // The exit runs first and must leave the widget ready for a second drag, which then ends in a
    // drop.
    for (const bool drop : {false, true})
    {
        SCOPED_TRACE (drop ? "drop" : "exit");
        EXPECT_TRUE (peer->handleDragMove (drag));
        EXPECT_TRUE (browser->isDragHovering());
        EXPECT_NE (untinted, paintToImage (*browser).getPixelAt (100, 12));

        if (drop)
            peer->handleDragDrop (drag);
        else
            peer->handleDragExit (drag);

        // JUCE delivers a drop through a posted message, so without running the queue the drop
        // would not have reached the widget yet.
        ovftest::dispatchPendingMessages();
        EXPECT_FALSE (browser->isDragHovering());
        EXPECT_EQ (untinted, paintToImage (*browser).getPixelAt (100, 12));
    }

    bench.holder.removeFromDesktop();
}
