/*
 * Tests the preset manager view from end to end: built from a definition, opened by a message,
 * browsed, changed through its menu and by drops, and refreshed when the library changes. The
 * fixture works on real files, builds the view through XciBuilder on the processor's message
 * router, and collects reported errors and revealed paths in lists. Tree and list are turned into
 * strings such as "User Presets * | Factory Presets" for comparison. A test calls build and then
 * open before it reads the views, and it has to fetch tree items again after a refresh.
 */
#include "PresetTargetFixture.h"

#include "../support/StubEditor.h"

#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/lookandfeel/GenericDialog.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/presets/configuration_view_manager.h>
#include <ovf_plugin/xci/XciBuilder.h>

using ovftest::PresetTargetFixture;

// Silences deprecation warnings up to the matching end macro at the bottom, which restores the
// earlier warning state; the two have to stay paired.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using Manager = ovf::XciConfigurationManagerView;

namespace
{
/** Answers every name prompt with the name it was given. */
class NamingDialogs : public ovf::LibraryDialogs
{
public:
    explicit NamingDialogs (juce::String nameToGive) : name (std::move (nameToGive)) {}

    // The answer is given before this returns, so the operation runs inside the menu call and a
    // test can check the disk straight away. The empty component takes the place of the dialog
    // that a real prompt would hand back.
    std::unique_ptr<juce::Component> askForName (juce::Component&, const juce::String&, const juce::String&,
                                                 const juce::String&, NameAnswer answer) override
    {
        answer (true, name);
        return std::make_unique<juce::Component>();
    }

    // Takes the first button for any question, again without waiting.
    std::unique_ptr<juce::Component> askQuestion (juce::Component&, const juce::String&,
                                                  const juce::StringArray&, int, ButtonAnswer answer) override
    {
        answer (0);
        return std::make_unique<juce::Component>();
    }

private:
    juce::String name;
};

class ConfigurationManagerViewTest : public PresetTargetFixture
{
protected:
    void TearDown() override
    {
        // The widgets in the builder and the error handler both use the proxy, and the proxy uses
        // the processor's router. Each is therefore released before what it depends on, with the
        // base fixture last.
        builder.reset();
        errorHandler.reset();
        proxy.reset();
        PresetTargetFixture::TearDown();
    }

    /** Builds the manager from a definition into a 285 x 522 editor, the way
        every editor definition holds it. */
    Manager& build (const std::function<void (ovf::UiDefinition&)>& edit = {})
    {
        // The proxy is built on the processor's router, so the processor has to exist first.
        makeProcessor();
        proxy = std::make_unique<ovf::MessageRouterProxy> (processor->getMessageRouter());
        errorHandler = std::make_unique<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> (*proxy);
        // Errors arrive as messages. Keeping their text lets a test check the wording, and also
        // that none came.
        errorHandler->addHandler (ovf::MessageNames::notifyError,
                                  [this] (const ovf::Msg& m) { errors.add (m.payload.toString()); });

        ovf::UiDefinition object (definition, "Main Preset Manager", "configuration_manager_view",
                                  "0, 0, parent.width, parent.height");
        object.setAttribute ("visible", false);

        // Runs before the interface is built, so attributes set by a test are already in place
        // when the view is made.
        if (edit)
            edit (object);

        ovf::ObjConfig base;
        // base only borrows the proxy and the processor's targets, and TearDown keeps both alive
        // until the builder is gone.
        base.messageRouter = proxy.get();
        base.configurationTargets = &processor->configurationTargets;
        builder = std::make_unique<ovf::XciBuilder>();
        builder->buildInterface (base, editor.holder, definition);

        // The definition holds a single object, so the first widget is the manager. It belongs to
        // the builder, and the returned reference is good until TearDown resets that.
        auto* manager = dynamic_cast<Manager*> (builder->getWidgets().front().get());
        // Records the path in place of opening the system's file browser.
        manager->setRevealLauncher ([this] (const juce::File& f) { revealed.add (f.getFullPathName()); });
        return *manager;
    }

    void open (const juce::String& tag = "plugin_presets")
    {
        proxy->dispatch (ovf::MessageNames::notifyOpenPresetManagerWithInstanceTag, tag);
    }

