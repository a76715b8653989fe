#pragma once

#include "PhaseMeter.h"

#include <ovf_plugin/interthread/AudioStreamListenerManager.h>
#include <ovf_plugin/xci/XmlComponentInterface.h>

/** The phase meter widget: the sign agreement of the two channels of the
    stream named by "source", smoothed by a 5 Hz low-pass, shown by a
    `PhaseMeter`. */
class XciPhaseMeter : public ovf::XmlComponentInterface,
                      public ovf::AudioStreamListenerManager::StreamListener
{
public:
    explicit XciPhaseMeter (const ovf::ObjConfig& config);
    ~XciPhaseMeter() override;

    juce::Component* getComponent() override { return &meter; }
    void configure() override;

    /** Runs the block's signs through the filter; the meter shows the state
        after the last sample. Blocks of fewer than two channels, or without a
        usable sample rate, are ignored; samples that are not finite count as
        silence. */
    void streamDataReceived (const juce::String& streamName, const juce::AudioBuffer<float>& block,
                             double sampleRate) override;

    PhaseMeter& getMeter() noexcept { return meter; }

private:
    double rememberedSampleRate = 0.0;
    double cutOffFrequency = 5.0;
    juce::IIRFilter filter;
    PhaseMeter meter;
    ovf::AudioStreamListenerManager* streamManager;
    juce::String listenedStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciPhaseMeter)
};
