#pragma once

#include "PresetFileOperations.h"
#include "configuration_target.h"

#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/lookandfeel/BasicWindowHolder.h>
#include <ovf_plugin/xci/XmlComponentInterface.h>

#include <functional>
#include <memory>

namespace ovf
{

/** The preset manager: a window over the whole editor with one configuration
    target's library as a folder tree on the left and the presets of the
    selected folder on the right. A double click loads a preset; right clicks
    open the file menu; drags move presets and folders, and preset files
    dropped from the desktop are copied in. It opens on
    "notify/open_preset_manager_with_instance_tag" and follows every library
    change of its target. Message thread only.

    The widget is the inner view; the window holder around it is what the
    builder places in the editor. */
class XciConfigurationManagerView : public XmlComponentInterface, public juce::Component
{
public:
    class ListView;

    /** What the tree items and list rows share: their node and the file menu. */
    class LibraryFileOperations
    {
    public:
        LibraryFileOperations (LibraryFile::Ptr node, ListView& owner);
        virtual ~LibraryFileOperations() = default;

        /** Drops the file menu at the mouse; the choice is handled when it closes. */
        void showFileMenu();

        const LibraryFile::Ptr& getNode() const noexcept { return node; }
        void setNode (LibraryFile::Ptr newNode) { node = std::move (newNode); }

    protected:
        LibraryFile::Ptr node;
        ListView& owner;
    };

    /** The part of the window that lists a folder. */
    class View : public juce::Component
    {
    public:
        View (XciConfigurationManagerView& manager, ConfigurationTarget& target);
        ~View() override;

        virtual void setFolder (LibraryFile::Ptr folder) = 0;
        virtual void refresh() = 0;

        const LibraryFile::Ptr& getFolder() const noexcept { return folder; }
        ConfigurationTarget& getTarget() const noexcept { return target; }
        XciConfigurationManagerView& getManager() const noexcept { return manager; }

        /** Keeps an operation until it is done (or the view goes). */
        void startOperation (std::unique_ptr<LibraryOperation> operation);
        LibraryOperationList& getPendingOperations() noexcept { return pendingOperations; }

    protected:
        LibraryOperationList pendingOperations;
        LibraryFile::Ptr folder;
        XciConfigurationManagerView& manager;
        ConfigurationTarget& target;
    };

    class FolderTree;

    /** One folder of the tree. */
    class LibraryFileTreeItem : public juce::TreeViewItem, public LibraryFileOperations
    {
    public:
        LibraryFileTreeItem (LibraryFile::Ptr node, ListView& owner);

        bool mightContainSubItems() override;
        juce::String getUniqueName() const override;
        void itemOpennessChanged (bool isNowOpen) override;
        int getItemHeight() const override;
        bool canBeSelected() const override { return true; }
        void paintItem (juce::Graphics& g, int width, int height) override;
        void itemClicked (const juce::MouseEvent& event) override;
        void itemSelectionChanged (bool isNowSelected) override;
        juce::var getDragSourceDescription() override;

        bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
        void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;
        bool isInterestedInFileDrag (const juce::StringArray& files) override;
        void filesDropped (const juce::StringArray& files, int insertIndex) override;

        /** Selects the item of the folder below this one, opening the way
            there; false when there is none. */
        bool selectFolder (const LibraryFile::Ptr& folder);

        /** Where dropped items go: this folder, or the folder of a file. */
        LibraryFile::Ptr getDropFolder() const;

    private:
        LibraryFile::List subFolders;
    };

    class FolderTree : public juce::TreeView
    {
    public:
        FolderTree (ListView& owner, ConfigurationTarget& target);
        ~FolderTree() override;

        /** Lists the library again, keeping open folders open and the scroll position. */
        void refresh();

        /** Selects the folder's item; clears the selection when there is none. */
        void selectFolder (const LibraryFile::Ptr& folder);

        /** The nodes of the selected items. */
        LibraryFile::List getSelectedNodes() const;

    private:
        void buildRoot();

        std::unique_ptr<LibraryFileTreeItem> rootItem;
        LibraryFile::Ptr rootNode;
        ListView& owner;
        ConfigurationTarget& target;
    };

    /** One preset row of the list. */
    class LibraryFileListItem : public juce::Component, public LibraryFileOperations
    {
    public:
        explicit LibraryFileListItem (ListView& owner);

        void setSelected (bool shouldBeSelected);
        bool isSelected() const noexcept { return selected; }
        void paint (juce::Graphics& g) override;

    private:
        bool selected = false;
    };

    /** The tree, the list of the selected folder's presets, and the file
        operations started from either. */
    class ListView : public View, public juce::ListBoxModel
    {
    public:
        ListView (XciConfigurationManagerView& manager, ConfigurationTarget& target);
        ~ListView() override;

        void setFolder (LibraryFile::Ptr folder) override;
        void refresh() override;
        void resized() override;
        void paint (juce::Graphics& g) override;

        int getNumRows() override;
        void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
        juce::Component* refreshComponentForRow (int row, bool isSelected,
                                                 juce::Component* existing) override;
        void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
        void listBoxItemDoubleClicked (int row, const juce::MouseEvent& event) override;
        juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

        /** Opens a folder, or loads a preset, as a double click does. */
        void openRow (int row);

        /** How the file operations reach this view, its dialogs and the user. */
        LibraryOperationContext makeOperationContext();

        /** The files of the selected rows. */
        LibraryFile::List getSelectedFiles() const;

        FolderTree& getTree() noexcept { return tree; }
        juce::ListBox& getListBox() noexcept { return listBox; }
        const LibraryFile::List& getFiles() const noexcept { return files; }

    private:
        ConfigurationTarget::RefreshTrigger trigger;
        FolderTree tree;
        juce::ListBox listBox;
        LibraryFile::List files;
        bool settingFolder = false;
    };

    /** The target "plugin_presets" of the build context's registry, when there is one. */
    explicit XciConfigurationManagerView (const ObjConfig& config);
    ~XciConfigurationManagerView() override;

    /** The window frame. */
    juce::Component* getComponent() override;

    /** Reads "row_height": more than 8 replaces the 16 pixels. */
    void configure() override;

    void resized() override;

    /** Switches to the target of that instance tag and shows the window;
        an unknown tag changes nothing. */
    void openWithInstanceTag (const juce::String& instanceTag);

    int getRowHeight() const noexcept { return rowHeight; }
    ConfigurationTarget* getTarget() const noexcept { return target; }
    ListView* getListView() const noexcept { return listView.get(); }
    BasicWindowHolder& getWindowHolder() noexcept { return holder; }

    /** The questions of the file operations (the editor's dialogs by default). */
    void setDialogs (std::unique_ptr<LibraryDialogs> dialogs);
    LibraryDialogs* getDialogs() const noexcept { return dialogs.get(); }

    /** What "Show in Explorer" runs (the desktop's file browser by default). */
    void setRevealLauncher (std::function<void (const juce::File&)> launcher);

    /** Sends an error message to the editor's error display. */
    void postError (const juce::String& text);

    /** Runs the reveal launcher on a disk item. */
    void reveal (const juce::File& file);

private:
    ConfigurationTarget* findTarget (const juce::String& instanceTag) const;
    void buildListView();

    ConfigurationTarget* target = nullptr;
    int rowHeight = 16;
    BasicWindowHolder holder;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    std::unique_ptr<LibraryDialogs> dialogs;
    std::function<void (const juce::File&)> revealLauncher;
    std::unique_ptr<ListView> listView;
};

} // namespace ovf
