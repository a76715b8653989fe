/*
 * Keeps a histogram of directions alongside the base class's sample ring and picks what is
 * plotted. blockWritten feeds it the newest samples, and updatePlot copies it into the bins unless
 * dot mode is on, when the base class plots instead. Feeding does not depend on the mode, so a
 * switch back from dots finds the histogram current.
 */
#include "XciVexamondGoniometer.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XciVexamondGoniometer> registration ("VexamondGoniometer");

const juce::Colour gridColour (0xff333333);
} // namespace

XciVexamondGoniometer::XciVexamondGoniometer (const ovf::ObjConfig& buildContext)
    : ovf::ovf::XciGoniometer (buildContext, numBins, 0.0f)
{
}

int XciVexamondGoniometer::getBinForAngle (float phi)
{
    return ovf::ovf::XciGoniometer::getBinForAngle (phi, numBins);
}

void XciVexamondGoniometer::blockWritten (const DisplayRingBuffer& streamRing, int numSamples)
{
    histogram.takeNewest (streamRing, numSamples);
}

void XciVexamondGoniometer::updatePlot()
{
    // The histogram follows the ring as blocks arrive; only the dots are
    // plotted from the whole ring at each repaint.
    if (isDotMode())
        ovf::ovf::XciGoniometer::updatePlot();
    else
        histogram.fill (bins.data());
}

void XciVexamondGoniometer::drawUnderPlot (juce::Graphics& g)
{
    g.setColour (gridColour);
    const int w = getWidth();
    const int h = getHeight();
    const auto centre = getCentre();

    if (centre.y > 0.0f)
        g.fillRect (juce::Rectangle<float> ((float) (int) centre.x, 0.0f, 1.0f, centre.y));

    if (w > 0)
        g.fillRect (juce::Rectangle<float> (0.0f, (float) (h - 1), (float) w, 1.0f));

    // Equal offsets in x and y give 45 degree diagonals; ends that fall outside the component are
    // clipped.
    g.drawLine (centre.x, centre.y, centre.x - (float) w, centre.y - (float) w, 1.0f);
    g.drawLine (centre.x, centre.y, centre.x + (float) w, centre.y - (float) w, 1.0f);
}

void XciVexamondGoniometer::drawOverPlot (juce::Graphics&) {}
