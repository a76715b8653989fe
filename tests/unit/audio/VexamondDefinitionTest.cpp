/*
 * Pins down the value trees that a new processor holds: the editor's layout under "definition",
 * the parameter descriptions under "parameter_info" and the starting values under "current". The
 * expected side is written as tables of properties. The actual side is read from the store's root,
 * and describe() and describeProperties() bring the two into a comparable form. The last test
 * looks at the saved state instead and checks that the layout stays out of it.
 */
#include <ovf_plugin/interthread/parameters.h>
#include <support/ProcessorFixture.h>
#include <support/TreeDescription.h>

using ovftest::ProcessorFixture;

using namespace ovftest::tree_description;

namespace
{
using Strings = std::vector<std::string>;

// Wraps the position so that a row can give it as four numbers or as one bounds text; either way
// its properties go into the same place of the gui list.
struct Geometry
{
    Properties properties;
};

Geometry at (double x, double y, double w, double h)
{
    return {{{"x", x}, {"y", y}, {"w", w}, {"h", h}}};
}

Geometry bounds (const char* text)
{
    return {{{"bounds", text}}};
}

struct Attribute
{
    const char* name;
    Properties properties;
};

// The binding leads to the property "value" of the node "value" below the parameter's own node:
// index 2 gives /current/params/2/value[value]. That is where the test of the fresh instance finds
// the starting values.
Attribute parameter (int index, double defaultValue, double minimum, double maximum)
{
    return {"value",
            {{"binding", "/current/params/" + juce::String (index) + "/value[value]"},
             {"defaultvalue", defaultValue},
             {"skew", 1.0},
             {"max", maximum},
             {"min", minimum},
             {"param_id", index}}};
}

// The name serves twice, as the attribute's type and as the property it is bound to. The default
// is a var because the routing holds both booleans and a number.
Attribute routing (const char* name, const juce::var& defaultValue)
{
    return {name,
            {{"binding", "/current/other/input_routing[" + juce::String (name) + "]"},
             {"defaultvalue", defaultValue}}};
}

// The last part of the path is also the object's name, so the rows do not repeat it.
struct ExpectedObject
{
    const char* path;
    const char* type;
    Geometry geometry;
    Properties gui;
    std::vector<Attribute> attributes;
};

// Stored as a signed int with the same bits. The value lies above the largest int, so it becomes
// -12156236; an unsigned or 64-bit number would be a different kind of value.
const juce::var steelBlue ((int) 0xff4682b4);
const juce::var widthColour ((int) 0xff46a3b4); // steel blue with its hue lowered by 0.05

// Shared by the knobs that run from -1 to 1 with their default in the middle. The width knob has
// its default at 1 of 0 to 3 and brings its own labels.
Properties centredKnob (const char* label)
{
    return {{"midpoint", true}, {"popup_textbox", true}, {"colour", steelBlue}, {"label", label},
            {"leftLabel", "L"}, {"rightLabel", "R"},     {"midPointLabel", "C"}};
}

const char* const fullSize = "0, 0, parent.width, parent.height";

// The editor's layout, in creation order (depth first, parents before children).
const std::vector<ExpectedObject>& expectedTree()
{
    // The heights add up: the plugin area starts at 46 and is 430 high, so the bottom bar starts
    // at 476; inside it, 285 and 145 make 430 again. The rows PAN and ROTATION stand in creation
    // order, not in index order, and must stay so.
    static const std::vector<ExpectedObject> tree {
        {"TOPLINE", "VexamondTopBar", at (0, 0, 285, 46), {}, {}},
        {"BOTTOMLINE", "VexamondMiniBottomBar", at (0, 476, 285, 46), {}, {}},
        {"plugin", "VexamondBackground", at (0, 46, 285, 430), {}, {}},
        {"plugin/STEREO ADJUST",
         "panel",
         at (0, 285, 285, 145),
         {{"top_line_only", true}, {"container_only", true}},
         {}},
        {"plugin/STEREO ADJUST/WIDTH",
         "VexamondKnob",
         at (97, 40, 90, 90),
         {{"colour", widthColour},
          {"label", "WIDTH"},
          {"leftLabel", "Mono"},
          {"rightLabel", "Wide"},
          {"midPointLabel", "Norm"},
          {"midpointHackForWidth", true}},
         {parameter (0, 1, 0, 3)}},
        {"plugin/STEREO ADJUST/PAN",
         "VexamondKnob",
         at (5, 40, 90, 90),
         centredKnob ("PAN"),
         {parameter (2, 0, -1, 1)}},
        {"plugin/STEREO ADJUST/ROTATION",
         "VexamondKnob",
         at (190, 40, 90, 90),
         centredKnob ("ROTATION"),
         {parameter (1, 0, -1, 1)}},
        {"plugin/METER", "vexamond_display", at (0, 0, 285, 285), {}, {}},
        {"plugin/METER/Goniometer", "VexamondGoniometer", at (50, 80, 185, 100), {{"source", "output"}}, {}},
        {"plugin/METER/Input", "VexamondMeter", at (15, 20, 30, 225), {{"stream", "input"}}, {}},
        {"plugin/METER/Output", "VexamondMeter", at (240, 20, 30, 225), {{"stream", "output"}}, {}},
        {"plugin/METER/Phasemeter", "phasemeter", at (50, 234, 185, 10), {{"source", "output"}}, {}},
        {"plugin/INPUT ROUTING", "vxpanel", at (0, 285, 0, 145), {{"container_only", true}}, {}},
        {"plugin/INPUT ROUTING/Input Routing",
         "VexamondInputRouting",
         bounds (fullSize),
         {},
         {routing ("channel_l_on", true), routing ("channel_r_on", true), routing ("channel_l_phase", false),
          routing ("channel_r_phase", false), routing ("channel_input_routing", 0),
          routing ("enabled", true)}},
        {"Preset Save Dialog", "preset_saver", bounds ("0, 0, 0, 0"), {}, {}},
        {"Main Preset Manager", "configuration_manager_view", bounds (fullSize), {{"visible", false}}, {}},
        {"About Window", "about_window", bounds (fullSize), {{"text", ""}, {"visible", false}}, {}},
    };
    return tree;
}

class VexamondDefinitionTest : public ProcessorFixture
{
protected:
    // A ValueTree is a handle to shared data, so this gives the live store and not a snapshot.
    juce::ValueTree storeRoot() { return processor->getStore().getRoot(); }
    juce::ValueTree find (const juce::String& path) { return StorePath (storeRoot(), path).find(); }
};
} // namespace

