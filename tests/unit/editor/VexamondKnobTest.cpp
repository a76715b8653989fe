/*
 * Drives the editor's rotary knobs against a processor's own store, with a recorder standing in as
 * the host. The fixture's build method looks a knob up by name in the definition, makes it through
 * the type factory and clears the recorder, so each test sees just the host events it causes.
 * Values are followed in both directions: from the store to the knob, and from a drag or a set
 * value through the gesture state to the host parameter and back into the store. Other tests read
 * pixels of a painted knob, or place knobs inside the panel template.
 */
#include <support/HostRecorder.h>
#include <support/ProcessorFixture.h>
#include <support/SyntheticMouse.h>

#include <editor/EasyLabel.h>
#include <editor/TempoSyncSlider.h>
#include <editor/XciKnobVexamond.h>
#include <ovf_core/utils/DebugLog.h>
#include <ovf_core/utils/PluginLogs.h>
#include <ovf_plugin/xci/PluginParameterKnob.h>
#include <ovf_plugin/xci/XciFactoryMap.h>

#include <limits>

using ovftest::HostRecorder;
using ovftest::ProcessorFixture;
using ovftest::SyntheticMouse;

// The host side is JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace ovf;

namespace
{
/** The product's knobs, built by their registered type from the processor's
    own definition and placed in a holder as the builder would. */
class VexamondKnobTest : public ProcessorFixture
{
protected:
    // The base fixture goes first because the processor that the host recorder listens to is used
    // right after it.
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        processor->addListener (&host);
        holder.setSize (300, 300);
    }

    // The reverse of SetUp. The knobs go first because their configuration points into the
    // processor's store and gesture state, and the recorder must be unhooked while the processor
    // still exists.
    void TearDown() override
    {
        knobs.clear();
        processor->removeListener (&host);
        ProcessorFixture::TearDown();
    }

    // The knob stays owned by the fixture's vector. The returned reference survives later calls,
    // since growing the vector moves the owning pointers and not the knobs themselves.
    XciKnobVexamond& build (const juce::String& name)
    {
        juce::ValueTree node;
        // The walk doesn't stop at a match, so if a name occurred twice the node visited last
        // would be used.
        walkValueTree (processor->getStore().getDefinition(),
                       [&] (const juce::String&, juce::ValueTree& candidate)
                       {
                           if (candidate.getProperty ("name").toString() == name)
                               node = candidate;
                       },
                       {});

        ObjConfig config;
        config.name = name;
        config.node = node;
        config.store = &processor->getStore();
        config.gestures = &processor->getGestureState();

        auto factory = getXciFactoryMap().find (node.getProperty ("type").toString());
        EXPECT_NE (factory, getXciFactoryMap().end());

        knobs.emplace_back (factory->second (config));
        knobs.back()->attachToParent (&holder);
        // Drops whatever the host heard while the knob was being made and attached, so tests can
        // compare the event list from an empty start.
        host.events.clear();
        // Casting to a reference throws if the factory made another type, which fails the test at
        // once.
        return dynamic_cast<XciKnobVexamond&> (*knobs.back());
    }

    // Reads the value from the store tree and not from the processor's parameter, so a test can
    // check that both sides were updated.
    juce::var storedParameter (int index)
    {
        return StorePath (processor->getStore().getRoot(), PluginParameterDatabase::getValuePath (index))
            .find()
            .getProperty ("value");
    }

    // The image starts fully transparent, so a pixel's alpha tells whether the component painted
    // there.
    static juce::Image paint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    HostRecorder host;
    juce::Component holder;
    std::vector<std::unique_ptr<XmlComponentInterface>> knobs;
};

// The label is reached through a property on the control. If the property is absent or holds
// another object the result is null, which is how a test sees that there is no label.
EasyLabel* labelOf (juce::Component& control)
{
    return dynamic_cast<EasyLabel*> (control.getProperties()[EasyLabel::propertyName].getObject());
}
} // namespace

