#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The framework's embedded fonts and logos, decoded once and shared by every
    window of the module while anything holds a reference. */
struct LookResources
{
    LookResources();
    ~LookResources();

    juce::Image logoImageA;
    juce::Image logoImageB;
    juce::Typeface::Ptr fontAwesome;
    juce::Typeface::Ptr openSansRegular;
    juce::Typeface::Ptr openSansSemiBold;
    juce::Typeface::Ptr openSansBold;
    std::unique_ptr<juce::Drawable> logoDrawingA;
    std::unique_ptr<juce::Drawable> logoDrawingB;

    JUCE_DECLARE_NON_COPYABLE (LookResources)
};

using SharedLookResources = juce::SharedResourcePointer<LookResources>;

/** Draws Font Awesome 4 code points centred in the area, at JUCE's default
    font height; the caller's graphics state is left as it was. */
void drawIconText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                   juce::Colour colour);

/** The three Font Awesome 5 faces, built on first use and kept until the
    module unloads. */
juce::Typeface::Ptr getFontAwesome5Light();
juce::Typeface::Ptr getFontAwesome5Solid();
juce::Typeface::Ptr getFontAwesome5Regular();

} // namespace ovf
