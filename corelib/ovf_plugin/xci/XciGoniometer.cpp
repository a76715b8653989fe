/*
 * Collects a stereo stream in a ring and, at each paint, turns a snapshot of that ring into a
 * polar histogram or a dot plot. Incoming blocks go through writeAsFinite into the ring, then to
 * blockWritten, and a repaint is requested once enough samples have gathered. paint calls
 * updatePlot, which runs plotSnapshot, and then draws the result between drawUnderPlot and
 * drawOverPlot. dotMode decides in both steps whether the bins or plotImage carry the picture.
 * Dots need a prior resized with a non-empty size, which creates plotImage and sets the centre.
 * gainPeak carries over from one paint to the next.
 */
#include "XciGoniometer.h"

#include "../lookandfeel/DrawingHelpers.h"
#include "XciFactoryMap.h"

#include <cmath>

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XciGoniometer> registration ("goniometer");

const juce::Colour histogramColour (0xff167bff);

juce::PixelARGB plotPixel()
{
    // The framework's amber, at the transparency that lets dots build up.
    static const auto amber = juce::Colour (0xffa08020).withMultipliedBrightness (1.5f);
    // 76 of 255 is about 0.3, so two dots on one pixel cover about half of what lies beneath and
    // five about 83 percent.
    return amber.withAlpha ((juce::uint8) 76).getPixelARGB(); // premultiplied
}
} // namespace

XciGoniometer::XciGoniometer (const ObjConfig& buildContext) : XciGoniometer (buildContext, numBins, 0.2f) {}

// binCount must be at least 1: drawHistogram dereferences the largest bin and divides by the
// count.
XciGoniometer::XciGoniometer (const ObjConfig& buildContext, int binCount, float innerProportion)
    : ::ovf::XmlComponentInterface (buildContext), bins ((size_t) binCount, 0.0f),
      segmentInnerProportion (innerProportion)
{
}

XciGoniometer::~XciGoniometer() = default;

float XciGoniometer::getAngle (float left, float right)
{
    // Turns the left/right plane by 45 degrees and wraps at 3/4 pi, so the result stays within -pi
    // to pi. Equal negative samples (-1, -1) give -3/4 pi + pi/4 = -pi/2, straight up; (-1, 0)
    // gives pi - 7/4 pi = -3/4 pi, the left diagonal.
    const float t = std::atan2 (right, left);
    return t > 2.3561945f ? t - 5.4977875f : t + 0.7853982f;
}

float XciGoniometer::getDecayPerSample (float timeConstantSeconds, float sampleRate)
{
    // With 2 s at 44100 Hz this is exp(-1/88200), about 0.999989; multiplied in 88200 times it
    // yields 1/e. Both arguments must be above zero.
    return std::exp (-1.0f / (timeConstantSeconds * sampleRate));
}

int XciGoniometer::getBinForAngle (float phi, int binCount)
{
    // Adding 2 keeps fmod's argument positive for negative angles. With 15 bins, -pi/2 gives 1.5,
    // then 0.5 and bin 7; -pi/4 gives 0.75 * 15 = 11.25 and bin 11. The clamp keeps a rounded
    // product inside the array.
    const auto position = std::fmod (phi / juce::MathConstants<float>::pi + 2.0f, 1.0f);
    return juce::jlimit (0, binCount - 1, (int) std::floor (position * (float) binCount));
}

void XciGoniometer::writeAsFinite (DisplayRingBuffer& ring, const juce::AudioBuffer<float>& block)
{
    const int numSamples = block.getNumSamples();
    std::unique_ptr<juce::AudioBuffer<float>> clean;

    if (! block.hasBeenCleared())
    {
        for (int c = 0; c < block.getNumChannels(); ++c)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                if (std::isfinite (block.getSample (c, i)))
                    continue;

                // The block is const, so it is copied, but not before the first bad sample turns
                // up; a block of finite samples is written without an allocation. An infinite
                // sample in the ring would push gainPeak to infinity, from which no decay brings
                // it back.
                if (clean == nullptr)
                    clean = std::make_unique<juce::AudioBuffer<float>> (block);

                clean->setSample (c, i, 0.0f);
            }
        }
    }

    ring.write (clean != nullptr ? *clean : block, numSamples);
}

juce::FillType XciGoniometer::makeBackground (int width, int height)
{
    // The gradient runs from the brighter, less saturated tone at the bottom right corner to the
    // plain palette colour at the middle of the top edge.
    const juce::Colour palette (0xff201010);
    const auto brighter = palette.withMultipliedBrightness (1.3f);
    const auto softer = brighter.withMultipliedSaturation (0.8f);
    return juce::FillType (juce::ColourGradient (softer, (float) width, (float) height, palette,
                                                 (float) (width / 2), 0.0f, false));
}