TEST_F (VexamondKnobTest, TheThreeKnobsTakeTheirDefinition)
{
    struct Case
    {
        const char* name;
        int parameter;
        double minimum, maximum, value;
        bool midpoint, widthMapping;
        const char *caption, *left, *right, *mid;
    };

    const Case cases[] = {
        {"WIDTH", 0, 0.0, 3.0, 1.0, false, true, "WIDTH", "Mono", "Wide", "Norm"},
        {"PAN", 2, -1.0, 1.0, 0.0, true, false, "PAN", "L", "R", "C"},
        {"ROTATION", 1, -1.0, 1.0, 0.0, true, false, "ROTATION", "L", "R", "C"},
    };

    for (auto& c : cases)
    {
        auto& knob = build (c.name);
        EXPECT_EQ (knob.getParentComponent(), &holder);
        EXPECT_EQ (knob.getBounds().getWidth(), 90);
        EXPECT_DOUBLE_EQ (knob.getMinimum(), c.minimum) << c.name;
        EXPECT_DOUBLE_EQ (knob.getMaximum(), c.maximum) << c.name;
        EXPECT_DOUBLE_EQ (knob.getValue(), c.value) << c.name;
        EXPECT_DOUBLE_EQ (knob.getDoubleClickReturnValue(), c.value) << c.name;
        EXPECT_EQ (knob.midpointMode, c.midpoint) << c.name;
        EXPECT_EQ (knob.widthMapping, c.widthMapping) << c.name;
        EXPECT_EQ (knob.getDefinition().getParameterIndex ("value"), c.parameter);
        // The three texts are joined and compared in one go, for WIDTH as "MonoWideNorm".
        EXPECT_EQ (knob.leftLabel + knob.rightLabel + knob.midPointLabel,
                   juce::String (c.left) + c.right + c.mid);
        EXPECT_EQ (knob.getKnobColour().getAlpha(), 255);

        auto* label = labelOf (knob);
        ASSERT_NE (label, nullptr) << c.name;
        EXPECT_EQ (label->getText(), c.caption);
        EXPECT_EQ (label->getParentComponent(), &holder);
        // The caption sits 5 pixels above the knob.
        EXPECT_EQ (label->getBottom(), knob.getY() - 5);
        // 45 is half the knob's width of 90, so both centres must agree; the 1 pixel of leeway
        // covers the integer halving of an odd label width.
        EXPECT_NEAR (label->getX() + label->getWidth() / 2, knob.getX() + 45, 1);
    }

    // Without a caption there is no label; configuring again makes no second one.
    auto& width = build ("WIDTH");
    width.getDefinition().setAttribute ("label", "");
    EXPECT_EQ (labelOf (width), nullptr);
    // The attribute is given in lower case and the label shows it in capitals. Changing the
    // attribute acts at once, with no rebuild of the knob.
    width.getDefinition().setAttribute ("label", "width");
    ASSERT_NE (labelOf (width), nullptr);
    EXPECT_EQ (labelOf (width)->getText(), "WIDTH");
}

TEST_F (VexamondKnobTest, ValueMappingsPutTheirNeutralValueAtTheMiddle)
{
    auto& knob = build ("WIDTH");

    struct Case
    {
        bool width, level;
        double proportion, value;
    };

    // The width and level rows fit two straight lines that meet at 1.0 in the middle. With the
    // width mapping, 0.75 is halfway from 1 to 3, so 2.0; with the level mapping it is halfway
    // from 1 to 5, so 3.0. The level mapping's 5.0 lies above this knob's maximum of 3, so the
    // mapping doesn't take its top from the slider's range.
    const Case cases[] = {
        {true, false, 0.5, 1.0},  {true, false, 0.25, 0.5}, {true, false, 0.75, 2.0},
        {true, false, 1.0, 3.0},  {true, false, 0.0, 0.0},  {false, true, 0.75, 3.0},
        {false, true, 1.0, 5.0},  {false, true, 0.25, 0.5}, {true, true, 0.75, 2.0}, // the width mapping wins
        {false, false, 0.5, 1.5}, // the slider's own linear 0 to 3
    };

    for (auto& c : cases)
    {
        knob.widthMapping = c.width;
        knob.levelMapping = c.level;
        // Each row is checked both ways, so the two conversions must be exact inverses; otherwise
        // the knob would jump when a value is turned into a position and back.
        EXPECT_DOUBLE_EQ (knob.proportionOfLengthToValue (c.proportion), c.value) << c.proportion;
        EXPECT_DOUBLE_EQ (knob.valueToProportionOfLength (c.value), c.proportion) << c.value;
    }
}

