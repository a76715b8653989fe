#include "XciVexamondGoniometer.h"

#include <ovf_plugin/lookandfeel/DrawingHelpers.h>
#include <ovf_plugin/xci/XciFactoryMap.h>
#include <ovf_plugin/xci/XciGoniometer.h>

#include <cmath>

namespace
{
const ovf::XciRegistration<XciVexamondGoniometer> registration ("VexamondGoniometer");

const juce::Colour histogramColour (0xff167bff);
const juce::Colour gridColour (0xff333333);

juce::Colour plotColour()
{
    // The framework's amber, at the transparency that lets dots build up.
    static const auto amber = juce::Colour (0xffa08020).withMultipliedBrightness (1.5f);
    return amber.withAlpha ((juce::uint8) 76);
}

} // namespace

XciVexamondGoniometer::XciVexamondGoniometer (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
}

XciVexamondGoniometer::~XciVexamondGoniometer() = default;

void XciVexamondGoniometer::configure()
{
    listenedStream = ovf::ovf::XciGoniometer::followSource (
        config.streamListenerManager, *this, getDefinition().getAttribute ("source"), listenedStream);
    borders = (bool) getDefinition().getAttribute ("borders");
}

void XciVexamondGoniometer::streamDataReceived (const juce::String&, const juce::AudioBuffer<float>& block,
                                                double)
{
    ovf::ovf::XciGoniometer::writeAsFinite (ring, block);
    histogram.takeNewest (ring, block.getNumSamples());
    samplesSinceRepaint += block.getNumSamples();

    if (samplesSinceRepaint >= 1024)
    {
        samplesSinceRepaint -= 1024;
        repaint();
    }
}

void XciVexamondGoniometer::mouseUp (const juce::MouseEvent&)
{
    dotMode = ! dotMode;
}

void XciVexamondGoniometer::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    innerRectangle = {4, 4, juce::jmax (0, w - 8), juce::jmax (0, h - 8)};
    centreX = (float) innerRectangle.getWidth() * 0.5f + 4.0f;
    centreY = (float) innerRectangle.getHeight() + 4.0f;

    background = ovf::ovf::XciGoniometer::makeBackground (w, h);

    plotImage = (w > 0 && h > 0) ? juce::Image (juce::Image::ARGB, w, h, false) : juce::Image();
}

float XciVexamondGoniometer::getAngle (float left, float right)
{
    return ovf::ovf::XciGoniometer::getAngle (left, right);
}

int XciVexamondGoniometer::getBinForAngle (float phi)
{
    return ovf::ovf::XciGoniometer::getBinForAngle (phi, numBins);
}

void XciVexamondGoniometer::paint (juce::Graphics& g)
{
    if (borders)
    {
        g.setFillType (background);
        g.fillRect (innerRectangle);
    }

    // The histogram follows the ring as blocks arrive; only the dots are
    // plotted from the whole ring at each repaint.
    if (dotMode)
        ovf::ovf::XciGoniometer::plotSnapshot (ring.getSnapshot(), dotMode, bins.data(), numBins, plotImage,
                                               plotColour().getPixelARGB(), getCentre(), gainPeak, gainDecay);
    else
        histogram.fill (bins.data());

    drawGrid (g);

    if (dotMode)
    {
        if (plotImage.isValid())
        {
            g.setOpacity (1.0f);
            g.drawImageAt (plotImage, 0, 0);
        }
    }
    else
    {
        drawHistogram (g, innerRectangle);
    }

    if (borders)
        ovf::drawGoniometerBackdrop (g, getLocalBounds().toFloat());
}

void XciVexamondGoniometer::drawGrid (juce::Graphics& g)
{
    g.setColour (gridColour);
    const int w = getWidth();
    const int h = getHeight();

    if (centreY > 0.0f)
        g.fillRect (juce::Rectangle<float> ((float) (int) centreX, 0.0f, 1.0f, centreY));

    if (w > 0)
        g.fillRect (juce::Rectangle<float> (0.0f, (float) (h - 1), (float) w, 1.0f));

    g.drawLine (centreX, centreY, centreX - (float) w, centreY - (float) w, 1.0f);
    g.drawLine (centreX, centreY, centreX + (float) w, centreY - (float) w, 1.0f);
}

void XciVexamondGoniometer::drawHistogram (juce::Graphics& g, juce::Rectangle<int> area)
{
    histogramArea = {(float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                     (float) juce::jmax (0, 2 * area.getHeight())};
    histogramScale = histogramArea.getWidth();

    const float largest = juce::jmax (0.01f, *std::max_element (bins.begin(), bins.end()));
    const float k = largest >= 2.0e-5f ? 1.0f / largest : 0.0f;
    const float step = 0.14959966f;
    float angle = -juce::MathConstants<float>::halfPi;

    g.setColour (histogramColour);

    for (int j = 0; j < numBins; ++j, angle += step)
    {
        const float diameter = k * bins[(size_t) j] * histogramScale;

        if (diameter <= 0.0f)
            continue;

        segment.clear();
        const auto square =
            juce::Rectangle<float> (diameter, diameter).withCentre (histogramArea.getCentre());
        segment.addPieSegment (square, angle, angle + step, 0.0f);
        g.fillPath (segment);
    }
}
