#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

/** Shows the user which control of one editor has the keyboard focus, so that
    it is plain where Return or Space will act: the focused control gets the
    look-and-feel's focus outline. The focus is the whole process's, shared by
    every open editor; a mark shows only for a control of its own editor. A
    text field shows its caret instead. Message thread only. */
class KeyboardFocusMark : private juce::FocusChangeListener
{
public:
    explicit KeyboardFocusMark (juce::Component& editor);
    ~KeyboardFocusMark() override;

    /** The control that carries the mark now, or null. */
    juce::Component* getMarkedComponent() const noexcept { return marked.getComponent(); }

    /** Follows the focus at once (the desktop tells of focus changes a
        moment later). */
    void update();

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> marked;
    std::unique_ptr<juce::FocusOutline> outline;
};

} // namespace ovf
