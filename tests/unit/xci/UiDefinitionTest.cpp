/*
 * Checks UiDefinition, which keeps one interface object as tree nodes: gui for plain attributes,
 * attributes for bound ones and children for nested objects. Tests build objects below a store's
 * definition node and then inspect the trees directly. A bound attribute holds a store path that
 * is resolved from the topmost tree, so the definition must hang under the store for reads, writes
 * and handlers to reach their location. The last tests cover the free functions that append the
 * standard windows and write declared defaults into the store.
 */
#include <ovf_plugin/interthread/parameters.h>
#include <ovf_plugin/store/PluginStore.h>
#include <ovf_plugin/xci/UiDefinition.h>
#include <support/TreeDescription.h>

#include <gtest/gtest.h>

using namespace ovf;
using namespace ovftest::tree_description;

namespace
{
using Strings = std::vector<std::string>;

class UiDefinitionTest : public ::testing::Test
{
protected:
    juce::ValueTree store {"store"};
    // Members are initialised in declaration order, so the store has to stay above this line,
    // which creates a child in it.
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);

    // Looks up without creating: a missing path gives an invalid tree, which lets a test prove
    // that a location was or was not made.
    juce::ValueTree find (const char* path) const { return StorePath (store, path).find(); }
};
} // namespace

TEST_F (UiDefinitionTest, CreatingWritesTheObjectSchemaInOrder)
{
    UiDefinition panel (definition, "panel", "vxpanel");
    // An object is nested by passing the parent's children node, not its object node.
    UiDefinition knob (panel.getChildrenTree(), "WIDTH", "VexamondKnob");

    EXPECT_EQ (describe ({{"name", "panel"}, {"type", "vxpanel"}}),
               describeProperties (panel.getObjectTree()));
    EXPECT_EQ ((Strings {"attributes", "children", "gui"}), childTypes (panel.getObjectTree()));
    EXPECT_EQ (describe ({{"name", "WIDTH"}, {"component_id", "WIDTH"}}),
               describeProperties (knob.getGuiTree()));
    EXPECT_EQ (juce::String ("WIDTH"), knob.getName());

    // ValueTree equality compares the shared node and not the contents, so these lines prove
    // identity rather than likeness.
    EXPECT_EQ (panel.getChildrenTree(), knob.getParentTree());
    EXPECT_EQ (knob.getObjectTree(), panel.getChildrenTree().getChild (0));
    EXPECT_EQ (store, knob.getRootTree()) << "bound paths of nested objects resolve from the store root";

    UiDefinition again (definition, "panel", "vxpanel");
    EXPECT_EQ (2, definition.getNumChildren()) << "a second object of the same name is a new node";
}

TEST_F (UiDefinitionTest, FixedAndRelativeGeometry)
{
    UiDefinition fixed (definition, "fixed", "label", 10.7f, 20.0f, 30.0f, 40.0f);
    // 10.7f widened to double is not 10.7, so the expected number has to pass through float as the
    // constructor argument does.
    EXPECT_EQ (describe ({{"name", "fixed"},
                          {"component_id", "fixed"},
                          {"x", (double) 10.7f},
                          {"y", 20.0},
                          {"w", 30.0},
                          {"h", 40.0}}),
               describeProperties (fixed.getGuiTree()));
    // 10.7 gives 10 here, where rounding would give 11.
    EXPECT_EQ (juce::Rectangle<int> (10, 20, 30, 40), fixed.getGuiRectangle()) << "read back truncated";

    // Setting the expression also removes x, y, w and h, which is why the list below lacks them.
    fixed.setBoundsExpression (juce::RelativeRectangle ("0, 0, parent.width, parent.height"));
    EXPECT_EQ (
        describe (
            {{"name", "fixed"}, {"component_id", "fixed"}, {"bounds", "0, 0, parent.width, parent.height"}}),
        describeProperties (fixed.getGuiTree()))
        << "the fixed rectangle would otherwise win over the relative one";

    UiDefinition relative (definition, "relative", "label", "0, 0, parent.width, parent.height - 50");
    EXPECT_EQ (juce::String ("0, 0, parent.width, parent.height - 50"),
               relative.getGuiTree()["bounds"].toString());
    EXPECT_EQ (juce::String ("0, 0, parent.width, parent.height - 50"),
               relative.getRelativeBounds().toString());
    // The integer rectangle comes from x, y, w and h alone. With bounds text only it is empty, as
    // the expression is not evaluated.
    EXPECT_EQ (juce::Rectangle<int>(), relative.getGuiRectangle());

    // Unlike setBoundsExpression, this does not clear the other form, so the gui node now carries
    // both the text and the four numbers.
    UiDefinition::setGuiRectangle (relative.getGuiTree(), 1, 2, 3, 4);
    EXPECT_TRUE (relative.getGuiTree().hasProperty ("bounds"))
        << "writing a rectangle leaves the bounds text";
    EXPECT_EQ (juce::Rectangle<int> (1, 2, 3, 4), relative.getGuiRectangle());

    // A missing coordinate reads as 0 and leaves the other three intact.
    relative.getGuiTree().removeProperty ("h", nullptr);
    EXPECT_EQ (juce::Rectangle<int> (1, 2, 3, 0), relative.getGuiRectangle());
}

