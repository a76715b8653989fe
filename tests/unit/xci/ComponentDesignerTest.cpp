/*
 * Checks the editing overlay that a built widget carries: switching it on and off, dragging the
 * widget with it, the outlines it draws and the properties window it opens. A test adds widget
 * definitions to a tree, builds them into a plain holder component and then sends the toggle
 * message through the proxy. Mouse and key handlers are called directly on the overlays, and the
 * results are read from the live components. The definition tree stays connected to the widgets
 * after the build, so changing it can replace an overlay.
 */
#include "support/DesktopWindows.h"
#include "support/MessagePump.h"
#include "support/ProbeWidget.h"

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/xci/ComponentPropertiesEditor.h>
#include <ovf_plugin/xci/ComponentPropertiesWindow.h>
#include <ovf_plugin/xci/XciBuilder.h>

#include <gtest/gtest.h>

using ovftest::desktopWindowsAvailable;

using namespace ovf;

namespace
{
// Works with a bare router and holder, without a processor. Members are destroyed in reverse
// order, so the builder and its widgets go before the holder, the proxy and the router they were
// built with.
class ComponentDesignerTest : public ::testing::Test
{
protected:
    MessageRouter router;
    MessageRouterProxy proxy {router};
    juce::ValueTree definition {"definition"};
    juce::Component holder;
    // Held by pointer so that a test can destroy the widgets while other objects, such as a
    // properties editor, live on.
    std::unique_ptr<XciBuilder> builder = std::make_unique<XciBuilder>();

    ComponentDesignerTest() { holder.setSize (285, 522); }

    void SetUp() override { desktopWindowsAvailable(); }

    // Add the definitions before calling this. Just the message router is set in the config, which
    // is all these widgets are given.
    void build()
    {
        ObjConfig config;
        config.messageRouter = &proxy;
        builder->buildInterface (config, holder, definition);
    }

    // Finds a widget by its component's name and returns the first match, so names must be unique
    // within a test. A missing name throws, which fails the test instead of handing back a null.
    XmlComponentInterface& widget (const juce::String& name)
    {
        for (auto& w : builder->getWidgets())
            if (w->getComponent()->getName() == name)
                return *w;
        throw std::runtime_error ("no widget " + name.toStdString());
    }

    // Looks the overlay up anew on each call, because a widget that is attached again has a
    // different one. A reference kept across such a change would dangle.
    ComponentDesigner& overlay (const juce::String& name) { return *widget (name).getDesigner(); }

    // An overlay counts as showing when it is both a child of its own widget and visible. Switched
    // off, it is taken out of the widget, not merely hidden.
    bool showing (const juce::String& name)
    {
        auto& designer = overlay (name);
        return designer.getParentComponent() == widget (name).getComponent() && designer.isVisible();
    }

    // Without a payload the message flips each overlay from its own state, so overlays that differ
    // go on differing. With a bool, as in switchEditing, it sets them all to that state.
    void toggle() { proxy.dispatch ("system/toggle_edit_gui"); }
    void switchEditing (bool on) { proxy.dispatch ("system/toggle_edit_gui", on); }

    // Both positions are relative to the component. The distance between them is the travel of a
    // drag, so equal positions stand for a plain press.
    static juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position,
                                        juce::Point<float> downPosition)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &component, &component, now, downPosition, now, 1, false);
    }
};
} // namespace

