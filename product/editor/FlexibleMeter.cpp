/*
 * Fills in a style and passes it to the framework's meter at construction; fields not set here
 * keep what Style gives them.
 */
#include "FlexibleMeter.h"

namespace
{
ovf::ovf::FlexibleMeter::Style productStyle()
{
    ovf::ovf::FlexibleMeter::Style style;
    style.coarseStepDecibels = 1;
    style.upperColour = juce::Colour (0xfff0b664);
    style.lowerColour = juce::Colour (0xff16b1ff);
    style.readoutColour = juce::Colour (0xff767676);
    return style;
}
} // namespace

FlexibleMeter::FlexibleMeter() : ovf::ovf::FlexibleMeter (productStyle()) {}