// A plain attribute is looked up in a fixed order: the gui value, then the declared default, then
// void.
TEST_F (UiDefinitionTest, PlainAttributesFallBackToTheirDeclaration)
{
    UiDefinition label (definition, "label", "label");
    label.declareAttribute ("visible", true, "Is component visible");
    label.declareAttribute ("colour", 1, "first");
    // The later declaration of a name wins, so 2 is read below until a gui value of 7 takes its
    // place.
    label.declareAttribute ("colour", 2, "replaced");
    label.setAttribute ("visible", true);
    label.bindAttribute ("text", "/current/label[text]", "bound");

    EXPECT_EQ (juce::var (true), label.getAttribute ("visible"))
        << "the gui value, even when it equals the default";
    EXPECT_EQ (juce::var (2), label.getAttribute ("colour"));
    EXPECT_TRUE (label.getAttribute ("text").isVoid()) << "bound attributes are not plain attributes";
    EXPECT_TRUE (label.getAttribute ("nothing").isVoid());

    label.setAttribute ("colour", 7);
    EXPECT_EQ (juce::var (7), label.getAttribute ("colour"));
}

TEST_F (UiDefinitionTest, AViewFindsTheNodesAndRunsItsActionsOnGuiChangesOnly)
{
    UiDefinition written (definition, "knob", "slider", 0, 0, 10, 10);
    written.bindAttribute ("value", "/current/x[value]", 0);

    Strings ran;
    {
        // This constructor wraps an existing object tree and shares its nodes, so changes made
        // through the first definition show in the view.
        UiDefinition view (written.getObjectTree());
        EXPECT_EQ (written.getGuiTree(), view.getGuiTree());
        EXPECT_EQ (written.getAttributesTree(), view.getAttributesTree());
        EXPECT_EQ (written.getChildrenTree(), view.getChildrenTree());
        // A view is given no parent to write into, so its parent tree is invalid, while the root
        // can still be reached from the object itself.
        EXPECT_FALSE (view.getParentTree().isValid());
        EXPECT_EQ (store, view.getRootTree());

        // Actions added under different first arguments are kept side by side and run in the order
        // in which they were added.
        view.addChangeAction (this, [&] { ran.push_back ("first"); });
        view.addChangeAction (&view, [&] { ran.push_back ("second"); });

        // The type sits on the object node and the binding inside the attributes node, so neither
        // edit touches the gui node.
        written.getObjectTree().setProperty ("type", "button", nullptr);
        written.getAttributeNode ("value").setProperty ("binding", "/current/y[value]", nullptr);
        EXPECT_TRUE (ran.empty());

        written.setAttribute ("x", 5.0);
        EXPECT_EQ ((Strings {"first", "second"}), ran);
    }

    written.setAttribute ("x", 6.0);
    EXPECT_EQ (2u, ran.size()) << "a destroyed view runs nothing";

    // This object has none of its usual child nodes, so the view must cope with their absence and
    // answer with an invalid tree or void.
    juce::ValueTree bare ("object");
    UiDefinition view (bare);
    EXPECT_FALSE (view.getGuiTree().isValid());
    EXPECT_EQ (0, bare.getNumChildren()) << "a view creates nothing";
    EXPECT_TRUE (view.getAttributeValue ("value").isVoid());
}

