/*
 * Builds panels, master panels and a plugin background from UI definition nodes held in a
 * ValueTree, then checks their layout, painted pixels, visibility and store traffic. A test first
 * adds nodes under the fixture's definition, then calls the build step, then looks widgets up by
 * component name; one test makes its widgets straight from the factory map to control their
 * lifetimes. Bound attributes point at properties below the store's "current/ui" node, so a test
 * drives a widget by writing there and reads back what the widget wrote. Messages travel through
 * the fixture's router, and clicks are simulated by calling the click handler with the source
 * button.
 */
#include <support/DesktopWindows.h>
#include <support/MessagePump.h>

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/xci/XciBuilder.h>
#include <ovf_plugin/xci/XciFactoryMap.h>
#include <ovf_plugin/xci/widgets/XmlMasterPanel.h>
#include <ovf_plugin/xci/widgets/XmlPanel.h>
#include <ovf_plugin/xci/widgets/XmlPluginBackground.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using ovftest::desktopWindowsAvailable;

using namespace ovf;

namespace
{
using Attributes = std::initializer_list<std::pair<const char*, juce::var>>;

// Renders the component and its visible children off screen, so no window is needed. The image
// starts fully transparent, which lets callers read alpha 0 as "nothing was drawn here".
juce::Image paintOf (juce::Component& component)
{
    // A component of zero width or height still gets a 1 pixel image, because JUCE needs positive
    // image dimensions.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

// Looks at alpha alone and stops at the first pixel that isn't fully transparent, so even a faint
// mark counts as drawn.
bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

/** A store with a definition, built through the registry under a holder. */
class PanelWidgetsTest : public ::testing::Test
{
protected:
    // Declaration order matters: the definition is made from the store and the proxy from the
    // router. Destruction runs backwards, so the builder and the widgets it holds go before the
    // proxy, router and holder.
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    MessageRouter router;
    MessageRouterProxy proxy {router};
    XciBuilder builder;

    PanelWidgetsTest() { holder.setSize (400, 300); }

    /** The new panel's object node. */
    juce::ValueTree panelNode (const juce::ValueTree& parent, const char* name, Attributes attributes,
                               juce::Rectangle<int> bounds = {0, 20, 120, 80})
    {
        // Constructing the definition adds the node below the parent. The local object may go away
        // afterwards, since a ValueTree is a reference-counted handle to shared data.
        UiDefinition node (parent, name, "panel", (float) bounds.getX(), (float) bounds.getY(),
                           (float) bounds.getWidth(), (float) bounds.getHeight());
        for (auto& [attribute, value] : attributes)
            node.setAttribute (attribute, value);
        return node.getObjectTree();
    }

    // Call this after the nodes have been added. Later attribute changes on a node reach the
    // finished widget without another build.
    void build()
    {
        ObjConfig config;
        config.messageRouter = &proxy;
        builder.buildInterface (config, holder, definition);
    }

    // The first component with the name settles the result: if its widget has another type, the
    // cast gives null and the search doesn't go on. Names within one test must therefore differ.
    template <typename Widget> Widget* widget (const juce::String& name)
    {
        for (auto& made : builder.getWidgets())
            if (made->getComponent()->getName() == name)
                return dynamic_cast<Widget*> (made.get());
        return nullptr;
    }

    // Reading creates nothing. A missing node or property gives a void var, which converts to 0 or
    // false, so a test expecting such a value should first store a different one.
    juce::var storeValue (const char* property)
    {
        return store.getChildWithName ("current").getChildWithName ("ui").getProperty (property);
    }
    // Creates the path if needed. ValueTree listeners run inside setProperty, so bound widgets
    // have reacted by the time this returns, and tests can check them on the next line.
    void setStoreValue (const char* property, const juce::var& value)
    {
        store.getOrCreateChildWithName ("current", nullptr)
            .getOrCreateChildWithName ("ui", nullptr)
            .setProperty (property, value, nullptr);
    }
};
} // namespace

TEST_F (PanelWidgetsTest, TitleTabLaysOutButtonsLampAndText)
{
    // Bounds count only where the matching flag is true; the empty rectangles of absent items are
    // never compared.
    struct Case
    {
        bool close, lamp, onOff;
        juce::Rectangle<int> closeBounds, lampBounds, onOffBounds;
        int textX;
    };
    // Items sit in the order close, lamp, on/off. Each one shown is 9 wide with a gap of 3 after
    // it, starting at x = 3. With all three they start at 3, 15 and 27, and the text at 27 + 9 + 3
    // = 39; with one item the text starts at 15, with none at 3.
    const Case cases[] = {
        {true, true, true, {3, 3, 9, 9}, {15, 3, 9, 9}, {27, 3, 9, 9}, 39},
        {false, true, false, {}, {3, 3, 9, 9}, {}, 15},
        {true, false, false, {3, 3, 9, 9}, {}, {}, 15},
        {false, false, true, {}, {}, {3, 3, 9, 9}, 15},
        {false, false, false, {}, {}, {}, 3},
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        auto& c = cases[i];
        // The index makes each name unique for the later lookup. The temporary String lives until
        // the call ends, so the raw character pointer stays valid while the node is built.
        panelNode (definition, ("P" + juce::String ((int) i)).toRawUTF8(),
                   {{"show_close_button", c.close},
                    {"show_on_off_button", c.onOff},
                    {"lamp_at_front", c.lamp ? "red" : ""},
                    {"name", "Title"}});
    }
    build();

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        auto& c = cases[i];
        auto* panel = widget<XmlPanel> ("P" + juce::String ((int) i));
        ASSERT_NE (panel, nullptr);
        auto& tab = panel->getTitleTab();
        SCOPED_TRACE (i);

        // These are assertions because the pointers are dereferenced below; a wrong button set
        // must end the test rather than crash it.
        ASSERT_EQ (tab.getCloseButton() != nullptr, c.close);
        ASSERT_EQ (tab.getOnOffButton() != nullptr, c.onOff);
        EXPECT_EQ (tab.isLampShown(), c.lamp);
        if (c.close)
        {
            EXPECT_EQ (tab.getCloseButton()->getBounds(), c.closeBounds);
        }
        if (c.onOff)
        {
            EXPECT_EQ (tab.getOnOffButton()->getBounds(), c.onOffBounds);
        }
        if (c.lamp)
        {
            EXPECT_EQ (tab.getLampBounds(), c.lampBounds);
        }

        EXPECT_EQ (tab.getButtonText(), "Title");
        EXPECT_EQ (tab.getTextBounds().getX(), c.textX);
        EXPECT_GT (tab.getTextBounds().getWidth(), 0);
        // The tab wraps its content: its width is the text's right edge plus the same margin of 3,
        // and its height of 15 is a 9 pixel item with 3 above and below.
        EXPECT_EQ (tab.getBounds(), juce::Rectangle<int> (0, 1, tab.getTextBounds().getRight() + 3, 15));
        EXPECT_TRUE (tab.isVisible());
    }
}

