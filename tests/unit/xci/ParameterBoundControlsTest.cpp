/*
 * Drives knobs and buttons bound to panel attributes and checks three places together: the
 * control, the store and the events the host receives. SetUp() binds one attribute to a processor
 * parameter and one to a plain location, so the same control can be tested with and without host
 * gestures. Mouse input is made up and handed to the component's handlers directly. Changes also
 * run the other way, from the store into the control.
 */
#include <support/HostRecorder.h>
#include <support/MessagePump.h>
#include <support/ProcessorFixture.h>
#include <support/SliderChanges.h>
#include <support/SyntheticMouse.h>

#include <ovf_plugin/lookandfeel/Knob.h>
#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/xci/PluginParameterButton.h>
#include <ovf_plugin/xci/PluginParameterKnob.h>

using ovftest::HostRecorder;
using ovftest::ProcessorFixture;
using ovftest::SliderChanges;
using ovftest::SyntheticMouse;

using namespace ovf;

namespace
{
/** A panel's definition under the processor's store with one attribute bound
    to the width parameter and one to a plain store location. */
class ParameterBoundControlsTest : public ProcessorFixture
{
protected:
    // The base class comes first because the definition, the listener and the configuration all
    // need its processor.
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        processor->addListener (&host);

        panelDefinition =
            std::make_unique<UiDefinition> (processor->getStore().getDefinition(), "PANEL", "probe");
        panelDefinition->bindParameterAttribute (0, "p_width");
        panelDefinition->bindAttribute ("plain", "/current/other/probe[plain]", 0.0);

        // A plain location has no parameter description behind it, so range, default and skew are
        // written on its node by hand. The stored value starts at 0, not at the default of 5.
        auto plainNode = panelDefinition->getAttributeNode ("plain");
        plainNode.setProperty ("min", 0.0, nullptr);
        plainNode.setProperty ("max", 10.0, nullptr);
        plainNode.setProperty ("defaultvalue", 5.0, nullptr);
        plainNode.setProperty ("skew", 1.0, nullptr);

        config.gestures = &processor->getGestureState();
        config.store = &processor->getStore();
    }

    // Undone in reverse: the definition lies in the processor's store and the host recorder
    // listens to the processor, so both are let go before the base class tears down.
    void TearDown() override
    {
        panelDefinition.reset();
        processor->removeListener (&host);
        ProcessorFixture::TearDown();
    }

    // Returns a knob that already shows the stored value. Without a text box the whole 60 by 60
    // area takes the drag, and the events are cleared last so that a test sees only those of its
    // own actions.
    std::unique_ptr<PluginParameterKnob<Knob>> makeKnob (const juce::String& attribute)
    {
        auto knob = std::make_unique<PluginParameterKnob<Knob>> ("Knob", config, *panelDefinition, attribute);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob->setBounds (0, 0, 60, 60);
        panelDefinition->refreshBindings();
        host.events.clear();
        return knob;
    }

    // Reads through the definition and not from the control, so a test can tell that a change
    // really got into the store.
    juce::var stored (const juce::String& attribute)
    {
        return panelDefinition->getAttributeValue (attribute);
    }

    // C++ checks access by the static type, so through a Component reference the mouse handlers
    // can be called even where a derived class does not make them public.
    static juce::Component& asComponent (juce::Slider& slider) { return slider; }

    HostRecorder host;
    ObjConfig config;
    std::unique_ptr<UiDefinition> panelDefinition;
};
} // namespace

TEST_F (ParameterBoundControlsTest, DragOfAParameterKnobSitsInOneGesture)
{
    auto knob = makeKnob ("p_width");
    EXPECT_DOUBLE_EQ (knob->getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (knob->getMaximum(), 3.0);
    EXPECT_DOUBLE_EQ (knob->getValue(), 1.0);

    SyntheticMouse::dragUp (asComponent (*knob), {30.0f, 30.0f}, 100.0f);

    EXPECT_EQ (host.framing(), juce::StringArray ({"begin0", "p0", "end0"}));
    EXPECT_GT ((double) stored ("p_width"), 1.0);
    EXPECT_NEAR ((double) stored ("p_width"), knob->getValue(), 1e-9);
    // The flag of parameter 0 must be cleared once the mouse is up; the gesture has ended for the
    // processor too.
    EXPECT_FALSE (processor->getGestureState().held[0].load());
}

TEST_F (ParameterBoundControlsTest, DragOfAPlainKnobWritesTheStoreWithoutGestures)
{
    auto knob = makeKnob ("plain");
    SyntheticMouse::dragUp (asComponent (*knob), {30.0f, 30.0f}, 50.0f);

    // The drag starts from the stored 0. With 250 pixels for the full range of 10, 50 pixels
    // upwards make 50 / 250 * 10 = 2.
    EXPECT_NEAR ((double) stored ("plain"), 2.0, 1e-9);
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (" ").toStdString();
}

TEST_F (ParameterBoundControlsTest, DoubleClickAndAltClickReturnToTheDefault)
{
    struct Case
    {
        juce::ModifierKeys mods;
        int clicks;
    };

    const Case cases[] = {
        {juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), 1},
        {{}, 2},
    };

    for (auto& c : cases)
    {
        auto knob = makeKnob ("p_width");
        // Moves the knob off its default of 1, so that a return can be seen. The events this
        // causes are cleared before the click.
        knob->setValue (2.5, juce::sendNotificationSync);
        host.events.clear();

        auto& component = asComponent (*knob);
        const auto event = SyntheticMouse::at (component, {30.0f, 30.0f}, {30.0f, 30.0f}, c.mods, c.clicks);

        // The two gestures enter by different handlers: the Alt-click acts on the press itself,
        // the double click in mouseDoubleClick().
        if (c.clicks == 2)
            component.mouseDoubleClick (event);
        else
            component.mouseDown (event);

        EXPECT_DOUBLE_EQ (knob->getValue(), 1.0) << c.clicks;
        EXPECT_DOUBLE_EQ ((double) stored ("p_width"), 1.0);
        // The reset is framed like a drag, so the host gets a complete gesture and not a bare
        // value change.
        EXPECT_EQ (host.framing(), juce::StringArray ({"begin0", "p0", "end0"}));
    }
}

