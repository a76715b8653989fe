#pragma once

#include <ovf_plugin/interthread/MessageRouterProxy.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

class PluginStore;

/** The menu behind the top bars' menu icon: about, tour, manual, the optional
    settings pages, support and, with Alt held, the two settings folders.
    Commands go out as router messages; web pages and folders open through
    replaceable launchers, so that tests never start a browser or a file
    manager. Message thread only. */
class TopBarMenu
{
public:
    enum ItemId
    {
        aboutItem = 1,
        manualItem = 2,
        tourItem = 4,
        settingsItem = 6,
        audioSetupItem = 7,
        supportItem = 8,
        factoryFolderItem = 9,
        userFolderItem = 10
    };

    /** Settings (in settings.dat) holding the two web pages; only http and
        https addresses are opened. */
    static constexpr const char* manualUrlSetting = "manual_url";
    static constexpr const char* supportUrlSetting = "support_url";

    using UrlLauncher = std::function<void (const juce::URL&)>;
    using FolderRevealer = std::function<void (const juce::File&)>;

    /** Either may be null: without a router nothing is sent, without a store
        the web pages have no address. */
    TopBarMenu (MessageRouterProxy* router, PluginStore* store);

    /** The entries for a click with these modifier keys. */
    juce::PopupMenu createMenu (juce::ModifierKeys modifiers);

    /** Pops the menu up attached to the component; the choice reaches
        handleMenuResult when the menu closes. */
    void show (juce::Component& attachTo, juce::ModifierKeys modifiers);

    /** Carries out a chosen entry; 0 (dismissed) and unknown ids do nothing. */
    void handleMenuResult (int itemId);

    void setUrlLauncher (UrlLauncher launcher) { urlLauncher = std::move (launcher); }
    void setFolderRevealer (FolderRevealer revealer) { folderRevealer = std::move (revealer); }

    /** The web page of a setting, or an empty URL when it is missing or not
        an http(s) address. */
    juce::URL getWebPage (const char* setting) const;

private:
    bool isHandled (const char* messageName) const;
    void dispatch (const char* messageName);
    void openWebPage (const char* setting);

    MessageRouterProxy* router;
    PluginStore* store;
    UrlLauncher urlLauncher;
    FolderRevealer folderRevealer;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TopBarMenu)
    JUCE_DECLARE_NON_COPYABLE (TopBarMenu)
};

} // namespace ovf
