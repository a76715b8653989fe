#include "OnScreenEditorFixture.h"

#include <ovf_plugin/common/VisibleFocusTraverser.h>

using ovftest::desktopWindowsAvailable;
using ovftest::FakeKeyboard;
using ovftest::OnScreenEditorFixture;

using namespace ovf;

namespace
{
class EditorFocusTest : public OnScreenEditorFixture
{
protected:
    /** Visible with its parents, and with area of its own inside every one of them. */
    ::testing::AssertionResult userCanSee (juce::Component* component, juce::Component& editor)
    {
        auto area = component->getLocalBounds();

        for (auto* c = component; c != &editor; c = c->getParentComponent())
        {
            if (! c->isVisible())
                return ::testing::AssertionFailure() << c->getName() << " is hidden";

            area = c->getParentComponent()->getLocalArea (c, area).getIntersection (
                c->getParentComponent()->getLocalBounds());

            if (area.isEmpty())
                return ::testing::AssertionFailure() << component->getName() << " has no area inside "
                                                     << c->getParentComponent()->getName();
        }

        if (desktopWindowsAvailable() && ! component->isShowing())
            return ::testing::AssertionFailure() << component->getName() << " is not showing";

        // Drawn with something: a control that paints nothing cannot be seen either.
        const auto image = paint (*component);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << component->getName() << " draws nothing";
    }

    /** Whether the pixels of the area differ between the two images. */
    static bool differ (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        area = area.getIntersection (a.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;

        return false;
    }
};
} // namespace

TEST_F (EditorFocusTest, EveryStepOfTheFocusOrderLandsOnSomethingTheUserSees)
{
    auto& editor = openEditor();

    auto* routing = findNamed (editor, "INPUT ROUTING");
    ASSERT_NE (routing, nullptr);
    bool routingHasFocusableControls = false;
    forEachDescendant (*routing, [&] (juce::Component& c)
                       { routingHasFocusableControls |= c.getWantsKeyboardFocus(); });
    ASSERT_TRUE (routingHasFocusableControls) << "the hidden strip holds controls that want the focus";

    auto traverser = editor.createKeyboardFocusTraverser();
    const auto order = traverser->getAllComponents (&editor);
    EXPECT_FALSE (order.empty());

    const auto check = [&] (juce::Component* reached, const juce::String& how)
    {
        if (reached == nullptr)
            return;

        SCOPED_TRACE (how);
        EXPECT_TRUE (userCanSee (reached, editor));
        EXPECT_FALSE (routing->isParentOf (reached)) << reached->getName();
    };

    for (auto* c : order)
        check (c, "in the order");

    // Tab and Shift+Tab from every component, and a click on any component
    // that takes no focus itself (focus then goes to its first focusable
    // child, or its parent's).
    forEachDescendant (editor,
                       [&] (juce::Component& c)
                       {
                           check (traverser->getNextComponent (&c), "Tab from " + c.getName());
                           check (traverser->getPreviousComponent (&c), "Shift+Tab from " + c.getName());
                           check (traverser->getDefaultComponent (&c), "click on " + c.getName());
                       });

    if (! desktopWindowsAvailable())
        return;

    // The real thing: a click on the WIDTH knob, then Tab through the whole editor.
    auto* width = findNamed (editor, "WIDTH");
    ASSERT_NE (width, nullptr);
    width->grabKeyboardFocus();
    ovftest::dispatchPendingMessages();

    for (size_t i = 0; i <= order.size(); ++i)
    {
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        {
            check (focused, "focused after " + juce::String ((int) i) + " Tabs");
            focused->moveKeyboardFocusToSibling (true);
        }
    }
}

TEST_F (EditorFocusTest, TabAndReturnActOnlyOnAControlTheUserSeesMarked)
{
    if (! onScreen())
        GTEST_SKIP() << "needs a display with the XTEST extension";

    // Presets to step to, were Return to reach a preset arrow.
    auto& presets = processor->getPresetTarget();
    ovf::LibraryFile::List locations;
    presets.getSuperRoot()->getChildFolders (locations);

    for (auto name : {"Alpha", "Beta", "Gamma"})
        ASSERT_EQ (juce::String(), presets.savePreset (locations[0]->getChild (name)));

    ASSERT_EQ (juce::String(), presets.loadPreset (locations[0]->getChild ("Alpha.preset")));

    auto& editor = openEditor();
    auto* width = findNamed (editor, "WIDTH");
    ASSERT_NE (width, nullptr);

    // Click on the knob, Tab, look at what has the keyboard, then Return.
    mouse.clickOn (*width);
    mouse.moveTo (editor.getScreenBounds().getBottomRight() + juce::Point<int> (40, 40));
    keyboard.press (FakeKeyboard::tabKey);

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE (focused, nullptr);
    ASSERT_TRUE (editor.isParentOf (focused));
    EXPECT_TRUE (userCanSee (focused, editor));

    // It shows that it has the keyboard: the mark is drawn around it, and
    // goes when the focus does.
    ASSERT_TRUE (ovftest::pumpMessagesUntil (
        [&] { return editor.getKeyboardFocusMark().getMarkedComponent() == focused; }));
    const auto marked = paint (editor);
    const auto area = editor.getLocalArea (focused, focused->getLocalBounds()).expanded (2);
    focused->giveAwayKeyboardFocus();
    ASSERT_TRUE (ovftest::pumpMessagesUntil (
        [&] { return editor.getKeyboardFocusMark().getMarkedComponent() == nullptr; }));
    EXPECT_TRUE (differ (marked, paint (editor), area)) << "no mark around " << focused->getName();
    focused->grabKeyboardFocus();

    // Return acts on what the user sees marked. A preset arrow cannot have
    // been it: the preset stays.
    keyboard.press (FakeKeyboard::returnKey);
    EXPECT_EQ (juce::String ("Alpha"), presets.getCurrentItem()->getDisplayName());

    // Whatever Return opened (a menu, the save prompt) goes with Escape.
    keyboard.press (FakeKeyboard::escapeKey);
}
