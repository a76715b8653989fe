/*
 * Operates real editor windows with a simulated mouse and keyboard, so that focus, hovering, popup
 * menus and modal prompts go through the desktop as they do for a user. The fixture opens the
 * editors and owns the input devices; the helpers here search the component tree for what a test
 * needs to read or click. Input arrives asynchronously, so the tests pump messages until a state
 * is reached before they check it or act on it.
 */
#include "OnScreenEditorFixture.h"

#include <editor/XciVexamondDisplay.h>
#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/lookandfeel/GenericDialog.h>
#include <ovf_plugin/presets/configuration_view_manager.h>
#include <ovf_plugin/xci/ComponentDesigner.h>
#include <ovf_plugin/xci/ComponentPropertiesWindow.h>

using ovftest::FakeKeyboard;
using ovftest::FakeMouse;
using ovftest::OnScreenEditorFixture;

using namespace ovf;

namespace
{
class EditorOnScreenTest : public OnScreenEditorFixture
{
protected:
    void SetUp() override
    {
        OnScreenEditorFixture::SetUp();

        // A skip raised in SetUp() also keeps the test body from running, so the tests need no
        // check of their own.
        if (! onScreen())
            GTEST_SKIP() << "needs a display with the XTEST extension";
    }

    static ValueOverlay& overlayOf (juce::Component& editor)
    {
        auto* display = findFirst<XciVexamondDisplay> (editor);
        EXPECT_NE (display, nullptr);
        return display->getOverlay();
    }

    /** Every GUI-editing overlay of the editor that is on show. */
    static juce::StringArray overlaysShowing (juce::Component& editor)
    {
        juce::StringArray names;
        forEachDescendant (editor,
                           [&] (juce::Component& c)
                           {
                               // isShowing() also takes the parents into account, so an overlay
                               // inside a hidden component is not listed.
                               if (dynamic_cast<ComponentDesigner*> (&c) != nullptr && c.isShowing())
                                   names.add (c.getName());
                           });
        return names;
    }

    /** The entry of the open popup menu with that text (menus are windows of their own). */
    static juce::Component* findMenuEntry (const juce::String& text)
    {
        // An open popup menu is modal, which is how it is found without a pointer to it; null
        // means that none is open yet, and callers poll until that changes.
        auto* menu = juce::Component::getCurrentlyModalComponent();

        if (menu == nullptr)
            return nullptr;

        juce::Component* found = nullptr;
        forEachDescendant (*menu,
                           [&] (juce::Component& c)
                           {
                               // The entry is recognised by its accessibility title, and the first
                               // match wins. Components without a handler are passed over.
                               if (auto* handler = c.getAccessibilityHandler())
                                   if (found == nullptr && handler->getTitle() == text)
                                       found = &c;
                           });
        return found;
    }
};
} // namespace

TEST_F (EditorOnScreenTest, EachEditorsValueLineReadsOnlyItsOwnKnobs)
{
    VexamondAudioProcessor secondProcessor;
    // Declared after secondProcessor, so it runs before that processor is destroyed, even when a
    // failed ASSERT leaves the test early. Without it an editor would outlive its processor, as
    // the fixture's own clean-up comes later.
    const juce::ScopeGuard editorsFirst {[this] { closeEditors(); }};
    answerFirstRunQuestions (secondProcessor);
    VexamondAudioProcessor* processors[] = {processor.get(), &secondProcessor};
    juce::Component* rotations[2] = {};

    for (int i = 0; i < 2; ++i)
    {
        // The second editor opens 340 pixels to the right of the first, at x = 360, so that
        // neither covers the other's knobs.
        auto& editor = openEditor (*processors[i], {20 + 340 * i, 20});
        auto* rotation = dynamic_cast<juce::Slider*> (findNamed (editor, "ROTATION"));
        ASSERT_NE (rotation, nullptr);
        // Opposite values give the two knobs different readouts, so a line that reads the wrong
        // editor's knob cannot match by accident.
        rotation->setValue (i == 0 ? 0.8 : -0.8);
        rotations[i] = rotation;
    }

    // The second pass swaps the roles: the line that has just shown a value must go empty, and the
    // other must pick its own knob up.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        auto& hovered = *editors[(size_t) i];
        auto& other = *editors[(size_t) (1 - i)];
        auto& knob = *dynamic_cast<juce::Slider*> (rotations[i]);

        mouse.moveOnto (knob);
        // The pointer's move reaches JUCE as a message, so a poll made before this wait could
        // still see the component it was over earlier.
        ASSERT_TRUE (ovftest::pumpMessagesUntil (
            [&]
            { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == &knob; }));

        // One poll of each line, as their timers make.
        overlayOf (hovered).timerCallback();
        overlayOf (other).timerCallback();
        EXPECT_EQ (overlayOf (hovered).getText(), "ROTATION " + knob.getTextFromValue (knob.getValue()));
        // The knob under the pointer has a namesake in this editor too, yet its line must stay
        // empty.
        EXPECT_EQ (overlayOf (other).getText(), juce::String());
    }
}

