#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ovf
{

/** The questions the preset library's file operations put to the user, shown
    inside the editor. An open question is an object owned by whoever asked:
    destroying it withdraws the question, and its answer never comes. An
    answer may arrive later, from the question's own button handler, so the
    asker keeps the question alive until it has answered. */
class LibraryDialogs
{
public:
    /** accepted is true for "Ok"; name is what the field holds then. */
    using NameAnswer = std::function<void (bool accepted, const juce::String& name)>;

    /** The index of the pressed button. */
    using ButtonAnswer = std::function<void (int buttonIndex)>;

    virtual ~LibraryDialogs() = default;

    /** A name prompt ("Ok", "Cancel") over the editor that holds parent; the
        field takes at most 64 letters, digits, blanks, underscores and
        hyphens. Null when it cannot be shown (no answer comes then). */
    virtual std::unique_ptr<juce::Component> askForName (juce::Component& parent, const juce::String& title,
                                                         const juce::String& message,
                                                         const juce::String& initialText,
                                                         NameAnswer answer) = 0;

    /** A message with a row of buttons over the editor that holds parent;
        Escape presses the button at escapeButton. Null when it cannot be
        shown (no answer comes then). */
    virtual std::unique_ptr<juce::Component> askQuestion (juce::Component& parent,
                                                          const juce::String& message,
                                                          const juce::StringArray& buttons, int escapeButton,
                                                          ButtonAnswer answer) = 0;
};

/** The dialogs the preset manager shows in the editor. */
std::unique_ptr<LibraryDialogs> makeEditorLibraryDialogs();

} // namespace ovf
