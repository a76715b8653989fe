/*
 * Builds the product's top and bottom bars on a processor and checks their layout, painting and
 * preset handling. The layout and paint tests compare bounds and pixels, so their coordinates hold
 * for the size the bar is built with. The preset tests write user presets first, build the bar,
 * then act through its items, its preset menu or the preset target. After a step they compare the
 * processor's live preset with the name the bar shows, since the two have to move together.
 */
#include "../xci/BarFixture.h"

#include <editor/ProductLogoDrawable.h>
#include <editor/XmlBottomBar.h>
#include <editor/XmlTopBar.h>
#include <ovf_plugin/interthread/SystemMessages.h>

#include <clocale>

using ovftest::anyPixelDiffers;
using ovftest::BarFixture;
using ovftest::imagesEqual;
using ovftest::pixelAt;

namespace
{
class ProductBarsTest : public BarFixture
{
protected:
    // The pixel positions in the paint tests below rely on this 285 by 46 size, which is also the
    // first row of the layout table.
    XmlTopBar& buildTopBar() { return build<XmlTopBar> ("VexamondTopBar", 0, 0, 285, 46); }

    /** Clicks an item the way a mouse click ends: its click function runs
        with the click's modifier keys. */
    static void click (TbItem& item, juce::ModifierKeys modifiers = {}) { item.clicked (modifiers); }
};

// One case of the layout table: the width given to the holder and the bounds the items must then
// have, each relative to the item's parent.
struct ExpectedLayout
{
    int parentWidth;
    juce::Rectangle<int> menu, name, previous, next, save, productLogo;
};
} // namespace

TEST_F (ProductBarsTest, ItemsFollowTheBarWidthAndTheNameKeepsItsColumn)
{
    auto& bar = buildTopBar();

    // Items are 46 wide with one pixel between them: the menu covers 1 to 47, the name 48 to 237,
    // save 238 to 284, and the word mark takes what is left from 285, so 400 - 285 = 115. The next
    // arrow ends with the name, at 191 + 46 = 237. At width 200 the name shrinks to 200 - 48 = 152
    // and the arrow moves to 200 - 46 = 154, while save and the word mark are left with no width.
    const ExpectedLayout layouts[] = {
        {285,
         {1, 0, 46, 46},
         {48, 0, 189, 46},
         {48, 0, 46, 46},
         {191, 0, 46, 46},
         {238, 0, 46, 46},
         {285, 0, 0, 46}},
        {400,
         {1, 0, 46, 46},
         {48, 0, 189, 46},
         {48, 0, 46, 46},
         {191, 0, 46, 46},
         {238, 0, 46, 46},
         {285, 0, 115, 46}},
        // Too narrow: the right end loses its width first.
        {200,
         {1, 0, 46, 46},
         {48, 0, 152, 46},
         {48, 0, 46, 46},
         {154, 0, 46, 46},
         {200, 0, 0, 46},
         {200, 0, 0, 46}},
    };

    // One bar goes through all the widths, growing and then shrinking, so this checks the layout
    // on resize and not just the one made at construction.
    for (const auto& expected : layouts)
    {
        SCOPED_TRACE (expected.parentWidth);
        // The bar follows the holder's width alone: its height stays 46 although the holder is 522
        // high.
        editor->holder.setSize (expected.parentWidth, 522);

        EXPECT_EQ (juce::Rectangle<int> (0, 0, expected.parentWidth, 46), bar.getBounds());
        EXPECT_EQ (expected.menu, bar.getMenuItem().getBounds());
        EXPECT_EQ (expected.name, bar.getNameItem().getBounds());
        EXPECT_EQ (expected.previous, bar.getPreviousItem().getBounds());
        EXPECT_EQ (expected.next, bar.getNextItem().getBounds());
        EXPECT_EQ (expected.save, bar.getSaveItem().getBounds());
        EXPECT_EQ (expected.productLogo, bar.getProductLogo().getBounds());
        EXPECT_EQ (0, bar.getLogoItem().getWidth());
    }

    // The arrows lie over the name.
    EXPECT_GT (bar.getIndexOfChildComponent (&bar.getPreviousItem()),
               bar.getIndexOfChildComponent (&bar.getNameItem()));
    // JUCE paints children in index order and looks for the one under the mouse from the highest
    // index down. With a lower index the arrows would be painted under the name, whose column they
    // share, and it would be asked for the mouse before them.
    EXPECT_GT (bar.getIndexOfChildComponent (&bar.getNextItem()),
               bar.getIndexOfChildComponent (&bar.getNameItem()));

    // The menu opens on the press, while save and name wait for the release. The click helper
    // calls the click function directly, so it would not notice a change here.
    EXPECT_TRUE (bar.getMenuItem().getTriggeredOnMouseDown());
    EXPECT_FALSE (bar.getSaveItem().getTriggeredOnMouseDown());
    EXPECT_FALSE (bar.getNameItem().getTriggeredOnMouseDown());
    EXPECT_EQ (juce::String ("top_bar_menu"), bar.getMenuItem().getComponentID());
    EXPECT_EQ (juce::String ("top_bar_name"), bar.getNameItem().getComponentID());
}

