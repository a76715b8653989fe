#pragma once

#include "../interthread/AudioStreamListenerManager.h"
#include "../interthread/DisplayRingBuffer.h"
#include "XmlComponentInterface.h"

#include <vector>

namespace ovf
{
namespace ovf
{

/** The framework's goniometer: the stereo image of an audio stream as a
    half-disc above a baseline, left on the left diagonal, right on the right
    one, mono straight up. Starts as a polar histogram of ring segments over the
    directions of the last 9000 samples; a click switches to a dot plot of those
    samples with automatic gain and a logarithmic radius, and back. A product's
    goniometer derives from it for its own bins, grid and histogram. */
class XciGoniometer : public ::ovf::XmlComponentInterface,
                      public AudioStreamListenerManager::StreamListener,
                      public juce::Component
{
public:
    static constexpr int numBins = 15;
    static constexpr int ringLength = 9000;

    explicit XciGoniometer (const ObjConfig& config);
    ~XciGoniometer() override;

    juce::Component* getComponent() override { return this; }

    /** "source": the stream to show; "borders": the gradient and the frame. */
    void configure() override;

    /** Keeps the block in the ring and asks for a repaint once per 1024
        received samples. */
    void streamDataReceived (const juce::String& streamName, const juce::AudioBuffer<float>& block,
                             double sampleRate) override;

    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    bool isDotMode() const noexcept { return dotMode; }
    const std::vector<float>& getBins() const noexcept { return bins; }
    float getGainPeak() const noexcept { return gainPeak; }
    float getGainDecay() const noexcept { return gainDecay; }
    juce::Point<float> getCentre() const noexcept { return {centreX, centreY}; }
    const juce::Image& getPlotImage() const noexcept { return plotImage; }

    /** The direction of a sample: -pi at the left end of the baseline, -pi/2
        straight up, 0 at the right end; positive in the lower half-plane. */
    static float getAngle (float left, float right);

    /** Which of the bins, spread from left to right, a direction of the upper
        half-plane falls in. */
    static int getBinForAngle (float phi, int binCount);

    /** Appends a block to a display ring, samples that are not finite as silence. */
    static void writeAsFinite (DisplayRingBuffer& ring, const juce::AudioBuffer<float>& block);

    /** Moves a listener's subscription to the stream a "source" attribute
        names (none when void) and returns the name it now listens to. */
    static juce::String followSource (AudioStreamListenerManager* manager,
                                      AudioStreamListenerManager::StreamListener& listener,
                                      const juce::var& source, const juce::String& listenedStream);

    /** Clears the bins and the image, then takes the samples of the upper
        half-plane: into the bins, or in dot mode onto the image around the
        centre, with automatic gain (the peak decaying by gainDecay a sample)
        and a logarithmic radius. */
    static void plotSnapshot (const juce::AudioBuffer<float>& snapshot, bool dotMode, float* bins,
                              int binCount, juce::Image& image, juce::PixelARGB dotColour,
                              juce::Point<float> centre, float& gainPeak, float gainDecay);

    /** The per-sample factor that lets the gain peak fall to 1/e within the
        time constant at that sample rate. */
    static float getDecayPerSample (float timeConstantSeconds, float sampleRate);

    static constexpr float defaultGainTimeConstant = 2.0f;
    static constexpr float defaultGainSampleRate = 44100.0f;

    /** The background gradient of a goniometer of that size. */
    static juce::FillType makeBackground (int width, int height);

protected:
    /** binCount bins, each an equal part of the half-disc; segmentInnerProportion
        is the hole a histogram segment leaves at the centre, as a proportion of
        its radius. */
    XciGoniometer (const ObjConfig& config, int binCount, float segmentInnerProportion);

    /** Called with each block, once the ring holds it. */
    virtual void blockWritten (const DisplayRingBuffer& streamRing, int numSamples);

    /** Before each paint: fills the bins, or in dot mode the plot image, from
        the ring. */
    virtual void updatePlot();

    /** What lies under the histogram or the dots, and over them. */
    virtual void drawUnderPlot (juce::Graphics& g);
    virtual void drawOverPlot (juce::Graphics& g);

    std::vector<float> bins;

private:
    void drawHistogram (juce::Graphics& g, juce::Rectangle<int> area);

    juce::Rectangle<float> histogramArea;
    float histogramScale = 0.0f;
    float segmentInnerProportion;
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
    float gainTimeConstant = defaultGainTimeConstant;
    float gainDecay = getDecayPerSample (defaultGainTimeConstant, defaultGainSampleRate);
    float gainSampleRate = defaultGainSampleRate;
    juce::String listenedStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciGoniometer)
};

} // namespace ovf
} // namespace ovf
