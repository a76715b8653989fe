/*
 * Gives the framework's readout its grey and, through getReadoutFont, the embedded face.
 */
#include "MeterPeakValue.h"

MeterPeakValue::MeterPeakValue() : ovf::ovf::MeterPeakValue (juce::Colour (0xff767676)) {}

juce::Font MeterPeakValue::getReadoutFont (const juce::Graphics&) const
{
    return juce::Font (fonts->regular).withHeight (12.0f);
}