TEST_F (VexamondDefinitionTest, TheDefinitionTreeIsTheEditorsLayout)
{
    std::vector<std::pair<juce::String, juce::ValueTree>> objects;
    // Collects the nodes in the order of the walk, since the rows are compared by position. A node
    // that moved shows up as a mismatch even if its properties are right.
    walkValueTree (
        storeRoot().getChildWithName ("definition"),
        [&] (const juce::String& path, juce::ValueTree& node) { objects.emplace_back (path, node); }, {});

    const auto& expected = expectedTree();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ (expected.size(), objects.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = expected[i];
        const auto& [path, node] = objects[i];
        SCOPED_TRACE (row.path);

        EXPECT_EQ (juce::String (row.path), path);
        // Without a slash the whole text is returned: "plugin/METER/Input" gives "Input" and
        // "TOPLINE" stays as it is.
        const auto name = juce::String (row.path).fromLastOccurrenceOf ("/", false, false);
        EXPECT_EQ (describe ({{"name", name}, {"type", row.type}}), describeProperties (node));
        // These three nodes are expected for each object, also for one without children or
        // attributes.
        EXPECT_EQ ((Strings {"attributes", "children", "gui"}), childTypes (node));

        Properties gui {{"name", name}, {"component_id", name}};
        gui.insert (gui.end(), row.geometry.properties.begin(), row.geometry.properties.end());
        gui.insert (gui.end(), row.gui.begin(), row.gui.end());
        auto actualGui = describeProperties (node.getChildWithName ("gui"));

        // The about text's wording is free; that it is there and not empty is not.
        if (juce::String (row.type) == "about_window")
        {
            EXPECT_TRUE (node.getChildWithName ("gui")["text"].toString().isNotEmpty());
            // Index 3 follows name, component_id and the single bounds property. This holds as
            // long as the about window's row gives its place as a bounds text and lists its text
            // first.
            gui[3].second = node.getChildWithName ("gui")["text"];
        }

        EXPECT_EQ (describe (gui), actualGui);

        const auto attributes = node.getChildWithName ("attributes");
        // Checked first so that an attribute the table lacks is noticed and the loop stays within
        // both lists.
        ASSERT_EQ (row.attributes.size(), (size_t) attributes.getNumChildren());

        for (size_t a = 0; a < row.attributes.size(); ++a)
        {
            EXPECT_EQ (juce::String (row.attributes[a].name),
                       attributes.getChild ((int) a).getType().toString());
            EXPECT_EQ (describe (row.attributes[a].properties),
                       describeProperties (attributes.getChild ((int) a)));
        }
    }
}

