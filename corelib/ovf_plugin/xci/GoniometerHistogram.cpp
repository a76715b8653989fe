#include "GoniometerHistogram.h"

#include "XciGoniometer.h"

namespace ovf
{

GoniometerHistogram::GoniometerHistogram (int ringLength, int binCount)
    : numBins (binCount), binOfSlot ((size_t) ringLength, -1), counts ((size_t) binCount, 0),
      valueOfCount ((size_t) ringLength + 1, 0.0f)
{
    // The sums exactly as adding 0.1 once per sample makes them.
    float sum = 0.0f;

    for (size_t n = 1; n < valueOfCount.size(); ++n)
        valueOfCount[n] = (sum += 0.1f);
}

void GoniometerHistogram::takeNewest (const DisplayRingBuffer& ring, int numSamples)
{
    const int length = (int) binOfSlot.size();
    const int n = juce::jmin (numSamples, length);
    const float* left = ring.getChannel (0);
    const float* right = ring.getChannel (1);

    // The ring's write position already stands after the newest sample.
    int slot = (ring.getWritePosition() - n + length) % length;

    for (int i = 0; i < n; ++i, slot = (slot + 1) % length)
    {
        auto& bin = binOfSlot[(size_t) slot];

        if (bin >= 0)
            --counts[(size_t) bin];

        const float phi = ovf::XciGoniometer::getAngle (left[slot], right[slot]);
        bin = phi > 0.0f ? (signed char) -1 : (signed char) ovf::XciGoniometer::getBinForAngle (phi, numBins);

        if (bin >= 0)
            ++counts[(size_t) bin];
    }
}

void GoniometerHistogram::fill (float* bins) const
{
    for (int b = 0; b < numBins; ++b)
        bins[b] = valueOfCount[(size_t) counts[(size_t) b]];
}

} // namespace ovf
