/*
 * Turns a configuration target's library into a popup menu and acts on the item chosen from it.
 * rebuildMenu puts the commands first, then walks the folders recursively, giving each preset the
 * next id and appending it to files in the same step. A chosen id is thereby turned back into a
 * list index by subtracting firstFileItem. The two lists must be filled and cleared together for
 * that to hold.
 */
#include "configuration_view_dropdown.h"

#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_plugin/interthread/MessageRouter.h>

namespace ovf
{

namespace
{
const char* const sourceName = "corelib\\ovf_plugin\\presets\\configuration_view_dropdown";
} // namespace

ConfigurationViewDropdown::ConfigurationViewDropdown (ConfigurationTarget& targetToList,
                                                      MessageRouter& messageRouter)
    : target (targetToList), trigger (targetToList, [this] { rebuildMenu(); }), router (messageRouter)
{
    // Runs in the body because it fills menu and files, which are initialised after trigger.
    rebuildMenu();
}

ConfigurationViewDropdown::~ConfigurationViewDropdown() = default;

void ConfigurationViewDropdown::rebuildMenu()
{
    menu.clear();
    files.clear();

    // The default flags are 2 | 4 = 6, and 6 & 1 is 0, so Save stays out unless flags changes.
    if ((flags & showSave) != 0)
        menu.addItem (saveItem, "Save...");

    if ((flags & showManage) != 0)
        menu.addItem (manageItem, "Manage...");

    if ((flags & showRefresh) != 0)
        menu.addItem (refreshItem, "Refresh");

    menu.addSeparator();
    nextItemId = firstFileItem;
    addLibraryItems (menu, target.getSuperRoot(), target.getExtension());
}

void ConfigurationViewDropdown::addLibraryItems (juce::PopupMenu& menuToFill, const LibraryFile::Ptr& folder,
                                                 const juce::String& extension)
{
    LibraryFile::List folders;
    folder->getChildFolders (folders);

    // Folders come before the folder's own presets, so nested presets get the lower ids: two
    // presets in a sub-folder take 10 and 11, and the parent's first takes 12.
    for (auto* child : folders)
    {
        juce::PopupMenu subMenu;
        addLibraryItems (subMenu, child, extension);
        menuToFill.addSubMenu (child->getDisplayName(), subMenu, true);
    }

    LibraryFile::List presets;
    folder->getChildFiles (presets, extension);

    for (auto* file : presets)
    {
        menuToFill.addItem (nextItemId++, file->getDisplayName());
        files.add (file);
    }
}

void ConfigurationViewDropdown::showMenu (juce::Component& component)
{
    // The menu closes asynchronously and may outlast this object; the weak reference then turns
    // the callback into a no-op.
    juce::WeakReference<ConfigurationViewDropdown> self (this);

    // A rebuild while the menu is open renumbers the presets: the choice is
    // matched against the list that was on screen.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&component),
                        [self, shownFiles = files] (int itemId)
                        {
                            if (auto* dropdown = self.get())
                                dropdown->handleMenuResult (itemId, shownFiles);
                        });
}

void ConfigurationViewDropdown::handleMenuResult (int itemId)
{
    // A copy, because a rebuild during handling clears files.
    const auto listed = files;
    handleMenuResult (itemId, listed);
}

void ConfigurationViewDropdown::handleMenuResult (int itemId, const LibraryFile::List& listedFiles)
{
    switch (itemId)
    {
        case 0:
            return;

        case saveItem:
            reportSystemError (errorLevelError, sourceName, 99, "Saving from this menu not implemented!");
            return;

        case refreshItem:
            router.dispatch (MessageNames::notifyRefreshPresets);
            rebuildMenu();
            return;

        case manageItem:
            router.dispatch (MessageNames::notifyOpenPresetManagerWithInstanceTag, target.getInstanceTag());
            return;

        default:
            break;
    }

    // Id 12 gives 12 - 10 = 2, the third preset listed.
    const auto error = target.loadPreset (listedFiles[itemId - firstFileItem]);

    if (error.isNotEmpty())
        reportSystemError (errorLevelError, sourceName, 110, "Error loading (%s).", error);
}

} // namespace ovf