TEST_F (VexamondKnobTest, StoreValuesReachTheKnobWithoutGoingBack)
{
    auto& pan = build ("PAN");
    pan.dbMode = false;

    struct Case
    {
        juce::var stored;
        double shown;
    };

    // The order of the rows matters: the last two expect 0.125 because a value that isn't finite
    // leaves the knob where the row before put it.
    const Case cases[] = {
        {0.25, 0.25},
        {"-0.5", -0.5},
        {" 0.75 ", 0.75},
        {"0.125x", 0.125}, // a letter: read by the knob's text parser
        {std::numeric_limits<double>::quiet_NaN(), 0.125},
        {std::numeric_limits<double>::infinity(), 0.125},
    };

    for (auto& c : cases)
    {
        pan.applyStoreValue (c.stored);
        EXPECT_DOUBLE_EQ (pan.getValue(), c.shown) << c.stored.toString();
    }

    // The knob writes nothing back and holds no gesture for a store change.
    EXPECT_TRUE (host.events.isEmpty());
    // Index 2 is the parameter that PAN is bound to.
    EXPECT_FALSE (processor->getGestureState().held[2].load());

    // Through the store itself, as a host change arrives.
    StorePath (processor->getStore().getRoot(), PluginParameterDatabase::getValuePath (2))
        .find()
        .setProperty ("value", -0.25, nullptr);
    // Tree listeners are called synchronously, so the knob has already followed without any
    // message being pumped.
    EXPECT_DOUBLE_EQ (pan.getValue(), -0.25);
}

TEST_F (VexamondKnobTest, UnusualStoreValuesAreNotedInThePluginLog)
{
    // Both logs switched on for this profile; each decides that when it is made.
    const auto pluginLog = PluginLogs::getDefaultFile();
    const auto debugLog = DebugLog::getDefaultFile();
    // The files must exist before the instances are deleted: the next use makes new instances, and
    // those find the files.
    ASSERT_TRUE (pluginLog.create().wasOk() && debugLog.create().wasOk());
    PluginLogs::deleteInstance();
    DebugLog::deleteInstance();

    auto& pan = build ("PAN");
    pan.applyStoreValue (std::numeric_limits<double>::quiet_NaN());

    EXPECT_TRUE (pluginLog.loadFileAsString().contains ("DEBUG: unusual value for slider"))
        << pluginLog.loadFileAsString();
    // The text begins with "DEBUG", yet it belongs in the plugin log; the debug log has to stay
    // empty.
    EXPECT_EQ (debugLog.loadFileAsString(), juce::String());

    // Dropping the instances again keeps these switched-on logs from carrying over into later
    // tests.
    PluginLogs::deleteInstance();
    DebugLog::deleteInstance();
}

TEST_F (VexamondKnobTest, DraggingMovesTheHostParameterInsideOneGesture)
{
    struct Case
    {
        const char* name;
        int parameter;
    };

    for (auto c : {Case {"WIDTH", 0}, Case {"ROTATION", 1}, Case {"PAN", 2}})
    {
        auto& knob = build (c.name);
        const auto before = processor->getParameter (c.parameter);

        // The drag starts at the centre of the 90 pixel knob and goes 50 pixels up.
        SyntheticMouse::dragUp (knob, {45.0f, 45.0f}, 50.0f);

        const auto index = juce::String (c.parameter);
        const juce::StringArray expected {"begin" + index, "p" + index, "end" + index};
        EXPECT_EQ (host.framing(), expected) << c.name;
        EXPECT_GT (processor->getParameter (c.parameter), before + 0.05f) << c.name;
        // The store holds the value at float precision, so the knob's double is rounded to float
        // before the comparison.
        EXPECT_NEAR ((double) storedParameter (c.parameter), (double) (float) knob.getValue(), 1e-12);
        // A flag still held after the mouse is released would mean that the gesture was left open.
        EXPECT_FALSE (processor->getGestureState().held[(size_t) c.parameter].load());
    }
}

TEST_F (VexamondKnobTest, SettingTheKnobMovesTheHostParameter)
{
    auto& width = build ("WIDTH");
    width.setValue (2.0, juce::sendNotificationSync);

    EXPECT_EQ ((double) storedParameter (0), 2.0);
    // The host parameter is linear over 0 to 3, so 2.0 becomes 2/3. The knob's own position for
    // 2.0 is 0.75, because the width mapping shapes just the travel of the knob.
    EXPECT_NEAR (processor->getParameter (0), 2.0f / 3.0f, 1e-6f);
    // Not a drag: the parameter bridge frames the change itself.
    EXPECT_EQ (host.framing(), juce::StringArray ({"begin0", "p0", "end0"}));
}

