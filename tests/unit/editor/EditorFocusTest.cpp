#include "support/DesktopWindows.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixture.h"

#include <editor/VexamondAudioProcessorEditor.h>

#include <functional>

using namespace ovf;

namespace
{
/** The product editor with the product's own definition, the consent question
    answered and the tour already seen, so that nothing covers the widgets. */
class EditorFocusTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        auto& config = processor->getStore().getGlobalConfig();
        config.set ("send_crash_reports", false);
        config.set ("RunTourOnOpen", 2);
        editor = std::make_unique<VexamondAudioProcessorEditor> (*processor);
    }

    void TearDown() override
    {
        editor.reset();
        ProcessorFixture::TearDown();
    }

    void forEachDescendant (juce::Component& parent, const std::function<void (juce::Component&)>& visit)
    {
        for (auto* child : parent.getChildren())
        {
            visit (*child);
            forEachDescendant (*child, visit);
        }
    }

    juce::Component* findNamed (const juce::String& name)
    {
        juce::Component* found = nullptr;
        forEachDescendant (*editor,
                           [&] (juce::Component& c)
                           {
                               if (found == nullptr && c.getName() == name)
                                   found = &c;
                           });
        return found;
    }

    /** Visible with its parents, and with area of its own inside every one of them. */
    ::testing::AssertionResult userCanSee (juce::Component* component)
    {
        auto area = component->getLocalBounds();

        for (auto* c = component; c != editor.get(); c = c->getParentComponent())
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

        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<VexamondAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorFocusTest, EveryStepOfTheFocusOrderLandsOnSomethingTheUserSees)
{
    if (desktopWindowsAvailable())
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    auto* routing = findNamed ("INPUT ROUTING");
    ASSERT_NE (routing, nullptr);
    bool routingHasFocusableControls = false;
    forEachDescendant (*routing, [&] (juce::Component& c)
                       { routingHasFocusableControls |= c.getWantsKeyboardFocus(); });
    ASSERT_TRUE (routingHasFocusableControls) << "the hidden strip holds controls that want the focus";

    auto traverser = editor->createKeyboardFocusTraverser();
    const auto order = traverser->getAllComponents (editor.get());
    EXPECT_FALSE (order.empty());

    const auto check = [&] (juce::Component* reached, const juce::String& how)
    {
        if (reached == nullptr)
            return;

        SCOPED_TRACE (how);
        EXPECT_TRUE (userCanSee (reached));
        EXPECT_FALSE (routing->isParentOf (reached)) << reached->getName();
    };

    for (auto* c : order)
        check (c, "in the order");

    // Tab and Shift+Tab from every component, and a click on any component
    // that takes no focus itself (focus then goes to its first focusable
    // child, or its parent's).
    forEachDescendant (*editor,
                       [&] (juce::Component& c)
                       {
                           check (traverser->getNextComponent (&c), "Tab from " + c.getName());
                           check (traverser->getPreviousComponent (&c), "Shift+Tab from " + c.getName());
                           check (traverser->getDefaultComponent (&c), "click on " + c.getName());
                       });

    if (! desktopWindowsAvailable())
        return;

    // The real thing: a click on the WIDTH knob, then Tab through the whole editor.
    auto* width = findNamed ("WIDTH");
    ASSERT_NE (width, nullptr);
    width->grabKeyboardFocus();
    dispatchPendingMessages();

    for (size_t i = 0; i <= order.size(); ++i)
    {
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        {
            check (focused, "focused after " + juce::String ((int) i) + " Tabs");
            focused->moveKeyboardFocusToSibling (true);
        }
    }

    editor->removeFromDesktop();
}
