/*
 * Shows one configuration target's library as a folder tree beside a list of presets, and turns
 * clicks and drags into preset loads and file operations. Selecting a tree item calls
 * ListView::setFolder, which refills the list and selects the matching tree item in turn, with
 * settingFolder stopping the loop. File operations get a context built by the list view and are
 * kept in its pending list, which has to be emptied before the view or the dialogs they use go
 * away. A library change reaches ListView::refresh through the trigger, which lists the files
 * again and rebuilds the tree.
 */
#include "configuration_view_manager.h"

#include "FileBrowserLauncher.h"

#include <ovf_plugin/interthread/MessageRouter.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/xci/XciFactoryMap.h>

namespace ovf
{

namespace
{
// Shared by the drags of the tree and of the list. It only marks a drag as coming from such a
// view; the files themselves are read from the current selection on drop.
const char* const fileItemDescription = "FileItem";
const juce::Colour frameColour {0xff2e2d2c};
const juce::Colour selectionColour {0xff884c4f};

const XciRegistration<XciConfigurationManagerView> registration ("configuration_manager_view");

bool isFileItemDrag (const juce::DragAndDropTarget::SourceDetails& details)
{
    return details.description.isString() && details.description.toString() == fileItemDescription;
}
} // namespace

//==============================================================================
XciConfigurationManagerView::LibraryFileOperations::LibraryFileOperations (LibraryFile::Ptr nodeToUse,
                                                                           ListView& ownerView)
    : node (std::move (nodeToUse)), owner (ownerView)
{
}

void XciConfigurationManagerView::LibraryFileOperations::showFileMenu()
{
    if (node == nullptr)
        return;

    // The row or item may be rebuilt while the menu is open; the view and the
    // node are what the choice needs.
    juce::Component::SafePointer<ListView> view (&owner);
    LibraryFile::Ptr chosen = node;

    LibraryFileMenu::create (*node).showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                                                   [view, chosen] (int itemId)
                                                   {
                                                       // The context is made when the choice arrives, not
                                                       // when the menu opens, so it carries the dialogs in
                                                       // use at that moment.
                                                       if (auto* v = view.getComponent())
                                                           LibraryFileMenu::handleChoice (
                                                               itemId, chosen, v->makeOperationContext(),
                                                               v->getPendingOperations());
                                                   });
}

//==============================================================================
XciConfigurationManagerView::View::View (XciConfigurationManagerView& owningManager,
                                         ConfigurationTarget& shown)
    : manager (owningManager), target (shown)
{
}

// A derived view whose operations use its own members has to clear them in its own destructor, as
// ListView does: those members are already gone when this one runs.
XciConfigurationManagerView::View::~View()
{
    pendingOperations.clear();
}

void XciConfigurationManagerView::View::startOperation (std::unique_ptr<LibraryOperation> operation)
{
    pendingOperations.add (std::move (operation));
}

//==============================================================================
XciConfigurationManagerView::LibraryFileTreeItem::LibraryFileTreeItem (LibraryFile::Ptr folderNode,
                                                                       ListView& view)
    : LibraryFileOperations (std::move (folderNode), view)
{
    // Read at construction, before the item is opened, so that mightContainSubItems can answer
    // without creating any child items.
    if (node != nullptr)
        node->getChildFolders (subFolders);
}

bool XciConfigurationManagerView::LibraryFileTreeItem::mightContainSubItems()
{
    return ! subFolders.isEmpty();
}

juce::String XciConfigurationManagerView::LibraryFileTreeItem::getUniqueName() const
{
    if (node == nullptr)
        return {};

    const auto path = node->getFullPathName();
    // The tree stores and restores openness by this name, so it must stay the same when the item
    // is rebuilt for the same folder. The plain name stands in for a node that has no path.
    return path.isNotEmpty() ? path : node->getName();
}

