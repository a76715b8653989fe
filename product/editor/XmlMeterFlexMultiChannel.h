#pragma once

#include "FlexibleMeter.h"

#include <ovf_plugin/interthread/AudioStreamListenerManager.h>
#include <ovf_plugin/xci/XmlComponentInterface.h>

/** The product's level meter of one audio stream: one bar per channel of the
    stream under one shared decibel readout. The bars appear with the first
    block and are rebuilt whenever the channel count changes. */
class XmlMeterFlexMultiChannel : public ovf::XmlComponentInterface,
                                 public ovf::AudioStreamListenerManager::StreamListener,
                                 public juce::Component
{
public:
    explicit XmlMeterFlexMultiChannel (const ovf::ObjConfig& config);
    ~XmlMeterFlexMultiChannel() override;

    juce::Component* getComponent() override { return this; }

    /** "stream": the stream to listen to; "border": outlined, inset bars. */
    void configure() override;

    void streamDataReceived (const juce::String& streamName, const juce::AudioBuffer<float>& block,
                             double sampleRate) override;

    void resized() override;

    int getNumBars() const noexcept { return bars.size(); }
    FlexibleMeter* getBar (int index) const noexcept { return bars[index]; }
    const MeterPeakValue& getReadout() const noexcept { return peakReadout; }

    /** The largest absolute sample of a channel; samples that are not finite
        count as silence. */
    static float getChannelMagnitude (const juce::AudioBuffer<float>& block, int channel);

private:
    bool border = true;
    MeterPeakValue peakReadout;
    juce::OwnedArray<FlexibleMeter> bars;
    juce::String listenedStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlMeterFlexMultiChannel)
};
