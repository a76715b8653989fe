#pragma once

#include "configuration_target.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The drop-down list of every preset of one configuration target, one
    sub-menu per location and folder, with a few commands on top. Choosing a
    preset loads it. The menu rebuilds itself whenever the target announces a
    library change; commands that concern the whole library go out as router
    messages. Message thread only. */
class ConfigurationViewDropdown
{
public:
    enum Flags
    {
        showSave = 1,
        showRefresh = 2,
        showManage = 4
    };

    enum ItemId
    {
        saveItem = 1,
        refreshItem = 2,
        manageItem = 4,
        firstFileItem = 10
    };

    ConfigurationViewDropdown (ConfigurationTarget& target, MessageRouter& router);
    ~ConfigurationViewDropdown();

    /** Lists the library afresh. */
    void rebuildMenu();

    /** Drops the menu below the component; the choice is handled when the
        menu closes, against the presets listed as it was shown. */
    void showMenu (juce::Component& component);

    /** Acts on a chosen item id (0: the menu was dismissed). */
    void handleMenuResult (int itemId);

    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    const LibraryFile::List& getFiles() const noexcept { return files; }

private:
    void addLibraryItems (juce::PopupMenu& menuToFill, const LibraryFile::Ptr& folder,
                          const juce::String& extension);
    void handleMenuResult (int itemId, const LibraryFile::List& listedFiles);

    ConfigurationTarget& target;
    ConfigurationTarget::RefreshTrigger trigger;
    int flags = showRefresh | showManage;
    juce::PopupMenu menu;
    LibraryFile::List files;
    int nextItemId = firstFileItem;
    MessageRouter& router;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ConfigurationViewDropdown)
    JUCE_DECLARE_NON_COPYABLE (ConfigurationViewDropdown)
};

} // namespace ovf
