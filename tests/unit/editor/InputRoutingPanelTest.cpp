// The input-routing panel on a real processor: built from the product's own
// definition, bound to the store, heard by the engine.

#include <editor/VexamondBackground.h>
#include <editor/VexamondInputRouting.h>
#include <editor/VexamondPanel.h>
#include <support/ProcessorFixture.h>

#include <ovf_plugin/xci/XciBuilder.h>
#include <ovf_plugin/xci/widgets/XmlPanel.h>

#include <set>

using ovftest::ProcessorFixture;

using namespace ovf;

namespace
{
// The grey of the signal lines, which the drawing test looks for at chosen pixels.
const juce::uint32 lineArgb = 0xffd0d0d0;

// Walks the processor's own definition instead of a hand-made node, so names, sizes and bindings
// are the product's. The builder owns the widgets, the tests borrow them by name, and the store
// links the controls to the engine.
class InputRoutingPanelTest : public ProcessorFixture
{
protected:
    // Parent of the outermost widget. Declared before the builder, and so destroyed after it.
    juce::Component holder;
    std::unique_ptr<XciBuilder> builder;
    // Borrowed from the builder and valid only until TearDown resets it.
    VexamondInputRouting* routing = nullptr;

    void SetUp() override
    {
        ProcessorFixture::SetUp();
        builder = std::make_unique<XciBuilder>();
        holder.setSize (285, 522);
        buildOwnWidgets();
        routing = widget<VexamondInputRouting> ("Input Routing");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // routing without checking it again.
        ASSERT_NE (routing, nullptr);
    }

    void TearDown() override
    {
        builder.reset(); // the widgets go before the store they are bound to
        ProcessorFixture::TearDown();
    }

    /** Builds the product's "plugin" subtree through the registry, skipping
        the widget types other parts of the editor provide. */
    void buildOwnWidgets()
    {
        // Carries plain pointers into the processor, so the processor has to outlive the widgets
        // built with it.
        ObjConfig config;
        config.store = &processor->getStore();
        config.gestures = &processor->getGestureState();

        const std::set<juce::String> ownTypes {"VexamondBackground", "panel", "vxpanel",
                                               "VexamondInputRouting"};
        const auto top = processor->getStore().getDefinition();

        // A lambda cannot name itself, so the recursion goes through this std::function. Capturing
        // by reference is fine because all calls end before the function returns.
        std::function<void (const juce::ValueTree&, const juce::String&)> buildNode;
        buildNode = [&] (const juce::ValueTree& node, const juce::String& path)
        {
            // Returning before the child loop drops the whole subtree of a foreign type, including
            // any of our own types nested in it.
            if (ownTypes.count (node.getProperty ("type").toString()) == 0)
                return;

            builder->build (config, path, node);
            // A node without children gives an invalid tree here, which counts zero children, so
            // the loop is simply skipped.
            const auto children = node.getChildWithName ("children");
            for (int i = 0; i < children.getNumChildren(); ++i)
                buildNode (children.getChild (i),
                           path + "/" + children.getChild (i).getProperty ("name").toString());
            // Pairs with the build above: the new widget stays the parent while its children are
            // built, and popping it gives its next sibling the right parent. The early return
            // pushes nothing and so pops nothing.
            builder->popParent();
        };

        builder->pushParent (&holder);
        // If the definition had no such child, the invalid tree would match no type, nothing would
        // be built and SetUp's assertion would fail.
        buildNode (top.getChildWithProperty ("name", "plugin"), "plugin");
    }

    // The first widget with the name decides: if it has another type the result is null and the
    // search does not go on. Names are case-sensitive, which keeps the "INPUT ROUTING" panel apart
    // from the "Input Routing" widget inside it.
    template <typename Widget> Widget* widget (const juce::String& name)
    {
        for (auto& made : builder->getWidgets())
            if (made->getComponent()->getName() == name)
                return dynamic_cast<Widget*> (made.get());
        return nullptr;
    }

    // Creates the node when it does not exist yet, so a test can store a value without preparing
    // the path.
    juce::ValueTree routingNode()
    {
        return StorePath (processor->getStore().getRoot(), "/current/other/input_routing").findOrCreate();
    }
    juce::var stored (const char* property) { return routingNode().getProperty (property); }
    void store (const char* property, const juce::var& value)
    {
        routingNode().setProperty (property, value, nullptr);
    }

    /** Gives the panel the size it would have in a full-width holder. */
    void widen (int width = 285)
    {
        // Resizes the parent and not the routing widget, so the assertion below also proves that
        // the widget follows its holder.
        widget<VexamondPanel> ("INPUT ROUTING")->setSize (width, 145);
        ASSERT_EQ (routing->getWidth(), width);
    }

