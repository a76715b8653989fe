#pragma once

#include <ovf_plugin/interthread/AudioStreamListenerManager.h>
#include <ovf_plugin/interthread/DisplayRingBuffer.h>
#include <ovf_plugin/xci/GoniometerHistogram.h>
#include <ovf_plugin/xci/XciGoniometer.h>
#include <ovf_plugin/xci/XmlComponentInterface.h>

#include <array>

/** The stereo image of an audio stream as a half-disc above a baseline: left
    on the left diagonal, right on the right one, mono straight up, out of
    phase along the baseline. Starts as a polar histogram of the directions of
    the last 9000 samples; a click switches to a dot plot of those samples with
    automatic gain and a logarithmic radius, and back. */
class XciVexamondGoniometer : public ovf::XmlComponentInterface,
                              public ovf::AudioStreamListenerManager::StreamListener,
                              public juce::Component
{
public:
    static constexpr int numBins = 21;
    static constexpr int ringLength = 9000;

    explicit XciVexamondGoniometer (const ovf::ObjConfig& config);
    ~XciVexamondGoniometer() override;

    juce::Component* getComponent() override { return this; }

    /** "source": the stream to show; "borders": the gradient and the frame. */
    void configure() override;

    /** Keeps the block in the ring, samples that are not finite as silence,
        and asks for a repaint once per 1024 received samples. */
    void streamDataReceived (const juce::String& streamName, const juce::AudioBuffer<float>& block,
                             double sampleRate) override;

    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    bool isDotMode() const noexcept { return dotMode; }
    const std::array<float, numBins>& getBins() const noexcept { return bins; }
    float getGainPeak() const noexcept { return gainPeak; }
    float getGainDecay() const noexcept { return gainDecay; }
    juce::Point<float> getCentre() const noexcept { return {centreX, centreY}; }
    const juce::Image& getPlotImage() const noexcept { return plotImage; }

    /** The histogram bin of a direction in the upper half-plane. */
    static int getBinForAngle (float phi);

    /** The direction of a sample: -pi at the left end of the baseline, -pi/2
        straight up, 0 at the right end; positive in the lower half-plane. */
    static float getAngle (float left, float right);

private:
    void drawGrid (juce::Graphics& g);
    void drawHistogram (juce::Graphics& g, juce::Rectangle<int> area);

    juce::Rectangle<float> histogramArea;
    float histogramScale = 0.0f;
    std::array<float, numBins> bins {};
    ovf::GoniometerHistogram histogram {ringLength, numBins};
    juce::Path segment; // kept, so that a repaint does not allocate
    bool dotMode = false;
    juce::Image plotImage;
    juce::FillType background;
    juce::Rectangle<int> innerRectangle;
    float centreX = 4.0f;
    float centreY = 4.0f;
    bool borders = false;
    int samplesSinceRepaint = 0;
    DisplayRingBuffer ring {2, ringLength};
    float gainPeak = 0.0f;
    float gainTimeConstant = ovf::ovf::XciGoniometer::defaultGainTimeConstant;
    float gainDecay = ovf::ovf::XciGoniometer::getDecayPerSample (
        ovf::ovf::XciGoniometer::defaultGainTimeConstant, ovf::ovf::XciGoniometer::defaultGainSampleRate);
    float gainSampleRate = ovf::ovf::XciGoniometer::defaultGainSampleRate;
    juce::String listenedStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciVexamondGoniometer)
};
