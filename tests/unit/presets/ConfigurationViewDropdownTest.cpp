/*
 * Drives a preset menu built on a live processor and checks what its item ids do. A test writes
 * preset files into the user or factory folder, builds the menu, and either flattens it to one
 * line of text or feeds chosen ids to its result handler. The effects are read from the target's
 * live state, from messages caught on the processor's router, or from the error buffer. That
 * buffer is a singleton, so it has to be drained before reports are compared.
 */
#include "PresetTargetFixture.h"

#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/presets/configuration_view_dropdown.h>

using ovftest::PresetTargetFixture;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
class ConfigurationViewDropdownTest : public PresetTargetFixture
{
protected:
    void TearDown() override
    {
        // The menu was built from the target and the processor's router, so it goes before the
        // base class takes its own state down.
        dropdown.reset();
        PresetTargetFixture::TearDown();
    }

    void makeDropdown()
    {
        makeProcessor();
        dropdown = std::make_unique<ovf::ConfigurationViewDropdown> (target(), processor->getMessageRouter());
    }

    /** The menu as one line: items as name=id, sub-menus as name[...]. */
    static juce::String describe (const juce::PopupMenu& menu)
    {
        juce::StringArray parts;

        // The iterator stays on one level, since JUCE does not search sub-menus by default; the
        // recursive call below walks the nested ones.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                parts.add ("---");
            else if (item.subMenu != nullptr)
                parts.add (item.text + "[" + describe (*item.subMenu) + "]");
            else
                parts.add (item.text + "=" + juce::String (item.itemID) + (item.isEnabled ? "" : "(off)") +
                           (item.isTicked ? "(ticked)" : ""));
        }

        return parts.joinIntoString (", ");
    }

    /** Every pending report above INFO as "line: text", taken off the buffer. */
    static juce::StringArray takeReports (const juce::String& file)
    {
        auto& buffer = *ovf::SystemErrorBuffer::getInstance();
        juce::StringArray reports;
        ovf::ErrorRecord record;

        // Drains the whole buffer: records from other sources are removed too and dropped, so a
        // call whose result is ignored works as a reset.
        while (buffer.getOldest (record))
        {
            buffer.removeMatching (record);

            if (record.file == file)
                reports.add (record.line + ": " + record.message);
        }

        return reports;
    }

    std::unique_ptr<ovf::ConfigurationViewDropdown> dropdown;
    const juce::String source {"corelib\\ovf_plugin\\presets\\configuration_view_dropdown"};
};

TEST_F (ConfigurationViewDropdownTest, CommandsThenLocationsWithFoldersBeforePresets)
{
    makeDropdown();
    EXPECT_EQ (juce::String ("Manage...=4, Refresh=2, ---, User Presets[], Factory Presets[]"),
               describe (dropdown->getMenu()));

    for (auto path :
         {"b.preset", "A.preset", "Pads/Warm.preset", "Pads/Deep/Low.preset", "bass/x.preset", "notes.txt"})
        writePreset (userFolder().getChildFile (path), 0.5);

    writePreset (factoryFolder().getChildFile ("Factory.preset"), 0.5);

    dropdown->rebuildMenu();
    // Ids start at 10 and run depth first, folders before files: bass/x takes 10, Pads/Deep/Low
    // 11, Pads/Warm 12, then A and b, and the count carries on into the factory location with 15.
    // notes.txt gets no entry.
    EXPECT_EQ (
        juce::String ("Manage...=4, Refresh=2, ---, User Presets[bass[x=10], Pads[Deep[Low=11], Warm=12], "
                      "A=13, b=14], Factory Presets[Factory=15]"),
        describe (dropdown->getMenu()));

    // Rebuilding starts over: nothing is listed twice.
    dropdown->rebuildMenu();
    EXPECT_EQ (6, dropdown->getFiles().size());
    // The list index is the id minus 10, so index 1 is the item with id 11.
    EXPECT_EQ (juce::String ("Low.preset"), dropdown->getFiles()[1]->getName());
}

TEST_F (ConfigurationViewDropdownTest, ChoosingAPresetLoadsItsOwnFile)
{
    writePreset (userFolder().getChildFile ("One/Pad.preset"), 1.25);
    writePreset (userFolder().getChildFile ("Two/Pad.preset"), 1.75);
    // Built after the files exist, so the menu already holds both without a rebuild: One/Pad as 10
    // and Two/Pad as 11.
    makeDropdown();
    takeReports (source);

    dropdown->handleMenuResult (11);
    EXPECT_EQ (1.75, liveWidth());
    EXPECT_EQ (juce::String ("Pad"), liveName());

    dropdown->handleMenuResult (10);
    EXPECT_EQ (1.25, liveWidth());
    EXPECT_TRUE (target().getCurrentItem()->isSameAs (nodeIn (0, "One/Pad.preset")));

    // A file gone since the last rebuild, an id past the list, the save
    // command and a dismissed menu change nothing but the reports.
    userFolder().getChildFile ("Two/Pad.preset").deleteFile();
    const auto before = liveText();

    // 11 is still listed but its file is gone, 12 is index 2 in a list of two, 1 is the save
    // command and 0 is a dismissed menu, which leaves no report. Hence three reports for four ids.
    for (auto id : {11, 12, 1, 0})
        dropdown->handleMenuResult (id);

    EXPECT_EQ (before, liveText());
    EXPECT_EQ (
        juce::StringArray ({"110: Error loading (File not found).", "110: Error loading (No preset(s)).",
                            "99: Saving from this menu not implemented!"}),
        takeReports (source));
}

TEST_F (ConfigurationViewDropdownTest, CommandsGoOutThroughTheRouterAndSavesRebuildTheMenu)
{
    makeDropdown();
    auto& router = processor->getMessageRouter();
    ovf::ConfigurationViewDropdown otherMenu (target(), router);

    // Declared before the listener, whose handler holds a reference to it, so it is destroyed
    // after the listener.
    juce::StringArray received;
    ovf::AutoMessageHandler<ovf::MessageRouter> listener (router);
    listener.addHandler (ovf::MessageNames::notifyOpenPresetManagerWithInstanceTag,
                         [&] (const ovf::Msg& m) { received.add ("open " + m.payload.toString()); });

    dropdown->handleMenuResult (ovf::ConfigurationViewDropdown::manageItem);
    EXPECT_EQ (juce::StringArray ({"open plugin_presets"}), received);

    // "Refresh" reaches every menu of the instance through its target.
    writePreset (userFolder().getChildFile ("Outside.preset"), 0.5);
    dropdown->handleMenuResult (ovf::ConfigurationViewDropdown::refreshItem);
    EXPECT_EQ (1, dropdown->getFiles().size());
    EXPECT_EQ (1, otherMenu.getFiles().size());

    // An empty string means the save succeeded; no refresh command is sent, yet the new entry
    // appears.
    ASSERT_EQ (juce::String(), target().savePreset (location (0)->getChild ("Saved")));
    EXPECT_EQ (
        juce::String ("Manage...=4, Refresh=2, ---, User Presets[Outside=10, Saved=11], Factory Presets[]"),
        describe (dropdown->getMenu()));
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