    /** A click as the mouse makes it: the state flips and the click is reported. */
    static void click (juce::Button& button)
    {
        // Synchronous, so the listeners have written to the store by the time this returns.
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }

    // Joins the names of all lit buttons with spaces. Two lit buttons would give "MONO SWAP", so
    // comparing with a single name also proves that the rest are off.
    juce::String litModes()
    {
        juce::String lit;
        for (int i = 0; i < VexamondInputRouting::ModeButtons::numButtons; ++i)
            if (routing->getModeRow()->getButton (i).getToggleState())
                lit << routing->getModeRow()->getButton (i).getName() << " ";
        return lit.trim();
    }

    juce::String letters()
    {
        // The cast is to a reference, so a button of another class throws instead of giving a null
        // pointer.
        auto letter = [] (VexamondChannel* strip)
        { return dynamic_cast<VexamondChannel::FlatButton&> (strip->getOnOffButton()).getLetter(); };
        return letter (routing->getLeftStrip()) + letter (routing->getRightStrip());
    }

    juce::Image paintRouting()
    {
        // The image starts fully transparent and no parent is drawn, so a pixel the widget leaves
        // alone keeps alpha 0.
        juce::Image image (juce::Image::ARGB, routing->getWidth(), routing->getHeight(), true);
        juce::Graphics g (image);
        routing->paintEntireComponent (g, false);
        return image;
    }

    /** One block of a steady left 0.5 and right 0.25 through the processor;
        the last output sample of each channel. */
    std::pair<float, float> processSteadyBlock()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        float left = 0.0f, right = 0.0f;

        // The second block hears settled parameters whatever the first did.
        for (int block = 0; block < 2; ++block)
        {
            // Refilled on each pass because processBlock writes its output over the input.
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                buffer.setSample (0, i, 0.5f);
                buffer.setSample (1, i, 0.25f);
            }
            processor->processBlock (buffer, midi);
            left = buffer.getSample (0, 255);
            right = buffer.getSample (1, 255);
        }

        return {left, right};
    }
};
} // namespace

TEST_F (InputRoutingPanelTest, ProductDefinitionPlacesItWithoutWidthButBound)
{
    auto* background = widget<VexamondBackground> ("plugin");
    auto* stereoAdjust = widget<XmlPanel> ("STEREO ADJUST");
    auto* holderPanel = widget<VexamondPanel> ("INPUT ROUTING");
    ASSERT_TRUE (background && stereoAdjust && holderPanel);

    EXPECT_EQ (background->getBounds(), juce::Rectangle<int> (0, 46, 285, 430));
    EXPECT_FALSE (stereoAdjust->getTitleTab().isVisible()) << "a container-only section";
    EXPECT_EQ (holderPanel->getBounds(), juce::Rectangle<int> (0, 285, 0, 145));
    EXPECT_TRUE (holderPanel->isVisible());
    EXPECT_EQ (routing->getParentComponent(), holderPanel);
    EXPECT_EQ (routing->getBounds(), juce::Rectangle<int> (0, 0, 0, 145));
    // With no width the centre is x 0, so the strips start 62 pixels left of it and the mode row
    // 85, half its width of 170. At width 285 the centre is 142, which gives the 80 and 57 of the
    // layout test.
    EXPECT_EQ (routing->getLeftStrip()->getX(), -62);
    EXPECT_EQ (routing->getModeRow()->getX(), -85);

    EXPECT_TRUE (routing->getLeftStrip()->getOnOffButton().getToggleState()) << "the stored default: on";
    store ("channel_l_on", false);
    EXPECT_FALSE (routing->getLeftStrip()->getOnOffButton().getToggleState());
}

TEST_F (InputRoutingPanelTest, LaysOutStripsAndModeRow)
{
    widen();

    // The strips are 24 high, so their middles are 41 + 12 = 53 and 79 + 12 = 91, the rows on
    // which the signal lines start.
    EXPECT_EQ (routing->getLeftStrip()->getBounds(), juce::Rectangle<int> (80, 41, 60, 24));
    EXPECT_EQ (routing->getRightStrip()->getBounds(), juce::Rectangle<int> (80, 79, 60, 24));
    EXPECT_EQ (routing->getModeRow()->getBounds(), juce::Rectangle<int> (57, 115, 170, 20));

    // 170 / 4 is 42 in whole pixels, so the buttons cover 168 and the last 2 pixels stay empty.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (routing->getModeRow()->getButton (i).getBounds(),
                   juce::Rectangle<int> (i * 42, 0, 42, 20));

    auto* strip = routing->getLeftStrip();
    // Two 24-pixel buttons with a gap of 12 fill the strip's width of 60.
    EXPECT_EQ (strip->getOnOffButton().getBounds(), juce::Rectangle<int> (0, 0, 24, 24));
    EXPECT_EQ (strip->getPhaseButton().getBounds(), juce::Rectangle<int> (36, 0, 24, 24));
    EXPECT_EQ (strip->getPhaseButton().getTooltip(), "Inverts the phase");
}

