#pragma once

#include "MeterPeakValue.h"

namespace ovf
{
namespace ovf
{

/** One bar of the framework's level meters: a column of segments, 0 dB at the
    top, 1 dB apart down to -9 dB and 3 dB apart below, that light from the
    bottom up. The displayed level rises at once and falls by 0.8 per paint;
    the bar repaints every 50 ms and feeds the decibel readout that it is
    given, else its own, whose text it draws in a strip at its bottom. */
class FlexibleMeter : public juce::Component, public ::ovf::AlignedTimer
{
public:
    /** What sets one family of bars apart from another: the step between the
        segments below -9 dB, the colours above and below it, and the colour
        of the bar's own readout below clipping. */
    struct Style
    {
        int coarseStepDecibels = 3;
        juce::Colour upperColour {0xffe5e600};
        juce::Colour lowerColour {0xffa88622};
        juce::Colour readoutColour {0xffd3d3d3};
    };

    FlexibleMeter();
    explicit FlexibleMeter (const Style& style);
    ~FlexibleMeter() override;

    /** The readout that this bar feeds instead of its own; set it before the
        bar is laid out. */
    void setSharedReadout (MeterPeakValue* readout);

    void setBorder (bool shouldDrawBorder);

    /** The linear magnitude of the latest block. */
    void setLevel (float newLevel) noexcept { level = newLevel; }
    float getLevel() const noexcept { return level; }

    float getHeldLevel() const noexcept { return heldLevel; }
    float getSegmentDecibels (int index) const noexcept { return segmentDecibels[index]; }
    int getNumSegments() const noexcept { return segmentCount; }
    juce::Rectangle<float> getSegmentArea (int index) const;
    const MeterPeakValue& getReadout() const noexcept { return *peakReadout; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    /** Called instead of the bar's own repaint when its period comes round,
        by an owner that repaints its bars together: a window sends each
        separate area of a paint pass on its own, and side-by-side bars are
        split only by their gaps. */
    std::function<void()> onRepaintDue;

private:
    Style style;
    float level = 0.0f;
    bool border = true;
    float heldLevel = 0.0f;
    juce::Array<float> thresholds;
    juce::Array<float> segmentDecibels;
    juce::Array<juce::Colour> colours;
    int pitch = 3;
    int segmentHeight = 2;
    int gap = 1;
    int height = 0, width = 0;
    int segmentAreaHeight = 0;
    int segmentX = 0;
    int segmentWidth = 0;
    int textStripHeight = 0;
    int segmentCount = 0;
    MeterPeakValue* peakReadout;
    MeterPeakValue ownReadout;
    int margin = 5;
    juce::Rectangle<int> outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlexibleMeter)
};

} // namespace ovf
} // namespace ovf
