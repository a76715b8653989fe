#include "GoniometerHistogram.h"

namespace ovf
{

GoniometerHistogram::GoniometerHistogram (int ringLength, int binCount)
    : numBins (binCount), classifier (binCount), binOfSlot ((size_t) ringLength, -1),
      counts ((size_t) binCount + 1, 0), valueOfCount ((size_t) ringLength + 1, 0.0f)
{
    // Slots not yet written are tallied with the lower half-plane.
    counts[0] = ringLength;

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

    // counts[0] tallies the lower half-plane, so that no sample needs a branch
    // on where it lies; the bins follow it.
    for (int i = 0; i < n; ++i)
    {
        auto& bin = binOfSlot[(size_t) slot];
        --counts[(size_t) (bin + 1)];
        bin = (signed char) classifier.getBin (left[slot], right[slot]);
        ++counts[(size_t) (bin + 1)];

        if (++slot == length)
            slot = 0;
    }
}

void GoniometerHistogram::fill (float* bins) const
{
    for (int b = 0; b < numBins; ++b)
        bins[b] = valueOfCount[(size_t) counts[(size_t) b + 1]];
}

} // namespace ovf