TEST_F (UiDefinitionTest, ABoundAttributeCreatesItsStoreLocationWhenUsed)
{
    UiDefinition routing (definition, "routing", "VexamondInputRouting");
    routing.bindAttribute ("enabled", "/current/other/input_routing[enabled]", true);

    EXPECT_EQ (describe ({{"binding", "/current/other/input_routing[enabled]"}, {"defaultvalue", true}}),
               describeProperties (routing.getAttributeNode ("enabled")));
    EXPECT_EQ (juce::String ("/current/other/input_routing[enabled]"), routing.getBinding ("enabled"));
    // -1 means that no parameter stands behind the attribute; one made by addParameter gives its
    // index instead.
    EXPECT_EQ (-1, routing.getParameterIndex ("enabled"));

    // The declared default true is not returned: the read creates the property but leaves it void
    // until something writes a value.
    EXPECT_TRUE (routing.getAttributeValue ("enabled").isVoid());
    const auto location = find ("/current/other/input_routing");
    ASSERT_TRUE (location.isValid()) << "reading creates the location";
    EXPECT_TRUE (location.hasProperty ("enabled"));

    routing.setAttributeValue ("enabled", false);
    EXPECT_EQ (juce::var (false), location["enabled"]);
    EXPECT_TRUE (routing.isAttributeBound ("enabled"));

    // On success the Value refers to the store property itself. Setting it therefore changes the
    // tree, and the definition reads the new value back.
    juce::Value value;
    ASSERT_TRUE (routing.getAttributeAsValue (value, "enabled"));
    EXPECT_EQ (juce::var (false), value.getValue());
    value.setValue (true);
    EXPECT_EQ (juce::var (true), location["enabled"]);
    EXPECT_EQ (juce::var (true), routing.getAttributeValue ("enabled"));
}

TEST_F (UiDefinitionTest, AttributesThatCannotAddressAStorePropertyReadVoidAndIgnoreWrites)
{
    struct Case
    {
        const char* what;
        // A null pointer means that the attribute is never bound, while an empty string binds it
        // to an empty path.
        const char* binding;
    };

    // Braces in a path pick a child by index. {3} cannot be resolved because each store below has
    // a single child, the definition.
    const Case cases[] = {
        {"no attribute node", nullptr},
        {"empty binding", ""},
        {"relative path", "current/other[enabled]"},
        {"no property", "/current/other"},
        {"index beyond the children", "/{3}/input_routing[enabled]"},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new store for each case keeps a node created by one case from hiding a creation in the
        // next.
        juce::ValueTree root ("store");
        UiDefinition object (root.getOrCreateChildWithName ("definition", nullptr), "object", "label");

        if (c.binding != nullptr)
            object.bindAttribute ("enabled", c.binding, true);

        // The copy is deep and is taken after bindAttribute, which itself writes to the tree, so
        // any later difference comes from the calls under test.
        const auto before = root.createCopy();
        // 42 shows that a failed getAttributeAsValue leaves the caller's Value as it was.
        juce::Value untouched (42);

        EXPECT_TRUE (object.getAttributeValue ("enabled").isVoid());
        EXPECT_FALSE (object.isAttributeBound ("enabled"));
        EXPECT_FALSE (object.getAttributeAsValue (untouched, "enabled"));
        object.setAttributeValue ("enabled", false);

        EXPECT_EQ (juce::var (42), untouched.getValue());
        EXPECT_TRUE (root.isEquivalentTo (before)) << "nothing is created or written";
    }
}