TEST_F (InputRoutingPanelTest, StoredModeSetsLettersLitButtonAndSignalPath)
{
    widen();

    // Pixels of the drawing: the lines start on rows 53 (left) and 91 (right)
    // at x 80 and bend at x 154; the symbols sit around (169, 72).
    const juce::uint32 clear = 0, fill = 0xff1e1e1e, any = 1;
    // In the pixel fields clear and any are markers, not colours: clear asks for neither the line
    // grey nor the symbol fill, and any skips the check.
    struct Case
    {
        int mode;
        const char* letters;
        const char* lit;
        juce::uint32 pastTheBend, middle, inSymbol, lineEnd;
    };
    // Modes 3 and 4 look the same at these pixels and differ only in letters and lit button. Modes
    // 0 and 7 share letters and an empty row, but 7, which no button stands for, draws no line at
    // the sampled points.
    const Case cases[] = {
        {0, "LR", "", lineArgb, clear, clear, lineArgb},   {1, "LR", "MONO", clear, lineArgb, fill, lineArgb},
        {2, "LR", "SWAP", clear, lineArgb, any, lineArgb}, {3, "MS", "M-S", lineArgb, fill, fill, lineArgb},
        {4, "SM", "S-M", lineArgb, fill, fill, lineArgb},  {7, "LR", "", clear, clear, clear, clear},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        store ("channel_input_routing", c.mode);

        EXPECT_EQ (routing->getMode(), c.mode);
        EXPECT_EQ (letters(), c.letters);
        EXPECT_EQ (litModes(), c.lit);

        const auto image = paintRouting();
        // The marker any is tested first, since its value would otherwise be compared as a colour.
        // For clear, smoothed edges and bare background both pass.
        const auto is = [&image, any, clear] (int x, int y, juce::uint32 expected)
        {
            const auto argb = image.getPixelAt (x, y).getARGB();
            if (expected == any)
                return true;
            return expected == clear ? argb != lineArgb && argb != 0xff1e1e1eu : argb == expected;
        };

        EXPECT_TRUE (is (160, 53, c.pastTheBend)) << "left row past the bend";
        EXPECT_TRUE (is (169, 72, c.middle)) << "between the rows";
        EXPECT_TRUE (is (165, 67, c.inSymbol)) << "inside a symbol, off its lines";
        EXPECT_TRUE (is (200, 91, c.lineEnd)) << "right row near the end";
    }

    // The lit button is orange, the others grey.
    store ("channel_input_routing", 3);
    const auto image = paintRouting();
    // Mode 3 lights the third button, which starts 2 * 42 = 84 pixels into the row at x 57 and
    // ends at 126. One pixel of the exact orange is enough, as the button's text may cover others.
    bool orange = false;
    for (int y = 115; y < 135; ++y)
        for (int x = 57 + 84; x < 57 + 126; ++x)
            orange = orange || image.getPixelAt (x, y).getARGB() == 0xffffa500u;
    EXPECT_TRUE (orange);
}

TEST_F (InputRoutingPanelTest, ModeButtonsWriteTheModeAndFollowIt)
{
    // Button index and stored mode differ by one: index 0 writes mode 1, and mode 0 means that no
    // button is lit.
    auto& mono = routing->getModeRow()->getButton (0);
    auto& swap = routing->getModeRow()->getButton (1);

    click (mono);
    EXPECT_EQ ((int) stored ("channel_input_routing"), 1);
    EXPECT_EQ (litModes(), "MONO");

    // MONO going dark must not act as a click of its own, which would write 0 over the new 2.
    click (swap);
    EXPECT_EQ ((int) stored ("channel_input_routing"), 2);
    EXPECT_EQ (litModes(), "SWAP") << "the store turned MONO off";

    // Clicking the lit button switches it off and so returns to mode 0.
    click (swap);
    EXPECT_EQ ((int) stored ("channel_input_routing"), 0);
    EXPECT_EQ (litModes(), "");
}

TEST_F (InputRoutingPanelTest, StripButtonsWriteAndFollowTheirChannel)
{
    auto& leftPhase = routing->getLeftStrip()->getPhaseButton();
    auto& rightOn = routing->getRightStrip()->getOnOffButton();

    click (leftPhase);
    EXPECT_EQ ((double) stored ("channel_l_phase"), 1.0);
    click (rightOn);
    EXPECT_EQ ((double) stored ("channel_r_on"), 0.0);

    store ("channel_l_phase", 0.5);
    EXPECT_FALSE (leftPhase.getToggleState()) << "only exactly 1 shows on";
    // The buttons write 1.0 and 0.0, but a stored bool counts as well, because true converts to
    // exactly 1.
    store ("channel_r_on", true);
    EXPECT_TRUE (rightOn.getToggleState());
}

