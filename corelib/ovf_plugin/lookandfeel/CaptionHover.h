#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** Lights a control's caption while the mouse is over the control, and puts it
    back to the normal grey when the mouse leaves. Captions that are not labels
    are left alone. */
void setCaptionHovered (juce::Component& caption, bool hovered);

} // namespace ovf
