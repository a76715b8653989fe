#include <ovf_plugin/xci/GoniometerBinClassifier.h>
#include <ovf_plugin/xci/GoniometerHistogram.h>
#include <ovf_plugin/xci/XciGoniometer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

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

namespace
{
::testing::AssertionResult sameBinAsTheChain (const ovf::GoniometerBinClassifier& classifier, float left,
                                              float right, int numBins)
{
    const int fast = classifier.getBin (left, right);
    const int exact = ovf::GoniometerBinClassifier::getBinExactly (left, right, numBins);

    if (fast == exact)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "(" << left << ", " << right << ") in " << numBins
                                         << " bins: " << fast << " instead of " << exact;
}

// Bin counts whose edges miss the axes, and one whose edges fall on them.
constexpr int binCounts[] = {15, 21, 16};
} // namespace

// Directions through every bin edge, the two half-plane edges among them: in
// steps finer than a float's around where the chain turns over, and coarser
// ones out beyond the guard band, each with the float neighbours of both
// coordinates, at magnitudes from subnormal to huge.
TEST (GoniometerBinClassifier, MatchesTheArctangentChainAcrossEveryBinEdge)
{
    const double pi = juce::MathConstants<double>::pi;
    std::vector<double> offsets;

    for (int i = -400; i <= 400; ++i)
        offsets.push_back (i * 5.0e-8);
    for (int i = -100; i <= 100; ++i)
        offsets.push_back (i * 1.0e-5);

    for (int numBins : binCounts)
    {
        const ovf::GoniometerBinClassifier classifier (numBins);

        for (int edge = 0; edge < 2 * numBins; ++edge)
        {
            const double edgeAngle = pi * ((double) edge / numBins - 1.25);

            for (double magnitude : {1.0e-40, 1.0e-38, 1.0e-3, 1.0, 1.0e30})
            {
                for (double offset : offsets)
                {
                    const float l = (float) (magnitude * std::cos (edgeAngle + offset));
                    const float r = (float) (magnitude * std::sin (edgeAngle + offset));

                    for (float left : {std::nextafter (l, -1.0f), l, std::nextafter (l, 1.0f)})
                        for (float right : {std::nextafter (r, -1.0f), r, std::nextafter (r, 1.0f)})
                            ASSERT_TRUE (sameBinAsTheChain (classifier, left, right, numBins));
                }
            }
        }
    }
}

TEST (GoniometerBinClassifier, MatchesTheArctangentChainOnTheAxesAndAtTheEndsOfTheRange)
{
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    constexpr float smallest = std::numeric_limits<float>::min();
    constexpr float largest = std::numeric_limits<float>::max();
    const float values[] = {0.0f, -0.0f, tiny, -tiny, smallest, -smallest, 1.0f, -1.0f, largest, -largest};

    for (int numBins : binCounts)
    {
        const ovf::GoniometerBinClassifier classifier (numBins);

        for (float left : values)
            for (float right : values)
                EXPECT_TRUE (sameBinAsTheChain (classifier, left, right, numBins));
    }
}

// Noise, and any finite float pair at all.
TEST (GoniometerBinClassifier, MatchesTheArctangentChainOnRandomSamples)
{
    std::mt19937 generator (19);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    const auto anyFinite = [&generator]
    {
        for (;;)
        {
            const auto bits = (std::uint32_t) generator();
            float value;
            std::memcpy (&value, &bits, sizeof (value));

            if (std::isfinite (value))
                return value;
        }
    };

    for (int numBins : binCounts)
    {
        const ovf::GoniometerBinClassifier classifier (numBins);

        for (int i = 0; i < 1000000; ++i)
        {
            const float left = noise (generator);
            const float right = noise (generator);
            ASSERT_TRUE (sameBinAsTheChain (classifier, left, right, numBins));

            const float anyLeft = anyFinite();
            const float anyRight = anyFinite();
            ASSERT_TRUE (sameBinAsTheChain (classifier, anyLeft, anyRight, numBins));
        }
    }
}