    // Keeps the list's own order, so a comparison checks the sorting as well as the content.
    static juce::String listed (Manager& manager)
    {
        juce::StringArray names;

        for (auto* file : manager.getListView()->getFiles())
            names.add (file->getName());

        return names.joinIntoString (" | ");
    }

    /** The tree's rows as display names, indented by depth, the selected one starred. */
    static juce::String treeRows (Manager& manager)
    {
        juce::StringArray rows;
        auto& tree = manager.getListView()->getTree();

        // Rows inside closed folders are not counted, so the text also tells which folders are
        // open.
        for (int i = 0; i < tree.getNumRowsInTree(); ++i)
        {
            auto* item = dynamic_cast<Manager::LibraryFileTreeItem*> (tree.getItemOnRow (i));
            int depth = 0;

            // Counts the steps up to the root item: a location directly below it has depth 0, and
            // Soft in User Presets/Pads has depth 2. The root must not be a row itself, because
            // the walk would then start above it and run into a null parent.
            for (auto* parent = item->getParentItem(); parent != tree.getRootItem();
                 parent = parent->getParentItem())
                ++depth;

            rows.add (juce::String::repeatedString (" ", depth) + item->getNode()->getDisplayName() +
                      (item->isSelected() ? " *" : ""));
        }

        return rows.joinIntoString (" | ");
    }

    /** Whether a shown child of the component is still fading in or out. */
    static bool isFading (const juce::Component& component)
    {
        // Searches all levels, but skips a hidden child with everything below it. The alpha of the
        // component passed in is not looked at.
        for (auto* child : component.getChildren())
            if (child->isVisible() && (child->getAlpha() < 1.0f || isFading (*child)))
                return true;

        return false;
    }

    juce::Image paint()
    {
        // The tree lays out its rows and the window fades in on the message loop.
        ovftest::dispatchPendingMessages();
        // A window caught partly transparent would blend with what lies behind it and spoil exact
        // colour comparisons. The dispatch after this handles whatever is still queued once the
        // fade is over.
        ovftest::pumpMessagesUntil ([this] { return ! isFading (editor); }, 5000);
        ovftest::dispatchPendingMessages();

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, false);
        return image;
    }

    /** How many pixels of the area differ from the colour. */
    static int pixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;

        // The area is in image coordinates. Points outside the image read as transparent, so they
        // count as different from an opaque colour.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) != colour ? 1 : 0;

        return count;
    }

    juce::ValueTree store {"store"};
    // Initialised from store, so store has to be declared before it; editor depends on
    // stubProcessor in the same way.
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    ovftest::StubProcessor stubProcessor;
    ovftest::StubEditor editor {stubProcessor};
    std::unique_ptr<ovf::MessageRouterProxy> proxy;
    std::unique_ptr<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> errorHandler;
    std::unique_ptr<ovf::XciBuilder> builder;
    juce::StringArray errors, revealed;
};

//==============================================================================
TEST_F (ConfigurationManagerViewTest, StaysHiddenUntilAskedAndOpensOnTheUserLocation)
{
    // b is written before A, so the order in the list has to come from sorting. Pads shows up
    // neither in the list, which holds files, nor in the tree while its parent is closed.
    writePreset (userFolder().getChildFile ("b.preset"), 0.5);
    writePreset (userFolder().getChildFile ("A.preset"), 0.5);
    userFolder().getChildFile ("Pads").createDirectory();

    auto& manager = build();
    auto& window = manager.getWindowHolder();
    EXPECT_EQ (manager.getComponent(), &window);
    EXPECT_EQ (&editor.holder, window.getParentComponent());
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (juce::String ("Plugin Presets"), window.title);
    EXPECT_EQ (juce::Colour (0xff090909), window.getFrameColour());

    // A tag that matches no target is ignored and does not open the window.
    open ("no_such_target");
    EXPECT_FALSE (window.isVisible());

    open();
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (editor.getLocalBounds(), window.getBounds());
    EXPECT_EQ (juce::Rectangle<int> (25, 45, 235, 452), manager.getBounds());

    EXPECT_EQ (juce::String ("User Presets * | Factory Presets"), treeRows (manager));
    EXPECT_EQ (juce::String ("A.preset | b.preset"), listed (manager)) << "files only, sorted";
    EXPECT_TRUE (manager.getListView()->getFolder()->isSameAs (location (0)));

    // The selected location is filled in the selection colour in the tree.
    const auto image = paint();
    // x is 60 pixels into the tree and y is 2 pixels into its first row. Rows are 16 high, so the
    // next check lands at the same place in the second row, which is not selected.
    EXPECT_EQ (juce::Colour (0xff884c4f), image.getPixelAt (25 + 60, 45 + 2));
    EXPECT_NE (juce::Colour (0xff884c4f), image.getPixelAt (25 + 60, 45 + 16 + 2));
}

