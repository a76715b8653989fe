/*
 * Tests the top bar's popup menu: which entries it lists and what each chosen id does. The set-up
 * swaps the URL launcher and the folder revealer for lambdas that append to one list, so a test
 * sees what would have been opened. Messages go through a router proxy to handlers that the test
 * adds. Settings are written into the store's config after the menu exists, so the menu has to
 * read them when a choice is handled.
 */
#include "../support/ProcessorFixture.h"

#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/xci/TopBarMenu.h>

using ovftest::ProcessorFixture;

using ovf::TopBarMenu;

namespace
{
class TopBarMenuTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        router = std::make_unique<ovf::MessageRouterProxy> (processor->getMessageRouter());
        menu = std::make_unique<TopBarMenu> (router.get(), &processor->getStore());
        menu->setUrlLauncher ([this] (const juce::URL& url) { opened.add (url.toString (false)); });
        menu->setFolderRevealer ([this] (const juce::File& f) { opened.add (f.getFullPathName()); });
    }

    void TearDown() override
    {
        // Reverse of the set-up order: the menu holds raw pointers to the proxy and the store, so
        // it goes first.
        menu.reset();
        router.reset();
        ProcessorFixture::TearDown();
    }

    /** The menu's entries as "id text", separators as "-". */
    static juce::StringArray describe (const juce::PopupMenu& popup)
    {
        juce::StringArray entries;

        for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
        {
            const auto& item = it.getItem();
            entries.add (item.isSeparator ? juce::String ("-")
                                          : juce::String (item.itemID) + " " + item.text);
        }

        return entries;
    }

    void setSetting (const char* name, const juce::String& value)
    {
        processor->getStore().getConfig().setProperty (name, value, nullptr);
    }

    std::unique_ptr<ovf::MessageRouterProxy> router;
    std::unique_ptr<TopBarMenu> menu;
    juce::StringArray opened;
};
} // namespace

TEST_F (TopBarMenuTest, EntriesDependOnAltAndOnRegisteredSettingsPages)
{
    // The number is the id that handleMenuResult takes, and it is independent of the position: 4
    // stands before 2.
    const juce::StringArray plain {"1 About", "4 Tour", "2 Manual", "-", "8 Support"};
    EXPECT_EQ (plain, describe (menu->createMenu ({})));

    EXPECT_EQ (juce::StringArray ({"1 About", "4 Tour", "2 Manual", "-", "8 Support", "-",
                                   "9 Factory Settings Folder...", "10 User Settings Folder..."}),
               describe (menu->createMenu (juce::ModifierKeys (juce::ModifierKeys::altModifier))));

    // The handler does nothing; its mere presence for this message is what brings up entry 6.
    ovf::AutoMessageHandler<ovf::MessageRouterProxy> settings (*router);
    settings.addHandler ("notify/show_settings", [] (const ovf::Msg&) {});
    EXPECT_EQ (juce::StringArray ({"1 About", "4 Tour", "2 Manual", "6 Settings", "-", "8 Support"}),
               describe (menu->createMenu ({})));
}

TEST_F (TopBarMenuTest, ChoicesSendTheirMessagesOrOpenTheirPlaces)
{
    juce::StringArray received;
    ovf::AutoMessageHandler<ovf::MessageRouterProxy> listener (*router);

    // Capturing the name by value copies just a pointer, which stays valid because it points to a
    // string literal.
    for (const char* name :
         {"notify/show_about", "notify/play_tour", "notify/show_settings", "notify/show_settings_audio"})
        listener.addHandler (name, [&received, name] (const ovf::Msg&) { received.add (name); });

    setSetting (TopBarMenu::manualUrlSetting, "https://example.org/manual");
    setSetting (TopBarMenu::supportUrlSetting, "http://example.org/support");

    // Id 0 is what a JUCE popup returns when it is dismissed, and no entry listed above carries 3,
    // so both must do nothing. Id 7 is not listed above either, yet it sends its message.
    const struct
    {
        int id;
        juce::String expected;
    } cases[] = {
        {0, {}},
        {1, "notify/show_about"},
        {4, "notify/play_tour"},
        {6, "notify/show_settings"},
        {7, "notify/show_settings_audio"},
        {2, "https://example.org/manual"},
        {8, "http://example.org/support"},
        {9, ovf::getFactorySettingsFolder().getFullPathName()},
        {10, ovf::getUserSettingsFolder().getFullPathName()},
        {3, {}},
    };

    for (const auto& c : cases)
    {
        received.clear();
        opened.clear();
        menu->handleMenuResult (c.id);

        // Joining both lists makes a choice fail if it sends a message and also opens something,
        // or acts twice.
        juce::StringArray everything (received);
        everything.addArray (opened);
        EXPECT_EQ (c.expected.isEmpty() ? juce::StringArray() : juce::StringArray (c.expected), everything)
            << c.id;
    }
}

TEST_F (TopBarMenuTest, OnlyWebAddressesFromTheSettingsAreOpened)
{
    // The second case has blanks around it and an upper-case scheme, so neither may decide whether
    // an address counts as a web address.
    const struct
    {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/help", true},
        {"  HTTP://example.org/ ", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"-e rm", false},
    };

    for (const auto& c : cases)
    {
        opened.clear();
        setSetting (TopBarMenu::manualUrlSetting, c.address);
        menu->handleMenuResult (TopBarMenu::manualItem);
        EXPECT_EQ (c.opens ? 1 : 0, opened.size()) << c.address;
    }
}