TEST_F (UiDefinitionTest, HandlersAreCalledByRefreshAndOnEveryChangeOfTheirProperty)
{
    Strings calls;
    // Builds a handler that notes its own name with the value, such as value:bool:false, so one
    // list shows who was called, with what and in which order.
    auto record = [&calls] (const char* who) {
        return [&calls, who] (const juce::var& value)
        { calls.push_back (who + (":" + describeValue (value))); };
    };

    auto object = std::make_unique<UiDefinition> (definition, "object", "label");
    object->bindAttribute ("colour", "/current/look[colour]", 1);
    object->bindAttribute ("value", "/current/other/input_routing[enabled]", true);

    // Handlers are registered in the opposite order to the bindings, so the results below show
    // that a refresh follows the order of registration.
    ASSERT_TRUE (object->registerAttributeHandler ("value", record ("value")));
    ASSERT_TRUE (object->registerAttributeHandler ("colour", record ("colour")));
    EXPECT_TRUE (calls.empty()) << "registration does not call";
    const auto routing = find ("/current/other/input_routing");
    ASSERT_TRUE (routing.isValid()) << "registration creates the location";
    EXPECT_TRUE (routing.hasProperty ("enabled"));

    // Both handlers get void and not the declared true and 1, because registering does not write
    // the defaults.
    object->refreshBindings();
    EXPECT_EQ ((Strings {"value:void", "colour:void"}), calls);

    calls.clear();
    // The copy is a writable handle to the same node, needed because routing is const. The second
    // write changes another property of that node and must not reach the handler.
    juce::ValueTree (routing).setProperty ("enabled", false, nullptr);
    juce::ValueTree (routing).setProperty ("other", 1, nullptr);
    EXPECT_EQ ((Strings {"value:bool:false"}), calls);

    calls.clear();
    object->refreshBindings();
    EXPECT_EQ ((Strings {"value:bool:false", "colour:void"}), calls);

    calls.clear();
    object.reset();
    juce::ValueTree (routing).setProperty ("enabled", true, nullptr);
    EXPECT_TRUE (calls.empty()) << "a destroyed definition's handlers stop";
}

TEST_F (UiDefinitionTest, HandlersThatCannotBeBoundAreRefused)
{
    UiDefinition object (definition, "object", "label");
    object.bindAttribute ("beyond", "/{7}/input_routing[value]", 0);
    object.bindAttribute ("empty", "", 0);
    object.bindAttribute ("relative", "current/relative[value]", 0);

    int calls = 0;
    auto count = [&calls] (const juce::var&) { ++calls; };

    // No attribute, an empty binding and a child index of 7 in a store with one child: none of
    // these gives a location to listen to.
    EXPECT_FALSE (object.registerAttributeHandler ("missing", count));
    EXPECT_FALSE (object.registerAttributeHandler ("empty", count));
    EXPECT_FALSE (object.registerAttributeHandler ("beyond", count));
    // The same kind of path is refused by getAttributeValue and setAttributeValue, so a successful
    // registration does not mean that the attribute can be read or written.
    EXPECT_TRUE (object.registerAttributeHandler ("relative", count))
        << "handlers resolve any path from the root";
    EXPECT_TRUE (find ("/current/relative").isValid());

    object.refreshBindings();
    EXPECT_EQ (1, calls) << "only the kept binding is refreshed";
}

TEST_F (UiDefinitionTest, AddParameterDescribesBindsAndCreatesTheParameter)
{
    UiDefinition knob (definition, "PAN", "VexamondKnob");
    // 0.25 and the limits are exact in both float and double, so the checks below need no
    // tolerance.
    knob.addParameter (2, "value", "Stereo Pan", -1.0f, 1.0f, 0.25f);

    // One call fills three places: the parameter_info entry, the attribute node of the object and
    // the metadata under the current parameters.
    const auto info = find ("/parameter_info/2");
    EXPECT_EQ (juce::String ("Stereo Pan"), info["name_debug"].toString());
    auto* representation = getParameterRepresentation (store, 2);
    ASSERT_NE (nullptr, representation);
    EXPECT_EQ (2, representation->index);
    EXPECT_EQ (juce::String ("Stereo Pan"), representation->name);
    EXPECT_TRUE (representation->label.isEmpty());
    EXPECT_EQ (-1.0f, representation->minimum);
    EXPECT_EQ (1.0f, representation->maximum);
    EXPECT_EQ (0.25f, representation->defaultValue);
    EXPECT_EQ (1.0f, representation->skew);
    // The range is maximum minus minimum: 1 - (-1) = 2.
    EXPECT_EQ (2.0f, representation->range);

    EXPECT_EQ (describe ({{"binding", "/current/params/2/value[value]"},
                          {"defaultvalue", 0.25},
                          {"skew", 1.0},
                          {"max", 1.0},
                          {"min", -1.0},
                          {"param_id", 2}}),
               describeProperties (knob.getAttributeNode ("value")));
    EXPECT_EQ (2, knob.getParameterIndex ("value"));

    EXPECT_EQ (describe ({{"max", 1.0}, {"min", -1.0}, {"skew", 1.0}, {"name", "Stereo Pan"}}),
               describeProperties (find ("/current/params/2/metadata")));
    // Unlike bindAttribute, addParameter also stores the default, so the first read gives 0.25 and
    // not void.
    EXPECT_EQ (juce::var (0.25), knob.getAttributeValue ("value"));
}