TEST_F (ConfigurationManagerViewTest, FoldersWithoutPresetsShowEmptyFolder)
{
    userFolder().getChildFile ("Pads/Soft").createDirectory();
    auto& manager = build();
    open();
    auto* view = manager.getListView();
    // Moves the list box's bounds, which are relative to the view, into the editor's coordinates,
    // which are also those of the painted image.
    const auto listArea =
        view->getListBox().getBounds() + view->getScreenPosition() - editor.getScreenPosition();

    // The user folder holds nothing but a folder, which the list leaves out.
    ASSERT_EQ (0, view->getNumRows());
    const auto empty = paint();
    // The list's corner pixel serves as the background colour, so a pixel unlike it means that
    // something was written there.
    EXPECT_GT (pixelsOtherThan (empty, listArea, empty.getPixelAt (listArea.getX(), listArea.getY())), 0)
        << "\"Empty Folder\" is written where the rows would be";

    writePreset (userFolder().getChildFile ("Pads/Soft/Air.preset"), 0.5);
    view->setFolder (nodeIn (0, "Pads/Soft"));
    EXPECT_EQ (juce::String ("Air.preset"), listed (manager));
    EXPECT_EQ (juce::String ("User Presets |  Pads |   Soft * | Factory Presets"), treeRows (manager))
        << "the way to the folder opens";
}

TEST_F (ConfigurationManagerViewTest, LibraryChangesRefreshBothViewsKeepingOpenFolders)
{
    userFolder().getChildFile ("Pads/Soft").createDirectory();
    auto& manager = build();
    open();
    auto* view = manager.getListView();
    view->setFolder (nodeIn (0, "Pads/Soft"));

    writePreset (userFolder().getChildFile ("Pads/Soft/New.preset"), 0.5);
    userFolder().getChildFile ("Pads/Hard").createDirectory();
    // The message goes to the processor's router, not to the proxy, and nothing is pumped
    // afterwards: both views must be current when dispatch returns.
    processor->getMessageRouter().dispatch (ovf::MessageNames::notifyRefreshPresets);

    EXPECT_EQ (juce::String ("New.preset"), listed (manager));
    // Hard is sorted in before Soft, Pads is still open, and Soft is still the selected folder.
    EXPECT_EQ (juce::String ("User Presets |  Pads |   Hard |   Soft * | Factory Presets"),
               treeRows (manager));
}

TEST_F (ConfigurationManagerViewTest, LayoutRowHeightAndDoubleClick)
{
    writePreset (userFolder().getChildFile ("Warm Pad.preset"), 1.5);
    // The fraction is dropped, not rounded: 24.7 gives 24.
    auto& manager = build ([] (ovf::UiDefinition& object) { object.setAttribute ("row_height", 24.7); });
    open();
    auto* view = manager.getListView();

    EXPECT_EQ (24, manager.getRowHeight());
    EXPECT_EQ (24, view->getListBox().getRowHeight());
    EXPECT_EQ (24, view->getTree().getItemOnRow (0)->getItemHeight());

    struct Case
    {
        int width;
        juce::Rectangle<int> tree, list;
    };

    // The split lies at a third of the width, with 5 pixels free on each side: at 300 the tree
    // ends at 100 - 5 = 95 and the list begins at 105. At 17 the third is 5, which leaves the tree
    // no width and puts the list at 10. At 3 both widths would be negative and are held at 0.
    for (const auto& c : {Case {300, {0, 0, 95, 50}, {105, 0, 195, 50}},
                          Case {17, {0, 0, 0, 50}, {10, 0, 7, 50}}, Case {3, {0, 0, 0, 50}, {6, 0, 0, 50}}})
    {
        view->setBounds (0, 0, c.width, 50);
        EXPECT_EQ (c.tree, view->getTree().getBounds()) << c.width;
        EXPECT_EQ (c.list, view->getListBox().getBounds()) << c.width;
    }

    // Opening a row loads its preset: the stored 1.5 becomes the live width, and the live name is
    // the file name without its extension.
    view->openRow (0);
    EXPECT_EQ (1.5, liveWidth());
    EXPECT_EQ (juce::String ("Warm Pad"), liveName());

    // Changed after the build, the attribute takes effect at once, and 8 is raised to the least
    // row height of 16.
    manager.getDefinition().setAttribute ("row_height", 8);
    EXPECT_EQ (16, manager.getRowHeight());
}

