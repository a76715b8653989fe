#include "XmlMeterFlexMultiChannel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XmlMeterFlexMultiChannel> registration ("VexamondMeter");
}

XmlMeterFlexMultiChannel::XmlMeterFlexMultiChannel (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    peakReadout.setVisible (true);
    addAndMakeVisible (peakReadout);
}

XmlMeterFlexMultiChannel::~XmlMeterFlexMultiChannel()
{
    bars.clear();
}

void XmlMeterFlexMultiChannel::configure()
{
    const auto streamName = getDefinition().getAttribute ("stream").toString();

    if (auto* manager = config.streamListenerManager)
    {
        // Configure runs at every attach: a renamed stream replaces the old subscription.
        if (streamName != listenedStream)
            manager->removeListener (this);

        manager->addListener (streamName, this);
    }

    listenedStream = streamName;
    border = (bool) getDefinition().getAttribute ("border");

    for (auto* bar : bars)
    {
        bar->setBorder (border);
        bar->resized();
    }
}

float XmlMeterFlexMultiChannel::getChannelMagnitude (const juce::AudioBuffer<float>& block, int channel)
{
    if (block.hasBeenCleared())
        return 0.0f;

    const auto* samples = block.getReadPointer (channel);
    float magnitude = 0.0f;

    for (int i = 0; i < block.getNumSamples(); ++i)
        if (std::isfinite (samples[i]))
            magnitude = juce::jmax (magnitude, std::abs (samples[i]));

    return magnitude;
}

void XmlMeterFlexMultiChannel::streamDataReceived (const juce::String&, const juce::AudioBuffer<float>& block,
                                                   double)
{
    const int channels = block.getNumChannels();

    if (channels != bars.size())
    {
        bars.clear();

        for (int c = 0; c < channels; ++c)
        {
            auto* bar = bars.add (new FlexibleMeter());
            bar->setBorder (border);
            bar->setSharedReadout (&peakReadout);
            bar->resized();
            addAndMakeVisible (bar);
        }

        resized();
    }

    for (int c = 0; c < channels; ++c)
        bars.getUnchecked (c)->setLevel (getChannelMagnitude (block, c));
}

void XmlMeterFlexMultiChannel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int readoutHeight = juce::jmin (h, 20);
    peakReadout.setBounds (0, 0, w, readoutHeight);

    if (bars.isEmpty())
        return;

    const int slot = juce::jmax (0, w - 10) / bars.size();

    for (int i = 0; i < bars.size(); ++i)
        bars.getUnchecked (i)->setBounds (6 + i * slot, readoutHeight, juce::jmax (0, slot - 1),
                                          juce::jmax (0, h - readoutHeight));
}
