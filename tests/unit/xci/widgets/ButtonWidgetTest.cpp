/*
 * Tests buttons along their whole path: XciBuilder makes them from a definition, a click changes
 * the bound store property or sends a message, and a store change shows on the button. Clicks
 * arrive through the message queue, which has to be dispatched before a result is read, while
 * store changes and routed messages take effect at once. Flashing and blinking run over time, so
 * those tests pump messages until the state changes.
 */
#include <support/MessagePump.h>
#include <support/StubEditor.h>

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/xci/XciBuilder.h>
#include <ovf_plugin/xci/widgets/XciButton.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace ovf;

namespace
{
using Attributes = std::initializer_list<std::pair<const char*, juce::var>>;

/** Buttons built through the registry from a small definition in a bare store. */
class ButtonWidgetTest : public ::testing::Test
{
protected:
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    MessageRouter router;
    // Bound to the router above, so it must be declared after it.
    MessageRouterProxy proxy {router};
    std::unique_ptr<XciBuilder> builder;
    // Held by pointer so that the references returned by add stay valid when the vector grows.
    std::vector<std::unique_ptr<UiDefinition>> nodes;

    ButtonWidgetTest() { holder.setSize (300, 200); }
    // Without this the nodes would go before the builder, since members are destroyed in reverse
    // order. The reset removes the widgets while everything they were built from still exists.
    ~ButtonWidgetTest() override { builder.reset(); }

    UiDefinition& add (const char* name, Attributes attributes)
    {
        nodes.push_back (
            std::make_unique<UiDefinition> (definition, name, "button", 0.0f, 0.0f, 80.0f, 30.0f));
        auto& node = *nodes.back();
        node.setAttribute ("name", name);
        for (auto& [attribute, value] : attributes)
            node.setAttribute (attribute, value);
        // Each button gets a property of its own name on one shared node: up is bound to
        // /current/ui[up].
        node.bindAttribute ("value", juce::String ("/current/ui[") + name + "]", 0.0);
        return node;
    }

    void build()
    {
        ObjConfig config;
        config.messageRouter = &proxy;
        builder = std::make_unique<XciBuilder>();
        builder->buildInterface (config, holder, definition);
    }

    // A reference cannot stand for a missing button, so that case throws and fails the test.
    XciButton& widget (const juce::String& name)
    {
        for (auto& made : builder->getWidgets())
            if (made->getComponent()->getName() == name)
                if (auto* button = dynamic_cast<XciButton*> (made.get()))
                    return *button;
        throw std::runtime_error ("no widget");
    }

    juce::ValueTree ui()
    {
        // Gives the node that the bindings share, creating it if it is missing.
        return store.getOrCreateChildWithName ("current", nullptr).getOrCreateChildWithName ("ui", nullptr);
    }

    void click (const juce::String& name)
    {
        // triggerClick only posts the click, so without the dispatch a test would still see the
        // old state.
        widget (name).getPushButton().triggerClick();
        ovftest::dispatchPendingMessages();
    }
};
} // namespace

TEST_F (ButtonWidgetTest, ClicksToggleIncrementDecrementOrSendAMessage)
{
    add ("toggle", {});
    add ("up", {{"toggle", false}, {"increment", true}});
    add ("down", {{"toggle", false}, {"decrement", true}});
    // Toggle is not switched off here and wins over increment: two clicks give 1 and then 0, not 1
    // and 2.
    add ("both", {{"increment", true}});
    add ("sender", {{"message", "probe/clicked"}});
    build();

    int messages = 0;
    // Starts as 1 so that a void payload at the end shows that the handler replaced it.
    juce::var payload = 1;
    AutoMessageHandler<MessageRouterProxy> listener (proxy);
    listener.addHandler ("probe/clicked", [&] (const Msg& m) { ++messages, payload = m.payload; });

    // Counting works on whole numbers: the fraction of 2.7 is dropped, so the clicks give 3 and 4,
    // not 3.7 and 4.7.
    ui().setProperty ("up", 2.7, nullptr);
    ui().setProperty ("down", 5, nullptr);

    struct Case
    {
        const char* name;
        juce::var first, second;
    };
    for (auto c : {Case {"toggle", 1.0, 0.0}, Case {"up", 3, 4}, Case {"down", 4, 3}, Case {"both", 1.0, 0.0},
                   Case {"sender", 0.0, 0.0}})
    {
        click (c.name);
        // A property without a value is void and casts to 0.0, so the sender passes as long as its
        // clicks store no other number.
        EXPECT_EQ ((double) ui()[c.name], (double) c.first) << c.name;
        click (c.name);
        EXPECT_EQ ((double) ui()[c.name], (double) c.second) << c.name;
    }

    EXPECT_EQ (messages, 2);
    EXPECT_TRUE (payload.isVoid());
    EXPECT_EQ (widget ("toggle").getPushButton().getButtonText(), "toggle");
}

TEST_F (ButtonWidgetTest, StoreValueShowsAsToggleStateOnlyForToggles)
{
    add ("toggle", {{"button_text", "ON_AIR"}, {"type", 3}, {"led_style", 2}, {"colour", "lime"}});
    add ("counter", {{"toggle", false}, {"increment", true}});
    build();

    auto& toggle = widget ("toggle").getPushButton();
    EXPECT_EQ (toggle.getButtonText(), "ON_AIR");
    // This type is a plain attribute on the gui node that picks the shape. The object's own type,
    // button, picks the widget.
    EXPECT_EQ (toggle.getStyle().shape, 3);
    EXPECT_EQ (toggle.getStyle().ledStyle, 2);
    EXPECT_EQ (toggle.getStyle().ledColour, juce::Colour (0xff00ff00));

    ui().setProperty ("toggle", 1.0, nullptr);
    ui().setProperty ("counter", 1.0, nullptr);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_FALSE (widget ("counter").getPushButton().getToggleState());
    EXPECT_EQ (ui()["toggle"], juce::var (1.0)); // showing the value writes nothing back
}