TEST_F (ConfigurationManagerViewTest, DroppedPresetFilesAreCopiedIntoTheFolder)
{
    userFolder().getChildFile ("Pads").createDirectory();
    const auto desk = makeFile (library.getChildFile ("desk/Dropped.preset"), presetText (makeState (0.5)));
    auto& manager = build();
    open();
    auto* view = manager.getListView();
    // Pads becomes row 1 only once its parent is open.
    view->getTree().getItemOnRow (0)->setOpen (true);
    auto* pads = dynamic_cast<Manager::LibraryFileTreeItem*> (view->getTree().getItemOnRow (1));
    ASSERT_NE (nullptr, pads);

    struct Case
    {
        juce::StringArray files;
        bool wanted;
    };

    // Every file has to end in .preset in lower case, and one that does not makes the folder
    // refuse the whole drag. The files under /x need not exist, as their names are enough at this
    // stage.
    for (const auto& c : {Case {{desk.getFullPathName()}, true}, Case {{"/x/a.preset", "/x/b.preset"}, true},
                          Case {{"/x/a.preset", "/x/b.txt"}, false}, Case {{"/x/a.PRESET"}, false}})
        EXPECT_EQ (c.wanted, pads->isInterestedInFileDrag (c.files)) << c.files.joinIntoString (" ");

    pads->filesDropped ({desk.getFullPathName()}, 0);
    EXPECT_TRUE (userFolder().getChildFile ("Pads/Dropped.preset").existsAsFile());
    EXPECT_TRUE (desk.existsAsFile());

    // The drop refreshed the tree: its items are new, the open folder still open.
    pads = dynamic_cast<Manager::LibraryFileTreeItem*> (view->getTree().getItemOnRow (1));
    ASSERT_NE (nullptr, pads);
    EXPECT_EQ (juce::String ("Pads"), pads->getNode()->getName());

    // A folder that may not be written takes nothing.
    makeReadOnly (userFolder().getChildFile ("Pads"));
    EXPECT_FALSE (pads->isInterestedInFileDrag ({desk.getFullPathName()}));
    // A drag from the list is described by the word FileItem and the list box as its source, not
    // by a path.
    juce::DragAndDropTarget::SourceDetails fromList ("FileItem", &view->getListBox(), {});
    EXPECT_FALSE (pads->isInterestedInDragSource (fromList));
    // Refusing a drag is quiet and reports no error, unlike an operation that was tried and
    // failed.
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (ConfigurationManagerViewTest, FileMenuOperationsReachTheDiskAndTheErrorDisplay)
{
    writePreset (userFolder().getChildFile ("Warm Pad.preset"), 0.5);
    writePreset (userFolder().getChildFile ("Taken.preset"), 0.5);
    auto& manager = build();
    open();
    auto* view = manager.getListView();
    // Passes the chosen id straight to the menu's handler, so no menu has to be shown. The context
    // is made anew for each choice, after the dialogs for it have been set.
    auto choose = [view] (int id, const ovf::LibraryFile::Ptr& node)
    {
        return ovf::LibraryFileMenu::handleChoice (id, node, view->makeOperationContext(),
                                                   view->getPendingOperations());
    };

    manager.setDialogs (std::make_unique<NamingDialogs> ("Cold Pad"));
    // Files are sorted, so index 1 is Warm Pad, after Taken. Once renamed to Cold Pad it comes
    // first, and the indexes below follow that new order.
    choose (ovf::LibraryFileMenu::renameItem, view->getFiles()[1]);
    EXPECT_EQ (juce::String ("Cold Pad.preset | Taken.preset"), listed (manager)) << "the list follows";

    manager.setDialogs (std::make_unique<NamingDialogs> ("Taken"));
    // A name already in use is refused: the error is reported, and Cold Pad stays on disk under
    // its own name.
    choose (ovf::LibraryFileMenu::renameItem, view->getFiles()[0]);
    EXPECT_EQ (juce::StringArray ({"Could not rename. A file or folder with this name already exists."}),
               errors);
    EXPECT_TRUE (userFolder().getChildFile ("Cold Pad.preset").existsAsFile());

    choose (ovf::LibraryFileMenu::showInExplorerItem, view->getFiles()[1]);
    EXPECT_EQ (juce::StringArray ({userFolder().getChildFile ("Taken.preset").getFullPathName()}), revealed);

    choose (ovf::LibraryFileMenu::moveToTrashItem, view->getFiles()[1]);
    EXPECT_EQ (juce::String ("Cold Pad.preset"), listed (manager));

    // Dragging a preset onto the folder it lies in.
    view->getListBox().selectRow (0);
    auto* user = dynamic_cast<Manager::LibraryFileTreeItem*> (view->getTree().getItemOnRow (0));
    juce::DragAndDropTarget::SourceDetails fromList ("FileItem", &view->getListBox(), {});
    // The folder accepts the drag even though the preset already lies in it. The move is turned
    // down only at the drop, which adds the second error to the list.
    ASSERT_TRUE (user->isInterestedInDragSource (fromList));
    user->itemDropped (fromList, 0);
    EXPECT_EQ (
        juce::String ("Could not move or copy file. (Move destination is the same as, or inside, the source "
                      "location.)"),
        errors[1]);
}

TEST_F (ConfigurationManagerViewTest, QuestionsAreAskedInTheEditor)
{
    writePreset (userFolder().getChildFile ("Warm Pad.preset"), 0.5);
    const auto desk = makeFile (library.getChildFile ("desk/Cold Pad.preset"), "dropped");
    auto& manager = build();
    open();
    auto* view = manager.getListView();

    auto shownDialog = [this]() -> ovf::GenericDialog*
    {
        // Looks among the editor's direct children, which is what shows that a dialog opens inside
        // the editor. Hidden ones are passed over, so a dismissed dialog does not count even if it
        // still exists.
        for (auto* child : editor.getChildren())
            if (auto* dialog = dynamic_cast<ovf::GenericDialog*> (child);
                dialog != nullptr && dialog->isVisible())
                return dialog;

        return nullptr;
    };

    // No dialogs are set here, so the view's own ones ask. The call returns with the prompt still
    // open, and the answer comes later through the message loop.
    ovf::LibraryFileMenu::handleChoice (ovf::LibraryFileMenu::renameItem, view->getFiles()[0],
                                        view->makeOperationContext(), view->getPendingOperations());
    auto* prompt = shownDialog();
    ASSERT_NE (nullptr, prompt);
    ASSERT_NE (nullptr, prompt->getTextEditor());
    EXPECT_EQ (juce::String ("Warm Pad"), prompt->getTextEditor()->getText());
    prompt->getTextEditor()->setText ("Cold Pad");
    prompt->getButton (0)->triggerClick();
    // The click is only posted, so the rename happens while messages are pumped. The prompt
    // pointer should not be used after this, as answering may delete the dialog.
    ovftest::pumpMessagesUntil ([&] { return listed (manager) == "Cold Pad.preset"; });
    EXPECT_EQ (juce::String ("Cold Pad.preset"), listed (manager));
    // Kept for the end: had the drop replaced the file, it would read "dropped" instead of this
    // text.
    const auto saved = userFolder().getChildFile ("Cold Pad.preset").loadFileAsString();

    // The dropped file has the name that the preset was just given, and this clash brings up the
    // question.
    dynamic_cast<Manager::LibraryFileTreeItem*> (view->getTree().getItemOnRow (0))
        ->filesDropped ({desk.getFullPathName()}, 0);
    auto* question = shownDialog();
    ASSERT_NE (nullptr, question);
    ASSERT_EQ (5, question->getNumButtons());
    EXPECT_EQ (juce::String ("Skip"), question->getButton (3)->getButtonText());
    question->getButton (3)->triggerClick();
    ovftest::pumpMessagesUntil ([&] { return shownDialog() == nullptr; });

    EXPECT_EQ (nullptr, shownDialog());
    EXPECT_EQ (saved, userFolder().getChildFile ("Cold Pad.preset").loadFileAsString());
    EXPECT_TRUE (errors.isEmpty());
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