TEST_F (ParameterBoundControlsTest, KnobFollowsTheStore)
{
    auto knob = makeKnob ("p_width");

    panelDefinition->setAttributeValue ("p_width", 2.25);
    EXPECT_DOUBLE_EQ (knob->getValue(), 2.25);

    // A preset load replaces the parameter nodes; the knob shows the new value.
    auto params = StorePath (processor->getStore().getRoot(), "/current/params").find();
    // The copy is deep, so setting 0.5 in it leaves the live node alone until applyStoreChange()
    // puts it in.
    auto replacement = params.getChildWithName ("0").createCopy();
    replacement.getChildWithName ("value").setProperty ("value", 0.5, nullptr);
    ASSERT_TRUE (applyStoreChange (params.getChildWithName ("0"), replacement));
    EXPECT_DOUBLE_EQ (knob->getValue(), 0.5);

    // A panel that replaces its knob leaves the old handler in the definition;
    // it must not reach the deleted knob.
    knob.reset();
    auto replacementKnob = makeKnob ("p_width");
    panelDefinition->setAttributeValue ("p_width", 1.75);
    EXPECT_DOUBLE_EQ (replacementKnob->getValue(), 1.75);
}

TEST_F (ParameterBoundControlsTest, AStoredValueOfNoFiniteNumberLeavesTheKnobWhereItIs)
{
    auto knob = makeKnob ("plain");
    panelDefinition->setAttributeValue ("plain", 3.0);
    // Delivers what setting 3.0 has posted before a change counter is attached, so the count below
    // starts from a settled knob.
    ovftest::dispatchPendingMessages();

    const auto infinity = std::numeric_limits<double>::infinity();
    // Text is covered as well as numbers: "1e999" is beyond the range of a double and is read as
    // infinity.
    const juce::var values[] = {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, "nan",
                                "1e999"};

    for (auto& value : values)
    {
        SCOPED_TRACE (value.toString());
        SliderChanges changes (*knob);
        panelDefinition->setAttributeValue ("plain", value);
        // A slider given NaN would keep posting itself updates here.
        ovftest::dispatchPendingMessages();

        EXPECT_DOUBLE_EQ (knob->getValue(), 3.0);
        // No notification either: a listener must not hear of a value that was refused.
        EXPECT_EQ (changes.count, 0);
    }
}

TEST_F (ParameterBoundControlsTest, ButtonShowsOnlyOneAsOnAndWritesItsState)
{
    juce::TextButton* plainButton = nullptr;
    PluginParameterButton<juce::TextButton> button (config, *panelDefinition, "plain", "probe");
    plainButton = &button;
    // Without this a JUCE button reports clicks but keeps its toggle state.
    button.setClickingTogglesState (true);

    struct Case
    {
        double store;
        bool on;
    };

    // A half-way value of 0.5 counts as off. The last case leaves the button off, so the click
    // below has to turn it on.
    for (auto c : {Case {0.5, false}, Case {1.0, true}, Case {0.0, false}})
    {
        panelDefinition->setAttributeValue ("plain", c.store);
        EXPECT_EQ (plainButton->getToggleState(), c.on) << c.store;
    }

    juce::Component& component = button;
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    // JUCE takes a press only on a visible button, and the point (5, 5) has to lie inside its
    // bounds.
    component.setBounds (0, 0, 40, 20);
    component.setVisible (true);
    component.mouseDown (SyntheticMouse::at (component, {5.0f, 5.0f}, {5.0f, 5.0f}, left));
    component.mouseUp (SyntheticMouse::at (component, {5.0f, 5.0f}));
    EXPECT_TRUE (button.getToggleState());
    // On is stored as the number 1.0, the one value that the button also reads as on.
    EXPECT_EQ (stored ("plain"), juce::var (1.0));
}
