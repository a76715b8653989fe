/*
 * Tests how XciBuilder turns a definition tree into live components. A probe widget is registered
 * under its own type name, so building a small definition yields probes whose parent, bounds, path
 * and number of configure calls can be read back. The builder owns the widgets, and changes to a
 * gui node reach them after the build. Probes also note their destruction in a list while a test
 * has set one.
 */
#include <ovf_plugin/xci/XciBuilder.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
/** A plain widget that records the order in which widgets of its kind go. */
class ProbeWidget : public juce::Component, public XmlComponentInterface
{
public:
    explicit ProbeWidget (const ObjConfig& config) : XmlComponentInterface (config), path (config.objectPath)
    {
    }
    ~ProbeWidget() override
    {
        if (destroyed != nullptr)
            destroyed->add (path);
    }

    juce::Component* getComponent() override { return this; }
    void configure() override { ++configureCount; }

    juce::String path;
    int configureCount = 0;
    // Static because the builder makes the probes, which leaves no place to hand each one a list.
    // It points to a local of the test and must be null again before that local goes.
    static inline juce::StringArray* destroyed = nullptr;
};

// The constructor of this object does the registration, so the tests need no call of their own.
const XciRegistration<ProbeWidget> probeRegistration ("xci_probe");

class XciBuilderTest : public ::testing::Test
{
protected:
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;

    XciBuilderTest() { holder.setSize (300, 500); }

    // Gives null when no widget has the name and also when the one found is not a probe, so
    // callers assert before they use the result.
    ProbeWidget* widgetNamed (XciBuilder& builder, const juce::String& name)
    {
        for (auto& widget : builder.getWidgets())
            if (widget->getComponent()->getName() == name)
                return dynamic_cast<ProbeWidget*> (widget.get());
        return nullptr;
    }
};
} // namespace

TEST (XciFactoryMapTest, LaterRegistrationReplacesAndLookupIsCaseSensitive)
{
    // The first factory returns null, so a widget from the lookup below proves that the second one
    // took its place.
    registerXciType ("xci_twice", [] (const ObjConfig&) -> XmlComponentInterface* { return nullptr; });
    registerXciType ("xci_twice",
                     [] (const ObjConfig& config) -> XmlComponentInterface*
                     { return new ProbeWidget (config); });

    auto& map = getXciFactoryMap();
    ASSERT_EQ (map.count ("xci_twice"), 1u);
    // The factory returns a raw pointer, so the caller takes ownership.
    std::unique_ptr<XmlComponentInterface> made (map["xci_twice"](ObjConfig {}));
    EXPECT_NE (made, nullptr);

    EXPECT_EQ (map.count ("xci_probe"), 1u);
    EXPECT_EQ (map.count ("Xci_probe"), 0u);
}

TEST_F (XciBuilderTest, NestedObjectsAttachUnderTheirParentsWithTheirPaths)
{
    UiDefinition background (definition, "plugin", "xci_probe", "0, 0, parent.width, parent.height");
    UiDefinition panel (background.getChildrenTree(), "STEREO ADJUST", "xci_probe", 10, 20, 200, 100);
    UiDefinition knob (panel.getChildrenTree(), "WIDTH", "xci_probe", 5, 5, 50, 50);
    UiDefinition lost (panel.getChildrenTree(), "LOST", "NoSuchWidget", 0, 0, 10, 10);
    UiDefinition orphan (lost.getChildrenTree(), "ORPHAN", "xci_probe", 1, 2, 3, 4);
    UiDefinition later (definition, "later", "xci_probe", 0, 0, 300, 500);

    XciBuilder builder;
    builder.buildInterface ({}, holder, definition);

    auto* top = widgetNamed (builder, "plugin");
    auto* middle = widgetNamed (builder, "STEREO ADJUST");
    auto* inner = widgetNamed (builder, "WIDTH");
    auto* child = widgetNamed (builder, "ORPHAN");
    ASSERT_TRUE (top && middle && inner && child);
    // Six objects are defined and one has no factory, which leaves five.
    EXPECT_EQ (builder.getWidgets().size(), 5u) << "the unknown type makes no widget";

    EXPECT_EQ (top->getParentComponent(), &holder);
    EXPECT_EQ (middle->getParentComponent(), top);
    EXPECT_EQ (inner->getParentComponent(), middle);
    EXPECT_EQ (child->getParentComponent(), middle) << "children of an unknown type attach to its parent";
    // The path joins the object names from the top down with slashes and keeps the blanks within a
    // name.
    EXPECT_EQ (inner->path, "plugin/STEREO ADJUST/WIDTH");

    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 300, 500));
    // The expression is evaluated again on a resize, without another build.
    holder.setSize (400, 600);
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 400, 600))
        << "relative bounds follow the parent";
    EXPECT_EQ (holder.getIndexOfChildComponent (widgetNamed (builder, "later")), 1)
        << "later siblings lie on top";
    EXPECT_EQ (inner->configureCount, 1);
}

TEST_F (XciBuilderTest, CommonAttributesFollowTheGuiNode)
{
    UiDefinition first (definition, "first", "xci_probe");
    UiDefinition second (definition, "second", "xci_probe");
    first.getGuiTree().setProperty ("x", 10.7, nullptr);
    first.getGuiTree().setProperty ("tooltip", "tip", nullptr);
    second.getGuiTree().setProperty ("visible", false, nullptr);

    XciBuilder builder;
    builder.buildInterface ({}, holder, definition);
    auto* a = widgetNamed (builder, "first");
    auto* b = widgetNamed (builder, "second");
    ASSERT_TRUE (a && b);

    // x is cut from 10.7 to 10, and the missing y, w and h count as 0.
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (10, 0, 0, 0));
    EXPECT_TRUE (a->isVisible());
    EXPECT_TRUE (a->isEnabled());
    EXPECT_EQ (a->getComponentID(), "first");
    EXPECT_FALSE (b->isVisible());
    // The first object starts at the bottom, with the second at index 1 above it.
    EXPECT_EQ (holder.getIndexOfChildComponent (a), 0);

    // Any gui change attaches the widget again: configured anew and on top.
    first.getGuiTree().setProperty ("enabled", false, nullptr);
    // The change has taken effect when setProperty returns, so no messages need to be dispatched
    // first.
    EXPECT_EQ (holder.getIndexOfChildComponent (a), 1);
    EXPECT_FALSE (a->isEnabled());
    // One call came from the build and one from the change.
    EXPECT_EQ (a->configureCount, 2);
}

TEST_F (XciBuilderTest, WidgetsGoLastFirst)
{
    UiDefinition outer (definition, "outer", "xci_probe");
    UiDefinition inner (outer.getChildrenTree(), "inner", "xci_probe");
    UiDefinition other (definition, "other", "xci_probe");

    juce::StringArray destroyed;
    ProbeWidget::destroyed = &destroyed;
    {
        // The builder lives in a block of its own so that the holder and the list outlast it and
        // can be examined afterwards.
        XciBuilder builder;
        builder.buildInterface ({}, holder, definition);
        EXPECT_EQ (holder.getNumChildComponents(), 2);
    }
    ProbeWidget::destroyed = nullptr;

    // Widgets are made depth first, as outer, outer/inner, other, and go in exact reverse. A
    // nested widget thus disappears before the component that contains it.
    EXPECT_EQ (destroyed.joinIntoString (","), "other,outer/inner,outer");
    EXPECT_EQ (holder.getNumChildComponents(), 0);
}