TEST_F (ComponentDesignerTest, ToggleShowsAndRemovesEveryOverlayOfAVisibleWidget)
{
    // Constructing a definition adds it to the given tree. inner and bar go into the panel's
    // children tree, so their widgets become children of the panel's component.
    UiDefinition panel (definition, "panel", "test_probe", 10, 20, 200, 300);
    UiDefinition inner (panel.getChildrenTree(), "inner", "test_probe", 5, 5, 50, 40);
    UiDefinition bar (panel.getChildrenTree(), "bar", "test_vertical_bar", 60, 5, 20, 100);
    UiDefinition hidden (definition, "hidden", "test_probe", 0, 0, 10, 10);
    hidden.getGuiTree().setProperty ("visible", false, nullptr);
    build();

    toggle();
    EXPECT_TRUE (showing ("panel"));
    EXPECT_TRUE (showing ("inner"));
    EXPECT_TRUE (showing ("bar"));
    EXPECT_EQ (overlay ("panel").getBounds(), juce::Rectangle<int> (0, 0, 200, 300));
    EXPECT_EQ (overlay ("hidden").getParentComponent(), nullptr) << "a hidden widget gets no overlay";
    EXPECT_EQ (overlay ("inner").getName(), "inner-designer");

    auto& panelComponent = *widget ("panel").getComponent();
    // Index 0 is the back of the stacking order, which leaves the child widgets in front, where
    // their own overlays can be reached.
    EXPECT_EQ (panelComponent.getIndexOfChildComponent (&overlay ("panel")), 0)
        << "beneath the widget's children";
    auto& barComponent = *widget ("bar").getComponent();
    // The last index is the front. Here the overlay has to cover the slider's own children to
    // receive the mouse over them.
    EXPECT_EQ (barComponent.getIndexOfChildComponent (&overlay ("bar")),
               barComponent.getNumChildComponents() - 1)
        << "on top of a vertical bar slider's own children";

    toggle();
    for (auto name : {"panel", "inner", "bar", "hidden"})
        EXPECT_EQ (overlay (name).getParentComponent(), nullptr) << name;
}

TEST_F (ComponentDesignerTest, AKeyOnOneOverlaySwitchesOnlyThatOneOffAndTheEditorsKeySwitchesThemAll)
{
    UiDefinition first (definition, "first", "test_probe", 0, 0, 50, 50);
    UiDefinition second (definition, "second", "test_probe", 60, 0, 50, 50);
    build();

    toggle();
    // A handled key switches off this overlay alone, leaving the two in opposite states. The plain
    // toggle that follows flips both, so first comes on and second goes off.
    EXPECT_TRUE (overlay ("first").keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (showing ("first"));
    EXPECT_TRUE (showing ("second"));

    toggle();
    EXPECT_TRUE (showing ("first"));
    EXPECT_FALSE (showing ("second"));

    // The editor's Shift+Escape goes on to the editor, whichever overlay
    // has the keyboard, and says on or off for all of them.
    const juce::KeyPress shiftEscape (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);
    // Returning false tells JUCE that the key was not used, so it is offered to the parent
    // components.
    EXPECT_FALSE (overlay ("first").keyPressed (shiftEscape));
    EXPECT_TRUE (showing ("first"));

    // The overlays start out different, and the first true brings them together. The repeated
    // values show that the payload sets the state, where a flip would undo it.
    for (const bool on : {true, true, false, false, true})
    {
        switchEditing (on);
        EXPECT_EQ (showing ("first"), on);
        EXPECT_EQ (showing ("second"), on);
    }
}

TEST_F (ComponentDesignerTest, AttachingAgainGivesAFreshOverlayWithEditingOff)
{
    UiDefinition probe (definition, "probe", "test_probe", 0, 0, 50, 50);
    build();
    toggle();
    auto* before = &overlay ("probe");

    // Changing a property of the live tree attaches the widget again at once, with no second build
    // and no message dispatch.
    probe.getGuiTree().setProperty ("tooltip", "changed", nullptr);

    EXPECT_NE (&overlay ("probe"), before);
    EXPECT_FALSE (overlay ("probe").isEditing());
    EXPECT_EQ (overlay ("probe").getParentComponent(), nullptr);
}

TEST_F (ComponentDesignerTest, DraggingMovesTheLiveComponentByTheRoundedTravelOnly)
{
    UiDefinition probe (definition, "probe", "test_probe", 20, 30, 50, 40);
    build();
    auto& component = *widget ("probe").getComponent();
    toggle();
    auto& designer = overlay ("probe");

    // Halves go to the even neighbour.
    const struct
    {
        // Travel and expected position, from a start at (20, 30). 10.5 rounds to 10 and gives x
        // 30, while 11.5 rounds to 12 and gives 32. -2.5 rounds to -2 and gives y 28, and -0.4
        // does not move the widget.
        float dx, dy;
        int x, y;
    } cases[] = {{10.6f, 0.0f, 31, 30}, {10.5f, -2.5f, 30, 28}, {11.5f, 3.5f, 32, 34}, {-0.4f, 0.0f, 20, 30}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dx) + ", " + juce::String (c.dy));
        // Each case starts from the same place, as the previous drag has moved the live component.
        component.setTopLeftPosition (20, 30);
        designer.mouseDown (mouseEvent (designer, {5.0f, 5.0f}, {5.0f, 5.0f}));
        EXPECT_TRUE (designer.isDragging());
        designer.mouseDrag (mouseEvent (designer, {5.0f + c.dx, 5.0f + c.dy}, {5.0f, 5.0f}));
        designer.mouseUp (mouseEvent (designer, {5.0f + c.dx, 5.0f + c.dy}, {5.0f, 5.0f}));
        EXPECT_FALSE (designer.isDragging());
        EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (c.x, c.y, 50, 40)) << c.dx << ", " << c.dy;
    }

    EXPECT_EQ ((int) probe.getGuiTree().getProperty ("x"), 20) << "the definition keeps its place";

    // Never out of its parent (285 x 522), where it could not be seen or grabbed again.
    const struct
    {
        // The widget is 50 by 40, so its top left corner can reach at most 285 - 50 = 235 and 522
        // - 40 = 482. Each axis is limited by itself: travel of (500, -500) ends at (235, 0).
        juce::Point<float> travel;
        juce::Point<int> position;
    } edges[] = {{{-500.0f, 0.0f}, {0, 30}}, {{500.0f, -500.0f}, {235, 0}}, {{0.0f, 900.0f}, {20, 482}}};

    for (const auto& c : edges)
    {
        component.setTopLeftPosition (20, 30);
        designer.mouseDown (mouseEvent (designer, {5.0f, 5.0f}, {5.0f, 5.0f}));
        designer.mouseDrag (mouseEvent (designer, juce::Point<float> (5.0f, 5.0f) + c.travel, {5.0f, 5.0f}));
        EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (50, 40).withPosition (c.position))
            << c.travel.toString();
    }
}

