/*
 * Tests a menu widget that writes the chosen option's value to a bound store property and can show
 * the option matching that property. The fixture creates the definition with its options, builds
 * the widget through the builder, and reads or writes the property directly. The two tests differ
 * in display_value, which decides whether store changes alter the button text.
 */
#include <support/StubEditor.h>

#include <ovf_plugin/xci/XciBuilder.h>
#include <ovf_plugin/xci/widgets/XmlLowkeyMenu.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
/** A menu of options A (value 1) and B (value 2) built through the registry. */
class LowkeyMenuTest : public ::testing::Test
{
protected:
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    std::unique_ptr<UiDefinition> node;
    std::unique_ptr<XciBuilder> builder;

    LowkeyMenuTest() { holder.setSize (200, 100); }
    // The widgets are released first, while the definition, the holder and the store they were
    // built on still exist.
    ~LowkeyMenuTest() override { builder.reset(); }

    XmlLowkeyMenu& build (bool displayValue)
    {
        node = std::make_unique<UiDefinition> (definition, "Mode", "lowkey_menu", 0.0f, 0.0f, 80.0f, 40.0f);
        node->setAttribute ("name", "Mode");
        node->setAttribute ("display_value", displayValue);
        node->bindAttribute ("value", "/current/ui[mode]", "");

        // The options are a child tree of the node and have to be attached before the build, which
        // reads them to fill the menu.
        juce::ValueTree options ("options");
        for (auto [text, value] : {std::pair<const char*, int> {"A", 1}, {"B", 2}})
        {
            juce::ValueTree option ("item");
            option.setProperty ("option", text, nullptr);
            option.setProperty ("value", value, nullptr);
            options.appendChild (option, nullptr);
        }
        node->getGuiTree().appendChild (options, nullptr);

        builder = std::make_unique<XciBuilder>();
        builder->buildInterface (ObjConfig(), holder, definition);
        return *dynamic_cast<XmlLowkeyMenu*> (builder->getWidgets().front().get());
    }

    // Before anything is stored the lookup yields a void value, which reads as an empty string.
    // Unlike setStored(), it creates no nodes.
    juce::var stored() { return store.getChildWithName ("current").getChildWithName ("ui")["mode"]; }
    void setStored (const juce::var& v)
    {
        store.getOrCreateChildWithName ("current", nullptr)
            .getOrCreateChildWithName ("ui", nullptr)
            .setProperty ("mode", v, nullptr);
    }
};

juce::StringArray itemsOf (const juce::PopupMenu& menu)
{
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
    return items;
}
} // namespace

TEST_F (LowkeyMenuTest, ListsOptionsAndWritesTheChosenValue)
{
    auto& menu = build (false);
    EXPECT_EQ (itemsOf (menu.getMenu()), juce::StringArray ({"1:A", "2:B"}));
    // "None" takes index 0, so an option's position in this list equals its menu id: B is at 2 and
    // has id 2.
    EXPECT_EQ (menu.getNames(), juce::StringArray ({"None", "A", "B"}));
    EXPECT_EQ (menu.getMenuButton().getButtonText(), "LowKeyMenuButton");
    EXPECT_EQ (menu.getCaption().getText(), "Mode");
    // The 40 pixels of height are split into 24 for the button and 16 for the caption below it.
    EXPECT_EQ (menu.getMenuButton().getBounds(), juce::Rectangle<int> (0, 0, 80, 24));
    EXPECT_EQ (menu.getCaption().getBounds(), juce::Rectangle<int> (0, 24, 80, 16));

    // 0 is what a dismissed menu returns, 3 is one past the last option and -1 is below the range;
    // none may write to the store.
    for (int dismissedOrUnknown : {0, 3, -1})
        menu.handleMenuResult (dismissedOrUnknown);
    EXPECT_EQ (stored().toString(), "");

    menu.handleMenuResult (2);
    EXPECT_EQ (stored(), juce::var (2));
    EXPECT_EQ (menu.getMenuButton().getButtonText(), "B");

    // Without display_value store changes leave the text alone.
    setStored (1);
    EXPECT_EQ (menu.getMenuButton().getButtonText(), "B");
    // The index does follow the store, so text and index can differ while display_value is off.
    EXPECT_EQ (menu.getCurrentIndex(), 1);

    // A definition change configures again without listing the options twice.
    node->setAttribute ("name", "Other");
    EXPECT_EQ (itemsOf (menu.getMenu()).size(), 2);
    EXPECT_EQ (menu.getCaption().getText(), "Other");
}

TEST_F (LowkeyMenuTest, DisplayValueShowsTheMatchingOption)
{
    auto& menu = build (true);

    struct Case
    {
        juce::var value;
        const char* text;
    };
    // An empty or unmatched value shows "None", and the final case checks that a matching value
    // brings an option's text back.
    for (auto c : {Case {2, "B"}, Case {"", "None"}, Case {3, "None"}, Case {1, "A"}})
    {
        setStored (c.value);
        EXPECT_EQ (menu.getMenuButton().getButtonText(), c.text) << c.value.toString();
    }

    // The button shows its text and arrow, the caption its name.
    const auto image = ovftest::paintIntoImage (menu);
    // Row 24 is where the caption begins, so pixels are counted separately above and below it. The
    // low limits prove that something was drawn without depending on exact glyph shapes.
    int buttonPixels = 0, captionPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            (y < 24 ? buttonPixels : captionPixels) += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (buttonPixels, 20);
    EXPECT_GT (captionPixels, 10);
}
