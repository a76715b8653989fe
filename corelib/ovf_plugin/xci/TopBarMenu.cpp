/*
 * Builds the top bars' popup menu and carries out the entry chosen from it. A click runs show,
 * which opens what createMenu returns and later hands the chosen id to handleMenuResult; from
 * there it becomes a router message, a web page or a folder. The item ids are the only link
 * between building and handling, so a new entry needs both an addItem and a case.
 */
#include "TopBarMenu.h"

#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_plugin/store/PluginStore.h>

namespace ovf
{

TopBarMenu::TopBarMenu (MessageRouterProxy* routerToUse, PluginStore* storeToUse)
    : router (routerToUse), store (storeToUse),
      urlLauncher ([] (const juce::URL& url) { url.launchInDefaultBrowser(); }),
      folderRevealer ([] (const juce::File& folder) { folder.revealToUser(); })
{
}

juce::PopupMenu TopBarMenu::createMenu (juce::ModifierKeys modifiers)
{
    juce::PopupMenu menu;
    menu.addItem (aboutItem, "About");
    menu.addItem (tourItem, "Tour");
    menu.addItem (manualItem, "Manual");

    // The two settings pages are listed only if the router has a handler for their message. This
    // is asked at each opening, so a handler added later shows up the next time.
    if (isHandled (MessageNames::notifyShowSettings))
        menu.addItem (settingsItem, "Settings");

    if (isHandled (MessageNames::notifyShowSettingsAudio))
        menu.addItem (audioSetupItem, "Audio setup");

    menu.addSeparator();
    menu.addItem (supportItem, "Support");

    if (modifiers.isAltDown())
    {
        menu.addSeparator();
        menu.addItem (factoryFolderItem, "Factory Settings Folder...");
        menu.addItem (userFolderItem, "User Settings Folder...");
    }

    return menu;
}

void TopBarMenu::show (juce::Component& attachTo, juce::ModifierKeys modifiers)
{
    // The menu closes long after this call has returned, and this object may be gone by then. The
    // weak reference turns null in that case and the choice is dropped.
    juce::WeakReference<TopBarMenu> self (this);
    createMenu (modifiers).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&attachTo),
                                          [self] (int itemId)
                                          {
                                              if (self != nullptr)
                                                  self->handleMenuResult (itemId);
                                          });
}

void TopBarMenu::handleMenuResult (int itemId)
{
    switch (itemId)
    {
        case aboutItem:
            dispatch (MessageNames::notifyShowAbout);
            break;
        case tourItem:
            dispatch (MessageNames::notifyPlayTour);
            break;
        case manualItem:
            openWebPage (manualUrlSetting);
            break;
        case settingsItem:
            dispatch (MessageNames::notifyShowSettings);
            break;
        case audioSetupItem:
            dispatch (MessageNames::notifyShowSettingsAudio);
            break;
        case supportItem:
            openWebPage (supportUrlSetting);
            break;
        case factoryFolderItem:
            // setFolderRevealer accepts an empty function, and calling one would throw.
            if (folderRevealer)
                folderRevealer (getFactorySettingsFolder());
            break;
        case userFolderItem:
            if (folderRevealer)
                folderRevealer (getUserSettingsFolder());
            break;
        default:
            break;
    }
}

juce::URL TopBarMenu::getWebPage (const char* setting) const
{
    if (store == nullptr)
        return {};

    // Trimming comes before the prefix test, so an address with stray spaces around it still
    // counts. A missing setting reads as an empty text, which fails the test below.
    const auto address = store->getConfig().getProperty (setting).toString().trim();

    // The address comes from a file the user can edit: only web pages are
    // handed to the desktop's opener, never a program or a local path.
    if (! (address.startsWithIgnoreCase ("https://") || address.startsWithIgnoreCase ("http://")))
        return {};

    return juce::URL (address);
}

bool TopBarMenu::isHandled (const char* messageName) const
{
    // The null test has to come first, as the router itself turns the name into the id it looks
    // up.
    return router != nullptr && router->hasHandler (router->getMessageId (messageName));
}

void TopBarMenu::dispatch (const char* messageName)
{
    if (router != nullptr)
        router->dispatch (messageName);
}

void TopBarMenu::openWebPage (const char* setting)
{
    // getWebPage answers an unusable setting with an empty URL, which is not well formed, so
    // nothing is launched for it.
    const auto page = getWebPage (setting);

    if (page.isWellFormed() && urlLauncher)
        urlLauncher (page);
}

} // namespace ovf
