#pragma once

#include <ovf_plugin/xci/GoniometerHistogram.h>
#include <ovf_plugin/xci/XciGoniometer.h>

/** The stereo image of an audio stream as a half-disc above a baseline: left
    on the left diagonal, right on the right one, mono straight up, out of
    phase along the baseline. Starts as a polar histogram of the directions of
    the last 9000 samples; a click switches to a dot plot of those samples with
    automatic gain and a logarithmic radius, and back. The framework's
    goniometer with finer bins that follow the ring as blocks arrive, and a
    grid under the plot. */
class XciVexamondGoniometer : public ovf::ovf::XciGoniometer
{
public:
    static constexpr int numBins = 21;

    explicit XciVexamondGoniometer (const ovf::ObjConfig& config);

    /** The histogram bin of a direction in the upper half-plane. */
    static int getBinForAngle (float phi);

private:
    void blockWritten (const DisplayRingBuffer& streamRing, int numSamples) override;
    void updatePlot() override;
    void drawUnderPlot (juce::Graphics& g) override;
    void drawOverPlot (juce::Graphics& g) override;

    ovf::GoniometerHistogram histogram {ringLength, numBins};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciVexamondGoniometer)
};