TEST_F (ProductBarsTest, PaintsBarIconsAndNameButNoArrowsWhileTheMouseIsAway)
{
    auto& bar = buildTopBar();
    const auto image = ovftest::paintIntoImage (bar);
    constexpr juce::uint32 background = XmlTopBar::backgroundColour;

    EXPECT_EQ (background, pixelAt (image, 0, 0));
    EXPECT_EQ (background, pixelAt (image, 284, 20));
    EXPECT_LT (image.getPixelAt (5, 45).getBrightness(), juce::Colour (background).getBrightness())
        << "a shadow along the bottom edge";

    // Each probe is the middle of a 46 pixel item: an inset of 16 leaves 46 - 2 * 16 = 14 for the
    // icons, and an inset of 15 leaves 16 for the arrows.
    EXPECT_TRUE (anyPixelDiffers (image, {1 + 16, 16, 14, 14}, background)) << "menu icon";
    EXPECT_TRUE (anyPixelDiffers (image, {238 + 16, 16, 14, 14}, background)) << "save icon";
    EXPECT_TRUE (anyPixelDiffers (image, {110, 10, 65, 26}, background)) << "preset name";
    // The arrow areas lie inside the name's column, so these two checks also fail if the preset
    // name runs out under the arrows.
    EXPECT_FALSE (anyPixelDiffers (image, {48 + 15, 15, 16, 16}, background)) << "previous arrow";
    EXPECT_FALSE (anyPixelDiffers (image, {191 + 15, 15, 16, 16}, background)) << "next arrow";
}

TEST_F (ProductBarsTest, NameShowsInCapitals)
{
    auto& bar = buildTopBar();
    auto& name = bar.getNameItem();
    // Paints the name item by itself, so that the images differ by nothing but the text.
    const auto paintName = [&name] (const juce::String& text)
    {
        name.setName (text);
        return ovftest::paintIntoImage (name);
    };

    const auto lower = paintName ("lower case");
    const auto upper = paintName ("LOWER CASE");
    // A different text of the same length must give a different image; without this check, an item
    // that drew no text at all would pass.
    const auto other = paintName ("OTHER CASE");

    EXPECT_TRUE (imagesEqual (lower, upper));
    EXPECT_FALSE (imagesEqual (upper, other));

    // A line in the bar's font, drawn as it is.
    const auto drawn = [&bar] (const juce::String& line)
    {
        juce::Image image (juce::Image::ARGB, 200, 30, true);
        juce::Graphics g (image);
        g.setFont (bar.getItemFont());
        g.setColour (juce::Colours::white);
        g.drawText (line, image.getBounds(), juce::Justification::centred, false);
        return image;
    };

    // Every letter, not only ASCII, whatever the process locale says (most
    // hosts leave it at "C").
    for (const auto* locale : {"C", "C.UTF-8"})
    {
        SCOPED_TRACE (locale);
        // A null locale makes setlocale report the current one without changing it. The result is
        // copied into a String because a later setlocale call may overwrite the buffer it points
        // to.
        const juce::String saved (std::setlocale (LC_CTYPE, nullptr));
        // If the system does not have the named locale, setlocale changes nothing and the round
        // runs with the locale already set.
        std::setlocale (LC_CTYPE, locale);

        // The pairs include letters that a one-to-one mapping cannot handle: the sharp s becomes
        // two letters, so five letters turn into six, and the fi ligature becomes F and I. The
        // others cover an accented letter, a digraph with its own capital form, and Cyrillic.
        for (const auto& [typed, capitals] : {std::pair {u8"AbüCd", u8"ABÜCD"},
                                              {u8"Grüße", u8"GRÜSSE"},
                                              {u8"ǆemal éte", u8"ǄEMAL ÉTE"},
                                              {u8"ﬁx іван", u8"FIX ІВАН"}})
        {
            const auto text = juce::String::fromUTF8 (typed);
            const auto capitalsImage = paintName (juce::String::fromUTF8 (capitals));
            EXPECT_TRUE (imagesEqual (paintName (text), capitalsImage)) << typed;

            // The bar's font draws these letters, so ASCII capitals alone would look different.
            juce::String asciiCapitals;

            // Capitalises the ASCII letters and keeps the rest, so the first text becomes "ABüCD"
            // instead of "ABÜCD".
            for (auto c : text)
                asciiCapitals += c < 0x80 ? juce::CharacterFunctions::toUpperCase (c) : c;

            // If the font drew one placeholder for letters it lacks, the comparison above could
            // pass without the right capitals; a visible difference here rules that out.
            EXPECT_FALSE (imagesEqual (drawn (asciiCapitals), drawn (juce::String::fromUTF8 (capitals))))
                << typed;
        }

        // The locale belongs to the whole process, so it is put back before later tests run. The
        // checks in this loop are EXPECTs, which do not return early and skip this line.
        std::setlocale (LC_CTYPE, saved.toRawUTF8());
    }

    EXPECT_EQ (juce::String ("Name"), name.getName()) << "the component keeps its own name";
}

