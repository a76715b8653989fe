#include "EditorFonts.h"

namespace ovf
{

juce::Font getEditorStandardFont (float delta)
{
    // Asked for by name; the look-and-feel's typeface lookup maps it to the embedded face.
    return juce::Font ("Segoe UI", 12.0f + delta, juce::Font::bold);
}

} // namespace ovf