TEST_F (UiDefinitionTest, StandardWindowsAreAppendedLastAndTheDialogsStartHidden)
{
    UiDefinition existing (definition, "plugin", "VexamondBackground");
    addStandardWindowDefinitions (definition, "About this");

    // The order matters because the builder puts later siblings on top, so these windows lie above
    // the plugin object.
    EXPECT_EQ ((Strings {"plugin", "Preset Save Dialog", "Main Preset Manager", "About Window"}),
               [this]
               {
                   Strings names;
                   for (int i = 0; i < definition.getNumChildren(); ++i)
                       names.push_back (definition.getChild (i)["name"].toString().toStdString());
                   return names;
               }());

    struct Expected
    {
        const char* type;
        Properties gui;
    };

    // The save dialog has no visible property and starts with an empty rectangle instead. The
    // other two span their parent and are held back by visible being false.
    const Expected expected[] = {
        {"preset_saver",
         {{"name", "Preset Save Dialog"}, {"component_id", "Preset Save Dialog"}, {"bounds", "0, 0, 0, 0"}}},
        {"configuration_manager_view",
         {{"name", "Main Preset Manager"},
          {"component_id", "Main Preset Manager"},
          {"bounds", "0, 0, parent.width, parent.height"},
          {"visible", false}}},
        {"about_window",
         {{"name", "About Window"},
          {"component_id", "About Window"},
          {"bounds", "0, 0, parent.width, parent.height"},
          {"text", "About this"},
          {"visible", false}}},
    };

    for (int i = 0; i < 3; ++i)
    {
        // The offset of 1 skips the plugin object that was there before.
        UiDefinition window (definition.getChild (i + 1));
        EXPECT_EQ (juce::String (expected[i].type), window.getObjectTree()["type"].toString());
        EXPECT_EQ (describe (expected[i].gui), describeProperties (window.getGuiTree()));
    }
}

TEST_F (UiDefinitionTest, DeclaredDefaultsReachEveryBoundLocationOfTheDefinition)
{
    UiDefinition panel (definition, "panel", "panel");
    panel.bindAttribute ("enabled", "/current/other/input_routing[enabled]", true);
    panel.bindAttribute ("relative", "current/skipped[value]", 5);

    {
        // The nested wrappers are gone before the defaults are written. The tree nodes they wrote
        // remain, and writeDeclaredDefaults works from those.
        UiDefinition nested (panel.getChildrenTree(), "nested", "label");
        nested.bindAttribute ("mode", "/current/other/input_routing[channel_input_routing]", 2);

        UiDefinition deeper (nested.getChildrenTree(), "deeper", "label");
        deeper.bindAttribute ("text", "/current/text[value]", "hello");
    }

    // The location already holds a value, and the default hello replaces it: writing the defaults
    // resets stored values and does not just fill gaps.
    auto existing = StorePath (store, "/current/text").findOrCreate();
    existing.setProperty ("value", "old", nullptr);

    writeDeclaredDefaults (store);

    // Two objects at different depths bind properties of one node, and both defaults arrive there.
    // The one two levels down is reached as well, as the text below shows.
    EXPECT_EQ (describe ({{"enabled", true}, {"channel_input_routing", 2}}),
               describeProperties (find ("/current/other/input_routing")));
    EXPECT_EQ (juce::var ("hello"), existing["value"]);
    EXPECT_FALSE (find ("/current/skipped").isValid()) << "a relative binding names no store location";
}