TEST_F (ProductBarsTest, ArrowsStepThroughTheLibraryAndTheNameFollows)
{
    // Every preset gets its own width, so a step that changed the name without loading the values
    // would show up.
    for (auto [name, width] : {std::pair {"Alpha", 0.1}, {"Beta", 0.2}, {"Gamma", 0.3}})
        writeUserPreset (name, width);

    auto& bar = buildTopBar();
    EXPECT_EQ (juce::String ("Untitled"), bar.getNameItem().getDisplayedName());

    // From the unsaved start, next goes to the first preset; the steps then walk to Gamma and back
    // to Alpha. Stepping past either end is not covered.
    const struct
    {
        bool next;
        const char* name;
        double width;
    } steps[] = {{true, "Alpha", 0.1},
                 {true, "Beta", 0.2},
                 {true, "Gamma", 0.3},
                 {false, "Beta", 0.2},
                 {false, "Alpha", 0.1}};

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        click (step.next ? bar.getNextItem() : bar.getPreviousItem());
        EXPECT_EQ (juce::String (step.name), liveName());
        EXPECT_DOUBLE_EQ (step.width, liveWidth());
        EXPECT_EQ (juce::String (step.name), bar.getNameItem().getDisplayedName());
    }
}

TEST_F (ProductBarsTest, PresetMenuChoicesLoadTheChosenPreset)
{
    for (auto [name, width] : {std::pair {"Alpha", 0.1}, {"Beta", 0.2}, {"Gamma", 0.3}})
        writeUserPreset (name, width);

    auto& bar = buildTopBar();
    auto* presetMenu = bar.getPresetMenu();
    ASSERT_NE (nullptr, presetMenu);

    // The names are chosen out of library order, so the result cannot come from simply stepping
    // forward.
    for (const juce::String name : {"Gamma", "Alpha"})
    {
        // The list is fetched again in each round, so the index does not come from before the
        // previous load.
        const auto& files = presetMenu->getFiles();
        int index = -1;

        for (int i = 0; i < files.size(); ++i)
            if (files[i]->getDisplayName() == name)
                index = i;

        ASSERT_GE (index, 0) << name;
        // Menu results are item ids: a file's id is firstFileItem plus its position in the list,
        // so position 2 is firstFileItem + 2.
        presetMenu->handleMenuResult (ovf::ConfigurationViewDropdown::firstFileItem + index);
        EXPECT_EQ (name, liveName());
        EXPECT_EQ (name, bar.getNameItem().getDisplayedName());
    }

    // JUCE popup menus return 0 when closed without a choice, so 0 must not stand for a file.
    presetMenu->handleMenuResult (0);
    EXPECT_EQ (juce::String ("Alpha"), liveName()) << "a dismissed menu changes nothing";
}

TEST_F (ProductBarsTest, OnlyADifferentNameRestartsThePulse)
{
    auto alpha = writeUserPreset ("Alpha", 0.1);
    writeUserPreset ("Beta", 0.2);
    auto& bar = buildTopBar();
    auto& name = bar.getNameItem();

    click (bar.getNextItem());
    EXPECT_TRUE (name.isPulsing());
    EXPECT_FLOAT_EQ (1.4f, name.getPulse());

    // The pulse needs the message loop to advance. Nine ticks of 50 ms take about 450 ms; the 5000
    // ms limit leaves room for a slow machine, and the wait ends as soon as the pulse does.
    ovftest::pumpMessagesUntil ([&] { return ! name.isPulsing(); }, 5000);
    ASSERT_FALSE (name.isPulsing()) << "nine ticks of 50 ms";
    EXPECT_FLOAT_EQ (1.0f, name.getPulse());

    // Loads the same preset through the target instead of an arrow, so the bar is given a name it
    // already shows.
    ASSERT_TRUE (target().loadPreset (nodeIn (0, "Alpha.preset")).isEmpty());
    EXPECT_FALSE (name.isPulsing()) << "same name again";

    click (bar.getNextItem());
    EXPECT_EQ (juce::String ("Beta"), name.getDisplayedName());
    EXPECT_TRUE (name.isPulsing());
}