TEST_F (EditorOnScreenTest, ShiftEscapeClosesTheEditingOverlaysWhateverWasClickedAndTheirWindowStaysInside)
{
    auto& editor = openEditor();
    auto* width = findNamed (editor, "WIDTH");
    ASSERT_NE (width, nullptr);
    // The click comes first so that the shortcut is tried after a control has been used, not just
    // on a freshly opened editor.
    mouse.clickOn (*width);

    keyboard.pressWithShift (FakeKeyboard::escapeKey);
    ASSERT_TRUE (overlaysShowing (editor).contains ("WIDTH-designer"));

    // A click inside edit mode: the overlay under the mouse takes the
    // keyboard, and the properties window opens, wholly inside the editor.
    const auto widthBefore = width->getBounds();
    // The same spot as before, but in edit mode the overlay lies over the knob and receives the
    // click.
    mouse.clickOn (*width);
    auto* window = ComponentPropertiesWindow::findIn (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isShowing());
    EXPECT_TRUE (editor.getLocalBounds().contains (window->getBounds())) << window->getBounds().toString();
    EXPECT_EQ (width->getBounds(), widthBefore) << "a click is not a drag";

    keyboard.pressWithShift (FakeKeyboard::escapeKey);
    // The keyboard now belongs to an overlay instead of the editor's own controls, and the
    // shortcut must still get through and close every overlay.
    EXPECT_EQ (overlaysShowing (editor), juce::StringArray()) << "all of them go";
    EXPECT_FALSE (window->isShowing());

    // And the key opens them all again.
    keyboard.pressWithShift (FakeKeyboard::escapeKey);
    EXPECT_TRUE (overlaysShowing (editor).contains ("WIDTH-designer"));
    EXPECT_TRUE (overlaysShowing (editor).contains ("PAN-designer"));
    keyboard.pressWithShift (FakeKeyboard::escapeKey);
    EXPECT_EQ (overlaysShowing (editor), juce::StringArray());
}

TEST_F (EditorOnScreenTest, ANamePromptFromThePresetManagersMenuHasTheKeyboard)
{
    auto& editor = openEditor();
    // Opens the manager through the message router, with the tag naming which of its instances is
    // wanted, instead of clicking through the interface.
    processor->getMessageRouter().dispatch (MessageNames::notifyOpenPresetManagerWithInstanceTag,
                                            juce::String ("plugin_presets"));
    auto* manager = findFirst<XciConfigurationManagerView> (editor);
    ASSERT_NE (manager, nullptr);
    // Once faded in, it is where the pointer finds it.
    ASSERT_TRUE (ovftest::pumpMessagesUntil (
        [&]
        {
            auto& holder = manager->getWindowHolder();
            return holder.isShowing() && holder.getAlpha() == 1.0f;
        }));

    auto& tree = manager->getListView()->getTree();
    const auto userFolder = getUserSettingsFolder().getChildFile ("Library/Presets/main");

    // New Folder on the user location, then Rename of the folder it made.
    for (const auto* entry : {"New Folder", "Rename"})
    {
        SCOPED_TRACE (entry);
        auto* item = tree.getRootItem()->getSubItem (0);
        ASSERT_NE (item, nullptr);

        if (juce::String (entry) == "Rename")
        {
            // The new folder is a child of the user location, so that row is opened first. Its own
            // row component may not exist yet, and the wait keeps the click from landing where
            // nothing has been laid out.
            item->setOpen (true);
            item = item->getSubItem (0);
            ASSERT_NE (item, nullptr);
            ASSERT_TRUE (
                ovftest::pumpMessagesUntil ([&] { return tree.getItemComponent (item) != nullptr; }));
        }

        // getItemPosition (true) is relative to the tree's visible area, and the mouse needs
        // screen coordinates.
        mouse.moveTo (tree.localPointToGlobal (item->getItemPosition (true).getCentre()));
        mouse.click (FakeMouse::rightButton);

        juce::Component* menuEntry = nullptr;
        // The predicate also stores the entry it finds, so menuEntry is set once the wait has
        // succeeded.
        ASSERT_TRUE (
            ovftest::pumpMessagesUntil ([&] { return (menuEntry = findMenuEntry (entry)) != nullptr; }));
        // A menu that has just appeared may not accept clicks yet, and one sent too early would be
        // lost.
        ASSERT_TRUE (ovftest::waitUntilPopupMenuTakesClicks (juce::Time::getMillisecondCounter()));
        mouse.clickOn (*menuEntry);

        GenericDialog* prompt = nullptr;
        ASSERT_TRUE (ovftest::pumpMessagesUntil (
            [&]
            {
                // Looked up anew on each poll, because the prompt is created after the menu click
                // has been handled.
                prompt = findFirst<GenericDialog> (editor);
                return prompt != nullptr && prompt->isShowing();
            }));
        auto* field = prompt->getTextEditor();
        ASSERT_NE (field, nullptr);

        // Typed straight away, without a click into the field, after the name it offers.
        const auto offered = field->getText();
        keyboard.type ("x");
        EXPECT_TRUE (field->hasKeyboardFocus (false));
        // The offered name must be kept, with the caret at its end: had it been selected, typing
        // would have replaced it and left just "x".
        EXPECT_EQ (field->getText(), offered + "x");
        // Read before Return, while the prompt is still open.
        const auto name = field->getText();
        keyboard.press (FakeKeyboard::returnKey);
        ASSERT_TRUE (ovftest::pumpMessagesUntil ([&] { return ! prompt->isShowing(); }));
        // The folder may appear on disk a little after the prompt has gone. The result of the wait
        // is not used, since the check below reports a timeout together with the name.
        ovftest::pumpMessagesUntil ([&] { return userFolder.getChildFile (name).isDirectory(); });
        EXPECT_TRUE (userFolder.getChildFile (name).isDirectory()) << name;
    }
}
