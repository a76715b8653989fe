/*
 * Supplies the framework's multichannel meter with the product's bars and peak value, and places
 * the readout in the top 20 pixels with equally wide bars side by side below it.
 */
#include "XmlMeterFlexMultiChannel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XmlMeterFlexMultiChannel> registration ("VexamondMeter");
}

XmlMeterFlexMultiChannel::XmlMeterFlexMultiChannel (const ovf::ObjConfig& buildContext)
    : ovf::ovf::XmlMeterFlexMultiChannel (buildContext, std::make_unique<MeterPeakValue>())
{
}

std::unique_ptr<ovf::ovf::FlexibleMeter> XmlMeterFlexMultiChannel::createBar() const
{
    return std::make_unique<FlexibleMeter>();
}

void XmlMeterFlexMultiChannel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int readoutHeight = juce::jmin (h, 20);
    getReadoutComponent().setBounds (0, 0, w, readoutHeight);

    const int numBars = getNumBars();

    // Guards the division by numBars below.
    if (numBars == 0)
        return;

    // With width 50 and two bars a slot is 20, so bars 19 wide sit at x 6 and 26, one pixel apart.
    const int slot = juce::jmax (0, w - 10) / numBars;

    for (int i = 0; i < numBars; ++i)
        getBar (i)->setBounds (6 + i * slot, readoutHeight, juce::jmax (0, slot - 1),
                               juce::jmax (0, h - readoutHeight));
}
