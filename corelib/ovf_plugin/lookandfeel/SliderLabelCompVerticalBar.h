#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The text box of vertical-bar sliders: its text and outline light up while
    the mouse is over it. */
class SliderLabelCompVerticalBar : public juce::Label
{
public:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
};

} // namespace ovf
