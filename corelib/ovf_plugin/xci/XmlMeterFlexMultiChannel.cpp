/*
 * Shows the peak of each channel of a stream as a row of bars. configure subscribes to the stream;
 * each block then rebuilds the bars if its channel count differs and passes one magnitude to each
 * bar. The bars share one readout and report back through repaintBars, so both must outlive them.
 */
#include "XmlMeterFlexMultiChannel.h"

#include "XciFactoryMap.h"

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XmlMeterFlexMultiChannel> registration ("flex_meter_multichannel");
}

XmlMeterFlexMultiChannel::XmlMeterFlexMultiChannel (const ObjConfig& buildContext)
    : XmlMeterFlexMultiChannel (buildContext, std::make_unique<MeterPeakValue>())
{
}

XmlMeterFlexMultiChannel::XmlMeterFlexMultiChannel (const ObjConfig& buildContext,
                                                    std::unique_ptr<MeterPeakValue> readout)
    : ::ovf::XmlComponentInterface (buildContext), peakReadout (std::move (readout))
{
    addAndMakeVisible (*peakReadout);
}

std::unique_ptr<FlexibleMeter> XmlMeterFlexMultiChannel::createBar() const
{
    return std::make_unique<FlexibleMeter>();
}

XmlMeterFlexMultiChannel::~XmlMeterFlexMultiChannel()
{
    // The bars hold a pointer to the readout and a callback into this meter, so they go while both
    // still exist.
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

    // Updates the bars that already exist; later ones take the border field when
    // streamDataReceived creates them.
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

    // Samples 0.25, -0.5 and NaN give 0.5.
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
            auto* bar = bars.add (createBar());
            bar->setBorder (border);
            bar->setSharedReadout (peakReadout.get());
            bar->onRepaintDue = [this] { repaintBars(); };
            bar->resized();
            addAndMakeVisible (bar);
        }

        // The component's own size has not changed, so no resize would otherwise lay out the new
        // bars.
        resized();
    }

    // The bar count equals the channel count by now, which the unchecked access needs.
    for (int c = 0; c < channels; ++c)
        bars.getUnchecked (c)->setLevel (getChannelMagnitude (block, c));
}

void XmlMeterFlexMultiChannel::repaintBars()
{
    // The bars share one period, so the first one due repaints them all and
    // the rest add nothing new to the window's pass.
    juce::Rectangle<int> area;

    for (auto* bar : bars)
        area = area.getUnion (bar->getBounds());

    repaint (area);
}

void XmlMeterFlexMultiChannel::resized()
{
    // Avoids dividing by zero; the readout gets its bounds once the first bars exist.
    if (bars.isEmpty())
        return;

    const int w = getWidth();
    const int h = getHeight();
    // A width of 100 with three bars gives slots of 33: bars 32 wide at 1, 34 and 67. The bottom
    // 14 rows belong to the readout.
    const int slot = w / bars.size();

    for (int i = 0; i < bars.size(); ++i)
        bars.getUnchecked (i)->setBounds (1 + i * slot, 0, juce::jmax (0, slot - 1), juce::jmax (0, h - 14));

    peakReadout->setBounds (0, h - 14, w, 14);
}

} // namespace ovf
} // namespace ovf