TEST_F (ProductBarsTest, SaveIconAsksThePresetTargetToSave)
{
    auto& bar = buildTopBar();
    juce::Array<juce::var> requests;
    // Declared after the array its handler writes to, so it is destroyed first and the captured
    // reference stays valid.
    ovf::AutoMessageHandler<ovf::MessageRouterProxy> listener (*router);
    listener.addHandlerForId (ovf::savePresetMessageId,
                              [&] (const ovf::Msg& m) { requests.add (m.payload); });

    click (bar.getSaveItem());

    // Nothing pumps messages between the click and this line, so the request has to be delivered
    // during the click itself.
    ASSERT_EQ (1, requests.size());
    EXPECT_EQ (juce::String ("plugin_presets"), requests[0].toString());
}

TEST_F (ProductBarsTest, BarWithoutItsTargetStillBuildsAndPaints)
{
    makeProcessor();
    // The target is missing just while the bar is built and is put back right after, so the rest
    // of the fixture finds it again.
    processor->configurationTargets.removeFirstMatchingValue (&target());
    auto& bar = buildTopBar();
    processor->configurationTargets.add (&target());

    // The bar looks for its target while it is built and stays without one, even though the target
    // is registered again by now.
    EXPECT_EQ (nullptr, bar.getPresetTarget());
    // These clicks have no result to compare; the point is that the items cope with a null target.
    click (bar.getNextItem());
    click (bar.getNameItem());
    EXPECT_TRUE (bar.getNameItem().getDisplayedName().isEmpty());
    ovftest::paintIntoImage (bar);
}

//==============================================================================
TEST_F (ProductBarsTest, WordMarkIsParsedOnceAndSharedAndBadTextGivesNone)
{
    const auto first = getProductLogoDrawable();
    ASSERT_NE (nullptr, first);
    EXPECT_NE (nullptr, dynamic_cast<juce::DrawableComposite*> (first.get()));
    // The same pointer on the second call shows that the parsed drawing is kept and shared.
    EXPECT_EQ (first, getProductLogoDrawable());

    // The four failures are empty text, valid XML with another root, text that is not XML, and an
    // element that is never closed.
    for (const char* text : {"", "<notsvg/>", "not xml at all", "<svg><unclosed"})
        EXPECT_EQ (nullptr, parseProductLogo (text)) << text;

    juce::Image image (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (image);
        // An opaque white ground and a red drawing colour make any stray drawing visible to the
        // pixel check below.
        g.fillAll (juce::Colours::white);
        drawDrawableFitted (g, nullptr, image.getBounds().toFloat(), juce::Colours::red);
    }
    EXPECT_FALSE (anyPixelDiffers (image, image.getBounds(), 0xffffffff))
        << "an empty word mark draws nothing";
}

TEST_F (ProductBarsTest, BottomBarDrawsItsLineGradientAndWordMarkInGrey)
{
    // The bar ends at 476 + 46 = 522, the holder height used in the layout test.
    auto& bar = build<XmlBottomBar> ("VexamondMiniBottomBar", 0, 476, 285, 46);
    EXPECT_EQ (juce::Rectangle<int> (0, 476, 285, 46), bar.getBounds());

    const auto image = ovftest::paintIntoImage (bar);
    EXPECT_EQ (0xff000000u, pixelAt (image, 0, 0));
    EXPECT_EQ (0xff000000u, pixelAt (image, 284, 0));
    EXPECT_LT (image.getPixelAt (2, 2).getBrightness(), image.getPixelAt (2, 45).getBrightness());

    int wordMarkPixels = 0;

    // Starts at row 1 to leave out the black line. Edge pixels of the word mark blend with the
    // gradient and miss the exact grey, hence a lower limit instead of an exact count.
    for (int y = 1; y < 46; ++y)
        for (int x = 0; x < 285; ++x)
            wordMarkPixels += pixelAt (image, x, y) == 0xff808080u ? 1 : 0;

    EXPECT_GT (wordMarkPixels, 100) << "the word mark's black is drawn in mid grey";
}
