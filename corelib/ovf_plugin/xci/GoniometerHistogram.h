#pragma once

#include "../interthread/DisplayRingBuffer.h"
#include "GoniometerBinClassifier.h"

#include <vector>

namespace ovf
{

/** A goniometer's histogram of directions over the samples of its display
    ring, kept up to date as blocks arrive: each sample's direction is worked
    out once, when it enters the ring, instead of at every repaint. The bins
    are the ones XciGoniometer::plotSnapshot makes from the ring's snapshot,
    to the bit: every sample of the upper half-plane adds 0.1 to its bin, and a
    bin's value depends only on how many samples it holds. */
class GoniometerHistogram
{
public:
    GoniometerHistogram (int ringLength, int numBins);

    /** Takes the newest samples just written to the ring, and lets go of the
        ones they replaced. */
    void takeNewest (const DisplayRingBuffer& ring, int numSamples);

    /** Writes the bins' values. */
    void fill (float* bins) const;

private:
    int numBins;
    GoniometerBinClassifier classifier;
    std::vector<signed char> binOfSlot; // -1: the sample lies in the lower half-plane
    std::vector<int> counts;            // the lower half-plane's first, then the bins'
    std::vector<float> valueOfCount;
};

} // namespace ovf