// Child items are created on opening, one level at a time. Closing leaves them in place, and the
// next opening replaces them with a fresh listing.
void XciConfigurationManagerView::LibraryFileTreeItem::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen || node == nullptr)
        return;

    subFolders.clear();
    node->getChildFolders (subFolders);
    clearSubItems();

    // The tree item takes ownership of what addSubItem receives, and clearSubItems deletes it
    // again.
    for (auto* folder : subFolders)
        addSubItem (new LibraryFileTreeItem (folder, owner));
}

int XciConfigurationManagerView::LibraryFileTreeItem::getItemHeight() const
{
    return owner.getManager().getRowHeight();
}

void XciConfigurationManagerView::LibraryFileTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (selectionColour);

    g.setColour (brightGrey);
    g.setFont (12.0f);
    g.drawText (node != nullptr ? node->getDisplayName() : juce::String(), 5, 0, width, height,
                juce::Justification::centredLeft, false);
}

void XciConfigurationManagerView::LibraryFileTreeItem::itemClicked (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showFileMenu();
}

void XciConfigurationManagerView::LibraryFileTreeItem::itemSelectionChanged (bool isNowSelected)
{
    // Only gaining the selection matters: when the selection moves, the item losing it must not
    // change the folder shown.
    if (isNowSelected)
        owner.setFolder (node);
}

juce::var XciConfigurationManagerView::LibraryFileTreeItem::getDragSourceDescription()
{
    return fileItemDescription;
}

LibraryFile::Ptr XciConfigurationManagerView::LibraryFileTreeItem::getDropFolder() const
{
    if (node == nullptr)
        return nullptr;

    // For a file the target is its parent, which may be null, so callers test the result.
    return node->isDirectory() ? node : node->getParent();
}

bool XciConfigurationManagerView::LibraryFileTreeItem::isInterestedInDragSource (
    const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto folder = getDropFolder();
    // The folder is tested first, since the later checks need one. A missing or read-only folder
    // refuses the drag before anything is dropped.
    return folder != nullptr && folder->exists() && ! folder->isReadOnly() && isFileItemDrag (details);
}

void XciConfigurationManagerView::LibraryFileTreeItem::itemDropped (
    const juce::DragAndDropTarget::SourceDetails& details, int)
{
    if (! isFileItemDrag (details))
        return;

    auto* source = details.sourceComponent.get();
    LibraryFile::List sources;

    // The drag may start at the list or tree itself or at a component inside it, hence both tests.
    // With neither as its source, the list of sources stays empty.
    if (source == &owner.getListBox() || owner.getListBox().isParentOf (source))
        sources = owner.getSelectedFiles();
    else if (source == &owner.getTree() || owner.getTree().isParentOf (source))
        sources = owner.getTree().getSelectedNodes();

    // The move refreshes the tree, which deletes this item: nothing of it is
    // used once the operation has started.
    auto& view = owner;
    // The last argument separates the two kinds of drop: false here moves items within the
    // library, true in filesDropped copies files from outside. The drop folder is worked out now,
    // while this item still exists.
    auto operation =
        std::make_unique<MoveOperation> (view.makeOperationContext(), sources, getDropFolder(), false);
    view.startOperation (std::move (operation));
}

bool XciConfigurationManagerView::LibraryFileTreeItem::isInterestedInFileDrag (const juce::StringArray& files)
{
    const auto folder = getDropFolder();

    if (folder == nullptr || ! folder->exists() || folder->isReadOnly())
        return false;

    const auto& extension = owner.getTarget().getExtension();

    // One path with another ending refuses the whole drag: with three files of which one does not
    // match, none is accepted. The comparison is case-sensitive.
    for (const auto& path : files)
        if (! path.endsWith (extension))
            return false;

    return true;
}

void XciConfigurationManagerView::LibraryFileTreeItem::filesDropped (const juce::StringArray& files, int)
{
    LibraryFile::List sources;

    // A juce::File needs an absolute path, so other strings are skipped.
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path))
            sources.add (new LibraryDiskFile (juce::File (path), nullptr));

    // As above: this item may be gone once the copy has run.
    auto& view = owner;
    auto operation =
        std::make_unique<MoveOperation> (view.makeOperationContext(), sources, getDropFolder(), true);
    view.startOperation (std::move (operation));
    view.refresh();
}