TEST_F (VexamondKnobTest, PointerAndMiddleTickFollowTheValue)
{
    // 90 x 90: working square 64 from (13, 13); centre (45, 45).
    auto& width = build ("WIDTH");
    auto& plain = build ("ROTATION");
    plain.midpointMode = false;

    struct Case
    {
        XciKnobVexamond& knob;
        double value;
        bool pointerUp, thickMiddleTick;
    };

    // Both 1.0 on WIDTH and 0.0 on ROTATION lie at proportion 0.5, where the pointer stands
    // upright. WIDTH at 0.0 is at the start of its travel, so the pixel above the centre keeps the
    // cap's colour.
    const Case cases[] = {
        {width, 1.0, true, false},
        {width, 0.0, false, false},
        {plain, 0.0, true, false},
    };

    for (auto& c : cases)
    {
        c.knob.setValue (c.value, juce::dontSendNotification);
        const auto image = paint (c.knob);

        // The pointer runs from the centre to radius 13.4; the cap around it is the knob's colour.
        const auto pointer = image.getPixelAt (45, 36);
        EXPECT_EQ (pointer.getARGB() == 0xffffffff, c.pointerUp) << c.value;

        // The middle tick, between radius 24.3 and 27.5 straight up.
        const auto beside = image.getPixelAt (44, 19);
        EXPECT_EQ (beside.getAlpha() > 100, c.thickMiddleTick) << c.value;
    }

    // The knob still stands at 0.0 from the second row, so the thick tick comes from the mode and
    // not from the value.
    width.midpointMode = true;
    EXPECT_GT (paint (width).getPixelAt (44, 19).getAlpha(), 100);
}

TEST_F (VexamondKnobTest, PanelKnobsWrapTheProductKnobs)
{
    // What the effect and LFO panels make: the product knobs inside the
    // parameter-bound template, tied to an attribute of the panel's definition.
    UiDefinition panel (processor->getStore().getDefinition(), "PANEL", "probe");
    panel.bindParameterAttribute (1, "p_rotation");
    panel.bindAttribute ("p_rate", "/current/other/probe[rate]", 8.0);
    auto rateNode = panel.getAttributeNode ("p_rate");
    rateNode.setProperty ("min", 0.0, nullptr);
    rateNode.setProperty ("max", 24.0, nullptr);
    rateNode.setProperty ("skew", 1.0, nullptr);

    ObjConfig config;
    // Store and node stay unset here, since the template gets its binding from the panel
    // definition passed beside the configuration.
    config.gestures = &processor->getGestureState();

    PluginParameterKnob<VexamondKnob> rotation ("Rotation", config, panel, "p_rotation");
    PluginParameterKnob<TempoSyncSlider> rate ("Rate", config, panel, "p_rate");
    rotation.setBounds (0, 0, 90, 90);
    panel.setAttributeValue ("p_rate", 8.0);
    // The refresh brings the attribute's value to the knobs before the recorder is cleared, so
    // that the drag below is all the host list contains.
    panel.refreshBindings();
    host.events.clear();

    // The value 8 is an index into the list of rates, where it stands for "1/8".
    EXPECT_EQ (rate.getTextFromValue (rate.getValue()), "1/8");

    SyntheticMouse::dragUp (rotation, {45.0f, 45.0f}, 50.0f);
    EXPECT_EQ (host.framing(), juce::StringArray ({"begin1", "p1", "end1"}));
    // ROTATION starts at 0.0, the middle of its range, so an upward drag has to leave a positive
    // value.
    EXPECT_GT ((double) storedParameter (1), 0.0);
}

TEST (TempoSyncSlider, ShowsTheRateAtTheValuesIndex)
{
    TempoSyncSlider slider;

    // The value is cut down to a whole index, so 8.9 still reads as entry 8. Indices outside 0 to
    // 24 are held at the nearest end, as 25 and -3 show.
    const std::pair<double, const char*> cases[] = {
        {0.0, "1/128"}, {8.9, "1/8"}, {11.0, "1/4"}, {24.0, "16"}, {25.0, "16"}, {-3.0, "1/128"},
    };

    for (auto& [value, text] : cases)
        EXPECT_EQ (slider.getTextFromValue (value), juce::String (text)) << value;
}
