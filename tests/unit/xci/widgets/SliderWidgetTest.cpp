/*
 * Runs slider widgets against a real processor, covering the control they create, their text and
 * colours, store and host traffic, modulation rings and painting. Tests add slider nodes to a
 * definition inside the processor's store, build them, and then change either the store or the
 * control and check the other side. A node's name doubles as its property below "current/probe",
 * which links the helpers that add nodes with those that read and write values. A recorder listens
 * to the processor and is emptied after each build, so its events come from the test's own
 * actions.
 */
#include <support/HostRecorder.h>
#include <support/ProcessorFixture.h>
#include <support/StubEditor.h>
#include <support/SyntheticMouse.h>

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/lookandfeel/CompactSlider.h>
#include <ovf_plugin/lookandfeel/Knob.h>
#include <ovf_plugin/lookandfeel/PopupKnobValue.h>
#include <ovf_plugin/xci/XciBuilder.h>
#include <ovf_plugin/xci/widgets/XmlSliderOV.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

using ovftest::HostRecorder;
using ovftest::ProcessorFixture;
using ovftest::SyntheticMouse;

using namespace ovf;

namespace
{
using Attributes = std::initializer_list<std::pair<const char*, juce::var>>;

/** Slider widgets built through the registry under a holder, bound into a
    real processor's store. */
class SliderWidgetTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first because the proxy, the definition and the listener all need
        // the processor.
        ProcessorFixture::SetUp();
        proxy = std::make_unique<MessageRouterProxy> (processor->getMessageRouter());
        definition = processor->getStore().getRoot().getOrCreateChildWithName ("probe_definition", nullptr);
        holder.setSize (300, 200);
        processor->addListener (&host);
    }

    void TearDown() override
    {
        // Undoes the setup in reverse: the listener is removed, then the widgets go before the
        // proxy they were given, and the processor that owns the router goes last.
        processor->removeListener (&host);
        builder.reset();
        proxy.reset();
        ProcessorFixture::TearDown();
    }

    /** A "slider" whose "value" is a plain store location from 0 to 10. */
    UiDefinition& add (const char* name, Attributes attributes, juce::Rectangle<int> bounds = {0, 0, 100, 80})
    {
        // Each definition is held by pointer, so the returned reference stays valid when later
        // calls make the vector grow.
        nodes.push_back (std::make_unique<UiDefinition> (definition, name, "slider", (float) bounds.getX(),
                                                         (float) bounds.getY(), (float) bounds.getWidth(),
                                                         (float) bounds.getHeight()));
        auto& node = *nodes.back();
        node.setAttribute ("name", name);
        for (auto& [attribute, value] : attributes)
            node.setAttribute (attribute, value);

        // Adding "plain" binds its value to /current/probe[plain], which the store helpers then
        // reach as "plain". The 0.0 is the binding's default, separate from the 5.0 below that
        // becomes the double-click value.
        node.bindAttribute ("value", juce::String ("/current/probe[") + name + "]", 0.0);
        // The range belongs to the attribute's own node, not to the slider's attributes, and is
        // set before the build so that the new control can pick it up.
        auto valueNode = node.getAttributeNode ("value");
        valueNode.setProperty ("min", 0.0, nullptr);
        valueNode.setProperty ("max", 10.0, nullptr);
        valueNode.setProperty ("defaultvalue", 5.0, nullptr);
        valueNode.setProperty ("skew", 1.0, nullptr);
        return node;
    }

    void build()
    {
        // Besides the router, the sliders get the gesture state and the store, which the drag test
        // relies on to check begin and end of a gesture.
        ObjConfig config;
        config.messageRouter = proxy.get();
        config.gestures = &processor->getGestureState();
        config.store = &processor->getStore();
        builder = std::make_unique<XciBuilder>();
        builder->buildInterface (config, holder, definition);
        // Drops whatever building caused, so that a test sees only the events of its own steps.
        host.events.clear();
    }

    // Returns a reference and throws when nothing fits, so tests can chain calls without null
    // checks. Unlike a lookup that stops at the name, it goes on if a widget of that name isn't a
    // slider.
    XmlSliderOV& widget (const juce::String& name)
    {
        for (auto& made : builder->getWidgets())
            if (made->getComponent()->getName() == name)
                if (auto* slider = dynamic_cast<XmlSliderOV*> (made.get()))
                    return *slider;
        throw std::runtime_error ("no widget");
    }

    // A property never written gives a void var, which reads as 0 when converted to a number.
    juce::var stored (const char* property)
    {
        return processor->getStore()
            .getRoot()
            .getChildWithName ("current")
            .getChildWithName ("probe")
            .getProperty (property);
    }

    // Listeners are called during setProperty, so the slider has taken the value when this
    // returns.
    void store (const char* property, const juce::var& value)
    {
        processor->getStore()
            .getRoot()
            .getOrCreateChildWithName ("current", nullptr)
            .getOrCreateChildWithName ("probe", nullptr)
            .setProperty (property, value, nullptr);
    }

    juce::Component holder;
    juce::ValueTree definition;
    std::unique_ptr<MessageRouterProxy> proxy;
    std::vector<std::unique_ptr<UiDefinition>> nodes;
    std::unique_ptr<XciBuilder> builder;
    HostRecorder host;
};
} // namespace