// Works down from this item, at each level entering only the branch that contains the folder. For
// a folder C inside B inside A, it opens the root, A and B, then selects C.
bool XciConfigurationManagerView::LibraryFileTreeItem::selectFolder (const LibraryFile::Ptr& folder)
{
    if (node == nullptr || folder == nullptr)
        return false;

    if (node->isSameAs (folder))
    {
        // The second argument deselects the other items, so a single folder stays selected.
        setSelected (true, true);
        return true;
    }

    if (! folder->isAChildOf (node))
        return false;

    // Has to come before the loop: the sub-items do not exist until itemOpennessChanged has
    // created them.
    setOpen (true);

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* item = dynamic_cast<LibraryFileTreeItem*> (getSubItem (i)))
            if (item->selectFolder (folder))
                return true;

    return false;
}

//==============================================================================
XciConfigurationManagerView::FolderTree::FolderTree (ListView& ownerView, ConfigurationTarget& shown)
    : rootNode (shown.getSuperRoot()), owner (ownerView), target (shown)
{
    setIndentSize (10);
    // With the root hidden, its child folders become the top rows. They show only while the root
    // is open, which is why buildRoot opens it.
    setRootItemVisible (false);
    buildRoot();
}

XciConfigurationManagerView::FolderTree::~FolderTree()
{
    // The tree view does not own its root item, so it has to let go of it before rootItem is
    // destroyed.
    setRootItem (nullptr);
}

void XciConfigurationManagerView::FolderTree::buildRoot()
{
    auto newRoot = std::make_unique<LibraryFileTreeItem> (rootNode, owner);
    // The view is switched to the new item before the move assignment deletes the old one, so it
    // does not point at a deleted root.
    setRootItem (newRoot.get());
    rootItem = std::move (newRoot);
    rootItem->setOpen (true);
}

void XciConfigurationManagerView::FolderTree::refresh()
{
    // Has to be taken before buildRoot discards the items that know which folders are open. The
    // argument true includes the scroll position.
    const auto openness = getOpennessState (true);

    // The root is fetched again, so the new items do not depend on nodes from the earlier listing.
    rootNode = target.getSuperRoot();
    buildRoot();

    // Each pass can open one more level of the folders that were open.
    if (openness != nullptr)
        for (int i = 0; i < 10; ++i)
            restoreOpennessState (*openness, false);
}

void XciConfigurationManagerView::FolderTree::selectFolder (const LibraryFile::Ptr& folder)
{
    // A folder that is no longer in the tree, or a null one, leaves nothing selected rather than
    // the previous folder.
    if (rootItem == nullptr || ! rootItem->selectFolder (folder))
        clearSelectedItems();
}

LibraryFile::List XciConfigurationManagerView::FolderTree::getSelectedNodes() const
{
    LibraryFile::List nodes;

    for (int i = 0; i < getNumSelectedItems(); ++i)
        if (auto* item = dynamic_cast<LibraryFileTreeItem*> (getSelectedItem (i)))
            if (item->getNode() != nullptr)
                nodes.add (item->getNode());

    return nodes;
}

//==============================================================================
XciConfigurationManagerView::LibraryFileListItem::LibraryFileListItem (ListView& view)
    : LibraryFileOperations (nullptr, view)
{
    // Clicks belong to the list box, which selects, drags and opens rows.
    setInterceptsMouseClicks (false, false);
}

void XciConfigurationManagerView::LibraryFileListItem::setSelected (bool shouldBeSelected)
{
    // The list box refreshes rows often; repainting is needed only when the state really changes.
    if (selected != shouldBeSelected)
    {
        selected = shouldBeSelected;
        repaint();
    }
}