TEST_F (ComponentDesignerTest, OutlinesTheSiblingsThatShareAnEdge)
{
    UiDefinition target (definition, "target", "test_probe", 10, 10, 100, 100);
    // same_left shares x 10 and the right edge at 110 with target. unrelated, at x 15 and y 70,
    // has no edge in line with target's.
    UiDefinition sameLeft (definition, "same_left", "test_probe", 10, 40, 100, 100);
    UiDefinition unrelated (definition, "unrelated", "test_probe", 15, 70, 100, 100);
    build();
    toggle();
    auto& designer = overlay ("target");

    // The image starts transparent and receives the overlay alone, so a pixel with alpha 0 was not
    // drawn by it.
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        designer.paintEntireComponent (g, false);
    }

    // Positions are relative to target at (10, 10), so tops at 40 and 70 appear at 30 and 60. The
    // second point also lies inside same_left, so its alpha of 0 shows that siblings are outlined
    // and not filled.
    const auto shared = image.getPixelAt (50, 30); // the sibling's top edge
    const auto other = image.getPixelAt (50, 60);  // the unrelated sibling's top edge
    const auto border = image.getPixelAt (50, 0);  // the overlay's own outline
    EXPECT_GT (shared.getGreen(), 0);
    EXPECT_EQ (shared.getRed(), 0);
    EXPECT_EQ (other.getAlpha(), 0);
    EXPECT_GT (border.getAlpha(), 0);
    EXPECT_EQ (border.getRed(), border.getGreen()) << "a white outline";
}

