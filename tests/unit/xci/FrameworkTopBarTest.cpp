/*
 * Checks the framework's top bar: the layout of its columns, the greys of its texts, what it
 * paints and what its items do to presets. Each test builds the bar through the fixture, which
 * also makes the processor and the message router, so preset files must be written before that and
 * listeners added after it. Items are reached by column number and clicked by direct calls, and
 * the effect is read from the live preset name or from the messages sent.
 */
#include "BarFixture.h"

#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/xci/XmlTopBar.h>

using ovftest::anyPixelDiffers;
using ovftest::BarFixture;
using ovftest::pixelAt;

namespace fw = ovf::ovf;

namespace
{
class FrameworkTopBarTest : public BarFixture
{
protected:
    // The default width of 400 is one at which the columns fit beside each other.
    fw::XmlTopBar& buildBar (int width = 400, int height = 24)
    {
        return build<fw::XmlTopBar> ("top_bar", 0, 0, width, height);
    }
};
} // namespace

TEST_F (FrameworkTopBarTest, ColumnsFillTheWidthAndShiftLeftWhenTooNarrow)
{
    auto& bar = buildBar();

    // Six columns have fixed widths and the name takes the rest, with a gap of 1 pixel between
    // columns. At 400 that is 400 - 339 - 6 = 55. At 300 it is -45: the name is shown with width
    // 0, but the next column still starts at 155 - 45 + 1 = 111, over the logo.
    const struct
    {
        int width;
        juce::Rectangle<int> logo, name, previous, next, load, save, menu;
    } layouts[] = {
        {400,
         {0, 0, 154, 23},
         {155, 0, 55, 23},
         {211, 0, 24, 23},
         {236, 0, 24, 23},
         {261, 0, 49, 23},
         {311, 0, 49, 23},
         {361, 0, 39, 23}},
        // The name column goes negative and nothing clamps the positions.
        {300,
         {0, 0, 154, 23},
         {155, 0, 0, 23},
         {111, 0, 24, 23},
         {136, 0, 24, 23},
         {161, 0, 49, 23},
         {211, 0, 49, 23},
         {261, 0, 39, 23}},
    };

    for (const auto& expected : layouts)
    {
        SCOPED_TRACE (expected.width);
        // The bar follows the holder's width and lays out its columns again without being rebuilt.
        editor->holder.setSize (expected.width, 522);

        EXPECT_EQ (expected.width, bar.getWidth());
        EXPECT_EQ (23, bar.getItemHeight());
        EXPECT_EQ (expected.logo, bar.getItem (fw::XmlTopBar::logoColumn).getBounds());
        EXPECT_EQ (expected.name, bar.getItem (fw::XmlTopBar::nameColumn).getBounds());
        EXPECT_EQ (expected.previous, bar.getItem (fw::XmlTopBar::previousColumn).getBounds());
        EXPECT_EQ (expected.next, bar.getItem (fw::XmlTopBar::nextColumn).getBounds());
        EXPECT_EQ (expected.load, bar.getItem (fw::XmlTopBar::loadColumn).getBounds());
        EXPECT_EQ (expected.save, bar.getItem (fw::XmlTopBar::saveColumn).getBounds());
        EXPECT_EQ (expected.menu, bar.getItem (fw::XmlTopBar::menuColumn).getBounds());
    }
}

TEST_F (FrameworkTopBarTest, GreysFollowHighlightEmphasisAndPulse)
{
    auto& bar = buildBar();
    auto& load = bar.getLoadItem();
    auto& save = bar.getItem (fw::XmlTopBar::saveColumn);

    const struct
    {
        // The greys are 60, 80, 90 and 100 percent of white. The load item is brighter than the
        // save item in both states.
        fw::TbItem* item;
        bool highlighted;
        juce::uint32 colour;
    } cases[] = {{&save, false, 0xff999999},
                 {&save, true, 0xffcccccc},
                 {&load, false, 0xffe6e6e6},
                 {&load, true, 0xffffffff}};

    for (const auto& c : cases)
        EXPECT_EQ (juce::Colour (c.colour), c.item->getTextColour (c.highlighted))
            << c.item->getButtonText() << " " << c.highlighted;

    auto& name = bar.getNameItem();
    // Setting a name starts a pulse that brightens it from 0x99 to 0xd6, about 1.4 times. The
    // pulse runs down on the message thread, so messages have to be pumped before the resting grey
    // is back.
    name.setName ("Fresh");
    EXPECT_EQ (juce::Colour (0xffd6d6d6), name.getNameColour());
    ovftest::pumpMessagesUntil ([&] { return ! name.isPulsing(); }, 5000);
    // Pumping also stops at its time limit, so the end of the pulse is checked separately.
    EXPECT_FALSE (name.isPulsing());
    EXPECT_EQ (juce::Colour (0xff999999), name.getNameColour());
}