TEST_F (PanelWidgetsTest, ContainerOnlyDrawsNothingAndHidesItsTab)
{
    panelNode (definition, "Plain", {{"name", "Plain"}});
    // The other drawing attributes are switched on as well, so a blank result shows that
    // container_only overrides them and not merely that nothing was requested.
    panelNode (definition, "Container",
               {{"container_only", true},
                {"top_line_only", true},
                {"texture_dotted", true},
                {"has_shadow", true},
                {"brondelbodyrender", true},
                {"lamp_at_front", "red"}});
    build();

    auto* plain = widget<XmlPanel> ("Plain");
    auto* container = widget<XmlPanel> ("Container");
    ASSERT_TRUE (plain && container);

    EXPECT_FALSE (container->getTitleTab().isVisible());
    EXPECT_TRUE (isBlank (paintOf (*container)));

    // The ordinary panel is the control: if painting produced nothing at all, the blank check
    // above would pass for the wrong reason.
    EXPECT_TRUE (plain->getTitleTab().isVisible());
    EXPECT_FALSE (isBlank (paintOf (*plain)));
}

TEST_F (PanelWidgetsTest, PanelLooksFollowTheirAttributes)
{
    // Sample points of each look: a pixel that the look covers and its colour
    // (0 = nothing drawn there).
    struct Case
    {
        // The name also becomes the component's name, so it serves both for the lookup and in
        // failure messages.
        const char* name;
        // An initializer_list doesn't own its elements. Here they live as long as the local cases
        // array, so a Case must not be copied to somewhere that outlives it.
        Attributes attributes;
        juce::Point<int> at;
        juce::uint32 expected;
    };
    const Case cases[] = {
        {"box body", {{"container_only", false}}, {60, 20}, 0},
        {"top line only, middle", {{"top_line_only", true}}, {60, 40}, 0},
        {"side strip", {{"brondelbodyrender", true}}, {5, 50}, 0xff3b3b3b},
        {"equalizer caption box", {{"brondeleditrender", true}}, {33, 23}, 0xff5a5a5a},
        {"both render modes give the caption",
         {{"brondelbodyrender", true}, {"brondeleditrender", true}},
         {33, 23},
         0xff5a5a5a},
    };

    // All panels share one size, 120 by 130, because the sample points are fixed pixel positions
    // within it.
    for (auto& c : cases)
        panelNode (definition, c.name, c.attributes, {0, 0, 120, 130});
    build();

    for (auto& c : cases)
    {
        auto* panel = widget<XmlPanel> (c.name);
        ASSERT_NE (panel, nullptr) << c.name;
        // The title tab is a child and would be painted too, so it is hidden to keep its pixels
        // away from the sample points.
        panel->getTitleTab().setVisible (false);
        const auto pixel = paintOf (*panel).getPixelAt (c.at.x, c.at.y);

        // Flat colours are compared exactly. An expected 0 means transparent, except for the box
        // body: its gradient has no single colour to compare, so only high opacity is required.
        if (c.expected != 0)
        {
            EXPECT_EQ (pixel.getARGB(), c.expected) << c.name;
        }
        else if (juce::String (c.name) == "box body")
        {
            EXPECT_GT (pixel.getAlpha(), 200) << c.name; // the gradient body, opaque
        }
        else
        {
            EXPECT_EQ (pixel.getAlpha(), 0) << c.name;
        }
    }

    // With both attributes set, the edit look wins over the body look, in the reported mode as
    // well as in the sampled pixel.
    EXPECT_EQ (widget<XmlPanel> ("both render modes give the caption")->getRenderMode(), 2);
}