void XciConfigurationManagerView::LibraryFileListItem::paint (juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();

    if (selected)
    {
        fillVerticalGradient (g, getLocalBounds().toFloat(), selectionColour);
        g.fillRect (getLocalBounds());
    }

    const bool isFolder = node != nullptr && node->isDirectory();
    g.setColour (brightGrey.withMultipliedBrightness (isFolder ? 0.7f : 1.0f));
    // The dot is inset by 5 pixels: in a row 16 high it is 6 across, from 5 to 11, and the text
    // starts at 16. Folders get the same dot at 70 percent brightness.
    g.fillEllipse (5.0f, 5.0f, (float) (height - 10), (float) (height - 10));
    g.drawText (node != nullptr ? node->getDisplayName() : juce::String(), height, 0,
                juce::jmax (width - height, 0), height, juce::Justification::centredLeft, false);
}

//==============================================================================
XciConfigurationManagerView::ListView::ListView (XciConfigurationManagerView& owningManager,
                                                 ConfigurationTarget& shown)
    : View (owningManager, shown), trigger (shown, [this] { refresh(); }), tree (*this, shown)
{
    addAndMakeVisible (tree);
    addAndMakeVisible (listBox);
    listBox.setModel (this);
    listBox.setRowHeight (juce::jmax (1, manager.getRowHeight()));
    // Transparent, so that the "Empty Folder" text painted by the view behind the list shows
    // through.
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour (0x00000000));

    // Selecting the first visible folder runs setFolder through itemSelectionChanged and so fills
    // the list. It comes last because setFolder uses the list box and its model. An empty tree has
    // no row 0, and the view then starts without a folder.
    if (auto* first = tree.getItemOnRow (0))
        first->setSelected (true, true);
}

XciConfigurationManagerView::ListView::~ListView()
{
    // Pending operations go first, while the tree, the list and the dialogs they may use still
    // exist. The list box then loses its model, so it cannot call back into a view that is being
    // destroyed.
    pendingOperations.clear();
    listBox.setModel (nullptr);
}

void XciConfigurationManagerView::ListView::setFolder (LibraryFile::Ptr newFolder)
{
    // Selecting the folder's tree item reports the selection back here.
    if (settingFolder)
        return;

    const juce::ScopedValueSetter<bool> guard (settingFolder, true);

    // Listing the same folder again, as refresh does, keeps the selected rows; only a different or
    // null folder clears them.
    if (folder == nullptr || newFolder == nullptr || ! folder->isSameAs (newFolder))
        listBox.deselectAllRows();

    folder = newFolder;
    // The files must be complete before updateContent, which makes the list box ask for the row
    // count and the row components.
    files.clear();

    if (folder != nullptr)
        folder->getChildFiles (files, target.getExtension());

    listBox.updateContent();
    // Needed when the folder was opened from the list, because the tree still shows the old
    // selection. When the tree started the change, its item is already selected.
    tree.selectFolder (folder);
    repaint();
}

// The files are listed again first, then the tree is rebuilt. The new tree items start unselected,
// because the openness is restored without the selection, so the folder has to be selected again.
void XciConfigurationManagerView::ListView::refresh()
{
    setFolder (folder);
    tree.refresh();

    // The guard inside setFolder ended when it returned. Without this one, selecting the item
    // would call setFolder again and list the files a second time.
    const juce::ScopedValueSetter<bool> guard (settingFolder, true);
    tree.selectFolder (folder);
}

void XciConfigurationManagerView::ListView::resized()
{
    const auto width = getWidth(), height = getHeight();
    // A width of 300 gives a third of 100: the tree covers 0 to 95, the list 105 to 300, and paint
    // draws the dividing line at 99 in the gap. Below a third of 6 the tree gets no width, so no
    // size turns negative.
    const auto third = width / 3;

    tree.setBounds (0, 0, third < 6 ? 0 : third - 5, height);
    listBox.setBounds (third + 5, 0, juce::jmax (width - third - 5, 0), height);
}