TEST_F (SliderWidgetTest, StyleChoosesTheControlAndItsTextBox)
{
    struct Case
    {
        const char* name;
        Attributes attributes;
        const char* kind;
        juce::Slider::TextEntryBoxPosition textBox;
        bool popup;
    };
    // Style names must match exactly: "Compact" with a capital letter falls back to the knob. The
    // popup case has no text box because its value is shown in a separate popup.
    const Case cases[] = {
        {"plain", {}, "knob", juce::Slider::TextBoxAbove, false},
        {"empty", {{"style", ""}}, "knob", juce::Slider::TextBoxAbove, false},
        {"cased", {{"style", "Compact"}}, "knob", juce::Slider::TextBoxAbove, false},
        {"right", {{"textboxright", true}}, "knob", juce::Slider::TextBoxLeft, false},
        {"compact", {{"style", "compact"}}, "compact", juce::Slider::NoTextBox, false},
        {"fader", {{"style", "fader"}}, "fader", juce::Slider::TextBoxAbove, false},
        {"popup", {{"popup_textbox", true}}, "knob", juce::Slider::NoTextBox, true},
    };

    for (auto& c : cases)
        add (c.name, c.attributes);
    build();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* slider = widget (c.name).getSlider();
        ASSERT_NE (slider, nullptr);
        // A slider of none of the three types becomes "?", which fails the comparison and shows in
        // the message.
        const juce::String kind = dynamic_cast<CompactSlider*> (slider) != nullptr ? "compact"
                                  : dynamic_cast<Fader*> (slider) != nullptr       ? "fader"
                                  : dynamic_cast<Knob*> (slider) != nullptr        ? "knob"
                                                                                   : "?";
        EXPECT_EQ (kind, c.kind);
        EXPECT_EQ (slider->getTextBoxPosition(), c.textBox);
        EXPECT_EQ (slider->getPopupValue() != nullptr, c.popup);
        EXPECT_DOUBLE_EQ (slider->getMaximum(), 10.0);
        EXPECT_DOUBLE_EQ (slider->getDoubleClickReturnValue(), 5.0);
    }

    // A knob sits in a square above its caption.
    auto& knob = widget ("plain");
    // The widget is 100 by 80. The 12 pixel caption starts at 80 - 12 = 68, and a gap of 3 leaves
    // 65 for the knob. Centring that square gives (100 - 65) / 2 = 17.5, placed at 18. The fader
    // takes the same height but the full width.
    EXPECT_EQ (knob.getSlider()->getBounds(), juce::Rectangle<int> (18, 0, 65, 65));
    EXPECT_EQ (knob.getCaption()->getBounds(), juce::Rectangle<int> (0, 68, 100, 12));
    EXPECT_EQ (knob.getSlider()->attachedLabel, knob.getCaption());
    EXPECT_EQ (widget ("fader").getSlider()->getBounds(), juce::Rectangle<int> (0, 0, 100, 65));
}