TEST_F (ButtonWidgetTest, FlashMessageLightsTheButtonBriefly)
{
    add ("flasher", {{"flash_on_message", "probe/flash"}});
    build();
    auto& button = widget ("flasher").getPushButton();

    // The handler runs before dispatch returns, so the lit state can be checked without pumping.
    proxy.dispatch ("probe/flash");
    EXPECT_TRUE (button.getToggleState());
    // The wait ends once the state is off; the limit keeps a failure from hanging, and the check
    // after it reports one.
    ovftest::pumpMessagesUntil ([&] { return ! button.getToggleState(); }, 5000);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_FALSE ((bool) ui()["flasher"]); // flashing writes nothing

    // Configuring again keeps a single subscription.
    nodes.back()->setAttribute ("button_text", "again");
    proxy.dispatch ("probe/flash");
    EXPECT_TRUE (button.getToggleState());
    ovftest::pumpMessagesUntil ([&] { return ! button.getToggleState(); }, 5000);

    // A button whose value is on shows on again after the flash, so that one
    // click switches it off.
    ui().setProperty ("flasher", 1.0, nullptr);
    // The state is on during this flash and also after it, so it cannot show when the flash ends,
    // and the time has to be measured.
    proxy.dispatch ("probe/flash");
    // The flash is over once a timer of its length, started after it, fired twice.
    ASSERT_TRUE (ovftest::TimerTicks (125).waitFor (2));
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE ((bool) ui()["flasher"]);
}

TEST_F (ButtonWidgetTest, OffValueBlinksRedUntilAnOnValue)
{
    add ("alarm", {{"flashes_red_when_off", true}, {"led_style", 1}});
    build();
    auto& w = widget ("alarm");
    auto& button = w.getPushButton();

    // Both 0.0 and false count as off, so the second write must not stop the blinking.
    ui().setProperty ("alarm", 0.0, nullptr);
    ui().setProperty ("alarm", false, nullptr);
    EXPECT_TRUE (w.isBlinking());
    EXPECT_EQ (button.getStyle().ledColour, juce::Colour (0xffff0000));
    EXPECT_TRUE (button.isLit());
    // Blinking starts lit, and a dark phase must follow.
    ovftest::pumpMessagesUntil ([&] { return ! button.isLit(); }, 5000);
    EXPECT_FALSE (button.isLit());

    // A value can be an object that carries a colour. It counts as on, ends the blinking and gives
    // the indicator its own colour.
    auto coloured = std::make_unique<juce::DynamicObject>();
    coloured->setProperty ("colour", "blue");
    // The var takes over the released object and frees it through its reference count.
    ui().setProperty ("alarm", juce::var (coloured.release()), nullptr);
    EXPECT_FALSE (w.isBlinking());
    EXPECT_EQ (button.getStyle().ledColour, juce::Colour (0xff0000ff));

    // A plain on value turns the indicator yellow, so the blue of the earlier object does not
    // linger.
    ui().setProperty ("alarm", 1.0, nullptr);
    EXPECT_EQ (button.getStyle().ledColour, juce::Colour (0xffffff00));
}

TEST_F (ButtonWidgetTest, BoundColourAndEnableDriveTheIndicatorAndOpacity)
{
    auto& node = add ("lamp", {{"led_style", 1}});
    node.bindAttribute ("colour", "/current/ui[lamp_colour]", juce::var());
    node.bindAttribute ("enable", "/current/ui[lamp_on]", true);
    build();
    auto& button = widget ("lamp").getPushButton();

    struct Case
    {
        juce::var colour;
        bool lit;
        juce::Colour led;
    };
    // The cases run in order on one button. A number is read as ARGB and a name is looked up; an
    // unknown name gives white but stays lit, and void puts the light out. The cast is there
    // because 0xff00ff00 does not fit a signed 32-bit int.
    for (auto c : {Case {(juce::int64) 0xff00ff00, true, juce::Colour (0xff00ff00)},
                   Case {"steelblue", true, juce::Colour (0xff4682b4)},
                   Case {"not a colour", true, juce::Colour (0xffffffff)},
                   Case {juce::var(), false, juce::Colour (0xffffffff)}})
    {
        ui().setProperty ("lamp_colour", c.colour, nullptr);
        EXPECT_EQ (button.isLit(), c.lit) << c.colour.toString();
        EXPECT_EQ (button.getStyle().ledColour, c.led) << c.colour.toString();
    }

    ui().setProperty ("lamp_on", false, nullptr);
    // A component keeps its alpha in 8 bits, so one half comes back slightly off, while 1.0 is
    // exact.
    EXPECT_NEAR (button.getAlpha(), 0.5f, 0.01f);
    ui().setProperty ("lamp_on", true, nullptr);
    EXPECT_FLOAT_EQ (button.getAlpha(), 1.0f);

    // The point is the centre of the 80 by 30 button. A default Colour is transparent, so any
    // other value means that something was painted there.
    const auto image = ovftest::paintIntoImage (button);
    EXPECT_NE (image.getPixelAt (40, 15), juce::Colour());
}
