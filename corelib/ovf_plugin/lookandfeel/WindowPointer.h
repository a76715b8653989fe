#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ovf
{

/** Where the pointer is over one window, asked of the window system itself.
    JUCE keeps one screen position for all the windows a module embeds in
    its hosts' windows, so with two editors open its idea of which component
    is under the mouse (and every position derived from the screen) can
    belong to the other editor. The X server knows each window's own. */
class WindowPointer
{
public:
    /** The pointer's position in the top-level component of the component's
        window, or nothing when it is outside that window; no answer at all
        (the outer optional empty) without a window or a window system to ask. */
    static std::optional<std::optional<juce::Point<int>>>
    positionInWindowOf (const juce::Component& component);

    /** The component of the editor's own window under the pointer, or null
        (also when the pointer is over another window); no answer without a
        window or a window system to ask. */
    static std::optional<juce::Component*> componentUnderPointer (juce::Component& editor);
};

} // namespace ovf