TEST_F (SliderWidgetTest, PlainAttributesShapeKnobCaptionAndText)
{
    // Any of the grips used here, 0.5 or 3, gives a ridged knob; leaving the attribute out gives a
    // smooth one.
    add ("grip", {{"grip", 0.5}, {"colour", "steelblue"}});
    // The colour cases differ on purpose: an unknown name gives red, while the number in the next
    // node leaves the default accent.
    add ("grip3", {{"grip", 3}, {"colour", "no such colour"}, {"invertlabel", 3}});
    add ("numeric", {{"colour", 12}, {"invertlabel", 1}, {"nolabel", true}});
    add ("text",
         {{"db", true}, {"units", "Hz"}, {"decimalplaces", 0}, {"integer", true}, {"invertlabel", -2}});
    build();

    // The cast is used without a null check because none of these nodes sets a style, so each
    // holds a knob.
    auto knobOf = [this] (const char* name) { return dynamic_cast<Knob*> (widget (name).getSlider()); };
    EXPECT_TRUE (knobOf ("grip")->style.ridged);
    EXPECT_TRUE (knobOf ("grip3")->style.ridged);
    EXPECT_FALSE (knobOf ("numeric")->style.ridged);
    EXPECT_EQ (knobOf ("grip")->style.accentColour, juce::Colour (0xff4682b4));
    EXPECT_EQ (knobOf ("grip")->findColour (juce::Slider::rotarySliderFillColourId),
               juce::Colour (0xff4682b4));
    EXPECT_EQ (knobOf ("grip3")->style.accentColour, juce::Colour (0xffff0000));
    EXPECT_EQ (knobOf ("numeric")->style.accentColour, KnobStyle().accentColour);

    // A value of 3 extends the caption's background to both sides, whereas -2 creates no
    // background. With nolabel there is no caption at all, even though invertlabel is set.
    auto* background = widget ("grip3").getCaptionBackground();
    ASSERT_NE (background, nullptr);
    EXPECT_TRUE (background->extendLeft && background->extendRight);
    EXPECT_EQ (background->colour, juce::Colour (0xff312113));
    EXPECT_EQ (background->getBounds(), widget ("grip3").getCaption()->getBounds());
    EXPECT_EQ (widget ("text").getCaptionBackground(), nullptr);
    EXPECT_EQ (widget ("numeric").getCaption(), nullptr);

    auto* text = widget ("text").getSlider();
    EXPECT_TRUE (text->dbMode);
    EXPECT_EQ (text->units, "Hz");
    EXPECT_EQ (text->decimalPlaces, 0);
    // The integer attribute makes the slider step by 1. An interval of 0 is JUCE's setting for
    // continuous movement.
    EXPECT_DOUBLE_EQ (text->getInterval(), 1.0);
    EXPECT_DOUBLE_EQ (widget ("grip").getSlider()->getInterval(), 0.0);
}

TEST_F (SliderWidgetTest, StoreValuesMoveTheSliderUnlessTheyAreUnusual)
{
    add ("captioned", {});
    add ("bare", {{"nolabel", true}});
    build();
    const auto inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        const char* name;
        juce::var value;
        double expected;
    };
    // The rows run in order on the same sliders, so a rejected value is recognised by the previous
    // one staying: after 7.0, the four odd values must all leave 7.0. Text is read by its leading
    // number, so "1.2 kHz" gives 1.2 and not 1200, and "12.5 -" gives 12.5, which the range limits
    // to 10.
    const Case cases[] = {
        {"captioned", "2.5", 2.5},
        {"captioned", "12.5 -", 10.0},
        {"captioned", "1.2 kHz", 1.2},
        {"captioned", 7.0, 7.0},
        {"captioned", std::nan (""), 7.0},
        {"captioned", inf, 7.0},
        {"captioned", "nan", 7.0},
        {"captioned", "1e999", 7.0},
        {"bare", 3.0, 3.0},
        {"bare", inf, 3.0},
        {"bare", -inf, 3.0},
        {"bare", "-inf", 3.0},
    };

    for (auto& c : cases)
    {
        store (c.name, c.value);
        EXPECT_DOUBLE_EQ (widget (c.name).getSlider()->getValue(), c.expected) << c.value.toString();
    }

    // A note name becomes its frequency in note mode.
    auto* captioned = widget ("captioned").getSlider();
    // The range is widened first, because 440 would otherwise be cut off at the old maximum of 10.
    captioned->setRange (0.0, 1000.0);
    captioned->noteMode = true;
    store ("captioned", "A4");
    EXPECT_DOUBLE_EQ (captioned->getValue(), 440.0);
}

