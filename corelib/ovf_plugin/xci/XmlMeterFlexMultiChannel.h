#pragma once

#include "../interthread/AudioStreamListenerManager.h"
#include "../lookandfeel/FlexibleMeter.h"
#include "XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** The framework's level meter of one audio stream: one bar per channel of
    the stream over one shared decibel readout along the bottom. The bars
    appear with the first block and are rebuilt whenever the channel count
    changes. */
class XmlMeterFlexMultiChannel : public ::ovf::XmlComponentInterface,
                                 public AudioStreamListenerManager::StreamListener,
                                 public juce::Component
{
public:
    explicit XmlMeterFlexMultiChannel (const ObjConfig& config);
    ~XmlMeterFlexMultiChannel() override;

    juce::Component* getComponent() override { return this; }

    /** "stream": the stream to listen to; "border": outlined, inset bars. */
    void configure() override;

    void streamDataReceived (const juce::String& streamName, const juce::AudioBuffer<float>& block,
                             double sampleRate) override;

    void resized() override;

    int getNumBars() const noexcept { return bars.size(); }
    FlexibleMeter* getBar (int index) const noexcept { return bars[index]; }
    const MeterPeakValue& getReadout() const noexcept { return *peakReadout; }

    /** The largest absolute sample of a channel; samples that are not finite
        count as silence. */
    static float getChannelMagnitude (const juce::AudioBuffer<float>& block, int channel);

protected:
    /** For a meter with its own readout and bars (see createBar). */
    XmlMeterFlexMultiChannel (const ObjConfig& config, std::unique_ptr<MeterPeakValue> readout);

    /** A new, unconfigured bar for one channel. */
    virtual std::unique_ptr<FlexibleMeter> createBar() const;

    MeterPeakValue& getReadoutComponent() noexcept { return *peakReadout; }

private:
    /** All bars, and the gaps between them, as one area. */
    void repaintBars();

    bool border = true;
    std::unique_ptr<MeterPeakValue> peakReadout;
    juce::OwnedArray<FlexibleMeter> bars;
    juce::String listenedStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlMeterFlexMultiChannel)
};

} // namespace ovf
} // namespace ovf