TEST_F (PanelWidgetsTest, DottedTextureFadesRowByRow)
{
    // Two heights are needed to see the fade: in the 10 pixel panel the dots in rows 0, 3 and 6
    // share one alpha, while the 40 pixel panel reaches a row where it has dropped.
    panelNode (definition, "Small", {{"texture_dotted", true}}, {0, 0, 10, 10});
    panelNode (definition, "Tall", {{"texture_dotted", true}}, {0, 0, 10, 40});
    build();

    const auto& small = widget<XmlPanel> ("Small")->getTextureImage();
    ASSERT_TRUE (small.isValid());

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
        {
            // Dots fall on multiples of 3 but stop before 8, so the 10 pixel panel has them at 0,
            // 3 and 6. Position 9 is a multiple of 3 too, yet stays empty there.
            const bool dot = x % 3 == 0 && y % 3 == 0 && x < 8 && y < 8;
            const auto pixel = small.getPixelAt (x, y);
            EXPECT_EQ (pixel.getAlpha(), dot ? 22 : 0) << x << "," << y;
            if (dot)
            {
                // Forcing the alpha to 255 leaves just the colour to compare, which must be pure
                // white under the faint alpha.
                EXPECT_EQ (pixel.withAlpha ((juce::uint8) 255).getARGB(), 0xffffffffu);
            }
        }

    // Row 9 does hold a dot in the taller panel, and its alpha is 21 against 22 in the small one.
    EXPECT_EQ (widget<XmlPanel> ("Tall")->getTextureImage().getPixelAt (0, 9).getAlpha(), 21);
}

TEST_F (PanelWidgetsTest, LampShowsItsColourDimmedWhenNotSelected)
{
    panelNode (definition, "Lamp", {{"lamp_at_front", "red"}, {"name", "L"}});
    panelNode (definition, "Unknown colour", {{"lamp_at_front", "no such colour"}});
    build();

    auto& tab = widget<XmlPanel> ("Lamp")->getTitleTab();
    EXPECT_EQ (tab.getLampColour().getARGB(), 0xffff0000u);
    // The lamp bounds are relative to the tab, and the tab is painted on its own, so the centre
    // can be used directly as an image position.
    const auto centre = tab.getLampBounds().getCentre();

    EXPECT_EQ (paintOf (tab).getPixelAt (centre.x, centre.y).getARGB(), 0xffff0000u);
    tab.setSelected (false);
    // Deselecting lowers red from 255 to 26 (0x1a), about a tenth, while the pixel stays opaque.
    // The lamp is dimmed by darkening, not by transparency.
    EXPECT_EQ (paintOf (tab).getPixelAt (centre.x, centre.y).getARGB(), 0xff1a0000u);

    // A colour name that isn't recognised gives a white lamp; the lamp colour doesn't become
    // transparent.
    EXPECT_EQ (widget<XmlPanel> ("Unknown colour")->getTitleTab().getLampColour().getARGB(), 0xffffffffu);
}