TEST_F (SliderWidgetTest, DragWritesSinglePrecisionValuesInsideOneGesture)
{
    auto& node = add ("width", {{"popup_textbox", true}});
    // Points "value" at parameter 0 in place of the probe property, so this slider talks to the
    // host while "plain" below doesn't.
    node.bindParameterAttribute (0, "value");
    add ("plain", {});
    build();

    auto* slider = widget ("width").getSlider();
    // The slider holds the double 0.1, but what comes back is the nearest float, about
    // 0.1000000015. The exact comparison would fail if the value were stored in double precision.
    slider->setValue (0.1, juce::sendNotificationSync);
    EXPECT_EQ ((double) node.getAttributeValue ("value"), (double) 0.1f);

    // The direct setValue above may have been recorded too; clearing here leaves only the drag.
    host.events.clear();
    SyntheticMouse::dragUp (*slider, {30.0f, 30.0f}, 60.0f);
    // The change to parameter 0 must be enclosed by one begin and one end, and the held flag must
    // be released once the mouse is up.
    EXPECT_EQ (host.framing(), juce::StringArray ({"begin0", "p0", "end0"}));
    EXPECT_FALSE (processor->getGestureState().held[0].load());
    EXPECT_TRUE (slider->getPopupValue()->isVisible());

    host.events.clear();
    auto* plain = widget ("plain").getSlider();
    SyntheticMouse::dragUp (*plain, {32.0f, 40.0f}, 60.0f);
    EXPECT_GT ((double) stored ("plain"), 0.0);
    // Both sides go through float before they are compared, so a store location without a
    // parameter gets single precision as well.
    EXPECT_EQ ((double) stored ("plain"), (double) (float) plain->getValue());
    // A value that isn't bound to a parameter changes the store without the host hearing of it.
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (SliderWidgetTest, EnableDimsTheControlAndItsCaption)
{
    auto& node = add ("dimmable", {});
    node.bindAttribute ("enable", "/current/probe[dimmable_on]", true);
    build();

    auto& w = widget ("dimmable");
    auto* caption = w.getCaption();

    store ("dimmable_on", false);
    // JUCE keeps a component's alpha in 8 bits, so 0.5 comes back slightly off and needs the
    // tolerance.
    EXPECT_NEAR (w.getSlider()->getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), juce::Colour (0xff2b2b2b));

    // Hovering a dimmed control leaves the caption dim; switching on restores the hover colour.
    w.getSlider()->mouseEnter (SyntheticMouse::at (*w.getSlider(), {5.0f, 5.0f}));
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), juce::Colour (0xff2b2b2b));
    // The mouse is still over the slider here, so enabling it must go to the bright hover colour;
    // the standard grey returns only when the mouse leaves.
    store ("dimmable_on", true);
    EXPECT_FLOAT_EQ (w.getSlider()->getAlpha(), 1.0f);
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), brightGrey);
    w.getSlider()->mouseExit (SyntheticMouse::at (*w.getSlider(), {5.0f, 5.0f}));
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), standardGrey);
}