void XciConfigurationManagerView::ListView::paint (juce::Graphics& g)
{
    if (files.isEmpty())
    {
        g.setColour (standardGrey);
        g.drawText ("Empty Folder", listBox.getBounds(), juce::Justification::centred, true);
    }

    const auto x = (float) (tree.getRight() + 4);
    g.setColour (frameColour);
    g.drawLine (x, 0.0f, x, (float) getHeight(), 2.0f);
}

int XciConfigurationManagerView::ListView::getNumRows()
{
    return files.size();
}

juce::Component* XciConfigurationManagerView::ListView::refreshComponentForRow (int row, bool isSelected,
                                                                                juce::Component* existing)
{
    // The list box hands over ownership of the existing component and expects one to keep, or
    // null. A row of our type is reused; any other is deleted here, since the failed cast left the
    // pointer empty.
    std::unique_ptr<LibraryFileListItem> item (dynamic_cast<LibraryFileListItem*> (existing));

    if (item == nullptr)
        delete existing;

    // Rows past the end get no component, and a reused item is deleted as the pointer goes out of
    // scope.
    if (! juce::isPositiveAndBelow (row, files.size()))
        return nullptr;

    if (item == nullptr)
        item = std::make_unique<LibraryFileListItem> (*this);

    // A reused component may have shown another row, so its node and selection are both set again.
    item->setNode (files[row]);
    item->setSelected (isSelected);
    item->repaint();
    return item.release();
}

void XciConfigurationManagerView::ListView::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;

    // The menu belongs to the row's component, which carries the node.
    if (auto* item = dynamic_cast<LibraryFileListItem*> (listBox.getComponentForRowNumber (row)))
        item->showFileMenu();
}

void XciConfigurationManagerView::ListView::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    openRow (row);
}

void XciConfigurationManagerView::ListView::openRow (int row)
{
    // Held by its own pointer, because setFolder clears files and might otherwise release the node
    // in use.
    const LibraryFile::Ptr file = files[row];

    if (file == nullptr)
        return;

    if (file->isDirectory())
    {
        listBox.deselectAllRows();
        setFolder (file);
        return;
    }

    target.loadPreset (file);
}

juce::var XciConfigurationManagerView::ListView::getDragSourceDescription (const juce::SparseSet<int>&)
{
    return fileItemDescription;
}

// The callbacks may run after the view has gone, so they hold a safe pointer and then do nothing.
// The dialog parent and the dialogs are passed as plain pointers; pending operations are therefore
// cleared before either is destroyed.
LibraryOperationContext XciConfigurationManagerView::ListView::makeOperationContext()
{
    juce::Component::SafePointer<ListView> self (this);

    LibraryOperationContext context;
    context.dialogParent = this;
    context.dialogs = manager.getDialogs();
    context.extension = target.getExtension();
    context.refresh = [self]
    {
        if (auto* view = self.getComponent())
            view->refresh();
    };
    context.postError = [self] (const juce::String& text)
    {
        if (auto* view = self.getComponent())
            view->getManager().postError (text);
    };
    context.reveal = [self] (const juce::File& file)
    {
        if (auto* view = self.getComponent())
            view->getManager().reveal (file);
    };
    return context;
}

LibraryFile::List XciConfigurationManagerView::ListView::getSelectedFiles() const
{
    LibraryFile::List selected;
    const auto rows = listBox.getSelectedRows();

    // The set is indexed by position, not by row: with rows 1 and 4 selected its size is 2 and
    // rows[1] is 4.
    for (int i = 0; i < rows.size(); ++i)
        if (auto* file = files[rows[i]].get())
            selected.add (file);

    return selected;
}

