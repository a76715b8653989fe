#pragma once

#include "support/DesktopWindows.h"
#include "support/FakeKeyboard.h"
#include "support/FakeMouse.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixture.h"
#include "support/StubEditor.h"

#include <editor/VexamondAudioProcessorEditor.h>

#include <functional>
#include <memory>

namespace ovftest
{

/** Product editors with the product's own definition, the consent question
    answered and the tour already seen, so that nothing covers the widgets;
    opened in real windows on the X server where there is one, and driven
    with its mouse and keyboard as a user does. */
class OnScreenEditorFixture : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        answerFirstRunQuestions (*processor);
    }

    /** The crash-report question answered and the tour seen: an editor of the
        processor opens straight to its widgets. */
    static void answerFirstRunQuestions (VexamondAudioProcessor& owner)
    {
        auto& config = owner.getStore().getGlobalConfig();
        config.set ("send_crash_reports", false);
        config.set ("RunTourOnOpen", 2);
    }

    void TearDown() override
    {
        closeEditors();
        ProcessorFixture::TearDown();
    }

    /** Editors go before their processors, as a host closes them. */
    void closeEditors()
    {
        for (auto& editor : editors)
            if (editor->isOnDesktop())
                editor->removeFromDesktop();

        editors.clear();
    }

    /** Whether the X server and its test extension are there for this test. */
    bool onScreen() const
    {
        return desktopWindowsAvailable() && mouse.isAvailable() && keyboard.isAvailable();
    }

    /** A new editor for the processor; on screen at the position when there is a display. */
    VexamondAudioProcessorEditor& openEditor (VexamondAudioProcessor& owner, juce::Point<int> position = {})
    {
        editors.push_back (std::make_unique<VexamondAudioProcessorEditor> (owner));
        auto& editor = *editors.back();

        if (desktopWindowsAvailable())
        {
            editor.setTopLeftPosition (position);
            editor.addToDesktop (0);
            editor.setVisible (true);
            editor.toFront (true);
            ovftest::waitUntilShownOnScreen (editor);
        }

        return editor;
    }

    VexamondAudioProcessorEditor& openEditor() { return openEditor (*processor, {20, 20}); }

    static void forEachDescendant (juce::Component& parent,
                                   const std::function<void (juce::Component&)>& visit)
    {
        for (auto* child : parent.getChildren())
        {
            visit (*child);
            forEachDescendant (*child, visit);
        }
    }

    /** The first component of that name below the parent, or null. */
    static juce::Component* findNamed (juce::Component& parent, const juce::String& name)
    {
        juce::Component* found = nullptr;
        forEachDescendant (parent,
                           [&] (juce::Component& c)
                           {
                               if (found == nullptr && c.getName() == name)
                                   found = &c;
                           });
        return found;
    }

    template <typename Type> static Type* findFirst (juce::Component& parent)
    {
        Type* found = nullptr;
        forEachDescendant (parent,
                           [&] (juce::Component& c)
                           {
                               if (found == nullptr)
                                   found = dynamic_cast<Type*> (&c);
                           });
        return found;
    }

    static juce::Image paint (juce::Component& component) { return ovftest::paintIntoImage (component); }

    FakeMouse mouse;
    FakeKeyboard keyboard;
    std::vector<std::unique_ptr<VexamondAudioProcessorEditor>> editors;
};

} // namespace ovftest
