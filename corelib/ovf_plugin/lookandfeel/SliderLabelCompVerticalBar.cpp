/*
 * Switches a label's text and outline between brighter and dimmer greys as the mouse enters and
 * leaves, using the label's own colour ids so its normal painting applies them.
 */
#include "SliderLabelCompVerticalBar.h"

#include "LookAndFeelOV.h"

namespace ovf
{

void SliderLabelCompVerticalBar::mouseEnter (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, standardGrey.withMultipliedBrightness (1.1f));
    setColour (juce::Label::outlineColourId, standardGrey);
}

void SliderLabelCompVerticalBar::mouseExit (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, standardGrey.withMultipliedBrightness (0.9f));
    setColour (juce::Label::outlineColourId, juce::Colour (0xff2e2d2c));
}

} // namespace ovf