juce::String XciGoniometer::followSource (AudioStreamListenerManager* manager,
                                          AudioStreamListenerManager::StreamListener& listener,
                                          const juce::var& source, const juce::String& listenedStream)
{
    // An unchanged name skips the removal but still reaches addListener, so this relies on the
    // manager accepting the same pair again. A void source leaves the listener unsubscribed and
    // returns an empty name.
    if (manager != nullptr)
    {
        // Configure runs at every attach: a changed source replaces the old subscription.
        if (source.isVoid() || source.toString() != listenedStream)
            manager->removeListener (&listener);

        if (! source.isVoid())
            manager->addListener (source.toString(), &listener);
    }

    return source.isVoid() ? juce::String() : source.toString();
}

void XciGoniometer::configure()
{
    // followSource compares against the old listenedStream, so the field is overwritten with its
    // result and not before.
    listenedStream = followSource (config.streamListenerManager, *this,
                                   getDefinition().getAttribute ("source"), listenedStream);
    borders = (bool) getDefinition().getAttribute ("borders");
}

void XciGoniometer::streamDataReceived (const juce::String&, const juce::AudioBuffer<float>& block, double)
{
    // The ring is filled before the hook runs, so an override of blockWritten can already read the
    // new block there.
    writeAsFinite (ring, block);
    blockWritten (ring, block.getNumSamples());
    samplesSinceRepaint += block.getNumSamples();

    if (samplesSinceRepaint >= 1024)
    {
        // Subtracting instead of zeroing keeps the remainder: blocks of 480 reach 1440 at the
        // third one, which repaints and leaves 416 towards the next.
        samplesSinceRepaint -= 1024;
        repaint();
    }
}

void XciGoniometer::mouseUp (const juce::MouseEvent&)
{
    // No repaint is requested here; the new mode shows at the next paint, which a running stream
    // brings about.
    dotMode = ! dotMode;
}

void XciGoniometer::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The centre sits on the bottom edge of the inset rectangle: a 208 x 108 component gives a 200
    // x 100 rectangle and the centre (104, 104). The image may start uncleared because
    // plotSnapshot clears it before plotting, and an empty size leaves it null, which the plotting
    // and drawing code checks for.
    innerRectangle = {4, 4, juce::jmax (0, w - 8), juce::jmax (0, h - 8)};
    centreX = (float) innerRectangle.getWidth() * 0.5f + 4.0f;
    centreY = (float) innerRectangle.getHeight() + 4.0f;
    background = makeBackground (w, h);
    plotImage = (w > 0 && h > 0) ? juce::Image (juce::Image::ARGB, w, h, false) : juce::Image();
}

void XciGoniometer::plotSnapshot (const juce::AudioBuffer<float>& snapshot, bool dotMode, float* bins,
                                  int binCount, juce::Image& image, juce::PixelARGB dotColour,
                                  juce::Point<float> centre, float& gainPeak, float gainDecay)
{
    std::fill (bins, bins + binCount, 0.0f);

    if (image.isValid())
        image.clear (image.getBounds());

    const auto* left = snapshot.getReadPointer (0);
    const auto* right = snapshot.getReadPointer (1);

    const bool drawDots = dotMode && image.isValid();
    std::unique_ptr<juce::Image::BitmapData> pixels;

    if (drawDots)
        pixels = std::make_unique<juce::Image::BitmapData> (image, juce::Image::BitmapData::readWrite);

    const int imageWidth = image.getWidth();
    const int imageHeight = image.getHeight();

    for (int i = 0; i < snapshot.getNumSamples(); ++i)
    {
        float l = left[i];
        float r = right[i];

        if (dotMode)
        {
            // The peak decays before the comparison, so it jumps up to a louder sample at once and
            // falls back slowly.
            gainPeak *= gainDecay;

            if (std::abs (l) > gainPeak)
                gainPeak = std::abs (l);
            if (std::abs (r) > gainPeak)
                gainPeak = std::abs (r);

            // The floor of 0.02 limits the gain to 50, so near silence is not blown up without
            // bound. Both channels get the same gain, which leaves the direction unchanged.
            const float gain = 1.0f / juce::jmax (gainPeak, 0.02f);
            l *= gain;
            r *= gain;
        }

        const float phi = getAngle (l, r);

        // Positive angles lie below the baseline and are dropped. Silence falls here too: atan2 of
        // two zeros is 0, which becomes pi/4.
        if (phi > 0.0f)
            continue;

        if (! dotMode)
        {
            // The size of this increment hardly matters, as drawHistogram scales by the largest
            // bin; a bin counts samples, not their loudness.
            bins[getBinForAngle (phi, binCount)] += 0.1f;
            continue;
        }

        if (! drawDots)
            continue;

        // Magnitude 1 maps to radius 1, and 0.1 to about 0.79. The threshold is where the formula
        // reaches zero (log10 is -4.8), so quieter samples land on the centre instead of at a
        // negative radius. Both axes scale by centre.x to keep the plot circular, and sin(phi) is
        // not positive here, so dots go upwards.
        const float magnitude = std::sqrt (l * l + r * r);
        const float radius = magnitude >= 1.5848931e-5f ? 1.0f + std::log10 (magnitude) * 0.20833333f : 0.0f;
        const float x = centre.x + radius * std::cos (phi) * centre.x;
        const float y = centre.y + radius * std::sin (phi) * centre.x;

        // Two full-scale channels have magnitude 1.41 and a radius of about 1.03, so dots can
        // leave the image. getPixelPointer needs coordinates inside it, and the cast below needs
        // an ARGB image.
        if (std::isnan (x) || std::isnan (y) || x < 0.0f || y < 0.0f || x >= (float) imageWidth ||
            y >= (float) imageHeight)
            continue;

        reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer ((int) x, (int) y))->blend (dotColour);
    }

    pixels.reset();
}