//==============================================================================
XciConfigurationManagerView::XciConfigurationManagerView (const ObjConfig& buildContext)
    : XmlComponentInterface (buildContext)
{
    definition->declareAttribute ("row_height", 16, "Height of the rows of the tree and the list");

    // May be null when no such target is registered. The window then has no list view until
    // openWithInstanceTag finds a target.
    target = findTarget ("plugin_presets");

    holder.addAndMakeVisible (this);
    holder.heldComponent = this;

    // Without a router nothing opens the window by message, and postError drops its text.
    if (config.messageRouter != nullptr)
    {
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messageHandler->addHandler (MessageNames::notifyOpenPresetManagerWithInstanceTag,
                                    [this] (const Msg& message)
                                    { openWithInstanceTag (message.payload.toString()); });
    }

    holder.resized();

    if (target != nullptr)
        holder.title = target->getDisplayName();

    holder.setFrameColour (frameColour.withMultipliedBrightness (0.2f));

    dialogs = makeEditorLibraryDialogs();
    revealLauncher = [] (const juce::File& file) { revealInFileBrowser (file); };

    buildListView();
}

XciConfigurationManagerView::~XciConfigurationManagerView()
{
    // The list view goes first because it refers back to this object and its operations use the
    // dialogs. This component then leaves the holder, a member that is destroyed later, and the
    // handler whose callback captures this is released.
    listView.reset();
    holder.removeChildComponent (this);
    messageHandler.reset();
}

juce::Component* XciConfigurationManagerView::getComponent()
{
    return &holder;
}

void XciConfigurationManagerView::configure()
{
    const auto requested = (double) definition->getAttribute ("row_height");
    // Exactly 8 falls back to 16, while 8.5 passes the test and is cut to 8.
    rowHeight = requested > 8.0 ? (int) requested : 16;

    if (listView != nullptr)
    {
        listView->getListBox().setRowHeight (juce::jmax (1, rowHeight));

        // Tree items ask for the row height themselves, so the tree only has to be told to measure
        // them again.
        if (auto* root = listView->getTree().getRootItem())
            root->treeHasChanged();
    }
}

void XciConfigurationManagerView::resized()
{
    if (listView != nullptr)
        listView->setBounds (getLocalBounds());
}

void XciConfigurationManagerView::openWithInstanceTag (const juce::String& instanceTag)
{
    auto* requested = findTarget (instanceTag);

    if (requested == nullptr)
        return;

    // Asking for the target already shown keeps its list view, with its folder, selection and
    // pending operations, and merely brings the window up.
    if (requested != target || listView == nullptr)
    {
        target = requested;
        // The old view is removed before its successor is built, so the two never exist side by
        // side.
        listView.reset();
        buildListView();
    }

    holder.setVisible (true);
    holder.title = target->getDisplayName();
    holder.repaint();
}

void XciConfigurationManagerView::setDialogs (std::unique_ptr<LibraryDialogs> newDialogs)
{
    // Questions already open belong to the old dialogs' owner.
    if (listView != nullptr)
        listView->getPendingOperations().clear();

    dialogs = std::move (newDialogs);
}

void XciConfigurationManagerView::setRevealLauncher (std::function<void (const juce::File&)> launcher)
{
    revealLauncher = std::move (launcher);
}

void XciConfigurationManagerView::reveal (const juce::File& file)
{
    // An empty function is allowed and turns revealing off; calling it unchecked would throw.
    if (revealLauncher)
        revealLauncher (file);
}

void XciConfigurationManagerView::postError (const juce::String& text)
{
    if (config.messageRouter != nullptr)
        postErrorMessage (config.messageRouter->getRouter(), text);
}

ConfigurationTarget* XciConfigurationManagerView::findTarget (const juce::String& instanceTag) const
{
    if (config.configurationTargets == nullptr)
        return nullptr;

    // The tag must match exactly, and the first target carrying it wins. Null entries are skipped.
    for (auto* candidate : *config.configurationTargets)
        if (candidate != nullptr && candidate->getInstanceTag() == instanceTag)
            return candidate;

    return nullptr;
}

void XciConfigurationManagerView::buildListView()
{
    // Leaves listView null, which is why the other methods test it before use.
    if (target == nullptr)
        return;

    listView = std::make_unique<ListView> (*this, *target);
    addAndMakeVisible (*listView);
    // Called by hand: this component may already have its final size, in which case no resize
    // would follow and the new view would stay without bounds.
    resized();
}

} // namespace ovf
