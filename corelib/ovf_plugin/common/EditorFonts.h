#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ovf
{

/** The framework's standard font (bold, height 12) with a size delta, for the
    editor's own texts: the tour's boxes and the crash-report question. */
juce::Font getEditorStandardFont (float delta);

} // namespace ovf