TEST_F (FrameworkTopBarTest, PaintsItemsOverBlackWithArrowsAlwaysShown)
{
    auto& bar = buildBar();
    const auto image = ovftest::paintIntoImage (bar);

    EXPECT_EQ (0xff000000u, pixelAt (image, 154, 10)) << "the gap between two columns";
    EXPECT_EQ (0x00000000u, pixelAt (image, 154, 23)) << "the last two rows stay unpainted";
    EXPECT_EQ (fw::TbItem::itemBackground, pixelAt (image, 1, 1));

    for (int column : {fw::XmlTopBar::previousColumn, fw::XmlTopBar::nextColumn, fw::XmlTopBar::loadColumn,
                       fw::XmlTopBar::saveColumn, fw::XmlTopBar::menuColumn})
    {
        // Cutting 3 pixels off each side keeps an item's edges out of the comparison, so a
        // differing pixel comes from its text or arrow.
        const auto area = bar.getItem (column).getBounds().reduced (3);
        EXPECT_TRUE (anyPixelDiffers (image, area, fw::TbItem::itemBackground)) << column;
    }
}

TEST_F (FrameworkTopBarTest, ItemsActOnThePresetTarget)
{
    // Written before buildBar, which makes the processor over the files already in place.
    for (auto [name, width] : {std::pair {"Alpha", 0.1}, {"Beta", 0.2}})
        writeUserPreset (name, width);

    auto& bar = buildBar();
    juce::Array<juce::var> saveRequests;
    // Needs the router that buildBar made. As a local declared after saveRequests, it is destroyed
    // before the array its handler writes to and before TearDown resets the router.
    ovf::AutoMessageHandler<ovf::MessageRouterProxy> listener (*router);
    listener.addHandlerForId (ovf::savePresetMessageId,
                              [&] (const ovf::Msg& m) { saveRequests.add (m.payload); });

    const auto click = [&bar] (int column) { bar.getItem (column).clicked (juce::ModifierKeys()); };

    click (fw::XmlTopBar::nextColumn);
    click (fw::XmlTopBar::nextColumn);
    EXPECT_EQ (juce::String ("Beta"), liveName());
    EXPECT_EQ (juce::String ("Beta"), bar.getNameItem().getDisplayedName()) << "shown as it is";

    click (fw::XmlTopBar::previousColumn);
    EXPECT_EQ (juce::String ("Alpha"), liveName());

    // A click on the name leaves the loaded preset as it is.
    click (fw::XmlTopBar::nameColumn);
    EXPECT_EQ (juce::String ("Alpha"), liveName());

    auto* presetMenu = bar.getPresetMenu();
    ASSERT_NE (nullptr, presetMenu);
    ASSERT_EQ (2, presetMenu->getFiles().size());
    // A menu result is the first file's item number plus the index of the file. The order of the
    // files is not assumed: Beta is index 0 if it comes first, otherwise 1.
    presetMenu->handleMenuResult (ovf::ConfigurationViewDropdown::firstFileItem +
                                  (presetMenu->getFiles()[0]->getDisplayName() == "Beta" ? 0 : 1));
    EXPECT_EQ (juce::String ("Beta"), liveName()) << "chosen from the load item's menu";

    click (fw::XmlTopBar::saveColumn);
    // The save item sends a request that names the kind of configuration and leaves the saving to
    // whoever handles the message.
    EXPECT_EQ (juce::Array<juce::var> {"plugin_presets"}, saveRequests);

    EXPECT_TRUE (bar.getLoadItem().getTriggeredOnMouseDown());
    EXPECT_TRUE (bar.getMenuItem().getTriggeredOnMouseDown());
    EXPECT_FALSE (bar.getNameItem().getTriggeredOnMouseDown());
    EXPECT_EQ (juce::String ("top_bar_load"), bar.getLoadItem().getComponentID());
    EXPECT_EQ (juce::String ("top_bar_menu"), bar.getMenuItem().getComponentID());
}