TEST_F (PanelWidgetsTest, OnOffSwitchFollowsAndWritesPanelEnabled)
{
    UiDefinition node (
        panelNode (definition, "Switch", {{"show_on_off_button", true}, {"show_close_button", true}}));
    // The path names the same property that the fixture's store helpers read and write. The value
    // is stored before the build, so it is there when the widget first refreshes.
    node.bindAttribute ("panel_enabled", "/current/ui[enabled]", true);
    setStoreValue ("enabled", true);
    build();

    auto* panel = widget<XmlPanel> ("Switch");
    auto& tab = panel->getTitleTab();
    auto* onOff = tab.getOnOffButton();
    ASSERT_NE (onOff, nullptr);
    EXPECT_TRUE (onOff->getToggleState()) << "the store's value arrives with the first refresh";

    setStoreValue ("enabled", false);
    // No click has happened yet: the switch follows the store by itself, which proves the reading
    // direction before the writing one is tried.
    EXPECT_FALSE (onOff->getToggleState());

    // A click on the selected tab flips the switch, which writes the store.
    tab.buttonClicked (&tab);
    EXPECT_TRUE (onOff->getToggleState());
    EXPECT_TRUE ((bool) storeValue ("enabled"));

    // The store holds true at this point, so a flip by the next click would show up as false.
    tab.setSelected (false);
    tab.buttonClicked (&tab);
    EXPECT_TRUE ((bool) storeValue ("enabled")) << "an unselected tab leaves the switch alone";

    // The same handler serves the tab and its close button, and the button passed in decides what
    // happens: this one hides the panel.
    tab.buttonClicked (tab.getCloseButton());
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (PanelWidgetsTest, ConfiguringAgainReplacesButtonsAndMessage)
{
    UiDefinition node (
        panelNode (definition, "Again", {{"show_close_button", true}, {"visible_message", "show/first"}}));
    build();
    auto* panel = widget<XmlPanel> ("Again");
    ASSERT_NE (panel->getTitleTab().getCloseButton(), nullptr);

    // The panel is hidden before each dispatch; otherwise it would already be visible and the
    // check would prove nothing.
    panel->setVisible (false);
    router.dispatch ("show/first");
    EXPECT_TRUE (panel->isVisible());

    // Setting an attribute configures the live widget again at once, with no second build. The
    // checks that follow look for leftovers of the first configuration.
    node.setAttribute ("visible_message", "show/second");
    node.setAttribute ("show_close_button", false);
    EXPECT_EQ (panel->getTitleTab().getCloseButton(), nullptr);
    // The child count shows that the old button has left the tab, not just that the getter stopped
    // returning it.
    EXPECT_EQ (panel->getTitleTab().getNumChildComponents(), 0);

    panel->setVisible (false);
    router.dispatch ("show/first");
    EXPECT_FALSE (panel->isVisible()) << "the old message no longer shows the panel";

    router.dispatch ("show/second");
    EXPECT_TRUE (panel->isVisible());

    // A shadow can be switched off again.
    for (bool shadow : {true, false, true})
    {
        node.setAttribute ("has_shadow", shadow);
        EXPECT_EQ (panel->hasShadow(), shadow);
    }
}

TEST_F (PanelWidgetsTest, MasterPanelShowsOneChildPanelAtATime)
{
    UiDefinition master (definition, "Master", "master_panel", 0, 0, 300, 200);
    master.bindAttribute ("current_tab", "/current/ui[tab]", 0);
    // The store starts at 1, not 0, so that the later check for 0 can only pass if the master
    // really wrote it.
    setStoreValue ("tab", 1);
    for (auto* name : {"One", "Two", "Three"})
        panelNode (master.getChildrenTree(), name, {{"name", name}});
    build();

    auto* masterPanel = widget<XmlMasterPanel> ("Master");
    ASSERT_NE (masterPanel, nullptr);
    ASSERT_EQ (masterPanel->getNumTabs(), 3);

    // Gives two characters per panel, V for visible and S for a selected tab, with a dash for no.
    // "VS----" means that the first panel alone is shown and its tab alone is selected, so one
    // comparison covers all three.
    const auto shown = [&]
    {
        juce::String result;
        for (int i = 0; i < 3; ++i)
            result << (masterPanel->getPanel (i)->isVisible() ? "V" : "-")
                   << (masterPanel->getTab (i)->isSelected() ? "S" : "-");
        return result;
    };

    EXPECT_EQ (shown(), "VS----");
    EXPECT_EQ ((int) storeValue ("tab"), 0) << "adoption shows tab 0 and writes it";

    // Each tab begins 3 pixels after the previous one ends. Widths of 40 and 50, for instance,
    // would put the tabs at 0, 43 and 96. The tabs are children of the master, not of their
    // panels.
    int x = 0;
    for (int i = 0; i < 3; ++i)
    {
        auto* tab = masterPanel->getTab (i);
        EXPECT_EQ (tab->getParentComponent(), masterPanel);
        EXPECT_EQ (tab->getX(), x);
        x += tab->getWidth() + 3;
    }

    setStoreValue ("tab", 2);
    EXPECT_EQ (shown(), "----VS");
    setStoreValue ("tab", 5);
    EXPECT_EQ (shown(), "----VS") << "an index outside the tabs is ignored";

    auto* second = masterPanel->getTab (1);
    // The store still holds whatever followed the ignored index, so this also checks that a click
    // recovers from it and writes a valid tab number.
    second->buttonClicked (second);
    EXPECT_EQ (shown(), "--VS--");
    EXPECT_EQ ((int) storeValue ("tab"), 1);

    // A longer title widens its tab; the row follows.
    masterPanel->getPanel (0)->getDefinition().setAttribute ("name", "A much longer title");
    EXPECT_EQ (masterPanel->getTab (1)->getX(), masterPanel->getTab (0)->getWidth() + 3);
}

TEST_F (PanelWidgetsTest, AMasterPanelStoresTheTabItShowsWhileAPanelCastsAShadow)
{
    // A drop shadow needs its panel on screen.
    if (! desktopWindowsAvailable())
        GTEST_SKIP() << "no display";

    UiDefinition master (definition, "Master", "master_panel", 0, 0, 300, 200);
    master.bindAttribute ("current_tab", "/current/ui[tab]", 0);
    panelNode (master.getChildrenTree(), "One", {});
    panelNode (master.getChildrenTree(), "Two", {{"has_shadow", true}});
    build();
    auto* masterPanel = widget<XmlMasterPanel> ("Master");
    ASSERT_EQ (masterPanel->getNumTabs(), 2);
    ASSERT_TRUE (masterPanel->getPanel (1)->hasShadow());

    // Done after the build, so the panels are already adopted when the holder becomes a real
    // window and the shadow can appear.
    holder.addToDesktop (0);
    holder.setVisible (true);

    // The panel with the shadow is tab 1, so this order shows it, hides it and shows it again.
    for (int tab : {1, 0, 1})
    {
        SCOPED_TRACE (tab);
        setStoreValue ("tab", tab);
        // Queued messages run before the checks, so a delayed reaction to the shadow's windows
        // that changed the stored tab would be noticed.
        ovftest::dispatchPendingMessages();
        EXPECT_EQ ((int) storeValue ("tab"), tab);
        EXPECT_EQ (masterPanel->getPanel (tab)->isVisible(), true);
        // With two tabs, 1 - tab is the index of the other one.
        EXPECT_EQ (masterPanel->getPanel (1 - tab)->isVisible(), false);
        EXPECT_TRUE (masterPanel->getTab (tab)->isSelected());
    }

    // Two tabs and two panels make 4 children; anything above that comes from the shadow.
    EXPECT_GT (masterPanel->getNumChildComponents(), 4) << "the shadow windows are children too";
    // Takes the window down while the widgets still exist, since the fixture's members are
    // destroyed after the test body.
    holder.removeFromDesktop();
}

TEST_F (PanelWidgetsTest, ShowingAnAdoptedPanelShowsTheMastersPlainTab)
{
    UiDefinition master (definition, "Master", "master_panel", 0, 0, 300, 200);
    master.bindAttribute ("current_tab", "/current/ui[tab]", 0);
    panelNode (master.getChildrenTree(), "One", {});
    panelNode (master.getChildrenTree(), "Two", {});
    panelNode (master.getChildrenTree(), "Three", {{"visible_message", "show/three"}});
    build();
    auto* masterPanel = widget<XmlMasterPanel> ("Master");

    // The message belongs to the third panel, but an adopted panel doesn't simply show itself: the
    // master chooses, using its plain current_tab and not the bound value.
    router.dispatch ("show/three");
    EXPECT_TRUE (masterPanel->getPanel (0)->isVisible()) << "no plain current_tab: tab 0";
    EXPECT_FALSE (masterPanel->getPanel (2)->isVisible());

    // Setting the plain attribute attaches the master again, which adopts and shows tab 0 ...
    master.setAttribute ("current_tab", 1);
    // ... and the message then shows the tab it names.
    router.dispatch ("show/three");
    // The plain attribute now says 1, so the second panel appears although the third one received
    // the message.
    EXPECT_TRUE (masterPanel->getPanel (1)->isVisible());
    EXPECT_FALSE (masterPanel->getPanel (2)->isVisible());
}

TEST_F (PanelWidgetsTest, APanelLeavingItsMasterTakesItsTabAlong)
{
    // Made through the registry one by one, so the test owns each widget.
    UiDefinition masterNode (definition, "Master", "master_panel", 0, 0, 300, 200);
    const auto one = panelNode (masterNode.getChildrenTree(), "One", {{"name", "One"}});
    const auto two = panelNode (masterNode.getChildrenTree(), "Two", {{"name", "Two"}});

    // Makes one widget through the factory map and hands ownership to the caller. No router is
    // configured, and an unknown type name would throw from at().
    const auto make = [] (const juce::ValueTree& node, const char* type)
    {
        ObjConfig config;
        config.node = node;
        return std::unique_ptr<XmlComponentInterface> (getXciFactoryMap().at (type) (config));
    };
    auto master = make (masterNode.getObjectTree(), "master_panel");
    auto first = make (one, "panel");
    auto second = make (two, "panel");
    // The master goes into the holder first; attaching each panel to the master's component then
    // makes the master adopt it.
    master->attachToParent (&holder);
    first->attachToParent (master->getComponent());
    second->attachToParent (master->getComponent());

    auto* masterPanel = dynamic_cast<XmlMasterPanel*> (master.get());
    auto* firstPanel = dynamic_cast<XmlPanel*> (first.get());
    ASSERT_EQ (masterPanel->getNumTabs(), 2);

    // Moved elsewhere: the master lets go of it and its tab.
    holder.addChildComponent (firstPanel);
    EXPECT_EQ (masterPanel->getNumTabs(), 1);
    EXPECT_EQ (firstPanel->getMasterPanel(), nullptr);
    // The tab goes back to being the panel's own child, so it no longer depends on the master's
    // lifetime.
    EXPECT_EQ (firstPanel->getTitleTab().getParentComponent(), firstPanel);
    firstPanel->setVisible (true);
    EXPECT_TRUE (firstPanel->isVisible());

    // Destroyed while adopted: its tab leaves the row first.
    second.reset();
    EXPECT_EQ (masterPanel->getNumTabs(), 0);
    // No tabs and no children means that both the destroyed panel and its tab have left the
    // master.
    EXPECT_EQ (masterPanel->getNumChildComponents(), 0);

    // The master going first leaves no panel pointing at it.
    first->attachToParent (masterPanel);
    ASSERT_EQ (firstPanel->getMasterPanel(), masterPanel);
    master.reset();
    EXPECT_EQ (firstPanel->getMasterPanel(), nullptr);
    // Changing visibility after the master is gone would use a stale pointer if the panel had kept
    // one.
    firstPanel->setVisible (false);
}

TEST_F (PanelWidgetsTest, PluginBackgroundShadesItsEdges)
{
    // The temporary is enough: the node it adds stays in the definition tree after the object is
    // gone.
    UiDefinition (definition, "Background", "plugin_background", 0, 0, 100, 80);
    build();
    auto* background = widget<XmlPluginBackground> ("Background");
    ASSERT_NE (background, nullptr);
    const auto image = paintOf (*background);

    const auto brightness = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness(); };
    // In a height of 80 the gradient runs from row 20 to row 60. Row 12 lies before it and row 68
    // after it, so each shows an unmixed end colour that can be compared exactly.
    EXPECT_EQ (image.getPixelAt (50, 12).getARGB(), 0xff2e2d2cu) << "the gradient starts a quarter down";
    EXPECT_EQ (image.getPixelAt (50, 68).getARGB(), 0xff1c1b1au) << "and ends three quarters down";
    EXPECT_GT (brightness (50, 30), brightness (50, 50));
    // Both samples of a pair lie in the same row, so the vertical gradient affects them equally
    // and any difference comes from the edge shading.
    EXPECT_LT (brightness (0, 40), brightness (20, 40)) << "left edge shaded";
    EXPECT_LT (brightness (99, 40), brightness (80, 40)) << "right edge shaded";
    EXPECT_GT (brightness (50, 5), brightness (50, 9)) << "the top line shows over the shade";
}
