#pragma once

#include "../../lookandfeel/PlainButtons.h"
#include "../../lookandfeel/PushButton.h"
#include "../../presets/LibraryPath.h"
#include "../XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** A choice among the entries of one folder: a drop-down button that shows the
    chosen file's name and lists the folder, optional previous / next buttons
    that step through it, and an optional on/off button (or an "Off" menu item).
    The chosen file's full path goes to the bound attribute "value", the on/off
    state to the bound attribute "on". Folders list sorted by name, ignoring case. */
class XciFileBrowser : public ::ovf::XmlComponentInterface,
                       public juce::Component,
                       public juce::Button::Listener,
                       public juce::FileDragAndDropTarget
{
public:
    enum MenuItemId
    {
        offItemId = 1,
        chooseFileItemId = 2,
        firstEntryItemId = 3
    };

    explicit XciFileBrowser (const ObjConfig& config);
    ~XciFileBrowser() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    /** Lists the current folder into a menu and shows it at the widget. */
    void showMenu();

    /** The menu of the current folder's entries; remembers the entries listed. */
    juce::PopupMenu createMenu();

    /** Acts on the item chosen from the last menu made (0: dismissed). */
    void handleMenuResult (int result);

    /** Steps to the next (+1) or previous (-1) entry of the default folder. */
    void nudge (int step);

    void onValueAttribute (const juce::var& value);
    void onOnAttribute (const juce::var& value);

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The name shown for a path: the text after its last separator, without
        its last extension; upper case when asked. */
    static juce::String getDisplayName (const juce::String& path, bool upperCase);

    /** Every entry of the folder, files and folders, sorted by name ignoring case. */
    static juce::Array<juce::File> listFolder (const LibraryPath& folder);

    TextButtonWithDropDownArrow& getMenuButton() noexcept { return menuButton; }
    ButtonWithSmallArrow& getNextButton() noexcept { return nextButton; }
    ButtonWithSmallArrow& getPreviousButton() noexcept { return previousButton; }
    PushButton& getOnOffButton() noexcept { return onOffButton; }
    const juce::String& getFileExtensions() const noexcept { return fileExtensions; }
    bool isDragHovering() const noexcept { return dragHover; }

private:
    void setDragHover (bool hovering);

    bool allowAddFile = false;
    bool acceptFileDrags = false;
    bool nudgeButtons = false;
    bool onBound = false;
    bool onOffButtonShown = false;
    bool dragHover = false;
    bool capitalize = false;
    juce::String fileExtensions;
    LibraryPath currentFolder {{}};
    LibraryPath defaultFolder {{}};
    TextButtonWithDropDownArrow menuButton {"FileBrowser"};
    ButtonWithSmallArrow nextButton {"FileNext", 3};
    ButtonWithSmallArrow previousButton {"FilePrev", 2};
    PushButton onOffButton;
    juce::Array<juce::File> menuEntries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciFileBrowser)
};

} // namespace ovf
} // namespace ovf