void XciGoniometer::paint (juce::Graphics& g)
{
    if (borders)
    {
        g.setFillType (background);
        g.fillRect (innerRectangle);
    }

    updatePlot();
    drawUnderPlot (g);

    if (dotMode)
    {
        if (plotImage.isValid())
        {
            // Images are drawn with the opacity of the current fill, which earlier drawing may
            // have changed.
            g.setOpacity (1.0f);
            g.drawImageAt (plotImage, 0, 0);
        }
    }
    else
    {
        drawHistogram (g, innerRectangle);
    }

    drawOverPlot (g);

    if (borders)
        ::ovf::drawGoniometerBackdrop (g, getLocalBounds().toFloat());
}

void XciGoniometer::blockWritten (const DisplayRingBuffer&, int) {}

void XciGoniometer::updatePlot()
{
    plotSnapshot (ring.getSnapshot(), dotMode, bins.data(), (int) bins.size(), plotImage, plotPixel(),
                  getCentre(), gainPeak, gainDecay);
}

void XciGoniometer::drawUnderPlot (juce::Graphics&) {}

void XciGoniometer::drawOverPlot (juce::Graphics& g)
{
    // The one grid line lies over the plot.
    if (centreY > 0.0f)
    {
        // Cutting centreX to a whole pixel keeps the line one sharp column wide: 102.5 becomes
        // 102.
        g.setColour (juce::Colour (0x1affffff));
        g.fillRect (juce::Rectangle<float> ((float) (int) centreX, 0.0f, 1.0f, centreY));
    }
}

void XciGoniometer::drawHistogram (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Doubling the height puts the centre of this rectangle on the baseline: (4, 4, 200, 100)
    // becomes 200 high with its centre at (104, 104), the same point the dots use.
    histogramArea = {(float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                     (float) juce::jmax (0, 2 * area.getHeight())};
    histogramScale = histogramArea.getWidth();

    // The largest bin fills the full width: bins of 3.0 and 1.5 over 200 pixels give diameters of
    // 200 and 100. The floor avoids a division by zero when no sample was counted.
    const float largest = juce::jmax (0.01f, *std::max_element (bins.begin(), bins.end()));
    const float k = largest >= 2.0e-5f ? 1.0f / largest : 0.0f;
    const float step = juce::MathConstants<float>::pi / (float) bins.size();
    float angle = -juce::MathConstants<float>::halfPi;

    // The segments never overlap, so they are filled as one path: one edge
    // table for the whole fan instead of one per segment.
    segment.clear();

    // Pie angles run clockwise from twelve o'clock, so starting at -pi/2 puts bin 0 at the left.
    // The angle advances in the loop header so that skipped empty bins still take up their share.
    for (size_t j = 0; j < bins.size(); ++j, angle += step)
    {
        const float diameter = k * bins[j] * histogramScale;

        if (diameter <= 0.0f)
            continue;

        const auto square =
            juce::Rectangle<float> (diameter, diameter).withCentre (histogramArea.getCentre());
        segment.addPieSegment (square, angle, angle + step, segmentInnerProportion);
    }

    g.setColour (histogramColour);
    g.fillPath (segment);
}

} // namespace ovf
} // namespace ovf
