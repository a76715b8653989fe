#include <ovf_plugin/xci/GoniometerHistogram.h>
#include <ovf_plugin/xci/XciGoniometer.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
/** The histogram as a repaint recomputes it from the whole ring. */
std::vector<float> binsFromSnapshot (const DisplayRingBuffer& ring, int numBins)
{
    std::vector<float> bins ((size_t) numBins);
    juce::Image none;
    float gainPeak = 0.0f;
    ovf::ovf::XciGoniometer::plotSnapshot (ring.getSnapshot(), false, bins.data(), numBins, none, {}, {},
                                           gainPeak, 1.0f);
    return bins;
}
} // namespace

// Blocks of every size (longer than the ring too), samples in every
// direction and some that are not finite: after each block the bins that
// follow the ring equal, to the bit, those made from the whole ring.
TEST (GoniometerHistogram, FollowsTheRingExactlyAsARecountWould)
{
    constexpr int ringLength = 1000;
    constexpr int numBins = 21;
    DisplayRingBuffer ring (2, ringLength);
    ovf::GoniometerHistogram histogram (ringLength, numBins);
    juce::Random random (3);

    for (int blockSize : {1, 7, 512, 999, 1000, 1001, 2500, 64, 333, 480, 480, 480})
    {
        juce::AudioBuffer<float> block (2, blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            // Mostly noise; sometimes mono, silence or values that are not finite.
            const int kind = random.nextInt (10);
            const float l = random.nextFloat() * 2.0f - 1.0f;
            const float r = kind == 0 ? l : kind == 1 ? 0.0f : random.nextFloat() * 2.0f - 1.0f;
            block.setSample (0, i, kind == 2 ? std::numeric_limits<float>::quiet_NaN() : l);
            block.setSample (1, i, kind == 3 ? std::numeric_limits<float>::infinity() : r);
        }

        ovf::ovf::XciGoniometer::writeAsFinite (ring, block);
        histogram.takeNewest (ring, blockSize);

        std::vector<float> bins ((size_t) numBins);
        histogram.fill (bins.data());
        const auto expected = binsFromSnapshot (ring, numBins);

        for (int b = 0; b < numBins; ++b)
            ASSERT_EQ (bins[(size_t) b], expected[(size_t) b]) << "block of " << blockSize << ", bin " << b;
    }
}
