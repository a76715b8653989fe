#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
class AudioProcessorEditor;
}

namespace ovf
{

/** The editor window that holds the component (the component itself when it
    is one), looking at most 100 parents up; null when there is none. */
juce::AudioProcessorEditor* findEnclosingEditor (juce::Component* component);

/** What a part of an editor may look at or lay things over: its editor, or,
    outside any editor, its top-level component. Several editors share the
    process's desktop, mouse and focus; each keeps to its own components. */
juce::Component& getOwnEditorArea (juce::Component& component);

} // namespace ovf