TEST_F (SliderWidgetTest, ModulationRingsFollowMessagesAndAssignSources)
{
    // Channel 1 has a plain destination as well as a binding for it. Once a source has been
    // assigned, the store must hold "cutoff" under that binding.
    auto& node = add ("modded", {{"mod_1_destination", "cutoff"}});
    for (int channel : {0, 1})
    {
        const auto prefix = "mod_" + juce::String (channel);
        node.bindAttribute (prefix + "_source", "/current/probe[" + prefix + "_source]", "");
        node.bindAttribute (prefix + "_amount", "/current/probe[" + prefix + "_amount]", 0.0);
    }
    node.bindAttribute ("mod_1_destination", "/current/probe[mod_1_destination]", "");
    add ("unmodded", {});
    build();

    auto& w = widget ("modded");
    ASSERT_EQ (w.getNumRings(), 2);
    EXPECT_EQ (widget ("unmodded").getNumRings(), 0);
    // Sides count from 1 while channels count from 0, so channel 0 has side 1.
    EXPECT_EQ (w.getRing (0)->side, 1);
    EXPECT_EQ (w.getRing (1)->side, 2);
    EXPECT_EQ (w.getRing (0)->target, w.getSlider());
    EXPECT_EQ (w.getRing (0)->getBounds(), juce::Rectangle<int> (18, 0, 65, 51));
    EXPECT_EQ (w.getRingLabel (0)->getBounds(), juce::Rectangle<int> (20, 22, 48, 20));
    EXPECT_EQ (w.getRingLabel (1)->getBounds(), juce::Rectangle<int> (52, 22, 46, 20));
    EXPECT_FLOAT_EQ (dynamic_cast<Knob*> (w.getSlider())->style.bodyInset, 6.0f);

    store ("mod_1_amount", 0.25);
    EXPECT_DOUBLE_EQ (w.getRing (1)->getValue(), 0.25);
    // Gives ring 0 the source LFO1, which the highlight step below depends on.
    store ("mod_0_source", "LFO1");
    EXPECT_EQ (w.getRing (0)->sourceName, "LFO1");
    EXPECT_EQ (w.getRingLabel (0)->text, "LFO1");

    struct Step
    {
        const char* payload;
        bool labelsVisible;
        bool ring0Highlighted;
    };
    // The first letter is the command: s offers a source and shows the labels, h highlights the
    // ring whose source matches, d ends the highlight and c hides the labels. Empty or unknown
    // payloads change nothing. State carries over, so "d" still expects the labels that "sLFO2"
    // showed, and the last step leaves LFO2 pending for the click.
    for (auto s : {Step {"", false, false}, Step {"x", false, false}, Step {"sLFO2", true, false},
                   Step {"hLFO1", true, true}, Step {"d", true, false}, Step {"c", false, false},
                   Step {"sLFO2", true, false}})
    {
        proxy->dispatch ("notify/modchan", s.payload);
        EXPECT_EQ (w.getRingLabel (1)->isVisible(), s.labelsVisible) << s.payload;
        EXPECT_EQ (w.isRingHighlighted (0), s.ring0Highlighted) << s.payload;
    }
    EXPECT_EQ (w.getPendingSource(), "LFO2");

    // Clicking a ring's label assigns the pending source to that channel and writes both its
    // source and its destination.
    w.buttonClicked (w.getRingLabel (1));
    EXPECT_EQ (stored ("mod_1_source").toString(), "LFO2");
    EXPECT_EQ (stored ("mod_1_destination").toString(), "cutoff");
    EXPECT_EQ (w.getRingLabel (1)->text, "LFO2");

    // CLEAR is offered like any other source, but the click then empties the channel instead of
    // storing the word.
    proxy->dispatch ("notify/modchan", "sCLEAR");
    w.buttonClicked (w.getRingLabel (1));
    EXPECT_EQ (stored ("mod_1_source").toString(), "");
    EXPECT_EQ (w.getRingLabel (1)->text, "");
    EXPECT_EQ (w.getRingLabel (1)->colour, standardGrey);

    // A ring drag writes its channel's amount.
    w.getRing (0)->setValue (-0.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) stored ("mod_0_amount"), -0.5);

    // Configuring again rebuilds rings around the new slider, without duplicates.
    node.setAttribute ("style", "knob");
    ASSERT_EQ (w.getNumRings(), 2);
    EXPECT_EQ (w.getRing (0)->target, w.getSlider());
    store ("mod_1_amount", -0.75);
    EXPECT_DOUBLE_EQ (w.getRing (1)->getValue(), -0.75);
    // One slider, one caption, two rings and two labels. A part left over from the first
    // configuration would raise the total.
    EXPECT_EQ (w.getNumChildComponents(), 1 + 1 + 2 + 2);
}

TEST_F (SliderWidgetTest, PaintsTheKnobAndCaption)
{
    add ("painted", {{"colour", "lime"}});
    build();
    // The value is stored after the build, so the painted state comes from a store update.
    store ("painted", 8.0);

    auto& w = widget ("painted");
    const auto image = ovftest::paintIntoImage (w);
    int lime = 0, caption = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // The limits accept near-lime pixels, since smoothed edges blend with what lies behind
            // them.
            lime += (pixel.getGreen() > 200 && pixel.getRed() < 60 && pixel.getBlue() < 60) ? 1 : 0;
            // The caption starts at row 68 in the default size, so any drawn pixel from there down
            // counts as caption.
            caption += (y >= 68 && pixel.getAlpha() > 0) ? 1 : 0;
        }
    // Low minimum counts are used in place of exact ones, because text and edge rendering differ
    // between platforms.
    EXPECT_GT (lime, 20);
    EXPECT_GT (caption, 10);
}