TEST_F (InputRoutingPanelTest, DisabledRoutingDimsButKeepsControlsUsable)
{
    store ("enabled", false);
    for (auto* child : routing->getChildren())
        EXPECT_NEAR (child->getAlpha(), 0.5f, 0.01f);

    // Only the alpha changes: the button stays enabled and its click still reaches the store.
    auto& swap = routing->getModeRow()->getButton (1);
    EXPECT_TRUE (swap.isEnabled());
    click (swap);
    EXPECT_EQ ((int) stored ("channel_input_routing"), 2);

    store ("enabled", true);
    for (auto* child : routing->getChildren())
        EXPECT_FLOAT_EQ (child->getAlpha(), 1.0f);
}

TEST_F (InputRoutingPanelTest, ConfiguringAgainReplacesTheControlsAndStaysBound)
{
    routing->getDefinition().setAttribute ("tooltip", "again");
    // Two strips and one mode row; controls left from the first configuration would raise the
    // count.
    EXPECT_EQ (routing->getNumChildComponents(), 3);

    store ("channel_input_routing", 4);
    EXPECT_EQ (litModes(), "S-M");
    EXPECT_EQ (letters(), "SM");
    // The strip is fetched again after the reconfiguration, since the earlier one has been
    // replaced. It starts on, so one click stores 0.
    click (routing->getLeftStrip()->getOnOffButton());
    EXPECT_EQ ((double) stored ("channel_l_on"), 0.0);
}

TEST_F (InputRoutingPanelTest, TheEngineHearsWhatTheSwitchesSet)
{
    // The audio side's copy of the state, before any change travels on its own.
    processor->getStore().getAudioThreadMirror().postSnapshot();

    const auto near = [] (std::pair<float, float> heard, float left, float right)
    { return std::abs (heard.first - left) < 0.01f && std::abs (heard.second - right) < 0.01f; };

    EXPECT_TRUE (near (processSteadyBlock(), 0.5f, 0.25f)) << "straight through";

    auto& swap = routing->getModeRow()->getButton (1);
    click (swap);
    EXPECT_TRUE (near (processSteadyBlock(), 0.25f, 0.5f)) << "swapped";

    // A second click takes the mode back to 0, so the checks that follow hear the channels
    // unswapped.
    click (swap);
    click (routing->getLeftStrip()->getPhaseButton());
    EXPECT_TRUE (near (processSteadyBlock(), -0.5f, 0.25f)) << "left inverted";

    // The inversion is still set, but a channel that is off gives 0 either way, and the right
    // channel keeps its 0.25.
    click (routing->getLeftStrip()->getOnOffButton());
    EXPECT_TRUE (near (processSteadyBlock(), 0.0f, 0.25f)) << "left off";
}

TEST_F (InputRoutingPanelTest, StripButtonsShowSideStateAndHover)
{
    widen();
    auto& leftOn = routing->getLeftStrip()->getOnOffButton();
    auto& rightOn = routing->getRightStrip()->getOnOffButton();
    auto& leftPhase = routing->getLeftStrip()->getPhaseButton();

    struct Case
    {
        juce::Button& button;
        bool on, hovered;
        juce::uint32 fill;
    };
    // Both sides share the grey when off and differ in colour when on. The hovered colours are
    // computed from the resting ones, so a changed base colour has to be changed in both places.
    const Case cases[] = {
        {leftOn, true, false, 0xfff0b664},
        {rightOn, true, false, 0xff16b1ff},
        {leftOn, false, false, 0xff808080},
        {leftPhase, true, false, 0xffff0000},
        {leftPhase, false, false, 0xff808080},
        {rightOn, true, true, juce::Colour (0xff16b1ff).contrasting (0.1f).getARGB()},
        {leftPhase, false, true, juce::Colour (0xff808080).contrasting (0.1f).getARGB()},
    };

    for (auto& c : cases)
    {
        // Sends no click, so only the look changes and the stored routing is left alone.
        c.button.setToggleState (c.on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 24, 24, true);
        juce::Graphics g (image);
        // Sets the hover look directly, as there is no mouse in the test. It has to come before
        // the painting.
        c.button.setState (c.hovered ? juce::Button::buttonOver : juce::Button::buttonNormal);
        c.button.paintEntireComponent (g, false);

        EXPECT_EQ (image.getPixelAt (3, 12).getARGB(), c.fill) << c.on << c.hovered;
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255) << "rounded corners";
    }
}