TEST_F (VexamondDefinitionTest, TheWidthColourIsSteelBlueWithItsHueLowered)
{
    // Hue runs from 0 to 1, so about 0.576 becomes 0.526. Only green changes, from 0x82 to 0xa3.
    EXPECT_EQ (0xff46a3b4u, juce::Colour (0xff4682b4).withRotatedHue (-0.05f).getARGB());
}

TEST_F (VexamondDefinitionTest, ParametersAreDescribedInKnobCreationOrder)
{
    const auto info = storeRoot().getChildWithName ("parameter_info");
    // Pan, index 2, comes before rotation, index 1, because its knob is created first.
    EXPECT_EQ ((Strings {"0", "2", "1"}), childTypes (info));

    struct Expected
    {
        int index;
        const char* name;
        float minimum, maximum, defaultValue;
    };

    // The rows go by index here; each lookup is by index too, so the order of the nodes plays no
    // part.
    for (auto& e : {Expected {0, "Stereo Width", 0, 3, 1}, Expected {1, "Stereo Rotation", -1, 1, 0},
                    Expected {2, "Stereo Pan", -1, 1, 0}})
    {
        SCOPED_TRACE (e.name);
        auto* representation = ovf::getParameterRepresentation (storeRoot(), e.index);
        ASSERT_NE (nullptr, representation);
        EXPECT_EQ (e.index, representation->index);
        EXPECT_EQ (juce::String (e.name), representation->name);
        EXPECT_TRUE (representation->label.isEmpty());
        EXPECT_EQ (e.minimum, representation->minimum);
        EXPECT_EQ (e.maximum, representation->maximum);
        EXPECT_EQ (e.defaultValue, representation->defaultValue);
        EXPECT_EQ (1.0f, representation->skew);
        // The range is the span between the limits: 3 for the width and 2 for the other two.
        EXPECT_EQ (e.maximum - e.minimum, representation->range);
        EXPECT_EQ (juce::String (e.name),
                   info.getChildWithName (juce::String (e.index))["name_debug"].toString());
    }
}

TEST_F (VexamondDefinitionTest, AFreshInstanceHoldsTheDeclaredDefaultsUnderCurrent)
{
    struct Expected
    {
        const char* index;
        Properties metadata;
        double value;
    };

    const Expected parameters[] = {
        {"0", {{"max", 3.0}, {"min", 0.0}, {"skew", 1.0}, {"name", "Stereo Width"}}, 1.0},
        {"1", {{"max", 1.0}, {"min", -1.0}, {"skew", 1.0}, {"name", "Stereo Rotation"}}, 0.0},
        {"2", {{"max", 1.0}, {"min", -1.0}, {"skew", 1.0}, {"name", "Stereo Pan"}}, 0.0},
    };

    // The exact number makes a fourth parameter fail the test even if the three rows below still
    // match.
    EXPECT_EQ (3, find ("/current/params").getNumChildren());

    for (auto& p : parameters)
    {
        SCOPED_TRACE (p.index);
        const auto node = find ("/current/params/" + juce::String (p.index));
        EXPECT_EQ ((Strings {"metadata", "value"}), childTypes (node));
        EXPECT_EQ (describe (p.metadata), describeProperties (node.getChildWithName ("metadata")));
        // Values are in the parameter's own units: the width stands at 1 on its scale of 0 to 3,
        // not at a third.
        EXPECT_EQ (describe (Properties {{"value", p.value}}),
                   describeProperties (node.getChildWithName ("value")));
    }

    // The same defaults stand in the routing rows of the layout table, so a changed default has to
    // be changed in both.
    EXPECT_EQ (describe ({{"channel_l_on", true},
                          {"channel_r_on", true},
                          {"channel_l_phase", false},
                          {"channel_r_phase", false},
                          {"channel_input_routing", 0},
                          {"enabled", true}}),
               describeProperties (find ("/current/other/input_routing")));
}

TEST_F (VexamondDefinitionTest, TheChunkCarriesNoDefinition)
{
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    // The XML text starts after eight bytes and ends one byte before the end of the chunk, so 100
    // bytes hold 91 of text. The assertion keeps that length above zero.
    ASSERT_GT (chunk.getSize(), 9u);

    auto xml = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9));
    ASSERT_NE (nullptr, xml);
    EXPECT_TRUE (xml->hasTagName ("current"));

    const auto text = xml->toString();
    // The tag names have no closing bracket, so a tag with attributes is found as well.
    for (auto* absent : {"<definition", "<object", "<gui", "<attributes", "parameter_info"})
        EXPECT_FALSE (text.contains (absent)) << absent;
}