TEST_F (ComponentDesignerTest, PropertiesEditorShowsTheWidgetAndResizesOnlyFromWidthAndHeight)
{
    UiDefinition probe (definition, "probe", "test_probe", 20, 30, 50, 40);
    build();
    auto& component = *widget ("probe").getComponent();

    auto editor = std::make_unique<ComponentPropertiesEditor> (widget ("probe"));
    EXPECT_EQ (editor->getNameValue().toString(), "probe");
    EXPECT_EQ ((int) editor->getXValue().getValue(), 20);
    // Five property rows of 25 pixels each.
    EXPECT_EQ (editor->getPanel().getTotalContentHeight(), 5 * 25);

    editor->getWidthValue() = "120";
    editor->getNameValue() = "renamed";
    editor->getXValue() = 99;
    // A juce::Value tells its listeners asynchronously, so the edits reach the widget only once
    // messages are dispatched. The text "120" is taken as a number, while the new name and x leave
    // the component as it was.
    ovftest::dispatchPendingMessages();
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (20, 30, 120, 40));
    EXPECT_EQ (component.getName(), "probe");

    // The window can outlive the editor whose widget it shows.
    component.setTopLeftPosition (1, 2);
    // The component reference dangles from here on. What is tested is that a later height edit
    // does nothing and does not crash once the widget is gone.
    builder.reset();
    editor->getHeightValue() = 77;
    ovftest::dispatchPendingMessages();
    SUCCEED();
}

TEST_F (ComponentDesignerTest, APressShowsTheEditorsOneWindowInsideItAndSwitchingOffHidesIt)
{
    UiDefinition first (definition, "first", "test_probe", 0, 0, 50, 50);
    UiDefinition second (definition, "second", "test_probe", 60, 480, 50, 40);
    build();
    toggle();

    overlay ("first").mouseDown (mouseEvent (overlay ("first"), {1.0f, 1.0f}, {1.0f, 1.0f}));
    auto* window = ComponentPropertiesWindow::findIn (holder);
    ASSERT_NE (window, nullptr);
    // The window is a child of the holder and not a desktop window, so its bounds can be compared
    // directly with the holder's. Half the holder's height is 261.
    EXPECT_FALSE (window->isOnDesktop());
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getName(), "Properties");
    auto* content = dynamic_cast<ComponentPropertiesEditor*> (window->getContentComponent());
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getNameValue().toString(), "first");
    EXPECT_TRUE (holder.getLocalBounds().contains (window->getBounds())) << window->getBounds().toString();
    EXPECT_GT (window->getY(), 261) << "away from the widget, in the lower half";

    overlay ("second").mouseDown (mouseEvent (overlay ("second"), {1.0f, 1.0f}, {1.0f, 1.0f}));
    EXPECT_EQ (ComponentPropertiesWindow::findIn (holder), window);
    // The window is reused but its content is replaced for the new widget, so the earlier content
    // pointer must not be used any more.
    content = dynamic_cast<ComponentPropertiesEditor*> (window->getContentComponent());
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getNameValue().toString(), "second");
    EXPECT_LT (window->getBottom(), 261) << "in the upper half now";

    // However small the editor, and wherever the window is dragged or sized.
    for (const auto size :
         {juce::Point<int> (213, 391), juce::Point<int> (120, 90), juce::Point<int> (427, 783)})
    {
        holder.setSize (size.x, size.y);
        // Pressing again places the window for the holder's new size.
        overlay ("first").mouseDown (mouseEvent (overlay ("first"), {1.0f, 1.0f}, {1.0f, 1.0f}));
        EXPECT_TRUE (holder.getLocalBounds().contains (window->getBounds()))
            << size.toString() << ": " << window->getBounds().toString();

        // Asks for a place far outside and for a width of 900, more than any of the three holders
        // has, so both the position and the size have to be limited.
        window->setBoundsConstrained (window->getBounds().translated (1000, -1000).withWidth (900));
        EXPECT_TRUE (holder.getLocalBounds().contains (window->getBounds()))
            << size.toString() << ": " << window->getBounds().toString();
    }

    // Closing hides the window without deleting it, so the same pointer stays valid and the next
    // press shows it again.
    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());
    overlay ("first").mouseDown (mouseEvent (overlay ("first"), {1.0f, 1.0f}, {1.0f, 1.0f}));
    EXPECT_TRUE (window->isVisible());

    switchEditing (false);
    EXPECT_FALSE (window->isVisible()) << "switching the overlays off closes it";
}
